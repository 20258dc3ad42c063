// The sequence finder of the Chinese search typing: learned entries, recent sentences, the dictionary,
// and the acronym and sub-sequence queries over them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "search_typing/ChineseCandidate.h"
#include "search_typing/DatabaseFactory.h"
#include "search_typing/TextKeystrokesPair.h"

/// The state of the Chinese search typing (main thread only). Texts, keystroke strings and input-method
/// names are UTF-8. Codes: 101 success, 0 nothing to do, 4 keys and text disagree in word count, -1
/// failure with lastError(); other values are the store's SQLite codes.
class FindSequence {
public:
    /// Store kind of setDBFilePath: the Chinese user store.
    static constexpr int kChineseUserStore = 0;

    /// Default capacities; diagnostics discarded; no database open.
    FindSequence();
    /// Gives the diagnostic sink back to standard error; the factory closes every database.
    ~FindSequence();
    FindSequence(const FindSequence&) = delete;
    FindSequence& operator=(const FindSequence&) = delete;

    // Configuration: the four setters answer whether the value changed.
    /// The row capacity of the learned entries, handed to the open user store.
    bool setLearnDBCapacity(std::uint64_t n);
    /// The sentences kept per input method; longer queues are not trimmed here.
    bool setCapacity(std::uint64_t n);
    /// The factor that bounds how far an acronym match may spread.
    bool setRelaxAcronymLength(std::uint64_t n);
    /// The most candidates one matching pass collects.
    bool setMaxNumberReturned(std::uint64_t n);
    /// Diagnostics into the file at path (created with mode 0600, truncated) when "ZELTO9_IME_DEBUG" is
    /// set, else nowhere. Answers whether the variable is set.
    bool setDbgPath(const std::string& path);
    /// Opens the user store at path (kind 0) and checks its version: 0 (also for an empty path or the
    /// path already set and fine), -1 for a version that does not fit, else the open's code. A store that
    /// fails is kept out of use and never written; the same path answers its failure again.
    int setDBFilePath(const std::string& path, int kind);
    /// Opens the dictionary at path and checks its version, as setDBFilePath does.
    int setChineseDictFilePath(const std::string& path);
    /// Empties the caches and closes every database; the paths are forgotten, so the next setting
    /// opens them again.
    void freeCaches();

    // Learning.
    /// Caches a committed sentence of ime in memory and in the store; the oldest goes when the queue is
    /// full. False, nothing cached, for an empty text or keystroke.
    bool appendTextChinese(const std::string& text, const std::string& keystroke, const std::string& ime);
    /// Learns picked texts: one of the last query with its record, another with keystroke and ime.
    int appendCandidatesChinese(const std::vector<std::string>& texts, const std::string& keystroke,
                                const std::string& ime);
    /// Learns a text that the last query did not produce.
    int appendCandidateToDBChinese(const std::string& text, const std::string& keystroke, const std::string& ime);
    /// Learns one record: raises its frequency (saturating at 65535) and shifts its key sequences.
    int appendCandidateToDBChinese(ChineseCandidate& candidate);
    /// Deletes the learned entries of the texts in ime. 101, 0 for no texts, -1 without a store.
    int deleteCandidatesChinese(const std::vector<std::string>& texts, const std::string& ime);
    /// Loads the learned entries of ime. Their number, or -1 without a store.
    int restoreCandidatesChinese(const std::string& ime);
    /// Loads the cached sentences of every input method once. The number of input methods loaded.
    int restoreCachedSentencesChinese();
    /// Whether keystroke has one group per word of text (both non-empty).
    static bool isKeyStrokeAndChineseStringMatch(const std::string& keystroke, const std::string& text);
    /// The words of text: a run of ASCII letters is one, any other non-blank character is one.
    static std::size_t lengthOfWords(const std::string& text);

    // Queries: the result texts are written to out in display order; their number is answered.
    /// Phrases whose words start with the keys, from the learned entries and the cached sentences.
    std::size_t queryByAcronymChinese(const std::string& keys, std::vector<std::string>& out, const std::string& ime);
    /// Sentences holding the keys in order, from the learned entries and the dictionary.
    std::size_t queryBySubseqChinese(const std::string& keys, std::vector<std::string>& out, const std::string& ime);
    /// The dictionary's texts of exactly that keystroke.
    std::size_t queryChinese(const std::string& keys, std::vector<std::string>& out, const std::string& ime);
    /// In a list of four or more, moves the first candidate with the smallest line index to third place
    /// when it stands fourth or later.
    static void putMostRecentCandidateToPosition3rd(std::vector<ChineseCandidate>& candidates);
    /// The texts of the candidates in order, each with a diagnostic line.
    static void convertChineseCandidateToResult(const std::vector<ChineseCandidate>& candidates,
                                                std::vector<std::string>& out);

    /// The ranking of the sub-sequence query: recently used first, then by how well the head keystroke
    /// matches the typed keys, then ChineseCandidate's order.
    class CompareByInputSeq {
    public:
        /// keys are lower-cased; the recent-use threshold is now minus 600 seconds.
        explicit CompareByInputSeq(const std::string& keys);
        bool operator()(const ChineseCandidate& a, const ChineseCandidate& b) const;

    private:
        std::string m_keys;
        std::int64_t m_window = 600;
        std::int64_t m_threshold = 0;
    };

    // Read access, for the engine and the tests.
    const std::string& lastError() const { return m_lastError; }
    const std::map<std::string, ChineseCandidate>& results() const { return m_results; }
    const ChineseCandidatesByText& restoredCandidates() const { return m_restoredCandidates; }
    const std::string& restoredTexts() const { return m_restoredTexts; }
    const std::string& restoredKeystrokes() const { return m_restoredKeystrokes; }
    const std::map<std::string, std::deque<TextKeystrokesPair>>& cachedSentences() const { return m_cachedSentences; }
    std::uint64_t sentenceCapacity() const { return m_sentenceCapacity; }
    std::uint64_t learnDBCapacity() const { return m_learnDBCapacity; }
    std::uint64_t relaxAcronymLength() const { return m_relaxAcronymLength; }
    /// The user store in use; null when none is open or it failed.
    ChineseUserDB* userStore() const { return m_chineseUserDB; }
    /// The dictionary in use; null when none is open or it failed.
    ChineseDB* dictionary() const { return m_chineseDB; }
    /// The number of "ChineseDict" rows of the dictionary in use; -1 when there is none or it cannot tell.
    long long dictionaryRecordCount();

private:
    void rebuildCachedLists(const std::string& ime);

    std::string m_lastError;
    std::string m_inputKeystroke;
    std::map<std::string, ChineseCandidate> m_results;
    std::map<std::string, std::deque<TextKeystrokesPair>> m_cachedSentences;
    bool m_cachedSentencesChanged = true;
    std::string m_cachedListsIme;
    std::string m_cachedTexts;
    std::string m_cachedKeystrokes;
    std::uint64_t m_maxNumberReturned = 33;
    std::uint64_t m_sentenceCapacity = 500;
    std::uint64_t m_learnDBCapacity = 500;
    std::uint64_t m_relaxAcronymLength = 3;
    std::string m_dbgPath;
    std::unique_ptr<DatabaseFactory> m_factory;
    ChineseUserDB* m_chineseUserDB = nullptr;
    std::string m_dbFilePath;
    int m_dbFileResult = 0;
    std::string m_restoredTexts;
    std::string m_restoredKeystrokes;
    ChineseCandidatesByText m_restoredCandidates;
    // What the restored lists were loaded from; an unchanged file spares the reload.
    bool m_restoredValid = false;
    long long m_restoredStamp = -1;
    std::string m_restoredIme;
    int m_restoredCount = 0;
    ChineseDB* m_chineseDB = nullptr;
    std::string m_chineseDictPath;
    int m_chineseDictResult = 0;
};
