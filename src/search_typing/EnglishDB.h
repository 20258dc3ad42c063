// The reader of a read-only English search-typing dictionary, with a cache of its last results.
#pragma once

#include <cstddef>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "english/CachePool.h"
#include "search_typing/Database.h"
#include "search_typing/SubSeqCandidate.h"

/// The words and keystrokes of one look-up, one per line.
struct myCorpus {
    std::ostringstream mWords;
    std::ostringstream mKeystrokes;
};

/// A read-only Database over a file of
///   EnglishDict (id INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL, Word VARCHAR UNIQUE NOT NULL,
///                Keystroke VARCHAR NOT NULL, Freq INTEGER DEFAULT 1)
///   EnglishIndex (Idx VARCHAR PRIMARY KEY NOT NULL, Words VARCHAR NOT NULL, Keystrokes VARCHAR NOT NULL)
///     Idx: the first three keys, lower case; Words and Keystrokes: parallel line lists
///   DbInfo, the version record (see Database); a file without it passes the version check.
/// Ready when its three statements are prepared.
class EnglishDB : public Database {
public:
    /// Results kept for this many key sequences.
    static constexpr int kPoolCapacity = 8;

    EnglishDB();

    /// Prepares the three look-ups; the first failure answers its code. Creates nothing.
    int checkIfTableCreated() override;
    /// The frequency of the word; 0 when it is absent or the dictionary is not ready.
    int getFreqByWord(const std::string& word);
    /// Whether a row's word equals the word.
    bool isWordExist(const std::string& word);
    /// Appends the index row of idx: its words and a line break to words, its keystrokes and a line break to
    /// keystrokes. Nothing when not open or there is no row; a dictionary that is not ready answers as
    /// getWordsKeystrokesFromEnglish(idx, ...).
    void getWordsKeystrokesFromEnglishIndex(const std::string& idx, std::ostringstream& words,
                                            std::ostringstream& keystrokes);
    /// Appends the words whose keystroke begins with the first key and holds the others in order, by falling
    /// frequency (at most 50 for two keys, else 25000), one per line and a line break after the last; the
    /// same keys again are answered from the cache. Nothing when not open.
    void getWordsKeystrokesFromEnglish(const std::string& keys, std::ostringstream& words,
                                       std::ostringstream& keystrokes);
    /// The number of key sequences whose results are cached.
    std::size_t cachedResults() const { return m_pool.size(); }

    /// Writes a dictionary at path: every candidate's text, keystroke and frequency, and every index entry as
    /// (key, words, keystrokes). False, with a message, when a table cannot be made or a row not stored.
    static bool createEnglishDB(const std::string& path, const std::vector<SubSeqCandidate>& words,
                                const std::map<std::string, std::pair<std::string, std::string>>& index);

private:
    CachePool<myCorpus> m_pool;
};
