// Next-word prediction of the English corpus manager: n-grams of the user's and the dictionary's phrases and the
// dictionary's next-word lists, merged and cached per context.
#include "english/ZtCorpusMgr.h"

#include "english/ZtRankingState.h"
#include "util/SortByPosition.h"

namespace {

std::string lowered(const std::string& text) {
    std::string out = text;
    ZtCorpusDBHelper::toLowerString(out);
    return out;
}

void trimTrailingSpaces(std::string& text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
}

std::string lastWordOf(const std::string& context) {
    const std::size_t space = context.rfind(' ');
    return space == std::string::npos ? context : context.substr(space + 1);
}

}  // namespace

// Returns the size of out, or 0 if no context is left after trimming. The context is the committed
// text plus the finished words of the keys: "how are " adds all of it, "how ar" adds "how", and
// "ho" adds nothing. A cached list replaces out, while fresh results are appended to it, so
// callers pass an empty vector.
int ZtCorpusMgr::getPredictWord(std::vector<ZtCandidateInfo>& out, const ZtInputCondition* condition,
                                const std::string& keys) {
    std::string context = condition ? condition->mText : std::string();
    std::string lastKeys;
    if (!keys.empty() && keys != " ") {
        if (keys.back() == ' ') {
            context += keys;
            // Keys ending in a space are also kept as a prefix for the predictions: with "how ",
            // the next word "are" becomes the candidate "how are".
            lastKeys = keys;
        } else {
            const std::size_t space = keys.rfind(' ');
            if (space != std::string::npos) context += keys.substr(0, space);
        }
    }
    trimTrailingSpaces(context);
    if (context.empty()) return 0;

    // The prefix is part of the key because one context can need different results. Text "how"
    // without keys gives ":how", while no text and the keys "how " give "how :how", whose
    // candidates begin with the typed words.
    const std::string cacheKey = lastKeys + ":" + context;
    CachePool<CandicateVecCacheItem>::ManagerItem* cached = nullptr;
    if (mPredictCache.getItem(cacheKey, &cached) && cached->mItem) {
        out = cached->mItem->mList;
        return static_cast<int>(out.size());
    }

    mNGramSearch.GetNGramCandidate(out, lastKeys, nullptr, &mUserCorpus, context, 2);
    if (const std::vector<ZtPhraseCorpus>* phrases = systemPhrases())
        mNGramSearch.GetNGramCandidate(out, lastKeys, phrases, nullptr, context, 2);
    bigram2Candidate(out, lastKeys, nextWordList(lowered(lastWordOf(context))), kZtTypeWord);
    mergeAndSortPredictions(out);
    for (ZtCandidateInfo& c : out) {
        c.mMatchCode = keys;
        c.mHighlight.clear();
        c.mType |= kZtTypeNGram;
    }
    mPredictCache.PutItem(cacheKey, new CandicateVecCacheItem(out));
    return static_cast<int>(out.size());
}

// With flag set, the search takes in the user's rows alone and passes 3 instead of 2 as its last
// argument; the dictionary's phrases and next-word lists are left out. Results are appended to
// out.
void ZtCorpusMgr::getNGramCandidate(IndexVector<ZtCandidateInfo>& out, const std::string& text, bool flag) {
    std::string context = text;
    trimTrailingSpaces(context);
    const std::string cacheKey = ":" + context;
    std::vector<ZtCandidateInfo> list;
    CachePool<CandicateVecCacheItem>::ManagerItem* cached = nullptr;
    if (mPredictCache.getItem(cacheKey, &cached) && cached->mItem) {
        list = cached->mItem->mList;
    } else {
        mNGramSearch.GetNGramCandidate(list, std::string(), nullptr, &mUserCorpus, context, flag ? 3 : 2);
        if (!flag) {
            if (const std::vector<ZtPhraseCorpus>* phrases = systemPhrases())
                mNGramSearch.GetNGramCandidate(list, std::string(), phrases, nullptr, context, 2);
            bigram2Candidate(list, std::string(), nextWordList(lowered(lastWordOf(context))), kZtTypeWord);
        }
        mergeAndSortPredictions(list);
        for (ZtCandidateInfo& c : list) {
            c.mMatchCode = " ";
            c.mHighlight.clear();
            c.mType |= kZtTypeNGram;
            c.mAuxValue = 6;
        }
        mPredictCache.PutItem(cacheKey, new CandicateVecCacheItem(list));
    }
    for (const ZtCandidateInfo& c : list) out.push_back(c);
}

// The first sort puts equal words side by side with the preferred one in front, so comparing with
// kept.back() is enough to drop the duplicates. The second sort then sets the final order, which
// no longer depends on the spelling except as a last tie-break.
void ZtCorpusMgr::mergeAndSortPredictions(std::vector<ZtCandidateInfo>& list) {
    sortByPosition(list, NGramMergr);
    std::vector<ZtCandidateInfo> kept;
    kept.reserve(list.size());
    for (ZtCandidateInfo& c : list)
        if (kept.empty() || !EqWord(kept.back(), c)) kept.push_back(std::move(c));
    sortByPosition(kept, NGramSort);
    list.swap(kept);
}

void ZtCorpusMgr::bigram2Candidate(std::vector<ZtCandidateInfo>& out, const std::string& prefix,
                                   const ZtDetailListOfMaster* list, int type) {
    if (!list || !list->mDetails) return;
    // A null pointer ends the list early, even if mDetailCount is larger.
    for (unsigned long i = 0; i < list->mDetailCount && list->mDetails[i]; ++i) {
        ZtCandidateInfo c;
        c.mWord = prefix + list->mDetails[i];
        c.mKeystroke = c.mWord;
        c.mType = static_cast<std::uint32_t>(type);
        // Falling frequencies keep the list's own order when NGramSort finds no earlier
        // difference: the first word gets 90000, the second 89999.
        c.mFreq = 90000 - static_cast<std::int32_t>(i);
        out.push_back(c);
    }
}

bool ZtCorpusMgr::NGramSort(const ZtCandidateInfo& a, const ZtCandidateInfo& b) {
    if (a.mCode != b.mCode) return a.mCode > b.mCode;
    if (a.mType != b.mType) {
        if ((a.mType & kZtTypeUserRow) && (b.mType & kZtTypeUserRow)) return !(a.mType & kZtTypeLearned);
        return (a.mType & kZtTypeUserRow) != 0;
    }
    // Time counts only if at least one of the two is newer than g_lCurrentTime, which
    // GetCandidates sets to now minus 3600. With a limit of 1000, times 1200 and 900 put 1200
    // first, while 900 and 800 are left to the frequency.
    if ((a.mTimestamp > g_lCurrentTime || b.mTimestamp > g_lCurrentTime) && a.mTimestamp != b.mTimestamp)
        return a.mTimestamp > b.mTimestamp;
    if (a.mFreq != b.mFreq) return a.mFreq > b.mFreq;
    return a.mWord > b.mWord;
}

// The word has to be compared first: mergeAndSortPredictions relies on equal words being
// neighbours, and NGramSort alone would scatter them.
bool ZtCorpusMgr::NGramMergr(const ZtCandidateInfo& a, const ZtCandidateInfo& b) {
    if (a.mWord != b.mWord) return a.mWord > b.mWord;
    return NGramSort(a, b);
}
