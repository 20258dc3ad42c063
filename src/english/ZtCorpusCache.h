// One packed group of the English system dictionary (the words of one initial letter) and its ".ecache" file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "english/SyllableChar.h"
#include "english/ZtCorpus.h"
#include "util/AVHashTable.h"

/// The file, all integers little-endian:
///   stamp                 4 bytes   modification time of DictEn.db (low 32 bits); 0 marks a file to rebuild
///   counts                6 x 8     N1 word entries, N2 texts, N3 syllable records, N4 letters, N5 syllable
///                                   texts, N6 string-pool bytes
///   word entries          N1 x 16   u32 texts (bits 0-3 count, 4-31 first index), u32 freq, u32 type, u32 0
///   texts                 N2 x 40   u32 syllables (count, first), u32 0, u64 word offset, u64 keystroke offset,
///                                   u64 owning entry, u32 code, u32 0
///   syllable records      N3 x 16   u64 (bits 0-3 variants, 4-31 first variant, 32-35 letters, 36-63 first
///                                   letter), u64 owning text
///   syllable letters      N4 x 4    SyllableChar
///   syllable texts        N5 x 16   u64 variant offset, u64 owning syllable record
///   string pool           N6        zero-terminated strings
///   keystroke order       N2 x 8    text indexes sorted by keystroke
///   syllable-text order   N5 x 8    syllable-text indexes sorted by variant
/// A file is used only when its size matches its counts and every index and offset lies inside its arrays.
class ZtCorpusCache {
public:
    /// Most texts of an entry, syllable records of a text, variants or letters of a record (the 4-bit counts).
    static constexpr std::uint64_t kMaxCount = 15;

    struct Entry {
        std::uint32_t texts = 0;
        std::uint32_t freq = 0;
        std::uint32_t type = 0;
        std::uint32_t reserved = 0;
    };
    struct Text {
        std::uint32_t syllables = 0;
        std::uint32_t reserved = 0;
        std::uint64_t word = 0;
        std::uint64_t keystroke = 0;
        std::uint64_t owner = 0;
        std::uint32_t code = 0;
        std::uint32_t reserved2 = 0;
    };
    struct Syllable {
        std::uint64_t info = 0;
        std::uint64_t owner = 0;
    };
    struct SyllableText {
        std::uint64_t offset = 0;
        std::uint64_t owner = 0;
    };

    static std::uint64_t countOf(std::uint64_t packed) { return packed & 0xF; }
    static std::uint64_t firstOf(std::uint64_t packed) { return (packed >> 4) & 0xFFFFFFF; }

    /// Stores the stamp; true unless the file is whole, valid and stamped with it.
    bool needGenerateFileCache(std::uint32_t stamp);
    /// Starts a new build.
    void preparePack();
    /// Adds one word.
    void addCorpus(const ZtCorpus& corpus) { m_building.push_back(corpus); }
    /// Builds the arrays (a word in demoted gets a tenth of its frequency; a word beyond the 4-bit counts is
    /// left out with a diagnostic) and saves the file; false when it cannot be written.
    bool pack(AVHashTable<std::string>& demoted);
    /// Forgets the build's words.
    void finishPack();
    /// Writes the file; false when it cannot be opened.
    bool save() const;
    /// Reads and checks the file unless loaded; false (the group stays empty) when it is missing or damaged.
    bool loadForManager();
    /// Rewrites the file as the stamp 0 and releases the arrays.
    bool setDirty();
    /// Frees the arrays.
    void release();
    void setFilePath(const std::string& path) { m_path = path; }
    const std::string& filePath() const { return m_path; }
    bool isLoaded() const { return m_loaded; }

    std::uint64_t entryCount() const { return m_entries.size(); }
    Entry& entry(std::uint64_t i) { return m_entries[i]; }
    const Entry& entry(std::uint64_t i) const { return m_entries[i]; }
    const Text& text(std::uint64_t i) const { return m_texts[i]; }
    std::uint64_t textCount() const { return m_texts.size(); }
    const Syllable& syllable(std::uint64_t i) const { return m_syllables[i]; }
    std::uint64_t syllableCount() const { return m_syllables.size(); }
    const SyllableChar& letter(std::uint64_t i) const { return m_letters[i]; }
    const SyllableText& syllableText(std::uint64_t i) const { return m_syllableTexts[i]; }
    const char* string(std::uint64_t offset) const { return m_pool.data() + offset; }
    std::uint64_t keystrokeOrder(std::uint64_t i) const { return m_keyOrder[i]; }
    std::uint64_t syllableTextCount() const { return m_syllableTexts.size(); }
    std::uint64_t syllableOrder(std::uint64_t i) const { return m_syllableOrder[i]; }
    /// The keystroke order and the syllable-text order as arrays (textCount and syllableTextCount long).
    const std::uint64_t* keystrokeOrderData() const { return m_keyOrder.data(); }
    const std::uint64_t* syllableOrderData() const { return m_syllableOrder.data(); }
    /// The text a syllable text belongs to, through its syllable record.
    const Text& textOfSyllableText(std::uint64_t i) const { return m_texts[m_syllables[m_syllableTexts[i].owner].owner]; }

private:
    bool validate() const;
    bool read(bool keep);

    std::uint32_t m_stamp = 0;
    std::vector<ZtCorpus> m_building;
    std::string m_path;
    bool m_loaded = false;
    std::vector<Entry> m_entries;
    std::vector<Text> m_texts;
    std::vector<Syllable> m_syllables;
    std::vector<SyllableChar> m_letters;
    std::vector<SyllableText> m_syllableTexts;
    std::vector<char> m_pool;
    std::vector<std::uint64_t> m_keyOrder;
    std::vector<std::uint64_t> m_syllableOrder;
};
