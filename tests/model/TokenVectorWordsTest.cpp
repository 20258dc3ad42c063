// Tests of the token vector's queries: sections, sizes, text, word boundaries, candidates, dumps.
#include "model/TokenVector.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "ModelTestSupport.h"

namespace {

using ZELTO::TokenVector;
using ModelTest::DirtyRecorder;
using ModelTest::fill;
using ModelTest::join;
using ModelTest::makeToken;
using ModelTest::words;

// A fixed or toggled token ends a run and belongs to none, and runs of no length are left out. Six
// tokens with 2 fixed and 4 toggled give [0, 2), [3, 4) and [5, 6), the end being exclusive.
TEST(TokenVectorQueries, SectionsAreTheRunsBetweenFixedAndToggledTokens) {
    struct Case {
        const char* name;
        int tokens;
        std::vector<int> fixed;
        std::vector<int> toggled;
        std::vector<std::pair<int, int>> expected;
    };
    const Case cases[] = {
        {"empty", 0, {}, {}, {}},
        {"all open", 3, {}, {}, {{0, 3}}},
        {"fixed and toggled in between", 6, {2}, {4}, {{0, 2}, {3, 4}, {5, 6}}},
        {"closed at both ends", 4, {0}, {3}, {{1, 3}}},
        {"all fixed", 2, {0, 1}, {}, {}},
    };
    for (const Case& c : cases) {
        TokenVector tv;
        for (int i = 0; i < c.tokens; ++i) tv.push_back(makeToken("字"));
        for (int i : c.fixed) tv[static_cast<size_t>(i)]->isFixed = true;
        for (int i : c.toggled) tv[static_cast<size_t>(i)]->isBoundaryToggledByTab = true;
        std::vector<std::pair<int, int>> got;
        for (const auto& s : tv.getSections()) got.emplace_back(s.first, s.second);
        EXPECT_EQ(got, c.expected) << c.name;
    }
}

// A token may hold several characters, so these sizes differ from token counts: four tokens here
// make 1 + 1 + 2 + 1 = 5.
TEST(TokenVectorQueries, SizesCountCodePoints) {
    TokenVector tv;
    fill(tv, {"中", "文", "ab", "字"});
    EXPECT_EQ(tv.actualSize(), 5u);

    tv.visibleBufferBegin = 1;
    tv.setPosition(3);
    // The caret is counted from the visible start: between 1 and 3 lie 文 and ab, three characters.
    // actualSize, by contrast, still counts the hidden token.
    EXPECT_EQ(tv.actualCaret(), 3u);
    EXPECT_EQ(tv.currentTokenSize(), 1u);
    tv.setPosition(2);
    EXPECT_EQ(tv.currentTokenSize(), 2u);
    EXPECT_EQ(tv.actualCaret(), 1u);
    tv.setPosition(1);
    EXPECT_EQ(tv.actualCaret(), 0u);
    EXPECT_EQ(tv.actualSize(), 5u);
}

// Ends outside the vector are pulled in, so -3 to 99 gives the full text. A reversed range, or one
// starting past the end, gives an empty string.
TEST(TokenVectorQueries, ComposedStringClampsItsRange) {
    struct Case {
        int from;
        int to;
        const char* expected;
    };
    const Case cases[] = {
        {0, 4, "中文ab字"}, {-3, 99, "中文ab字"}, {1, 3, "文ab"}, {3, 1, ""}, {2, 2, ""}, {5, 9, ""},
    };
    TokenVector tv;
    fill(tv, {"中", "文", "ab", "字"});
    for (const Case& c : cases) {
        EXPECT_EQ(tv.composedString(c.from, c.to), c.expected) << c.from << ".." << c.to;
    }
    EXPECT_EQ(tv.composedString(tv.cbegin() + 1, tv.cend()), "文ab字");
    // Reversed iterators must be recognised before the walk begins; a loop that only waited to
    // meet the end iterator would run past the tokens.
    EXPECT_EQ(tv.composedString(tv.cend(), tv.cbegin()), "");
    tv.visibleBufferBegin = 2;
    EXPECT_EQ(tv.getComposedStringInBuffer(), "ab字");
}

// The result has one digit per word, giving its length in characters. Words come from user joins
// and from the engine's flags, and a length above nine is written as nines and a remainder, so
// twelve becomes "93". An empty word writes no digit, as a 0 would stand for a segment without
// text.
TEST(TokenVectorBoundaries, WordBoundariesOfUserAndEngineWords) {
    struct Case {
        const char* name;
        std::vector<std::string> words;
        // Token ranges [first, last) joined as the user's words.
        std::vector<std::pair<int, int>> userWords;
        // Token indexes whose withSuffixInZelto8 is set, linking that token to the next: {0, 1}
        // makes one word of tokens 0 to 2. An index naming the last token leaves a link with
        // nothing after it, and the word must still be written.
        std::vector<int> engineJoins;
        int visibleBegin;
        const char* expected;
    };
    const std::vector<std::string> four = {"甲", "乙", "丙", "丁"};
    const std::vector<std::string> twelve(12, "字");
    const Case cases[] = {
        {"two singles and a user word", four, {{2, 4}}, {}, 0, "112"},
        {"all single", four, {}, {}, 0, "1111"},
        {"an engine word", {"甲", "乙", "丙"}, {}, {0}, 0, "21"},
        {"an engine word of three", {"甲", "乙", "丙"}, {}, {0, 1}, 0, "3"},
        {"a user word ending in two letters", {"中", "ab"}, {{0, 2}}, {}, 0, "3"},
        {"one token of three letters", {"abc"}, {}, {}, 0, "3"},
        {"hidden tokens are left out", four, {{0, 2}}, {}, 2, "11"},
        {"a user word of nine", std::vector<std::string>(9, "字"), {{0, 9}}, {}, 0, "9"},
        {"a user word of twelve is split into nines", twelve, {{0, 12}}, {}, 0, "93"},
        {"a user word of eighteen", std::vector<std::string>(18, "字"), {{0, 18}}, {}, 0, "99"},
        {"an engine word of ten", std::vector<std::string>(10, "字"), {}, {0, 1, 2, 3, 4, 5, 6, 7, 8}, 0, "91"},
        {"a token of eleven letters", {"abcdefghijk"}, {}, {}, 0, "92"},
        {"an empty word writes nothing", {"甲", "", "乙"}, {}, {}, 0, "11"},
        {"empty", {}, {}, {}, 0, ""},
        // The engine joins a user word's last token to the next one: one word of all three.
        {"an engine join leaving a user word", {"甲", "乙", "丙", "丁"}, {{0, 2}}, {1}, 0, "31"},
        {"an engine join into and out of a user word", {"甲", "乙", "丙", "丁"}, {{1, 3}}, {0, 2}, 0, "22"},
        {"a user word of letters and a character", {"ab", "中"}, {{0, 2}}, {}, 0, "3"},
        {"an engine word over a token of letters", {"ab", "cd", "中"}, {}, {0, 1}, 0, "5"},
        {"an engine join still open at the end", {"甲", "乙"}, {}, {0, 1}, 0, "2"},
    };
    for (const Case& c : cases) {
        TokenVector tv;
        fill(tv, c.words);
        for (const auto& w : c.userWords) join(tv, w.first, w.second);
        for (int i : c.engineJoins) tv[static_cast<size_t>(i)]->withSuffixInZelto8 = true;
        // Words before this index get no digit, so hiding the first two of four tokens leaves
        // "11".
        tv.visibleBufferBegin = c.visibleBegin;
        EXPECT_EQ(tv.getWordBoundaries(), c.expected) << c.name;
    }
}

// The host cuts the display text into one segment per digit: the digits must cover every
// visible character, whatever mix of user words, engine joins and word lengths the tokens hold.
TEST(TokenVectorBoundaries, DigitsAlwaysCoverTheVisibleCharacters) {
    // Seven tokens have six gaps, and a gap may carry a user join, an engine join, both or
    // neither: twelve bits, 4096 patterns. The mixed lengths add up to ten characters.
    const std::vector<std::string> lengths = {"字", "ab", "字", "abc", "字", "字", "x"};
    for (unsigned pattern = 0; pattern < (1u << 12); ++pattern) {
        TokenVector tv;
        fill(tv, lengths);
        for (int i = 0; i + 1 < static_cast<int>(lengths.size()); ++i) {
            // The low six bits are the user joins and the next six the engine joins of the same
            // gaps; pattern 65 sets both kinds on the first gap.
            if (pattern & (1u << i)) tv.connectRight(i);
            if (pattern & (1u << (i + 6))) tv[static_cast<size_t>(i)]->withSuffixInZelto8 = true;
        }
        int sum = 0;
        for (char digit : tv.getWordBoundaries()) {
            // The sum alone would not reveal a stray '0', so the digits are checked one by one.
            ASSERT_GE(digit, '1') << pattern;
            ASSERT_LE(digit, '9') << pattern;
            sum += digit - '0';
        }
        // The pattern is printed so that a failing mix can be rebuilt from its bits. Nothing is
        // hidden here, so actualSize is the visible length.
        EXPECT_EQ(sum, static_cast<int>(tv.actualSize())) << "pattern " << pattern;
    }
    // Even a join flag without its partner on the next token loses no character.
    TokenVector broken;
    fill(broken, {"甲", "乙", "丙"});
    // Written directly, since connectRight would also set the flag on the next token.
    broken[0]->withSuffix = true;
    EXPECT_EQ(broken.getWordBoundaries(), "111");
}

// The caret counts characters. When it falls inside a word, that word's digit becomes the part
// before and the part after: in "32", caret 2 cuts the 3 into 2 and 1, giving "212". At a word's
// edge, below zero or past the end, the string comes back unchanged.
TEST(TokenVectorBoundaries, RecombinationSplitsTheWordUnderTheCaret) {
    struct Case {
        const char* boundaries;
        int caret;
        const char* expected;
    };
    const Case cases[] = {
        {"32", 2, "212"}, {"32", 3, "32"}, {"32", 0, "32"}, {"32", 4, "311"}, {"32", 5, "32"},
        {"32", 9, "32"},  {"", 4, ""},     {"4", 1, "13"},  {"111", 2, "111"}, {"32", -1, "32"},
    };
    // The vector can be empty because the answer depends only on the two arguments.
    const TokenVector tv;
    for (const Case& c : cases) {
        EXPECT_EQ(tv.recombinationWordBoundaries(c.boundaries, c.caret), c.expected)
            << c.boundaries << " at " << c.caret;
    }
}

// A word the caret stands in is shared between the sides. In "112", caret 3 is one character into
// the last word, so the left is "111" and the right "1". A caret past the end puts the complete
// string on the left.
TEST(TokenVectorBoundaries, LeftAndRightOfTheCaret) {
    struct Case {
        int caret;
        const char* left;
        const char* right;
    };
    const Case cases[] = {
        {0, "", "112"}, {1, "1", "12"}, {2, "11", "2"}, {3, "111", "1"}, {4, "112", ""}, {7, "112", ""},
    };
    TokenVector tv;
    fill(tv, {"甲", "乙", "丙", "丁"});
    join(tv, 2, 4);
    for (const Case& c : cases) {
        const auto parts = tv.getLeftAndRightWordBoundaries(c.caret);
        EXPECT_EQ(parts.first, c.left) << c.caret;
        EXPECT_EQ(parts.second, c.right) << c.caret;
    }
    // The argument counts visible characters, so a caller converts its token position through
    // actualCaret first.
    tv.setPosition(3);
    EXPECT_EQ(tv.getLeftAndRightWordBoundaries(static_cast<int>(tv.actualCaret())),
              std::make_pair(std::string("111"), std::string("1")));
}

// The words, codes and keys carry their token's number, so a result such as "c6-c7" shows which
// tokens were used and in what order.
class TokenVectorCandidates : public ::testing::Test {
protected:
    void SetUp() override {
        for (int i = 0; i < 8; ++i) {
            const std::string n = std::to_string(i);
            tv.push_back(makeToken(n, "c" + n, "k" + n));
        }
    }
    TokenVector tv;
};

// The runs end at the given token and grow backwards, shortest first, stopping at six tokens
// although eight exist. Codes are joined by a hyphen and keys by a space.
TEST_F(TokenVectorCandidates, BackwardCandidatesCoverTwoToSixTokens) {
    const auto candidates = tv.createBackwardCandidates(7);
    ASSERT_EQ(candidates.size(), 5u);
    const char* expectedWords[] = {"67", "567", "4567", "34567", "234567"};
    for (size_t i = 0; i < candidates.size(); ++i) EXPECT_EQ(candidates[i].word, expectedWords[i]);
    EXPECT_EQ(candidates[0].codes, "c6-c7");
    EXPECT_EQ(candidates[0].keys, "k6 k7");
    EXPECT_EQ(candidates[4].codes, "c2-c3-c4-c5-c6-c7");
    EXPECT_EQ(candidates[4].keys, "k2 k3 k4 k5 k6 k7");
    EXPECT_EQ(candidates[4].position, 0u);
}

// An index past the end means the last token, so 20 acts as 7. Near the start only the runs that
// fit are made: index 2 gives two. Index 0 and below give none, because a candidate needs at least
// two tokens.
TEST_F(TokenVectorCandidates, BackwardCandidatesClampTheIndex) {
    struct Case {
        int index;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {2, {"12", "012"}},
        {20, {"67", "567", "4567", "34567", "234567"}},
        {0, {}},
        {-1, {}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> got;
        for (const auto& candidate : tv.createBackwardCandidates(c.index)) got.push_back(candidate.word);
        EXPECT_EQ(got, c.expected) << c.index;
    }
    TokenVector one;
    one.push_back(makeToken("字"));
    EXPECT_TRUE(one.createBackwardCandidates(0).empty());
}

// The run has count tokens and ends at last, which is first limited to the final token: 10 with a
// count of 3 covers 5 to 7. A count reaching before the first token gives an empty candidate, not
// a shortened one.
TEST_F(TokenVectorCandidates, RunOfTokensAsOneCandidate) {
    struct Case {
        size_t last;
        size_t count;
        const char* word;
        const char* codes;
        const char* keys;
    };
    // SIZE_MAX requires last to be limited before one is added to it, or the sum would wrap to 0.
    // The counts 8 and 9 at index 7 lie on either side of what fits.
    const Case cases[] = {
        {2, 2, "12", "c1-c2", "k1 k2"},
        {10, 3, "567", "c5-c6-c7", "k5 k6 k7"},
        {SIZE_MAX, 1, "7", "c7", "k7"},
        {1, 3, "", "", ""},
        {7, 8, "01234567", "c0-c1-c2-c3-c4-c5-c6-c7", "k0 k1 k2 k3 k4 k5 k6 k7"},
        {7, 9, "", "", ""},
    };
    for (const Case& c : cases) {
        const auto candidate = tv.convertTokenVectorToCandidate(c.last, c.count);
        EXPECT_EQ(candidate.word, c.word) << c.last << "/" << c.count;
        EXPECT_EQ(candidate.codes, c.codes) << c.last << "/" << c.count;
        EXPECT_EQ(candidate.keys, c.keys) << c.last << "/" << c.count;
    }
}

// The separator stays even when a piece is empty, so the pieces still match the tokens by
// position.
TEST_F(TokenVectorCandidates, TokenWithoutCodeLeavesAnEmptyPiece) {
    tv[6]->charStrVec.clear();
    const auto candidate = tv.convertTokenVectorToCandidate(7, 2);
    EXPECT_EQ(candidate.codes, "-c7");
}

// The text is spread one character per token from the start index until either runs out, so "ab"
// at 2 stores only a. A negative start counts as 0 without skipping any text. The handler runs
// once per word set: four characters over three tokens make three calls.
TEST(TokenVectorWords, SetWordsToTokensOneCodePointEach) {
    struct Case {
        int from;
        const char* text;
        std::vector<std::string> expected;
        int dirtyCalls;
    };
    const Case cases[] = {
        {0, "甲乙", {"甲", "乙", "三"}, 2},
        {-2, "甲乙丙丁", {"甲", "乙", "丙"}, 3},
        {1, "戊", {"一", "戊", "三"}, 1},
        {2, "ab", {"一", "二", "a"}, 1},
        {3, "甲", {"一", "二", "三"}, 0},
        {0, "", {"一", "二", "三"}, 0},
    };
    for (const Case& c : cases) {
        DirtyRecorder dirty;
        TokenVector tv;
        fill(tv, {"一", "二", "三"});
        tv.setDirtyHanlder(dirty.handler());
        tv.setWordsToTokens(c.from, c.text);
        EXPECT_EQ(words(tv), c.expected) << c.from << " " << c.text;
        EXPECT_EQ(dirty.calls, c.dirtyCalls) << c.from << " " << c.text;
    }
}

// The flags are chosen so the rows differ between the two tokens; a row printed in the wrong order
// or from the wrong flag would then show.
TEST(TokenVectorDiagnostics, PlainDumpAndHtmlTable) {
    TokenVector tv;
    tv.push_back(makeToken("甲", "ㄐㄧㄚˇ"));
    tv.push_back(makeToken("乙"));
    // A second entry, to show that the parts of charStrVec are printed together without a
    // separator.
    tv[0]->charStrVec.push_back("a");
    tv.connectRight(0);
    tv[0]->withSuffixInZelto8 = true;
    tv[0]->isFixed = true;
    tv[1]->isSelected = true;
    tv[1]->isAlphanumeric = true;
    tv[1]->isFromSpecialMode = true;

    // Flags print as o when set and x when not, one letter per token. In the engine row a bracket
    // follows a token with no engine link to the next, hence " -" then " -]". The previous row is
    // open because connectRight recorded the state before the join.
    EXPECT_EQ(tv.allToString(),
              "boundries: [--]\n"
              "previous: [-][-]\n"
              "z8 boundries:  - -]\n"
              "word: {甲}{乙}\n"
              "charStrVec: {ㄐㄧㄚˇa}{}\n"
              "isBoundaryToggledByTab: xx\n"
              "isFixed: ox\n"
              "isSelected: xo\n"
              "isPreferredByZelto9: xx\n"
              "wasBoundaryToggledByTab: xx\n"
              "isBig5SymbolByZelto8: xx\n"
              "isFromSpecialMode: xo\n");

    // The table's rows differ from the plain dump's: isAlphanumeric appears only here, while the
    // previous row and isFromSpecialMode appear only there. A flag added to one output isn't
    // automatically in the other.
    EXPECT_EQ(tv.toHTML(tv.cbegin(), tv.cend(), 1),
              "<TABLE border=1 style='font-size:9px'><TR><TD>boundries: </TD>"
              "<TD bgcolor='lightgray'>[-</TD><TD>-]</TD>"
              "</TR><TR><TD>zelto8 boundry: </TD><TD> -</TD><TD> -]</TD>"
              "</TR><TR><TD>word: </TD><TD>甲</TD><TD>乙</TD>"
              "</TR><TR><TD>charStrVec: </TD><TD>ㄐㄧㄚˇa</TD><TD></TD>"
              "</TR><TR><TD>isPreferredByZelto9: </TD><TD>x</TD><TD>x</TD>"
              "</TR><TR><TD>isBoundaryToggledByTab: </TD><TD>x</TD><TD>x</TD>"
              "</TR><TR><TD>isFixed: </TD><TD>o</TD><TD>x</TD>"
              "</TR><TR><TD>Alphanumeric: </TD><TD>x</TD><TD>o</TD>"
              "</TR><TR><TD>isSelected: </TD><TD>x</TD><TD>o</TD>"
              "</TR></TABLE>");
}

// Without tokens the labels remain, so the dump keeps its twelve lines.
TEST(TokenVectorDiagnostics, EmptyVectorDumpsLabelsOnly) {
    const TokenVector tv;
    const std::string dump = tv.allToString();
    EXPECT_EQ(std::count(dump.begin(), dump.end(), '\n'), 12);
    // The label with its line break is 20 characters long, so this position proves that it is the
    // dump's last line.
    EXPECT_EQ(dump.rfind("isFromSpecialMode: \n"), dump.size() - 20);
    // Called with 4, the table still says border=1, so the last argument does not set the border.
    EXPECT_EQ(tv.toHTML(tv.cbegin(), tv.cend(), 4),
              "<TABLE border=1 style='font-size:9px'><TR><TD>boundries: </TD>"
              "</TR><TR><TD>zelto8 boundry: </TD></TR><TR><TD>word: </TD>"
              "</TR><TR><TD>charStrVec: </TD></TR><TR><TD>isPreferredByZelto9: </TD>"
              "</TR><TR><TD>isBoundaryToggledByTab: </TD></TR><TR><TD>isFixed: </TD>"
              "</TR><TR><TD>Alphanumeric: </TD></TR><TR><TD>isSelected: </TD></TR></TABLE>");
}

}  // namespace
