// The sequence finder of the Chinese search typing: learned entries, recent sentences, the dictionary,
// and the acronym and sub-sequence queries over them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "search_typing/AcronymCandidate.h"
#include "search_typing/ChineseCandidate.h"
#include "search_typing/DatabaseFactory.h"
#include "search_typing/MultiEnglishSystemDB.h"
#include "search_typing/QueryAlgorithm.h"
#include "search_typing/SubSeqCandidate.h"
#include "search_typing/TextKeystrokesPair.h"

/// The state of the Chinese search typing (main thread only). Texts, keystroke strings and input-method
/// names are UTF-8. Codes: 101 success, 0 nothing to do, 4 keys and text disagree in word count, -1
/// failure with lastError(); other values are the store's SQLite codes.
class FindSequence {
public:
    /// Store kind of setDBFilePath: the Chinese user store.
    static constexpr int kChineseUserStore = 0;
    /// Store kind of setDBFilePath: the English user store (no caller in the system opens it).
    static constexpr int kEnglishUserStore = 1;
    /// Flag of the English learning: a sub-sequence word (clear: an acronym sentence).
    static constexpr std::uint32_t kSubSeqFlag = 1;
    /// Flags of restoreCandidates.
    static constexpr std::uint32_t kRestoreSubSeq = 1, kRestoreAcronym = 16, kRestoreBoth = 256;
    using MatchFilter = QueryAlgorithm::MatchFilter;

    /// Default capacities; diagnostics discarded; no database open.
    FindSequence();
    /// Gives the diagnostic sink back to standard error; the factory closes every database.
    ~FindSequence();
    FindSequence(const FindSequence&) = delete;
    FindSequence& operator=(const FindSequence&) = delete;

    // Configuration: the four setters answer whether the value changed.
    /// The row capacity of the learned entries, handed to the open user stores.
    bool setLearnDBCapacity(std::uint64_t n);
    /// The sentences kept per input method; longer Chinese queues are not trimmed here, the English queue is
    /// (its oldest sentences go, one store row each).
    bool setCapacity(std::uint64_t n);
    /// The factor that bounds how far an acronym match may spread.
    bool setRelaxAcronymLength(std::uint64_t n);
    /// The most candidates one matching pass collects.
    bool setMaxNumberReturned(std::uint64_t n);
    /// Diagnostics into the file at path (created with mode 0600, truncated) when "ZELTO9_IME_DEBUG" is
    /// set, else nowhere. Answers whether the variable is set.
    bool setDbgPath(const std::string& path);
    /// Opens the user store of kind at path (0 Chinese, 1 English) and checks its version: 0 (also for an
    /// empty path or the path already set and fine), -1 for a version that does not fit, else the open's code.
    /// A store that fails is kept out of use and never written; the same path answers its failure again.
    int setDBFilePath(const std::string& path, int kind);
    /// Opens the dictionary at path and checks its version, as setDBFilePath does.
    int setChineseDictFilePath(const std::string& path);
    /// Empties the caches and closes every database; the paths are forgotten, so the next setting
    /// opens them again.
    void freeCaches();

    // English learning. Without an English user store the store steps answer -1 with "English User DB not
    // set!" in lastError(); the learning in memory still works.
    /// Caches a committed English sentence (keys lower-cased); the oldest goes when the queue is full. False,
    /// nothing cached, for an empty text.
    bool appendText(const std::string& keys, const std::string& text);
    /// Stores a sentence row in the English user store only.
    int appendCachedSentenceEn(const std::string& text, const std::string& keys);
    /// Learns each text in memory and in the store; stops at the first store step that does not answer 101
    /// and answers its code. 0 for no texts; 101 when all are stored.
    int appendCandidates(const std::vector<std::string>& texts, const std::string& userKeystroke, std::uint32_t flags);
    /// Learns one text in memory (a new entry, or one more use of a known one). Always 1.
    int appendCandidateToCache(const std::string& word, const std::string& userKeystroke, std::uint32_t flags);
    /// Learns one text in the store: one more use of a stored one, else a new row. The store's code; 1 for an
    /// empty word; -1 for a full store or none.
    int appendCandidateToDB(const std::string& word, const std::string& userKeystroke, std::uint32_t flags);
    /// Files a learned word under every two- and three-letter index key of it and of its keystroke.
    void insertSubSeqIntoGappyTrigramMap(const std::string& word, const std::string& keystroke);

    // English restoring.
    /// Loads the stored sentences without input method and the copy-and-paste record, once (while the queue
    /// is empty). The number of queued sentences; 0 without a store.
    int restoreCachedSentencesEn();
    /// Reloads the learned entries when needed: words (flag 1), sentences (16) or both (256). Their number,
    /// 0 when nothing was needed, -1 without a store.
    int restoreCandidates(std::uint32_t flags);
    /// Reloads the learned words and their index. The number of rows read.
    int restoreEnglishCandidatesSubseq();
    /// Reloads the learned sentences and their lists. The number of rows read.
    int restoreEnglishCandidatesAcronym();

    // English deleting.
    /// Marks a learned word deleted; false for a word of the last query's dictionary lines, or without a store.
    bool deleteWordInEnglishSubseq(const std::string& word);
    /// Drops the queued sentences holding the sentence as whole words and marks the stored one deleted (else
    /// those beginning with it). Whether anything was deleted; false without a store.
    bool deleteSentenceInAcronym(const std::string& sentence);

    // English queries: each keeps the keys and answers the number of texts; a pass that finds nothing
    // answers 0 and leaves out as it was.
    /// Sentences whose words begin with the letters of the keys: copy and paste, recent and learned ones.
    std::size_t queryByAcronym(const std::string& keys, std::vector<std::string>& out, const MatchFilter& filter);
    /// Learned sentences whose words begin with the letters of the keys, by the whole-line pass.
    std::size_t queryByAcronymDict(const std::string& keys, std::vector<std::string>& out, const MatchFilter& filter);
    /// Words holding the keys in order: learned ones (unless word is given), copy-and-paste words and the
    /// dictionaries' index lines of the first three keys.
    std::size_t queryBySubseq(const std::string& keys, std::vector<std::string>& out, const std::string& word);
    /// As above, with a filter (non-zero skips a match).
    std::size_t queryBySubseq(const std::string& keys, std::vector<std::string>& out, const MatchFilter& filter,
                              const std::string& word);
    /// The acronym pass with spans over the lists for the last keys, ranked.
    std::size_t acronymMatchedSequencesEN(const std::string& keystrokeList, const std::string& textList,
                                          std::vector<std::string>& out, const MatchFilter& filter);
    /// The whole-line acronym pass over the lists for the last keys, ranked.
    std::size_t TypeSearchSequencesEN(const std::string& keystrokeList, const std::string& textList,
                                      std::vector<std::string>& out, const MatchFilter& filter);
    /// The sub-sequence pass over the lists for the last keys, ranked by CompareByInputSeq.
    std::size_t subSeqMatchedSequencesEN(const std::string& keystrokeList, const std::string& textList,
                                         std::vector<std::string>& out, const MatchFilter& filter);

    // English dictionaries.
    /// Whether any English dictionary has the word.
    bool isWordExistInSystemDB(const std::string& word);
    /// Replaces every English dictionary by the one at path; whether it opened and fits.
    bool setEnglishSystemDictFilePath(const std::string& path);
    /// Adds the English dictionary at path; whether it opened and fits.
    bool addEnglishSystemDictFilePath(const std::string& path);
    /// Closes the English dictionary of path; whether it was held.
    bool unloadEngilshSystemDict(const std::string& path);
    /// No effect; false.
    bool preloadChineseDict();
    /// No effect; false.
    bool preloadDict(int n);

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
        /// The English order: texts beginning with short keys, then by first letter, recent use, the
        /// typed keys' own entry, a length equal to the keys', then SubSeqCandidate's order.
        bool operator()(const SubSeqCandidate& a, const SubSeqCandidate& b) const;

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
    /// The English user store in use; null when none is open or it failed.
    EnglishUserDB* englishUserStore() const { return m_englishUserDB; }
    const std::deque<TextKeystrokesPair>& englishSentences() const { return m_englishSentences; }
    const std::map<std::string, SubSeqCandidate>& subSeqWords() const { return m_subSeqWords; }
    const std::map<std::string, AcronymCandidate>& acronymSentences() const { return m_acronymSentences; }
    const std::map<std::string, std::pair<std::string, std::string>>& gappyTrigramIndex() const {
        return m_gappyTrigramIndex;
    }
    const std::set<std::pair<std::string, std::string>>& copyAndPasteWords() const { return m_copyAndPasteWords; }
    bool englishRestoreNeeded() const { return m_englishRestoreNeeded; }

private:
    void rebuildCachedLists(const std::string& ime);
    void dropOldestEnglishSentence();
    std::size_t handOutAcronyms(const QueryAlgorithm::AcronymResults& found, std::vector<std::string>& out);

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

    // The English half.
    std::map<std::string, std::uint16_t> m_englishLearnCounts;  ///< learned this process, never stored
    std::deque<TextKeystrokesPair> m_englishSentences;           ///< oldest first
    TextKeystrokesPair m_copyAndPaste;
    std::set<std::pair<std::string, std::string>> m_copyAndPasteWords;
    bool m_englishSentencesChanged = true;
    bool m_englishRestoreNeeded = true;
    std::map<std::string, std::pair<std::string, std::string>> m_gappyTrigramIndex;  ///< key to (texts, keystrokes)
    std::string m_englishSentenceTexts;
    std::string m_englishSentenceKeystrokes;
    std::uint64_t m_englishSentenceLength = 0;  ///< keystroke bytes + 1 of every sentence ever appended
    std::uint64_t m_maxAcronymSpan = 50;
    EnglishUserDB* m_englishUserDB = nullptr;
    std::string m_englishDBFilePath;
    int m_englishDBFileResult = 0;
    std::map<std::string, SubSeqCandidate> m_subSeqWords;
    std::map<std::string, AcronymCandidate> m_acronymSentences;
    std::string m_acronymTexts;
    std::string m_acronymKeystrokes;
    MultiEnglishSystemDB m_englishSystemDBs;
    std::string m_dictWords;
    std::string m_dictKeystrokes;
};
