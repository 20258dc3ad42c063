// The English corpus store: the read-only system dictionary "DictEn.db" and what is loaded from it.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "english/DictAllocate.h"
#include "english/HashCodeUtility.h"
#include "english/HighlightArray.h"
#include "english/MatchMatrixProp.h"
#include "english/SlideMatcher.h"
#include "english/ZtCandidateResultSet.h"
#include "english/StringMasterDetail.h"
#include "english/ZtCandidateInfo.h"
#include "english/ZtCorpus.h"
#include "english/ZtCorpusCacheManager.h"
#include "english/ZtPhraseCorpus.h"
#include "english/ZudoveDudava.h"
#include "util/AVAllocate.h"
#include "util/AVCharAllocate.h"
#include "util/AVCharPointer.h"
#include "util/AVHashTable.h"
#include "util/AVRunnable.h"
#include "util/AVThread.h"
#include "util/SQLite3.h"

/// The two flag bytes of the store's configuration.
struct ZtCorpusDBHelperConfig {
    std::uint8_t mLoadOnWorker = 0;  ///< Byte 0: load the system dictionary data on the worker thread.
    std::uint8_t mBuildPacked = 0;   ///< Byte 1: build the packed dictionary.
};

/// One inflection pattern of the dictionary's tenses table.
struct ZtTensePattern {
    static constexpr int kMaxForms = 8;
    /// How a form is made from the word before its ending is appended.
    enum Kind { kAppend = 0, kDropLast = 1, kDoubleLast = 2 };

    int mFormCount = 0;
    int mKinds[kMaxForms] = {};
    std::string mEndings[kMaxForms];
    std::string mEndingKeys[kMaxForms];
};

/// Opened, loaded and queried on its owner's thread. Every operation on a closed or damaged dictionary answers
/// false or nothing; none crashes.
class ZtCorpusDBHelper : public AVRunnable {
public:
    static constexpr int kMaxPatterns = 32;
    static constexpr int kLetters = 26;
    /// Words above this frequency get their next-word lists loaded.
    static constexpr int kNextWordFreq = 15000;
    /// A search stops once its results pass this many entries.
    static constexpr std::size_t kEnoughResults = 500;

    ZtCorpusDBHelper();
    virtual ~ZtCorpusDBHelper();
    ZtCorpusDBHelper(const ZtCorpusDBHelper&) = delete;
    ZtCorpusDBHelper& operator=(const ZtCorpusDBHelper&) = delete;

    /// One pass of the background worker: the requested jobs, or a pause when none is requested.
    void runInLoop() override;
    /// Asks the worker (created and started on first need) for a job: flag 1 rebuilds the frequent n-grams,
    /// flag 2 loads the system dictionary's data. A request for a running job is merged with it.
    void requestWork(std::uint32_t flag);
    /// false: waits (in steps of mAccessPollMilliseconds) until no job is requested, then closes the three
    /// connections; true: reopens each closed connection whose path is known.
    void allowDBAccessFile(bool allow);
    /// Test seam: waits up to the given time until at least count jobs have finished; false on the deadline.
    bool waitFinishedJobs(int count, long milliseconds);
    /// Number of worker passes that ran a job.
    int finishedJobs() const { return mFinishedJobs.load(); }
    /// Appends the dictionary's candidates for the typed keys; the caller's engine holds the typed tokens
    /// (SetMatchToken). False when the dictionary is closed or the keys' stem does not begin with a to z.
    virtual bool GetSystemCorpus(std::vector<ZtCandidateInfo>& out, ZudoveDudava::ZudoveDudavaEngine<std::string>& engine,
                                 std::string& keys);

    /// The stem the system search looks for: lower-case keys without a typed inflection ending ("walked" gives
    /// walk); typedEnding tells whether the ending was one of d, g, s and their longer forms.
    static std::string splitTypedEnding(const std::string& lowered, bool& typedEnding);
    /// The stem without its last letter when it ends in a doubled consonant (stopp gives stop), else empty:
    /// the search tries it too once an ending was cut.
    static std::string undoubledStem(const std::string& stem);

    /// Stores the configuration; called before AddSystemDict.
    void setConfig(ZtCorpusDBHelperConfig config);
    /// Opens the dictionary read-only and loads it; false (no path kept) when it cannot be opened. With a
    /// dictionary open, a non-empty path changes nothing and answers true, and "" closes it.
    bool AddSystemDict(const std::string& path);
    /// Runs the loaders in order on this thread; with byte 0 of the configuration set the worker thread runs
    /// them instead (started on first need).
    void loadData();
    /// Closes and reopens the dictionary to drop SQLite's page cache. A file that no longer opens leaves the
    /// open dictionary as it is; a re-open that fails after the close drops the dictionary with its phrases.
    void releaseSysDictSQLiteCache();
    /// Derives the inflected forms of a word with a pattern (see the store's documentation of each mode):
    /// expand appends them to out, else they become base.mChildren (a new array the caller owns).
    void recoverTenseWord(std::vector<ZtCandidateInfo>& out, const std::string& syllableText, ZtCandidateInfo& base,
                          int freq, bool typedEnding, ZudoveDudava::ZudoveDudavaEngine<std::string>* engine,
                          DictAllocate* pools, bool expand);
    /// Closes the three connections.
    void Close();

    /// Opens or creates the user database and brings it to the current format; true when it is open or the
    /// path is empty (then it stays closed). The same path again does nothing.
    bool SetUserDict(const std::string& path);
    /// The same for the sync database.
    bool SetSyncDict(const std::string& path);
    /// Creates missing tables and brings an older file to version 7; a newer file is left alone.
    void checkAndCreateDB(SQLite3& db, const std::string& path);
    /// The tables, indexes and version rows a fresh file lacks, each made only when missing.
    void createTables(SQLite3& db, const std::string& path);
    /// Whether the table exists.
    static bool isTableExist(SQLite3& db, const std::string& name);
    /// The recorded format version; else 2 for a file with ZeltoDict, 1 with Acronym, 0 for a new file.
    static int getDBVersion(SQLite3& db);
    /// Writes the kernel version and the file name rows; SQLite's result code (mLastError on failure).
    int addDBInfo(SQLite3& db, const std::string& path);
    /// Runs the steps from the version to 7 in one transaction and records 7 last.
    void upgradeDB(SQLite3& db, int version);
    /// Appends every live row of the user database; false when it is closed.
    bool GetUserCorpus(std::vector<ZtCandidateInfo>& list);
    /// Appends every live row of the sync database; false when it is closed.
    bool GetSyncCorpus(std::vector<ZtCandidateInfo>& list);
    /// The reader behind both: rows without bit 1 or 256, invalid rows skipped (never deleted).
    bool getDBCorpus(SQLite3& db, std::vector<ZtCandidateInfo>& list);
    /// Builds the candidate's syllable records from a syllable text ("1 2hl"), stopping at the text's end.
    static void generateSyllableList(ZtCandidateInfo& candidate, const std::string& text, DictAllocate* pools);
    /// True when every byte is printable ASCII (32 to 126); true for the empty text.
    static bool isASCIIString(const std::string& text);
    /// out becomes the lower-cased copy of text; nothing happens for a null text.
    static void toLowerString(std::string& out, const char* text);
    /// Lower-cases in place.
    static void toLowerString(std::string& text);
    /// Stores a word or phrase the user added or typed; the codes of kAdd*. The candidate's frequency, and on
    /// insertion its user keystroke and shorthand, are written back; syllableText goes to the syllable column.
    int AddCorpus(ZtCandidateInfo& candidate, const std::string& syllableText);
    /// The "^"-list of stored with the item of the form the user typed (candidate.mAuxText) set to newValue.
    std::string getUserKeystroke(const std::string& stored, const std::string& word, const std::string& tag,
                                 const ZtCandidateInfo& candidate, const std::string& newValue) const;
    /// Replaces an inflected mWord by its dictionary base (mAuxText keeps the typed form); false, the candidate
    /// unchanged, when the dictionary has none.
    bool getOriginalCandidate(ZtCandidateInfo& candidate, std::string& syllableOut);
    /// Fills the candidate from the dictionary row of exactly this word; false when there is none.
    bool getWordCandidate(ZtCandidateInfo& candidate, std::string& syllableOut);
    /// Marks the word (its base, for an inflected word) and every phrase holding it as a whole word removed, in
    /// the sync and the user database; the number of rows marked.
    int RemoveCorpus(const std::string& word);
    /// Records a removed system word and lowers its frequency in the packed dictionary; false when it could
    /// not (no packed dictionary, or no such word).
    bool addLowSystemWord(const std::string& word);
    /// Divides the word's packed frequency by 10; false without a packed dictionary.
    bool downgradeFreq(const std::string& word);
    /// Applies the recorded demotions once, when the packed dictionary is ready.
    void downgradeSystemDBFreq();
    /// Rebuilds the frequent n-gram rows (type 154) from the learned and aged rows, on the user connection.
    void generateHighFreqNgram();
    /// Learns the text (flag 16: the text is a file path, read line by line); false for a missing file.
    bool importToUserDB(int flags, const std::string& textOrPath);
    /// Learns every piece of the text between punctuation as a learned word or phrase.
    bool importBufferUserDB(const std::string& text);
    /// Deletes the learned rows (flag 32) or every row; true when the statement succeeds.
    bool removeUserDB(int flags);
    /// Forgets the recorded demotions and reloads the system dictionary's data.
    void deleteSystemDictLowFreqInfo();

    /// Codes of AddCorpus.
    enum {
        kAddInserted = 0,
        kAddNoUserDB = 1,
        kAddWriteFailed = 2,
        kAddOverCapacity = 3,
        kAddInsertedReload = 4,
        kAddUpdated = 5,
        kAddKeptExplicit = 6
    };

    /// The syllable start positions of a word: a special case of the dictionary, else the splitter's.
    void getWordSyllableHighlight(const std::string& word, ZudoveDudava::HighlightArray& highlight) const;
    /// The system next-word lists.
    StringMasterDetail& GetSysBigram() { return mSysBigram; }

    /// False until the short words are loaded; then whether the word is one of them.
    bool IsShortWordInSystemDB(const std::string& word) const;
    /// True when every distinct word asked is a plain or inflectable dictionary word; false for none, for any
    /// word with an apostrophe and when the dictionary is closed.
    bool IsAllWordsInSystemDB(const std::vector<std::string>& words);

    /// Turns one dictionary row into a packed word entry with its texts (the word, then its inflected forms).
    void recoverZtCorpus(ZtCorpus& corpus, ZtCorpusRefData& row, DictAllocate& pools);
    /// The packed dictionary (built with configuration byte 1).
    ZtCorpusCacheManager& packedDictionary() { return mPackedDict; }
    bool isPackedReady() const { return mPackedReady; }

    /// Rows and columns of the key-correction matrix.
    static constexpr int kMatrixSize = 32;
    /// Builds the keyboard-neighbour masks and resets the key-correction matrix (done by the constructor).
    void prepareNormalModedata();
    /// Keyboard-aware distance of typed keys to a word (wordLength -1: its C-string length): 0 exact, more for
    /// neighbours, skips and swaps; 99 for no match, for fewer than six keys against a word of another length,
    /// and for keys or words of 31 letters or more.
    int getKeyCorrectScore(const char* word, int wordLength, const char* typed, int typedLength);
    /// The same over a syllable description, where a two-letter cluster may be typed short.
    int getKeyCorrectScore(const SyllableInfo& syllable, const char* typed, int typedLength);
    /// The same over a syllable record of a packed group.
    int getKeyCorrectScore(std::uint64_t syllableIndex, const char* typed, int typedLength, const ZtCorpusCache& group);
    /// The prefix lists, then the key-corrected lists, into the lists the set holds.
    void getCandidateSet(ZtCandidateResultSet& set, const std::string& typed);
    /// Prefix words and prefix syllable matches from the packed dictionary (keys longer than 2).
    void getPrefixCandidate(ZtCandidateResultSet& set, const std::string& typed);
    /// Key-corrected words (from the dictionary, or the packed groups) and syllable matches (packed groups),
    /// each list cut to its best distances.
    void getKeyCorrectCandidate(ZtCandidateResultSet& set, const std::string& typed);
    /// The highest distance a key-corrected list keeps, from its histogram (one count per distance): where the
    /// running sum first passes 32; threshold + 1 when it never does.
    static int keyCorrectCut(const std::vector<int>& histogram, int threshold);
    /// Token sets of the keys after their fourth letter: every letter alone, and once per consonant cluster in
    /// them with the cluster as one token.
    void generateSyllableTokenArray(AVArray<ZudoveDudava::SearchTokens<std::string>>& tokens,
                                    const std::string& typed) const;
    /// True when a token set matches the syllable text after its fourth letter, unless the match ends just
    /// before its ending mark ("#"), when the next set is tried.
    static bool dejavuMatchSyllablePrefixTail(ZudoveDudava::ZudoveDudavaEngine<std::string>& engine,
                                              ZudoveDudava::HighlightArray& highlight,
                                              AVArray<ZudoveDudava::SearchTokens<std::string>>& tokens,
                                              const std::string& syllableText);

    /// Words of the packed dictionary that the swiped path reads as (kind 10), and with withSyllables their
    /// syllable texts (kind 11); nothing without a packed dictionary.
    void getSlideCandidate(std::vector<ZtCandidateInfoSlide>& results, bool withSyllables);
    /// The swipe matcher the path is recorded in.
    SlideMatcher& slideMatcher() { return mSlideMatcher; }

    /// The system phrases loaded.
    const std::vector<ZtPhraseCorpus>& systemPhrases() const { return mSystemPhrases; }
    /// The loaded patterns; a tag letter outside [a, a + count) names none.
    int patternCount() const { return mPatternCount; }
    const ZtTensePattern& pattern(int index) const { return mPatterns[index]; }
    /// The id range of the words of one initial letter (0 = a).
    std::pair<int, int> keyIndex(int letter) const { return {mKeyIndex[letter][0], mKeyIndex[letter][1]}; }
    /// The syllable highlight positions of special words.
    const std::map<std::string, ZudoveDudava::HighlightArray>& syllableSpecialCases() const { return mSyllableSpecial; }
    bool isSystemDictOpen() const { return mSystemDB.isOpen; }

    std::int64_t mKeyCorrectThreshold = 80;
    SQLite3 mSystemDB;
    SQLite3 mSyncDB;
    SQLite3 mUserDB;
    std::string mSystemDictPath;
    std::string mSyncDictPath;
    std::string mUserDictPath;
    /// Folder of the ".ecache" files, ending with "/"; when empty, a folder of the user-data folder is used.
    std::string mCacheFolder;
    HashCodeUtility mHashCodeUtil;
    std::int32_t mExplicitCapacity = 2000;
    std::int32_t mLearnedLimit = 1000;
    std::int32_t mAgedLimit = 500;
    std::string mLastError;
    std::int32_t mKernelMajor = 3;
    std::int32_t mKernelMinor = 0;
    std::int32_t mLearnCounters[3] = {100000, 100000, 100000};
    std::atomic<bool> mChanged{false};
    bool mLoadSystemPhrases = true;
    std::uint32_t mWorkFlags = 0;  ///< Under mWorkMutex.
    AVThread* mWorker = nullptr;
    /// Test seams: called on the worker when a job starts and inside the rebuild's open transaction.
    std::function<void()> mOnJobStart;
    std::function<void()> mInRebuildTransaction;
    /// The pause between two looks at the request flags while closing the files.
    long mAccessPollMilliseconds = 3000;
    /// How long a statement waits for a file another connection has locked.
    static constexpr int kBusyMilliseconds = 5000;
    ZtCorpusDBHelperConfig mConfig;
    bool mPackedReady = false;
    bool mDemotionsApplied = false;
    DictAllocate* mPools = nullptr;  ///< Lent by the owner for syllable records.
    std::set<std::string> mConsonantClusters;
    std::uint32_t mDictStamp = 0;

private:
    void loadSystemDictData();
    void loadKeystrokeIndex();
    void loadTensesVec();
    void loadSyllableSpecialCase();
    void loadSystemPhraseCorpus();
    void loadSysBigram();
    void loadShortWord();
    void loadSystemCorpus();
    void searchPacked(std::vector<ZtCandidateInfo>& out, ZudoveDudava::ZudoveDudavaEngine<std::string>& engine,
                      const std::string& keys, int letter, std::uint32_t k, int limit);
    void closeSystemDict();
    // The rebuild on a connection; stops early when the worker is asked to end.
    void rebuildNGrams(SQLite3& db);
    void stopWorker();
    int substitutionCost(char typed, char letter) const;
    // The banded distance over a word's letters or a syllable description's.
    int bandDistance(const char* word, const SyllableChar* chars, int m, const char* typed, int n, bool priorityRows);
    // Marks the removal on one database; the rows marked.
    int removeFrom(SQLite3& db, const std::string& word);
    // A word record of a row whose tag names a loaded pattern.
    bool hasPattern(const std::string& tag) const;
    static bool matchKeys(ZudoveDudava::ZudoveDudavaEngine<std::string>& engine, const char* keystroke,
                          ZudoveDudava::HighlightArray& highlights);

    AVCharAllocate mShortWordChars;
    AVAllocate<AVCharPointer> mShortWordItems;
    AVHashTable<AVCharPointer> mShortWords;
    bool mShortWordsLoaded = false;
    ZtTensePattern mPatterns[kMaxPatterns];
    int mPatternCount = 0;
    StringMasterDetail mSysBigram;
    bool mSysBigramLoaded = false;
    int mKeyIndex[kLetters][2] = {};
    ZudoveDudava::HighlightArray mMatchHighlight;
    std::vector<ZtPhraseCorpus> mSystemPhrases;
    std::map<std::string, ZudoveDudava::HighlightArray> mSyllableSpecial;
    AVCharAllocate mPhraseChars;
    std::shared_ptr<SQLite3Statement> mSystemQuery;
    ZtCorpusCacheManager mPackedDict;
    std::string mNeighbourKeys[kLetters];
    std::uint32_t mAllKeysMask[kLetters] = {};
    std::uint32_t mCloseMask[kLetters] = {};
    std::uint32_t mFarMask[kLetters] = {};
    MatchMatrixProp mMatrix[kMatrixSize][kMatrixSize];
    SlideMatcher mSlideMatcher;
    std::mutex mWorkMutex;
    std::condition_variable mJobsDone;
    std::atomic<int> mFinishedJobs{0};
};
