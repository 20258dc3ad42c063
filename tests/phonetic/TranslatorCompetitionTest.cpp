// The translator's word competition: which word wins over one, two and three overlapping spans.
#include <gtest/gtest.h>

#include "TranslatorFixture.h"

namespace TranslatorTest {
namespace {

struct WordDef {
    const char* syllables;
    const char* chars;
    int a;
    int b;
};

struct CompetitionCase {
    const char* name;
    std::vector<WordDef> words;
    const char* line;
    const char* shown;
    const char* marks;
};

std::ostream& operator<<(std::ostream& out, const CompetitionCase& c) { return out << c.name; }

class Competition : public ::testing::TestWithParam<CompetitionCase> {};

TEST_P(Competition, PicksTheStatedWinner) {
    const CompetitionCase& c = GetParam();
    Tables t;
    // The first character of each syllable is its principal one, so a syllable no word takes shows it.
    t.addSyllables(6);
    for (const WordDef& w : c.words)
        t.word(w.syllables, w.chars, static_cast<std::uint8_t>(w.a), static_cast<std::uint8_t>(w.b));
    Line line(t.load());
    line.typeAll(c.line);
    ASSERT_EQ(1, line.translate());
    EXPECT_EQ(c.shown, line.shown());
    EXPECT_EQ(c.marks, line.marks());
}

// All entries over one span: the greatest 4 * length + A + B, the first listed on a tie.
INSTANTIATE_TEST_SUITE_P(
    OneSpan, Competition,
    ::testing::Values(
        CompetitionCase{"GreaterSumWins", {{"ㄅㄚ ㄆㄚ", "八趴", 10, 10}, {"ㄅㄚ ㄆㄚ", "巴爬", 5, 20}}, "ㄅㄚ ㄆㄚ", "巴爬", "[--]"},
        CompetitionCase{"EqualSumsFirstListed", {{"ㄅㄚ ㄆㄚ", "八趴", 10, 10}, {"ㄅㄚ ㄆㄚ", "巴爬", 15, 5}}, "ㄅㄚ ㄆㄚ", "八趴", "[--]"},
        CompetitionCase{"AWeighsLikeB", {{"ㄅㄚ ㄆㄚ", "八趴", 20, 0}, {"ㄅㄚ ㄆㄚ", "巴爬", 0, 19}}, "ㄅㄚ ㄆㄚ", "八趴", "[--]"},
        CompetitionCase{"FirstListedCharacterWins", {}, "ㄅㄚ", "八", "  "}),
    [](const ::testing::TestParamInfo<CompetitionCase>& i) { return std::string(i.param.name); });

// Two spans: the longer at one start; the later word when its B beats the earlier word's A; else the first.
INSTANTIATE_TEST_SUITE_P(
    TwoSpans, Competition,
    ::testing::Values(
        CompetitionCase{"SameStartLongerWins", {{"ㄅㄚ ㄆㄚ", "八趴", 50, 50}, {"ㄅㄚ ㄆㄚ ㄇㄚ", "八趴媽", 1, 1}},
                        "ㄅㄚ ㄆㄚ ㄇㄚ", "八趴媽", "[----]"},
        CompetitionCase{"LaterWordWithGreaterB", {{"ㄅㄚ ㄆㄚ", "八趴", 10, 10}, {"ㄆㄚ ㄇㄚ", "趴媽", 0, 11}},
                        "ㄅㄚ ㄆㄚ ㄇㄚ", "八趴媽", "  [--]"},
        CompetitionCase{"LaterWordWithEqualBLoses", {{"ㄅㄚ ㄆㄚ", "八趴", 10, 10}, {"ㄆㄚ ㄇㄚ", "趴媽", 50, 10}},
                        "ㄅㄚ ㄆㄚ ㄇㄚ", "八趴媽", "[--]  "},
        CompetitionCase{"GroupWinnersCompete",
                        {{"ㄅㄚ ㄆㄚ", "八趴", 5, 40}, {"ㄅㄚ ㄆㄚ", "巴爬", 6, 0}, {"ㄆㄚ ㄇㄚ", "趴媽", 0, 7}},
                        "ㄅㄚ ㄆㄚ ㄇㄚ", "八趴媽", "  [--]"},
        CompetitionCase{"GroupWinnerByA", {{"ㄅㄚ ㄆㄚ", "八趴", 5, 40}, {"ㄅㄚ ㄆㄚ", "巴爬", 6, 0}, {"ㄆㄚ ㄇㄚ", "趴媽", 0, 6}},
                        "ㄅㄚ ㄆㄚ ㄇㄚ", "巴爬媽", "[--]  "},
        CompetitionCase{"OtherLayoutFirstWins", {{"ㄅㄚ ㄆㄚ ㄇㄚ", "八趴媽", 1, 1}, {"ㄆㄚ ㄇㄚ", "趴媽", 50, 50}},
                        "ㄅㄚ ㄆㄚ ㄇㄚ", "八趴媽", "[----]"}),
    [](const ::testing::TestParamInfo<CompetitionCase>& i) { return std::string(i.param.name); });

// Three spans X, Y, Z, with the margins of 3 points.
INSTANTIATE_TEST_SUITE_P(
    ThreeSpans, Competition,
    ::testing::Values(
        // Z starts at Y's last unit: X when B(Z) + 3 > A(Y).
        CompetitionCase{"ChainMiddleWins",
                        {{"ㄅㄚ ㄆㄚ", "八趴", 10, 10}, {"ㄆㄚ ㄇㄚ", "趴媽", 5, 20}, {"ㄇㄚ ㄈㄚ", "媽發", 0, 1}},
                        "ㄅㄚ ㄆㄚ ㄇㄚ ㄈㄚ", "八趴媽發", "  [--]  "},
        CompetitionCase{"ChainEndsWin",
                        {{"ㄅㄚ ㄆㄚ", "八趴", 10, 10}, {"ㄆㄚ ㄇㄚ", "趴媽", 5, 20}, {"ㄇㄚ ㄈㄚ", "媽發", 0, 3}},
                        "ㄅㄚ ㄆㄚ ㄇㄚ ㄈㄚ", "八趴媽發", "[--][--]"},
        CompetitionCase{"ChainMiddleAtTheMargin",
                        {{"ㄅㄚ ㄆㄚ", "八趴", 10, 10}, {"ㄆㄚ ㄇㄚ", "趴媽", 5, 20}, {"ㄇㄚ ㄈㄚ", "媽發", 0, 2}},
                        "ㄅㄚ ㄆㄚ ㄇㄚ ㄈㄚ", "八趴媽發", "  [--]  "},
        // Z ends with Y: X when A(Z) + 3 > A(Y).
        CompetitionCase{"SharedEndFirstWins",
                        {{"ㄅㄚ ㄆㄚ", "八趴", 10, 10}, {"ㄆㄚ ㄇㄚ ㄈㄚ", "趴媽發", 8, 1}, {"ㄇㄚ ㄈㄚ", "媽發", 6, 0}},
                        "ㄅㄚ ㄆㄚ ㄇㄚ ㄈㄚ", "八趴媽發", "[--][--]"},
        CompetitionCase{"SharedEndLongWins",
                        {{"ㄅㄚ ㄆㄚ", "八趴", 10, 10}, {"ㄆㄚ ㄇㄚ ㄈㄚ", "趴媽發", 8, 1}, {"ㄇㄚ ㄈㄚ", "媽發", 4, 0}},
                        "ㄅㄚ ㄆㄚ ㄇㄚ ㄈㄚ", "八趴媽發", "  [----]"},
        CompetitionCase{"SharedEndAtTheMargin",
                        {{"ㄅㄚ ㄆㄚ", "八趴", 10, 10}, {"ㄆㄚ ㄇㄚ ㄈㄚ", "趴媽發", 8, 1}, {"ㄇㄚ ㄈㄚ", "媽發", 5, 0}},
                        "ㄅㄚ ㄆㄚ ㄇㄚ ㄈㄚ", "八趴媽發", "  [----]"},
        // Otherwise the provisional winner: Y from X's last unit wins unless A(X) + 3 > B(Y).
        CompetitionCase{"ProvisionalFirst",
                        {{"ㄅㄚ ㄆㄚ", "八趴", 10, 10}, {"ㄆㄚ ㄇㄚ ㄈㄚ", "趴媽發", 1, 12}, {"ㄇㄚ ㄈㄚ ㄉㄚ", "媽發搭", 1, 1}},
                        "ㄅㄚ ㄆㄚ ㄇㄚ ㄈㄚ ㄉㄚ", "八趴媽發搭", "[--][----]"},
        CompetitionCase{"ProvisionalSecond",
                        {{"ㄅㄚ ㄆㄚ", "八趴", 10, 10}, {"ㄆㄚ ㄇㄚ ㄈㄚ", "趴媽發", 1, 13}, {"ㄇㄚ ㄈㄚ ㄉㄚ", "媽發搭", 1, 1}},
                        "ㄅㄚ ㄆㄚ ㄇㄚ ㄈㄚ ㄉㄚ", "八趴媽發搭", "  [----]  "},
        // X reaches past Z's start, Y and Z both start at X's last unit: X with the first greatest
        // 4B + l, else the longer of Y and Z.
        CompetitionCase{"SharedLastUnitLongerBeatsBetter",
                        {{"ㄅㄚ ㄆㄚ ㄇㄚ", "八趴媽", 1, 10}, {"ㄇㄚ ㄈㄚ ㄉㄚ", "媽發搭", 1, 5}, {"ㄇㄚ ㄈㄚ", "媽發", 1, 20}},
                        "ㄅㄚ ㄆㄚ ㄇㄚ ㄈㄚ ㄉㄚ", "八趴媽發搭", "    [----]"},
        CompetitionCase{"SharedLastUnitFirstBest",
                        {{"ㄅㄚ ㄆㄚ ㄇㄚ", "八趴媽", 1, 30}, {"ㄇㄚ ㄈㄚ ㄉㄚ", "媽發搭", 1, 5}, {"ㄇㄚ ㄈㄚ", "媽發", 1, 20}},
                        "ㄅㄚ ㄆㄚ ㄇㄚ ㄈㄚ ㄉㄚ", "八趴媽發搭", "[----]    "},
        // X reaches past Z's start, which is not X's start: Y when it starts with X, else X.
        CompetitionCase{"SameStartLongerAgainstTwo",
                        {{"ㄅㄚ ㄆㄚ ㄇㄚ", "八趴媽", 1, 1}, {"ㄅㄚ ㄆㄚ", "八趴", 50, 50}, {"ㄆㄚ ㄇㄚ", "趴媽", 50, 50}},
                        "ㄅㄚ ㄆㄚ ㄇㄚ", "八趴媽", "[----]"},
        CompetitionCase{"FirstAgainstLaterPair",
                        {{"ㄅㄚ ㄆㄚ ㄇㄚ", "八趴媽", 1, 1}, {"ㄆㄚ ㄇㄚ ㄈㄚ", "趴媽發", 50, 50}, {"ㄆㄚ ㄇㄚ", "趴媽", 50, 50}},
                        "ㄅㄚ ㄆㄚ ㄇㄚ ㄈㄚ", "八趴媽發", "[----]  "},
        // The closure ends at the furthest end of its words: a word beyond it (搭他) competes later
        // and leaves the two-span rule to decide.
        CompetitionCase{"ClosureEndsAtTheFurthestEnd",
                        {{"ㄅㄚ ㄆㄚ", "八趴", 10, 10}, {"ㄆㄚ ㄇㄚ", "趴媽", 0, 11}, {"ㄉㄚ ㄊㄚ", "搭他", 1, 1}},
                        "ㄅㄚ ㄆㄚ ㄇㄚ ㄈㄚ ㄉㄚ ㄊㄚ", "八趴媽發搭他", "  [--]  [--]"}),
    [](const ::testing::TestParamInfo<CompetitionCase>& i) { return std::string(i.param.name); });

// Four-syllable words are decided before any shorter word.
INSTANTIATE_TEST_SUITE_P(
    Phases, Competition,
    ::testing::Values(CompetitionCase{"FourSyllablesFirst",
                                      {{"ㄅㄚ ㄆㄚ", "八趴", 90, 90}, {"ㄅㄚ ㄆㄚ ㄇㄚ ㄈㄚ", "八趴媽發", 0, 0}},
                                      "ㄅㄚ ㄆㄚ ㄇㄚ ㄈㄚ", "八趴媽發", "[------]"},
                      CompetitionCase{"WordsBeforeSingleCharacters", {{"ㄆㄚ ㄇㄚ", "爬麻", 0, 0}}, "ㄅㄚ ㄆㄚ ㄇㄚ",
                                      "八爬麻", "  [--]"},
                      // A nailed word rules out the words that reach into it from up to three units before.
                      CompetitionCase{"FourSyllableWordCutsEarlierWords",
                                      {{"ㄇㄚ ㄈㄚ ㄉㄚ ㄊㄚ", "媽發搭他", 0, 0}, {"ㄅㄚ ㄆㄚ ㄇㄚ", "巴爬麻", 90, 90}},
                                      "ㄅㄚ ㄆㄚ ㄇㄚ ㄈㄚ ㄉㄚ ㄊㄚ", "八趴媽發搭他", "    [------]"},
                      // A word that ends where the nailed word starts does not reach into it.
                      CompetitionCase{"WordEndingAtANailedWordStays",
                                      {{"ㄇㄚ ㄈㄚ ㄉㄚ ㄊㄚ", "媽發搭他", 0, 0}, {"ㄅㄚ ㄆㄚ", "巴爬", 1, 1}},
                                      "ㄅㄚ ㄆㄚ ㄇㄚ ㄈㄚ ㄉㄚ ㄊㄚ", "巴爬媽發搭他", "[--][------]"}),
    [](const ::testing::TestParamInfo<CompetitionCase>& i) { return std::string(i.param.name); });

// The winner rules on competition entries, including layouts the look-up order never produces.
struct PickCase {
    const char* name;
    std::vector<competingVoc> entries;  // start, length, A, B, record
    short winner;                       // index into entries
};

std::ostream& operator<<(std::ostream& out, const PickCase& c) { return out << c.name; }

class PickWinner : public ::testing::TestWithParam<PickCase> {};

TEST_P(PickWinner, ChoosesEntry) {
    const PickCase& c = GetParam();
    EXPECT_EQ(c.winner, translator::pickWinner(c.entries.data(), static_cast<short>(c.entries.size())));
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, PickWinner,
    ::testing::Values(
        PickCase{"GroupKeepsFirstUntilAboveZero", {{0, 2, -20, -20, 1}, {0, 2, -5, -5, 2}}, 0},
        PickCase{"GroupWinnerNeedsStrictlyMore", {{0, 2, 3, 3, 1}, {0, 2, 4, 2, 2}, {0, 2, 5, 2, 3}}, 2},
        PickCase{"SameStartShorterFirstStillLonger", {{0, 2, 90, 90, 1}, {0, 3, 0, 0, 2}}, 1},
        // A second span ending with the first is no later word: the first wins whatever its B.
        PickCase{"LaterSpanEndingWithTheFirst", {{0, 2, 0, 0, 1}, {1, 1, 0, 50, 2}}, 0},
        // The second and third groups choose by 4B + l, whatever their A.
        PickCase{"SecondGroupWinnerByB", {{0, 2, 10, 0, 1}, {1, 2, 50, 0, 2}, {1, 2, 0, 11, 3}}, 2},
        PickCase{"ThirdGroupWinnerByB", {{0, 2, 0, 0, 1}, {1, 2, 10, 0, 2}, {2, 2, 50, 0, 3}, {2, 2, 0, 8, 4}}, 0},
        // Y and Z both at X's last unit with Z the longer: Z.
        PickCase{"SharedLastUnitLongerZ", {{0, 2, 0, 90, 1}, {1, 2, 0, 90, 2}, {1, 3, 0, 0, 3}}, 2},
        // Y and Z both at X's last unit, Y the longer: X when it has the first greatest 4B + l, else Y.
        PickCase{"SharedLastUnitBestX", {{0, 2, 0, 20, 1}, {1, 3, 0, 2, 2}, {1, 2, 0, 9, 3}}, 0},
        PickCase{"SharedLastUnitLongerY", {{0, 2, 0, 1, 1}, {1, 3, 0, 2, 2}, {1, 2, 0, 9, 3}}, 1},
        // The first maximum: X keeps a tie with Y or with Z.
        PickCase{"SharedLastUnitTieWithYKeepsX", {{0, 3, 0, 5, 1}, {2, 3, 0, 5, 2}, {2, 2, 0, 0, 3}}, 0},
        PickCase{"SharedLastUnitTieWithZKeepsX", {{0, 2, 0, 5, 1}, {1, 3, 0, 0, 2}, {1, 2, 0, 5, 3}}, 0},
        // Z starts with X: Z when Y is shorter than Z, else Y.
        PickCase{"ZWithXLongerZ", {{0, 2, 0, 0, 1}, {1, 2, 0, 0, 2}, {0, 3, 0, 0, 3}}, 2},
        PickCase{"ZWithXShorterZ", {{0, 3, 0, 0, 1}, {1, 3, 0, 0, 2}, {0, 2, 0, 0, 3}}, 1},
        // Y starts with X (swapped so X is the shorter) and Z elsewhere: X when B(X) + 3 > B(Y).
        PickCase{"StartsWithXMarginKeepsX", {{0, 3, 0, 12, 1}, {0, 2, 0, 10, 2}, {5, 2, 0, 0, 3}}, 1},
        PickCase{"StartsWithXMarginLost", {{0, 3, 0, 13, 1}, {0, 2, 0, 10, 2}, {5, 2, 0, 0, 3}}, 0},
        // Y starts elsewhere: the provisional winner is X.
        PickCase{"ProvisionalXWhenYElsewhere", {{0, 2, 0, 0, 1}, {3, 2, 0, 99, 2}, {5, 2, 99, 99, 3}}, 0}),
    [](const ::testing::TestParamInfo<PickCase>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace TranslatorTest
