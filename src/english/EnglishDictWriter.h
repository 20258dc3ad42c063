// Writes the read-only English dictionary "DictEn.db" in the format the corpus store reads.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

/// One row of EnglishDict before ids are given.
struct EnglishDictEntry {
    std::string mWord;       ///< As committed.
    std::string mKeystroke;  ///< Lower-case ASCII keys; a phrase's words apart by single spaces.
    std::uint32_t mType = 0;  ///< 0 plain word, 8 phrase, 64 word with the pattern in mTag, 16416 exact-only.
    std::string mTag;
    std::int32_t mFreq = 0;
    std::string mNextWords;  ///< Likely next words apart by single spaces; empty for none.
};

/// One row of the syllable table: a word and its syllable start letters ("a" = 0).
struct EnglishSyllableRow {
    std::string mWord;
    std::string mHighlight;
};

/// Computes every code with HashCodeUtility and every plain row's syllable with EnglishSyllableUtil, orders the
/// words by initial letter (consecutive ids, one key-index row per letter, an empty letter an empty range), each
/// letter's words by falling frequency (ties by keystroke, then word, byte-wise), and puts the phrases after every
/// word in the order they were added. The file is written beside the target and renamed over it.
class EnglishDictWriter {
public:
    /// Adds a word (type 0, 64 or 16416) or a phrase (type 8); words not beginning with a to z are refused.
    bool add(const EnglishDictEntry& entry);
    /// Sets the inflection patterns in tag order (at most 26, each "s ed ing"-style endings).
    void setPatterns(const std::vector<std::string>& patterns) { m_patterns = patterns; }
    /// Adds a syllable special case.
    void addSyllable(const EnglishSyllableRow& row) { m_syllables.push_back(row); }
    /// Writes the file; false with a message when it cannot be written.
    bool write(const std::string& path, std::string& error) const;

    const std::vector<EnglishDictEntry>& words() const { return m_words; }
    const std::vector<EnglishDictEntry>& phrases() const { return m_phrases; }

private:
    std::vector<EnglishDictEntry> m_words;
    std::vector<EnglishDictEntry> m_phrases;
    std::vector<std::string> m_patterns;
    std::vector<EnglishSyllableRow> m_syllables;
};
