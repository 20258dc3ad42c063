// The English corpus store: the read-only system dictionary "DictEn.db" and what is loaded from it.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "english/DictAllocate.h"
#include "english/HashCodeUtility.h"
#include "english/HighlightArray.h"
#include "english/StringMasterDetail.h"
#include "english/ZtCandidateInfo.h"
#include "english/ZtPhraseCorpus.h"
#include "english/ZudoveDudava.h"
#include "util/AVAllocate.h"
#include "util/AVCharAllocate.h"
#include "util/AVCharPointer.h"
#include "util/AVHashTable.h"
#include "util/AVRunnable.h"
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

    /// One pass of the background worker (nothing to do until the worker is built).
    void runInLoop() override;
    /// Appends the dictionary's candidates for the typed keys; the caller's engine holds the typed tokens
    /// (SetMatchToken). False when the dictionary is closed or the keys' stem does not begin with a to z.
    virtual bool GetSystemCorpus(std::vector<ZtCandidateInfo>& out, ZudoveDudava::ZudoveDudavaEngine<std::string>& engine,
                                 std::string& keys);

    /// The stem the system search looks for: lower-case keys without a typed inflection ending ("walked" gives
    /// walk); typedEnding tells whether the ending was one of d, g, s and their longer forms.
    static std::string splitTypedEnding(const std::string& lowered, bool& typedEnding);

    /// Stores the configuration; called before AddSystemDict.
    void setConfig(ZtCorpusDBHelperConfig config);
    /// Opens the dictionary read-only and loads it; false (no path kept) when it cannot be opened. With a
    /// dictionary open, a non-empty path changes nothing and answers true, and "" closes it.
    bool AddSystemDict(const std::string& path);
    /// Runs the loaders in order on this thread; byte 0 of the configuration is refused with a diagnostic
    /// (the worker is not built yet).
    void loadData();
    /// Closes and reopens the dictionary to drop SQLite's page cache.
    void releaseSysDictSQLiteCache();
    /// Derives the inflected forms of a word with a pattern (see the store's documentation of each mode):
    /// expand appends them to out, else they become base.mChildren (a new array the caller owns).
    void recoverTenseWord(std::vector<ZtCandidateInfo>& out, const std::string& syllableText, ZtCandidateInfo& base,
                          int freq, bool typedEnding, ZudoveDudava::ZudoveDudavaEngine<std::string>* engine,
                          DictAllocate* pools, bool expand);
    /// Closes the three connections.
    void Close();
    /// The system next-word lists.
    StringMasterDetail& GetSysBigram() { return mSysBigram; }

    /// False until the short words are loaded; then whether the word is one of them.
    bool IsShortWordInSystemDB(const std::string& word) const;
    /// True when every distinct word asked is a plain or inflectable dictionary word; false for none, for any
    /// word with an apostrophe and when the dictionary is closed.
    bool IsAllWordsInSystemDB(const std::vector<std::string>& words);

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
    std::string mCacheFolder;
    HashCodeUtility mHashCodeUtil;
    std::int32_t mExplicitCapacity = 2000;
    std::int32_t mLearnedLimit = 1000;
    std::int32_t mAgedLimit = 500;
    std::string mLastError;
    std::int32_t mKernelMajor = 3;
    std::int32_t mKernelMinor = 0;
    std::int32_t mLearnCounters[3] = {100000, 100000, 100000};
    bool mChanged = false;
    bool mLoadSystemPhrases = true;
    std::uint32_t mWorkFlags = 0;
    ZtCorpusDBHelperConfig mConfig;
    bool mPackedReady = false;
    bool mDemotionsApplied = false;
    DictAllocate* mPools = nullptr;  ///< Lent by the owner for syllable records.
    std::set<std::string> mConsonantClusters;
    std::uint32_t mDictStamp = 0;

private:
    void loadKeystrokeIndex();
    void loadTensesVec();
    void loadSyllableSpecialCase();
    void loadSystemPhraseCorpus();
    void loadSysBigram();
    void loadShortWord();
    void loadSystemCorpus();
    void closeSystemDict();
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
};
