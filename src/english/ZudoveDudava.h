// The English token matcher: typed words matched letter by letter, in order, against the words of a stored text.
#pragma once

#include <cstdint>
#include <string>

#include "english/HighlightArray.h"
#include "english/SearchTokens.h"

namespace ZudoveDudava {

/// The limits a match attempt works under; -1 (or any negative miss limit) means the documented default.
struct MatchLimits {
    std::int32_t mConsecutiveMissLimit = -1;  ///< Words in a row passed without a match; -1: 3 x tokens.
    std::int32_t mSkipLimit = -1;             ///< Letters passed before and between matched letters; -1: none.
    std::int32_t mMissLimit = -1;             ///< Words passed without a match in all; negative: 9999999.
    std::int32_t mExaminedLimit = 9999999;    ///< Words examined; later words are neither matched nor counted.
};

/// One attempt to match the token list against consecutive words of a text.
template <typename S>
class TokenMatchItem {
public:
    /// Answers of match.
    enum { kPassed = 0, kMatched = 1, kRunComplete = 2, kFailed = 3, kComplete = 4 };

    /// Offers one word (len bytes at word, starting at offset in the text): 0 passed, 1 matched, 2 every token
    /// matched in consecutive words, 3 the attempt failed, 4 the attempt was complete already.
    int match(const char* word, std::uint64_t len, std::uint64_t offset, bool skipInRun, bool firstLetterRule);
    /// Letter matching of one token against one word; on success the positions are appended to out (emptied
    /// first when reset); on failure out is unchanged.
    static bool IsPatternMatch(const SToken<S>& token, const char* word, std::uint64_t len, std::uint64_t offset,
                               HighlightArray& out, bool reset, bool firstLetterRule, std::int32_t skipLimit);

    bool mAlive = false;
    const SearchTokens<S>* mTokens = nullptr;  ///< The matcher's token list.
    HighlightArray mHighlight;
    std::int32_t mMatchedCount = 0;
    bool mInRun = false;
    std::int32_t mRunCount = 0;
    std::int32_t mPassedTotal = 0;
    std::int32_t mPassedConsecutive = 0;
    MatchLimits mLimits;
    std::int32_t mOfferedCount = 0;
};

/// Follows up to 8 attempts over the words of one text. Virtual destructor for owners of derived matchers.
template <typename S>
class TokensMatcher {
public:
    static constexpr int kMaxItems = 8;

    TokensMatcher() = default;
    virtual ~TokensMatcher() = default;
    /// Copies the tokens, the rule and the limits; the attempts point into their own matcher, so none are copied.
    TokensMatcher(const TokensMatcher& other) { *this = other; }
    TokensMatcher& operator=(const TokensMatcher& other) {
        if (this != &other) setTokens(other.mTokens, other.mFirstLetterRule, other.mLimits);
        return *this;
    }

    /// Takes a copy of the tokens and their start index with the rule and limits; forgets every attempt.
    void setTokens(const SearchTokens<S>& tokens, bool firstLetterRule, const MatchLimits& limits);
    /// Drops every attempt and the first token's highlights, ready for the next text.
    void clearItems();
    /// Offers one word of the text; true ends the scan (an attempt matched every token in consecutive words).
    bool AddCandidateToken(const char* word, std::uint64_t len, std::uint64_t offset, bool skipInRun);
    /// The positions of the complete attempt with the highest run count (the earliest on ties); false, out
    /// emptied, when no attempt is complete.
    bool GetBestHighligh(HighlightArray& out) const;

    SearchTokens<S> mTokens;
    std::int32_t mStartIndex = 0;
    TokenMatchItem<S> mItems[kMaxItems];
    int mItemCount = 0;
    HighlightArray mFirstHighlight;
    bool mFirstLetterRule = true;
    MatchLimits mLimits;
};

/// The match settings and an embedded matcher for callers that scan texts themselves.
template <typename S>
class ZudoveDudavaEngine {
public:
    static constexpr int kMaxSeparators = 18;

    /// The settings every English store and manager starts with: whole-list matching and the first-letter rule
    /// on, the separator " " alone, the three limits -1 and an examined-word limit of 99999999.
    ZudoveDudavaEngine();

    /// Matches the tokens against the text; on success highlights holds the matched letters' positions.
    bool IsMatch(SearchTokens<S>& tokens, const char* text, HighlightArray& highlights);
    /// Loads the tokens, their start index, the first-letter rule and the limits into the embedded matcher.
    void SetMatchToken(SearchTokens<S>& tokens);
    /// One scan of the text with the matcher; the caller empties the matcher's attempts afterwards.
    bool isMatchCorpus(TokensMatcher<S>& matcher, HighlightArray& highlights, const char* text);
    /// Can the tokens be placed on the text's words in some order; at most 1000 steps.
    bool isDiffWord(TokensMatcher<S>& matcher, SearchTokens<S>* tokens, const char* text, HighlightArray& highlights);
    /// Replaces the separators (at most 18 bytes are kept).
    void setSeparators(const char* separators);

    bool mWholeListMatch = true;
    bool mFirstLetterRule = true;
    char mSeparators[kMaxSeparators] = {' '};
    int mSeparatorCount = 1;
    MatchLimits mLimits;
    TokensMatcher<S> mMatcher;

private:
    bool isSeparator(char c) const;
};

extern template class TokenMatchItem<std::string>;
extern template class TokensMatcher<std::string>;
extern template class ZudoveDudavaEngine<std::string>;

}  // namespace ZudoveDudava
