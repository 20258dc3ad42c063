// The token matcher: letters in order, attempts over consecutive words, per-token matching and the order search.
#include "english/ZudoveDudava.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Engine = ZudoveDudava::ZudoveDudavaEngine<std::string>;
using Tokens = ZudoveDudava::SearchTokens<std::string>;

// Copies the first mCount entries, because the array has a fixed size and what lies behind the
// count is not part of the result.
std::vector<std::uint64_t> positions(const ZudoveDudava::HighlightArray& h) {
    return std::vector<std::uint64_t>(h.mPositions, h.mPositions + h.mCount);
}

struct MatchCase {
    const char* name;
    const char* typed;
    const char* text;
    // When true, the tokens must be found in the order typed. When false, each token looks for a
    // word by itself, so y s matches see you later, and the highlights still come out in text
    // order as 0 and 4.
    bool wholeList;
    // When true, a token has to begin on the first letter of a word. mptr then fails on computer;
    // without the rule it matches at 2, 3, 5 and 7.
    bool firstLetterRule;
    // Limits the letters that may be passed over inside a word. 0 allows no gap, so com matches
    // computer and cmp does not; -1 sets no limit.
    int skipLimit;
    // Limits the words passed over between two matched ones, with -1 for no limit. At 2, s l still
    // matches across one word in see you later but not across the three in see you and me later.
    int consecutiveMissLimit;
    bool matches;
    std::vector<std::uint64_t> highlights;
};

class TokenMatch : public testing::TestWithParam<MatchCase> {};

TEST_P(TokenMatch, MatchesWithHighlights) {
    const MatchCase& c = GetParam();
    Engine engine;
    engine.mWholeListMatch = c.wholeList;
    engine.mFirstLetterRule = c.firstLetterRule;
    engine.mLimits.mSkipLimit = c.skipLimit;
    engine.mLimits.mConsecutiveMissLimit = c.consecutiveMissLimit;
    Tokens tokens;
    tokens.ParseFromString(c.typed);
    ZudoveDudava::HighlightArray h;
    EXPECT_EQ(engine.IsMatch(tokens, c.text, h), c.matches);
    // Highlights are compared for matches alone; the table leaves open what the array holds after
    // a failed one.
    if (c.matches) {
        EXPECT_EQ(positions(h), c.highlights);
    }
}

// In the two percent cases, a word that begins with % breaks off what was matched so far. In a %x
// b the b has no a left before it, while in a %x a b the match begins again at the second a, which
// gives 5 and 7.
INSTANTIATE_TEST_SUITE_P(
    Cases, TokenMatch,
    testing::Values(
        MatchCase{"LettersInOrder", "cmptr", "computer", true, true, -1, -1, true, {0, 2, 3, 5, 7}},
        MatchCase{"FirstLetterRule", "mptr", "computer", true, true, -1, -1, false, {}},
        MatchCase{"NoFirstLetterRule", "mptr", "computer", true, false, -1, -1, true, {2, 3, 5, 7}},
        MatchCase{"SkipZeroIsAPrefix", "com", "computer", true, true, 0, -1, true, {0, 1, 2}},
        MatchCase{"SkipZeroRefusesGaps", "cmp", "computer", true, true, 0, -1, false, {}},
        MatchCase{"WordsInOrder", "s y l", "see you later", true, true, -1, -1, true, {0, 4, 8}},
        MatchCase{"WrongOrderWholeList", "y s", "see you later", true, true, -1, -1, false, {}},
        MatchCase{"WrongOrderPerToken", "y s", "see you later", false, true, -1, -1, true, {0, 4}},
        MatchCase{"OnePassedWord", "s l", "see you later", true, true, -1, 2, true, {0, 8}},
        MatchCase{"ThreePassedWords", "s l", "see you and me later", true, true, -1, 2, false, {}},
        MatchCase{"PercentRestarts", "a b", "a %x b", true, true, -1, -1, false, {}},
        MatchCase{"PercentThenMatch", "a b", "a %x a b", true, true, -1, -1, true, {5, 7}},
        MatchCase{"PerTokenOneToken", "cmp", "computer", false, true, -1, -1, true, {0, 2, 3}},
        MatchCase{"PerTokenMissing", "c z", "computer", false, true, -1, -1, false, {}}),
    [](const testing::TestParamInfo<MatchCase>& info) { return std::string(info.param.name); });

TEST(ZudoveDudava, ParseFromStringSkipsEmptyPieces) {
    Tokens tokens;
    // The start index is set beforehand to show that parsing puts it back to 0. A test that wants
    // another start has to set it after ParseFromString.
    tokens.mStartIndex = 3;
    tokens.ParseFromString("  see  you later ");
    EXPECT_EQ(tokens.mTokens, (std::vector<std::string>{"see", "you", "later"}));
    EXPECT_EQ(tokens.mStartIndex, 0);
    tokens.ParseFromString("");
    EXPECT_TRUE(tokens.mTokens.empty());
}

TEST(ZudoveDudava, KeepsOnlyTheFirst64Positions) {
    Engine engine;
    Tokens tokens;
    // All 70 letters have to match, but 64 positions are kept. The surplus is dropped without
    // failing the match, so mCount can be smaller than the number of typed letters.
    tokens.ParseFromString(std::string(70, 'a'));
    ZudoveDudava::HighlightArray h;
    ASSERT_TRUE(engine.IsMatch(tokens, std::string(80, 'a').c_str(), h));
    ASSERT_EQ(h.mCount, 64u);
    EXPECT_EQ(h.mPositions[63], 63u);
}

TEST(ZudoveDudava, NoTokensNeverMatch) {
    Engine engine;
    Tokens tokens;
    ZudoveDudava::HighlightArray h;
    EXPECT_FALSE(engine.IsMatch(tokens, "anything", h));
    engine.mWholeListMatch = false;
    EXPECT_FALSE(engine.IsMatch(tokens, "anything", h));
    tokens.ParseFromString("a b");
    // A start index equal to the number of tokens leaves nothing to look for, which counts as no
    // match, just like an empty list.
    tokens.mStartIndex = 2;
    EXPECT_FALSE(engine.IsMatch(tokens, "a b", h));
}

TEST(ZudoveDudava, StartIndexSkipsEarlierTokens) {
    Engine engine;
    Tokens tokens;
    tokens.ParseFromString("zz you later");
    // zz occurs nowhere in the text, so the match can succeed only if the first token is really
    // left out. you then covers 4 to 6 and later covers 8 to 12.
    tokens.mStartIndex = 1;
    ZudoveDudava::HighlightArray h;
    ASSERT_TRUE(engine.IsMatch(tokens, "see you later", h));
    EXPECT_EQ(positions(h), (std::vector<std::uint64_t>{4, 5, 6, 8, 9, 10, 11, 12}));
}

TEST(ZudoveDudava, AtMostEightAttemptsAndWeakerEarlierOnesDrop) {
    using Matcher = ZudoveDudava::TokensMatcher<std::string>;
    Tokens tokens;
    tokens.ParseFromString("a b");
    Matcher matcher;
    ZudoveDudava::MatchLimits limits;
    matcher.setTokens(tokens, true, limits);
    // Each "a" starts an attempt; each later one drops the one before it (equal progress).
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(matcher.AddCandidateToken("a", 1, static_cast<std::uint64_t>(2 * i), false));
    // A dropped attempt keeps its slot and is just marked as not alive, so the count stays at 3.
    // Code that walks the items has to check mAlive.
    EXPECT_EQ(matcher.mItemCount, 3);
    EXPECT_FALSE(matcher.mItems[0].mAlive);
    EXPECT_TRUE(matcher.mItems[1].mAlive);
    EXPECT_TRUE(matcher.mItems[2].mAlive);

    Matcher full;
    full.setTokens(tokens, true, limits);
    for (int i = 0; i < 8; ++i) full.AddCandidateToken("a", 1, static_cast<std::uint64_t>(i), false);
    EXPECT_EQ(full.mItemCount, 8);
    // The ninth a finds all eight slots taken and starts no new attempt. Those already there go
    // on, so the b that follows can still complete one of them.
    full.AddCandidateToken("a", 1, 8, false);
    EXPECT_EQ(full.mItemCount, 8);
    full.AddCandidateToken("b", 1, 9, false);
    ZudoveDudava::HighlightArray best;
    ASSERT_TRUE(full.GetBestHighligh(best));
    // The last highlight is the place of the b, which shows that the completed attempt is the one
    // returned.
    EXPECT_EQ(best.mPositions[best.mCount - 1], 9u);
}

TEST(ZudoveDudava, ExaminedWordLimitStopsMatching) {
    Engine engine;
    // Every word looked at counts, matched or not. In a c the second token is found at the second
    // word; in a b c it would be the third, which is beyond the limit.
    engine.mLimits.mExaminedLimit = 2;
    Tokens tokens;
    tokens.ParseFromString("a c");
    ZudoveDudava::HighlightArray h;
    EXPECT_TRUE(engine.IsMatch(tokens, "a c", h));
    EXPECT_FALSE(engine.IsMatch(tokens, "a b c", h));
}

TEST(ZudoveDudava, EmbeddedMatcherScansTextsTheCallerGives) {
    Engine engine;
    Tokens tokens;
    tokens.ParseFromString("wlk");
    // isMatchCorpus works with tokens that were set on the engine earlier, so this call has to
    // come before the scans.
    engine.SetMatchToken(tokens);
    ZudoveDudava::HighlightArray h;
    EXPECT_TRUE(engine.isMatchCorpus(engine.mMatcher, h, "walk"));
    // The attempts from walk are still in the matcher and have to be cleared, or the next text
    // would continue them.
    engine.mMatcher.clearItems();
    EXPECT_FALSE(engine.isMatchCorpus(engine.mMatcher, h, "talk"));
    // The array held the positions in walk before the second scan, so the zero shows that a failed
    // scan leaves no old highlights behind.
    EXPECT_EQ(h.mCount, 0u);
}

TEST(ZudoveDudava, OrderSearchGivesUpAfterAThousandSteps) {
    Engine engine;
    engine.mWholeListMatch = false;
    Tokens tokens;
    // Every token matches alone and any nine of them in a row, but ten never fit nine words.
    tokens.ParseFromString("a a a a a a a a a a");
    ZudoveDudava::HighlightArray h;
    // The message goes to stderr, so each search is captured separately: the first must give up
    // with exactly this line, the second must stay silent.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(engine.IsMatch(tokens, "a a a a a a a a a", h));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Logic error cause infinite loop\n");

    testing::internal::CaptureStderr();
    // The tokens are typed in the reverse order of the words, so the search has to rearrange them
    // and does so well within the step limit. The highlights follow the text and not the typing.
    tokens.ParseFromString("l y s");
    EXPECT_TRUE(engine.IsMatch(tokens, "see you later", h));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(positions(h), (std::vector<std::uint64_t>{0, 4, 8}));
}

TEST(ZudoveDudava, CustomSeparatorsCutWords) {
    Engine engine;
    // With the dash as a separator, known is a word of its own and k can match its first letter at
    // offset 5. Otherwise the text would be one word and the second token would have none to
    // match.
    engine.setSeparators(" -");
    Tokens tokens;
    tokens.ParseFromString("w k");
    ZudoveDudava::HighlightArray h;
    ASSERT_TRUE(engine.IsMatch(tokens, "well-known", h));
    EXPECT_EQ(positions(h), (std::vector<std::uint64_t>{0, 5}));
}

}  // namespace
