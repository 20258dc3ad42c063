// The English candidate query: word and phrase searches, and the ranking of what they found.
#include "english/ZtCorpusMgr.h"

#include "english/ZtCandidateRanking.h"
#include "english/ZtRankingState.h"
#include "util/AVClock.h"
#include "util/AVString.h"
#include "util/SortByPosition.h"

namespace {

std::string lowered(const std::string& text) {
    std::string out = text;
    ZtCorpusDBHelper::toLowerString(out);
    return out;
}

std::string withoutSpaces(const std::string& text) {
    std::string out;
    for (char c : text)
        if (c != ' ') out += c;
    return out;
}

// The words of the keys as typed, in order.
std::vector<std::string> typedWords(const std::string& keys) {
    ZudoveDudava::SearchTokens<std::string> words;
    words.ParseFromString(keys);
    return words.mTokens;
}

std::string trimmedOfTrailingPunctuation(const std::string& text) {
    AVString s;
    s.assign(text.c_str());
    return s.trimLastAllPunct().toStr();
}

ZtCandidateInfo fallbackWord(const char* word) {
    ZtCandidateInfo c;
    c.mWord = word;
    c.mKeystroke = lowered(word);
    c.mType = kZtTypeNGram | kZtTypeWord;
    return c;
}

}  // namespace

// Keys that are empty or a single space ask for predictions alone. Otherwise the predictions go to
// mPredictList and the keys are searched as a phrase if they contain a space, or else as a word.
// The results are then ranked, unless the phrase search has already replaced them with
// predictions.
int ZtCorpusMgr::GetCandidates(std::vector<ZtCandidateInfo>& out, std::string& keys, int /*hint*/,
                               const ZtInputCondition* condition) {
    mPredictOnly = false;
    out.clear();
    // Has to be set before getPredictWord runs, since NGramSort reads it to tell recent rows from
    // old ones.
    g_lCurrentTime = AVClock::now() - 3600;

    if (keys.empty() || keys == " ") {
        // AddCorpus reads this later to recognise a word that was added after a query without
        // typed letters.
        mPredictOnly = true;
        getPredictWord(out, condition, keys);
        // The two fixed words appear only when there is committed text that led to no prediction;
        // without text the list stays empty.
        if (condition && !condition->mText.empty() && out.empty()) {
            out.push_back(fallbackWord("and"));
            out.push_back(fallbackWord("in"));
        }
        return static_cast<int>(out.size());
    }

    const bool phrase = keys.find(' ') != std::string::npos;
    ZudoveDudava::SearchTokens<std::string> tokens;
    tokens.ParseFromString(lowered(keys));

    g_pRelatedWordList = nullptr;
    mPredictList.clear();
    getPredictWord(mPredictList, condition, keys);

    if (phrase) {
        // A result of 1 means that out now holds predictions already put in order by
        // getPredictWord, so ranking is skipped.
        if (getPhraseCandidates(out, keys, tokens, condition) == 1) return static_cast<int>(out.size());
    } else {
        g_pRelatedWordList = nextWordList(keys);
        getWordCandidates(out, keys, tokens);
    }

    // rank receives just the list and the phrase flag, so the keys and the predictions are put
    // into shared state before it runs.
    g_CurrentUserKeyStroke = withoutSpaces(keys);
    SetPredictIndexMap(mPredictList);
    if (!out.empty()) rank(out, phrase);
    return static_cast<int>(out.size());
}

// Orders pointers instead of the candidates themselves. They point into out, which must not grow
// or shrink until the ranked copies have been made. fineTuneSameBaseWord runs only when
// applyPrefixOrder returns false.
void ZtCorpusMgr::rank(std::vector<ZtCandidateInfo>& out, bool phrase) {
    ZtCandidateRefs refs;
    refs.reserve(out.size());
    for (ZtCandidateInfo& c : out) refs.push_back(&c);
    if (phrase) {
        SortByCmpAll(refs);
    } else {
        showLowerCaseCandidateFirst(refs);
        if (!applyPrefixOrder(refs)) fineTuneSameBaseWord(refs);
    }
    std::vector<ZtCandidateInfo> ranked;
    ranked.reserve(refs.size());
    for (ZtCandidateInfo* c : refs) ranked.push_back(*c);
    out.swap(ranked);
}

// Collects matches from the committed text, the user's phrases and the dictionary's phrases, cuts
// them to the matched words and keeps one candidate per word. Returns 1 if predictions have taken
// the place of these results, and 0 otherwise.
int ZtCorpusMgr::getPhraseCandidates(std::vector<ZtCandidateInfo>& out, std::string& keys,
                                     ZudoveDudava::SearchTokens<std::string>& tokens,
                                     const ZtInputCondition* condition) {
    // mSearchEngine is a member and keeps its settings between queries, so they are set again here
    // before the first IsMatch.
    mSearchEngine.mWholeListMatch = true;
    mSearchEngine.mFirstLetterRule = true;
    mSearchEngine.setSeparators(" -");
    mSearchEngine.mLimits.mSkipLimit = -1;
    mSearchEngine.mLimits.mConsecutiveMissLimit = 2 * mJumpSearch;
    mSearchEngine.mLimits.mMissLimit = 3;

    const std::string q = lowered(keys);
    const std::uint32_t k = mHashCodeUtil.GeneratePhraseHashCode(q);
    std::vector<ZtCandidateInfo> results;
    ZudoveDudava::HighlightArray highlights;

    if (condition && !condition->mText.empty()) {
        const std::string& t = condition->mText;
        const std::string lowerT = lowered(t);
        // Signed in lower case, as the keys are: a capital would hide its letter from the test.
        if (mHashCodeUtil.IsPhrase(t) && (mHashCodeUtil.GeneratePhraseHashCode(lowerT) & k) == k &&
            mSearchEngine.IsMatch(tokens, lowerT.c_str(), highlights)) {
            ZtCandidateInfo c;
            c.mWord = t;
            c.mKeystroke = lowerT;
            c.mMatchCode = q;
            c.mHighlight = highlights;
            c.mFreq = 1;
            c.mTimestamp = AVClock::now();
            c.mType = kZtTypeUserRow | kZtTypePhrase | kZtTypeLearned;
            results.push_back(c);
        }
    }

    const std::vector<std::string> words = typedWords(keys);
    const std::vector<ZtPhraseCorpus>* phrases = systemPhrases();
    std::string remaining = q;
    std::size_t skipped = 0;
    // Searches with the full keys and then again without their leading short words, adding to the
    // same results. If "to" and "be" are short words, "to be or not" is followed by "be or not"
    // and "or not"; there the loop ends, as fewer than three tokens remain.
    for (;;) {
        // A remainder keeps the keys' case; its signature is of the lower case, as every stored keystroke's.
        const std::uint32_t kr = mHashCodeUtil.GeneratePhraseHashCode(lowered(remaining));
        for (const ZtCandidateInfo& row : mUserCorpus) {
            // A quick test before the costlier match: the row's signature must have the bits of
            // the keys' signature. With keys 0101, a row 1101 passes and a row 1001 is skipped.
            if (!(row.mType & kZtTypePhrase) || (row.mCode & kr) != kr) continue;
            if (!mSearchEngine.IsMatch(tokens, row.mKeystroke.c_str(), highlights)) continue;
            ZtCandidateInfo copy(row);
            copy.mMatchCode = remaining;
            copy.mHighlight = highlights;
            results.push_back(copy);
            // The separate copy is passed because the call appends to results, which could move an
            // element referred to inside that vector.
            extendUserCandidate(results, copy);
        }
        if (phrases) {
            for (const ZtPhraseCorpus& p : *phrases) {
                if ((p.mCode & kr) != kr || !p.mKeystroke) continue;
                if (!mSearchEngine.IsMatch(tokens, p.mKeystroke, highlights)) continue;
                ZtCandidateInfo c;
                c.mWord = p.mWord ? p.mWord : "";
                c.mKeystroke = p.mKeystroke;
                c.mMatchCode = remaining;
                c.mHighlight = highlights;
                c.mFreq = p.mFreq;
                c.mType = kZtTypePhrase;
                results.push_back(c);
                extendUserCandidate(results, c);
            }
        }
        if (tokens.remaining() < 3 || skipped >= words.size() || !mCorpusDB ||
            !mCorpusDB->IsShortWordInSystemDB(words[skipped]))
            break;
        ++skipped;
        remaining.clear();
        for (std::size_t i = skipped; i < words.size(); ++i) remaining += (remaining.empty() ? "" : " ") + words[i];
        // The start index has to move along with remaining, because IsMatch works from tokens and
        // the signature from remaining.
        if (skipped < tokens.mTokens.size()) tokens.mStartIndex = static_cast<std::int32_t>(skipped);
    }

    for (const ZtCandidateInfo& result : results) {
        // A phrase with exactly these two type bits is offered whole as well as cut. One that also
        // has the learned bit is offered only in its cut form.
        if (result.mType == (kZtTypeUserRow | kZtTypePhrase)) out.push_back(result);
        out.push_back(cutToMatchedWords(result));
    }
    sortByPosition(out, CmpWord);
    std::vector<ZtCandidateInfo> kept;
    kept.reserve(out.size());
    for (ZtCandidateInfo& c : out)
        if (kept.empty() || !EqWord(kept.back(), c)) kept.push_back(std::move(c));
    out.swap(kept);

    if (keys.empty() || keys.back() != ' ') return 0;
    const std::string typed = lowered(keys.substr(0, keys.size() - 1));
    // After a trailing space, predictions take over if nothing was found or if a candidate's keys
    // equal the typed ones: "how are " needs a candidate with the keys "how are". If there are no
    // predictions, the candidates stay.
    bool known = out.empty();
    for (const ZtCandidateInfo& c : out)
        if (c.mKeystroke == typed) known = true;
    if (!known) return 0;
    std::vector<ZtCandidateInfo> predictions;
    if (getPredictWord(predictions, condition, keys) < 1) return 0;
    out.swap(predictions);
    return 1;
}

// Drops the text before the first highlight and the words after the one holding the last
// highlight. "see you later today" with highlights 4 and 8 first becomes "you later today" with 0
// and 4; the next space after 4 is at 9, which leaves "you later". The same positions are applied
// to word and keystroke, so the two must line up.
ZtCandidateInfo ZtCorpusMgr::cutToMatchedWords(const ZtCandidateInfo& result) {
    ZtCandidateInfo copy(result);
    if (copy.mHighlight.mCount == 0) return copy;
    const std::uint64_t first = copy.mHighlight.mPositions[0];
    if (first != 0 && first <= copy.mWord.size()) {
        copy.mWord.erase(0, static_cast<std::size_t>(first));
        copy.mKeystroke.erase(0, std::min<std::size_t>(static_cast<std::size_t>(first), copy.mKeystroke.size()));
        copy.mUserKeystroke.clear();
        // The positions are unsigned, so the first one must be the smallest or this subtraction
        // would wrap around.
        for (std::uint64_t i = 0; i < copy.mHighlight.mCount; ++i) copy.mHighlight.mPositions[i] -= first;
    }
    const std::uint64_t last = copy.mHighlight.mPositions[copy.mHighlight.mCount - 1];
    const std::size_t space = copy.mWord.find(' ', static_cast<std::size_t>(last));
    if (space != std::string::npos) {
        copy.mWord = trimmedOfTrailingPunctuation(copy.mWord.substr(0, space));
        const std::size_t keySpace = copy.mKeystroke.find(' ', std::min<std::size_t>(static_cast<std::size_t>(last),
                                                                                      copy.mKeystroke.size()));
        if (keySpace != std::string::npos)
            copy.mKeystroke = trimmedOfTrailingPunctuation(copy.mKeystroke.substr(0, keySpace));
        copy.mUserKeystroke.clear();
    }
    return copy;
}

// Adds a second candidate that starts one word earlier when that word begins with the same letter
// as the first match. For "so see you" matched at 3 and 7, the previous word starts at 0 with the
// same "s", so a copy with highlights 0, 3 and 7 is added. cutToMatchedWords then yields "see you"
// from one and "so see you" from the other.
void ZtCorpusMgr::extendUserCandidate(std::vector<ZtCandidateInfo>& results, ZtCandidateInfo& candidate) {
    const ZudoveDudava::HighlightArray& h = candidate.mHighlight;
    if (h.mCount < 2 || h.mCount >= ZudoveDudava::HighlightArray::kCapacity) return;
    const std::uint64_t p = h.mPositions[0];
    // Nothing precedes position 0, and two adjacent highlights mean that the match runs on inside
    // one word.
    if (p == 0 || h.mPositions[1] == p + 1 || p >= candidate.mWord.size()) return;
    std::size_t s = 0;
    if (p >= 2) {
        const std::size_t space = candidate.mWord.rfind(' ', static_cast<std::size_t>(p - 2));
        if (space != std::string::npos) s = space + 1;
    }
    if (candidate.mWord[s] != candidate.mWord[static_cast<std::size_t>(p)]) return;
    ZtCandidateInfo longer(candidate);
    longer.mHighlight.clear();
    longer.mHighlight.push_back(s);
    longer.mHighlight.push_back(candidate.mHighlight);
    results.push_back(longer);
}

// Decides which of several candidates with the same word survives, since the first of each group
// is kept: user rows before dictionary rows, then unlearned before learned, and finally those with
// a typed form of their own.
bool ZtCorpusMgr::CmpWord(const ZtCandidateInfo& a, const ZtCandidateInfo& b) {
    if (a.mWord != b.mWord) return a.mWord > b.mWord;
    const bool aUser = (a.mType & kZtTypeUserRow) != 0, bUser = (b.mType & kZtTypeUserRow) != 0;
    if (aUser != bUser) return aUser;
    const bool aLearned = (a.mType & kZtTypeLearned) != 0, bLearned = (b.mType & kZtTypeLearned) != 0;
    if (aLearned != bLearned) return !aLearned;
    if (!aUser && !bUser) {
        const bool aExact = (a.mType & (32 | 16384)) != 0, bExact = (b.mType & (32 | 16384)) != 0;
        if (aExact != bExact) return aExact;
    }
    const bool aKeys = !a.mUserKeystroke.empty(), bKeys = !b.mUserKeystroke.empty();
    if (aKeys != bKeys) return aKeys;
    return false;
}

bool ZtCorpusMgr::EqWord(const ZtCandidateInfo& a, const ZtCandidateInfo& b) { return a.mWord == b.mWord; }
