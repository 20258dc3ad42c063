// Searches of the search typing whose position must advance at every step: run under a short timeout.
#include "search_typing/FindSequence.h"
#include "search_typing/QueryAlgorithm.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

// Feeds the searches texts in which a blank, tab, hyphen or parenthesis stands at a place where a
// match is tried, and checks that they come back with the right result. A search that stopped
// advancing would never reach its expectations, so the time limit of the run is what reports it.
// Two tables of cases drive the Chinese acronym query and the placing of segments, and a single
// test covers the English acronym query.
struct AcronymCase {
    const char* name;
    const char* keystroke;  ///< of the one cached sentence "甲乙"
    const char* keys;
    Strings found;
};

// Lets the test framework print a failing case by its name instead of its raw bytes.
std::ostream& operator<<(std::ostream& out, const AcronymCase& c) { return out << c.name; }

class ChineseAcronymEnds : public ::testing::TestWithParam<AcronymCase> {};

TEST_P(ChineseAcronymEnds, WhenTheStoredKeysStartWithTheFirstTypedKey)
{
    const AcronymCase& c = GetParam();
    FindSequence finder;
    ASSERT_TRUE(finder.appendTextChinese("甲乙", c.keystroke, "m"));
    Strings out;
    EXPECT_EQ(finder.queryByAcronymChinese(c.keys, out, "m"), c.found.size());
    EXPECT_EQ(out, c.found);
}

// The stored keys begin with a blank or tab. Typing that character and "a" finds the first
// character alone, while typing "ab" without the blank still finds both.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChineseAcronymEnds,
    ::testing::Values(AcronymCase{"LeadingBlank", " a b", " a", {"甲"}},
                      AcronymCase{"LeadingTab", "\ta b", "\ta", {"甲"}},
                      AcronymCase{"LeadingBlankBeforeOrdinaryKeys", " a b", "ab", {"甲乙"}}),
    [](const ::testing::TestParamInfo<AcronymCase>& info) { return std::string(info.param.name); });

struct PlacingCase {
    const char* name;
    const char* candidate;
    Strings segments;
    std::vector<std::uint32_t> positions;
};

std::ostream& operator<<(std::ostream& out, const PlacingCase& c) { return out << c.name; }

class SegmentPlacingEnds : public ::testing::TestWithParam<PlacingCase> {};

TEST_P(SegmentPlacingEnds, WhenASegmentStartsWithADelimiterAtAWordEnd)
{
    const PlacingCase& c = GetParam();
    std::string candidate = c.candidate;
    // The result holds the index of each placed letter and is empty when the segments do not fit.
    // For "ab xc ac" and "ac", the "a" at 0 is followed by "b" and the "c" at 4 lies inside
    // another word, so the answer is 6 and 7.
    EXPECT_EQ(QueryAlgorithm::isCandidateStringContainRightWordAndChangeCandidateCase(candidate, c.segments),
              c.positions);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SegmentPlacingEnds,
    ::testing::Values(PlacingCase{"HyphenBeforeTheLetter", "x -- a", {"-a"}, {}},
                      PlacingCase{"ParenthesisOpeningTheCandidate", "(ab x", {"(x"}, {}},
                      PlacingCase{"ALetterInALaterWordPlacesTheSegmentAgain", "ab xc ac", {"ac"}, {6, 7}}),
    [](const ::testing::TestParamInfo<PlacingCase>& info) { return std::string(info.param.name); });

TEST(EnglishAcronymEnds, WhenATypedSegmentStartsWithAParenthesis)
{
    FindSequence finder;
    ASSERT_TRUE(finder.appendText("a (bc d", "a (bc d"));
    Strings out;
    // The one stored text has "b" after its parenthesis where "c" is typed, so the search must end
    // with no match.
    EXPECT_EQ(finder.queryByAcronym("a (c", out, nullptr), 0u);
    EXPECT_TRUE(out.empty());
}

}  // namespace
