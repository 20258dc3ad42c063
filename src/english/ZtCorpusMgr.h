// The English corpus manager: ranked word and phrase candidates for typed keys, next-word prediction, and the
// learning and deletion that keep the in-memory user corpus in step with the user and sync databases.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "english/CachePool.h"
#include "english/CandicateVecCacheItem.h"
#include "english/DictAllocate.h"
#include "english/HashCodeUtility.h"
#include "english/IndexVector.h"
#include "english/SearchTokens.h"
#include "english/ZtCandidateInfo.h"
#include "english/ZtCandidateResultSet.h"
#include "english/ZtCorpusDBHelper.h"
#include "english/ZtDetailListOfMaster.h"
#include "english/ZtInputCondition.h"
#include "english/ZtNGramSearch.h"
#include "english/ZudoveDudava.h"

/// One per English typing front; main thread only. The owner sets mCorpusDB (and lends mPools to it as its
/// syllable pools) before the first query, learning or reload. Without a store a query finds only what the
/// in-memory corpus holds, learning answers kAddNoUserDB and deletion answers 0. Not copied.
class ZtCorpusMgr {
public:
    /// Capacity of the prediction cache.
    static constexpr std::int32_t kPredictCacheCapacity = 10;

    ZtCorpusMgr();
    virtual ~ZtCorpusMgr();
    ZtCorpusMgr(const ZtCorpusMgr&) = delete;
    ZtCorpusMgr& operator=(const ZtCorpusMgr&) = delete;

    /// Empties the in-memory user corpus and the caches; the manager stays usable.
    void Release();
    /// Frees the inflected forms of every in-memory user row, empties the user corpus, the prediction cache and
    /// the record pools. The prediction list is kept.
    void cleanCorpusCache();

    /// Replaces out with the ranked candidates for the keys (ASCII, case kept; a space makes a phrase query,
    /// empty keys or " " ask only for the next word) and returns their number. The hint is not read.
    int GetCandidates(std::vector<ZtCandidateInfo>& out, std::string& keys, int hint, const ZtInputCondition* condition);
    /// Appends the user words (and their inflected forms), the matching predictions and the system
    /// dictionary's words for keys without a space, then sorts by CmpWordType (entries it does not tell apart by
    /// falling frequency) and keeps one entry per word.
    /// Keys starting with "@" leave the system dictionary out.
    void getWordCandidates(std::vector<ZtCandidateInfo>& out, std::string& keys,
                           ZudoveDudava::SearchTokens<std::string>& tokens);
    /// The phrase search: appends to out; 1 when out was replaced by next-word predictions, else 0. It may
    /// advance the tokens' start index.
    int getPhraseCandidates(std::vector<ZtCandidateInfo>& out, std::string& keys,
                            ZudoveDudava::SearchTokens<std::string>& tokens, const ZtInputCondition* condition);
    /// Appends a copy of the candidate whose match starts one word earlier, when the word before its first
    /// matched letter begins with that letter.
    void extendUserCandidate(std::vector<ZtCandidateInfo>& results, ZtCandidateInfo& candidate);
    /// The phrase order: the greater mWord first, then the preferred record of the same phrase.
    static bool CmpWord(const ZtCandidateInfo& a, const ZtCandidateInfo& b);
    /// The two mWord are equal.
    static bool EqWord(const ZtCandidateInfo& a, const ZtCandidateInfo& b);

    /// Fills out (passed empty) with the next words after the condition's text and the finished words of the
    /// keys; answers their number. A repeated context is answered from the prediction cache.
    int getPredictWord(std::vector<ZtCandidateInfo>& out, const ZtInputCondition* condition, const std::string& keys);
    /// Appends prefix + each detail word of the list (none when null), frequency 90000 down by one per word.
    static void bigram2Candidate(std::vector<ZtCandidateInfo>& out, const std::string& prefix,
                                 const ZtDetailListOfMaster* list, int type);
    /// The greater mWord first; equal words by NGramSort, so that the best record of a word comes first.
    static bool NGramMergr(const ZtCandidateInfo& a, const ZtCandidateInfo& b);
    /// The order of predictions: more context words, user rows, recent rows, frequency, then the greater word.
    static bool NGramSort(const ZtCandidateInfo& a, const ZtCandidateInfo& b);
    /// Prediction from a context alone (flag: three-word n-grams of the user corpus only); appends to out.
    void getNGramCandidate(IndexVector<ZtCandidateInfo>& out, const std::string& context, bool flag);

    /// Learns the record's word or phrase (the record is changed on the way): 0 when it is not learned,
    /// otherwise the store's code (ZtCorpusDBHelper::kAdd*).
    int AddCorpus(ZtCandidateInfo& record, const ZtInputCondition* condition);
    /// Learns a record of frequency 1 built from the texts and the type.
    int AddCorpus(const std::string& word, const std::string& keystroke, const std::string& userKeystroke,
                  std::uint32_t type, const ZtInputCondition* condition);
    /// Stores the record and keeps the in-memory user corpus in step; the store's code.
    int add_corpus(ZtCandidateInfo& record, const std::string& syllables);
    /// The part of a phrase worth storing after a chosen prediction: from the last-but-one word of the
    /// longest head that a user row holds; the whole phrase otherwise.
    std::string getSuitableNGramCandidate(const std::string& phrase);
    /// With a store: empties the caches and, when mLoadUserCorpus is set, reads the user rows, then the sync
    /// rows, into memory.
    void LoadUserCorpusToMemory();
    /// Deletes a user word or phrase (marked removed in both databases, then reloaded) or lowers a system
    /// word. 1 when a row was marked or a system word really lowered; 0 for empty text, no store, or nothing.
    int RemoveCropus(const std::string& text);
    /// Learns the trimmed word as an explicit user word with the shorthand; the store's code.
    int setShorthand(const std::string& word, const std::string& shorthand);
    /// The shorthand the in-memory corpus holds for the word (or its inflected form); empty when none.
    std::string getShorthand(const std::string& word) const;
    /// Forgets the store's lowered system words.
    void resetSystemDictFreq();

    /// Fills the lists the set holds from the system dictionary and the in-memory user words: key-corrected
    /// words and syllable matches (keys without digits), prefix words and syllable matches (3 bytes or more).
    void getCandidateSet(ZtCandidateResultSet& set, const std::string& keys);

    /// The keys without the inflection ending a word with tense forms may have been typed with: ies, ing or ied
    /// from 4 keys, ie es is in ng ig ed id from 3, d g s e i n from 2. plainEnding: a lone d, g or s was cut.
    static std::string withoutTypedEnding(const std::string& keys, bool& plainEnding);
    /// Whether the matched lengths pass (a typed, b word): 2 against 4-5, 1 against 3-5, 3+ against 6+.
    static bool inCorrectLength(std::size_t a, std::size_t b);

    // Members in construction order.
    ZtCorpusDBHelper* mCorpusDB = nullptr;  ///< Not owned.
    ZtNGramSearch mNGramSearch;
    ZudoveDudava::ZudoveDudavaEngine<std::string> mSearchEngine;
    HashCodeUtility mHashCodeUtil;
    char mSeparator = ' ';
    char mJoiner = '-';
    bool mLoadUserCorpus = true;                ///< Reloading reads the user and sync rows.
    std::vector<ZtCandidateInfo> mUserCorpus;   ///< The user's and the sync database's rows.
    std::vector<ZtCandidateInfo> mPredictList;  ///< The next-word predictions of the last query.
    CachePool<CandicateVecCacheItem> mPredictCache{kPredictCacheCapacity};
    bool mPredictOnly = false;      ///< The last query had empty keys (or " ").
    bool mChosenPrediction = false;  ///< A predicted word was learned after a prediction-only query.
    std::int32_t mMinUserFreq = 1;   ///< Short user words below it are left out of the word search.
    std::string mLastLearned;
    bool mShortWordPasses = true;  ///< Phrase passes that skip a leading short word.
    bool mPredictions = true;      ///< Next-word lists and predictions.
    std::uint8_t mJumpSearch = 1;  ///< Unmatched words in a row the phrase search allows: twice this value.
    bool mPrefixOrder = true;
    bool mStrictPhrase = false;
    DictAllocate mPools;  ///< Syllable records of the user rows; lent to the store.

private:
    // The system dictionary's phrases; none without a store.
    const std::vector<ZtPhraseCorpus>* systemPhrases() const;
    // The store's next-word list of a word; null without a store or list.
    const ZtDetailListOfMaster* nextWordList(const std::string& word) const;
    // Sort, de-duplication and second sort shared by both predictions.
    static void mergeAndSortPredictions(std::vector<ZtCandidateInfo>& list);
    // Ranks a non-empty list of a query in place.
    static void rank(std::vector<ZtCandidateInfo>& out, bool phrase);
    // The phrase cut to start at its first and end at its last matched word.
    static ZtCandidateInfo cutToMatchedWords(const ZtCandidateInfo& result);
    // Whether a word row (or one of its forms) of the in-memory corpus is the word.
    bool isInMemoryUserWord(const std::string& word) const;
};
