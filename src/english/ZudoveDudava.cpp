// Token matching with highlights: letter matching, match attempts, text scans and the order search.
#include "english/ZudoveDudava.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace ZudoveDudava {

namespace {

// Takes the place of a negative miss limit, because match compares with a plain "greater than" and
// a negative limit would fail the attempt at once.
constexpr std::int32_t kNoMissLimit = 9999999;
constexpr int kOrderSearchSteps = 1000;

}  // namespace

// Each token letter takes the first equal byte still ahead in the word, with no going back; case
// counts. Token "hlo" against "hello" at offset 10 notes 10, 12 and 14. An empty token matches any
// word and notes nothing.
template <typename S>
bool TokenMatchItem<S>::IsPatternMatch(const SToken<S>& token, const char* word, std::uint64_t len,
                                       std::uint64_t offset, HighlightArray& out, bool reset, bool firstLetterRule,
                                       std::int32_t skipLimit) {
    // Positions are gathered here first so that a word failing halfway leaves no partial
    // highlights in out.
    HighlightArray noted;
    std::size_t k = 0;
    std::int32_t passed = 0;
    for (std::uint64_t i = 0; i < len && k < token.size(); ++i) {
        if (word[i] == token[k]) {
            noted.push_back(offset + i);
            ++k;
            passed = 0;
            continue;
        }
        // passed restarts at each matched letter, so the limit applies to one gap, not to the
        // whole word. With a limit of 1 "hlo" still matches "hello", whose two gaps are one letter
        // each; with 0 it fails at the 'e'.
        if (skipLimit != -1 && passed >= skipLimit) return false;
        if (i == 0 && firstLetterRule) return false;
        ++passed;
    }
    if (k < token.size()) return false;
    if (reset) out.clear();
    out.push_back(noted);
    return true;
}

// The attempt always waits for one token, the one at index mMatchedCount after the start. A match
// moves it on; a miss ends the current run and counts against both miss limits. The early returns
// come before any miss is counted, so words offered to a complete attempt can no longer make it
// fail.
template <typename S>
int TokenMatchItem<S>::match(const char* word, std::uint64_t len, std::uint64_t offset, bool skipInRun,
                             bool firstLetterRule) {
    const std::int32_t offered = mOfferedCount++;
    // Such a word neither breaks the run nor counts as a miss, so the words around it still count
    // as consecutive.
    if (skipInRun && mInRun) return kPassed;
    const std::int32_t needed = static_cast<std::int32_t>(mTokens->remaining());
    if (mMatchedCount >= needed) return kComplete;
    // The word that started the attempt was counted as offered too, so a limit of 5 covers that
    // word and the next four.
    if (offered >= mLimits.mExaminedLimit) return kPassed;
    const SToken<S>& token = mTokens->mTokens[static_cast<std::size_t>(mTokens->mStartIndex + mMatchedCount)];
    const bool matched = IsPatternMatch(token, word, len, offset, mHighlight, false, firstLetterRule, mLimits.mSkipLimit);
    if (matched) {
        ++mMatchedCount;
        if (mInRun) {
            ++mRunCount;
            // The count holds neighbouring pairs of matches, not matches: three tokens in a row
            // make 2. It is not restarted when a run breaks, so a broken attempt can complete but
            // never reaches this value.
            if (mRunCount == needed - 1) return kRunComplete;
        } else {
            mInRun = true;
        }
        mPassedConsecutive = 0;
    } else {
        mInRun = false;
        ++mPassedTotal;
        ++mPassedConsecutive;
    }
    if (mPassedTotal > mLimits.mMissLimit || mPassedConsecutive > mLimits.mConsecutiveMissLimit) return kFailed;
    return matched ? kMatched : kPassed;
}

template <typename S>
void TokensMatcher<S>::setTokens(const SearchTokens<S>& tokens, bool firstLetterRule, const MatchLimits& limits) {
    mTokens = tokens;
    mStartIndex = tokens.mStartIndex;
    mFirstLetterRule = firstLetterRule;
    mLimits = limits;
    // Old attempts counted their progress against the previous list and point at mTokens, which
    // has just been overwritten, so they must not survive.
    clearItems();
}

// Only the count is reset; old slots keep their contents until AddCandidateToken starts a new
// attempt in them.
template <typename S>
void TokensMatcher<S>::clearItems() {
    mItemCount = 0;
    mFirstHighlight.clear();
}

// Running attempts see the word first and a new attempt is tried last, so a word that starts an
// attempt is not offered to that same attempt again as its second token.
template <typename S>
bool TokensMatcher<S>::AddCandidateToken(const char* word, std::uint64_t len, std::uint64_t offset, bool skipInRun) {
    // A word beginning with '%' is a barrier: all attempts, complete ones included, are forgotten,
    // and no match can span it.
    if (len > 0 && word[0] == '%') {
        mItemCount = 0;
        return false;
    }
    for (int i = 0; i < mItemCount; ++i) {
        TokenMatchItem<S>& item = mItems[i];
        if (!item.mAlive) continue;
        const int answer = item.match(word, len, offset, skipInRun, mFirstLetterRule);
        if (answer == TokenMatchItem<S>::kFailed) {
            item.mAlive = false;
            continue;
        }
        if (answer == TokenMatchItem<S>::kRunComplete) return true;
        // Only the nearest earlier live attempt is compared. For tokens "a b" and words "ax ay cz
        // b", attempts start at "ax" and "ay"; at "cz" both have one match, so the one from "ax"
        // is dropped and the later start goes on.
        for (int j = i - 1; j >= 0; --j) {
            if (!mItems[j].mAlive) continue;
            if (mItems[j].mMatchedCount <= item.mMatchedCount) mItems[j].mAlive = false;
            break;
        }
    }
    // Failed attempts keep their slots, so this limits the attempts started since the last
    // clearing, not those still alive.
    if (mItemCount >= kMaxItems) return false;
    const std::size_t needed = mTokens.remaining();
    if (needed == 0) return false;
    const SToken<S>& first = mTokens.mTokens[static_cast<std::size_t>(mTokens.mStartIndex)];
    if (!TokenMatchItem<S>::IsPatternMatch(first, word, len, offset, mFirstHighlight, true, mFirstLetterRule,
                                          mLimits.mSkipLimit))
        return false;
    TokenMatchItem<S>& item = mItems[mItemCount++];
    // The slot may hold an attempt from an earlier text, so it is wiped before the first word is
    // entered as matched and offered, with a run count of 0.
    item = TokenMatchItem<S>();
    item.mAlive = true;
    item.mTokens = &mTokens;
    item.mHighlight = mFirstHighlight;
    item.mMatchedCount = 1;
    item.mInRun = true;
    item.mOfferedCount = 1;
    item.mLimits = mLimits;
    // Two tokens allow six misses in a row; the seventh fails the attempt.
    if (item.mLimits.mConsecutiveMissLimit == -1)
        item.mLimits.mConsecutiveMissLimit = static_cast<std::int32_t>(3 * needed);
    if (item.mLimits.mMissLimit < 0) item.mLimits.mMissLimit = kNoMissLimit;
    return false;
}

template <typename S>
bool TokensMatcher<S>::GetBestHighligh(HighlightArray& out) const {
    out.clear();
    const std::int32_t needed = static_cast<std::int32_t>(mTokens.remaining());
    const TokenMatchItem<S>* best = nullptr;
    for (int i = 0; i < mItemCount; ++i) {
        const TokenMatchItem<S>& item = mItems[i];
        if (!item.mAlive || item.mMatchedCount < needed) continue;
        // The strict comparison keeps the earliest attempt when run counts are equal.
        if (!best || item.mRunCount > best->mRunCount) best = &item;
    }
    if (!best) return false;
    out.push_back(best->mHighlight);
    return true;
}

template <typename S>
ZudoveDudavaEngine<S>::ZudoveDudavaEngine() {
    mLimits.mExaminedLimit = 99999999;
}

// Separators are compared byte by byte. Null or an empty string leaves none, and the whole text
// then counts as one word.
template <typename S>
void ZudoveDudavaEngine<S>::setSeparators(const char* separators) {
    mSeparatorCount = 0;
    for (; separators && *separators && mSeparatorCount < kMaxSeparators; ++separators)
        mSeparators[mSeparatorCount++] = *separators;
}

template <typename S>
bool ZudoveDudavaEngine<S>::isSeparator(char c) const {
    for (int i = 0; i < mSeparatorCount; ++i)
        if (mSeparators[i] == c) return true;
    return false;
}

// Words are offered with their byte offset in the text, which is what the highlights hold.
// Attempts already in the matcher are carried on, so it has to be cleared between texts. A null
// text is scanned as an empty one.
template <typename S>
bool ZudoveDudavaEngine<S>::isMatchCorpus(TokensMatcher<S>& matcher, HighlightArray& highlights, const char* text) {
    const std::uint64_t length = text ? std::strlen(text) : 0;
    std::uint64_t i = 0;
    while (i < length) {
        if (isSeparator(text[i])) {
            ++i;
            continue;
        }
        std::uint64_t end = i;
        while (end < length && !isSeparator(text[end])) ++end;
        const std::uint64_t len = end - i;
        const bool skipInRun = len >= 2 && text[i + 1] == '`';
        if (matcher.AddCandidateToken(text + i, len, i, skipInRun)) break;
        i = end;
    }
    return matcher.GetBestHighligh(highlights);
}

// With whole-list matching one scan looks for the tokens in their given order. Otherwise each
// token must first match some word by itself, which rejects most hopeless texts before isDiffWord
// tries orders. After a false result highlights may still hold positions of tokens that did match.
template <typename S>
bool ZudoveDudavaEngine<S>::IsMatch(SearchTokens<S>& tokens, const char* text, HighlightArray& highlights) {
    TokensMatcher<S> matcher;
    matcher.setTokens(tokens, mFirstLetterRule, mLimits);
    if (mWholeListMatch) return isMatchCorpus(matcher, highlights, text);

    const std::size_t count = tokens.remaining();
    if (count == 0) return false;
    highlights.clear();
    for (std::size_t i = 0; i < count; ++i) {
        SearchTokens<S> single;
        single.mTokens.push_back(tokens.mTokens[static_cast<std::size_t>(tokens.mStartIndex) + i]);
        TokensMatcher<S> one;
        one.setTokens(single, mFirstLetterRule, mLimits);
        HighlightArray found;
        if (!isMatchCorpus(one, found, text)) return false;
        highlights.push_back(found);
    }
    // For one token the positions found above are the answer; for more, isDiffWord replaces them
    // with those of the order it finds.
    if (count == 1) return true;
    return isDiffWord(matcher, &tokens, text, highlights);
}

// A search with backtracking: order holds the token placed at each position, choice the last one
// tried there, and each longer partial order is checked by a fresh scan. Tokens "b a" on the text
// "a b" take four steps: b, then b a (fails), then a, then a b, which gives highlights 0 and 2.
template <typename S>
bool ZudoveDudavaEngine<S>::isDiffWord(TokensMatcher<S>& matcher, SearchTokens<S>* tokens, const char* text,
                                       HighlightArray& highlights) {
    if (!tokens) return false;
    const int count = static_cast<int>(tokens->remaining());
    if (count == 0) return false;
    const auto tokenAt = [&](int i) -> const SToken<S>& {
        return tokens->mTokens[static_cast<std::size_t>(tokens->mStartIndex + i)];
    };
    std::vector<int> order(static_cast<std::size_t>(count), -1);
    std::vector<int> choice(static_cast<std::size_t>(count), -1);
    // Only positions before the current one are looked at, so entries left in order by abandoned
    // tries do no harm.
    const auto used = [&](int token, int before) {
        for (int p = 0; p < before; ++p)
            if (order[static_cast<std::size_t>(p)] == token) return true;
        return false;
    };
    int position = 0;
    int steps = 0;
    bool decided = false;
    bool found = false;
    while (steps < kOrderSearchSteps) {
        ++steps;
        int& tried = choice[static_cast<std::size_t>(position)];
        int next = tried + 1;
        while (next < count && used(next, position)) ++next;
        // No unplaced token with a higher index is left for this position, so the search steps
        // back; at position 0 that ends it without a match.
        if (next >= count) {
            if (position == 0) {
                decided = true;
                break;
            }
            --position;
            continue;
        }
        tried = next;
        order[static_cast<std::size_t>(position)] = next;
        // The first token is placed without a scan, since IsMatch has already found a word for
        // each token alone. The next position starts over from -1 because its old choices belonged
        // to another first token.
        if (position == 0 && count > 1) {
            position = 1;
            choice[1] = -1;
            continue;
        }
        SearchTokens<S> partial;
        for (int p = 0; p <= position; ++p) partial.mTokens.push_back(tokenAt(order[static_cast<std::size_t>(p)]));
        // Loading the partial order also clears the attempts of the previous scan.
        matcher.setTokens(partial, mFirstLetterRule, mLimits);
        HighlightArray scanned;
        if (isMatchCorpus(matcher, scanned, text)) {
            if (position == count - 1) {
                highlights = scanned;
                decided = found = true;
                break;
            }
            ++position;
            choice[static_cast<std::size_t>(position)] = -1;
        } else {
            // The failed extension goes, and so does the token before it, which then takes its next choice.
            --position;
        }
    }
    if (steps >= kOrderSearchSteps) std::fputs("Logic error cause infinite loop\n", stderr);
    return decided && found;
}

template <typename S>
void ZudoveDudavaEngine<S>::SetMatchToken(SearchTokens<S>& tokens) {
    // The matcher works on copies, so later changes to the tokens, the limits or the first-letter
    // rule do not reach it until this is called again.
    mMatcher.setTokens(tokens, mFirstLetterRule, mLimits);
}

// The template bodies are in this source file and the header declares these instances extern, so
// another string type needs its own lines here and there.
template class TokenMatchItem<std::string>;
template class TokensMatcher<std::string>;
template class ZudoveDudavaEngine<std::string>;

}  // namespace ZudoveDudava
