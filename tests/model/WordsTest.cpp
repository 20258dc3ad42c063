// Tests of Vocabulary, Candidate and SizedString.
#include "model/Candidate.h"
#include "model/SizedString.h"
#include "model/Vocabulary.h"

#include <gtest/gtest.h>

namespace {

// The second half gives each of the six fields a non-default value before copying, so a field the
// copy constructor missed would show up as a difference.
TEST(Vocabulary, ConstructorsAndCopies) {
    Vocabulary plain("詞");
    EXPECT_EQ(plain.word, "詞");
    EXPECT_TRUE(plain.keystrokes.empty());
    EXPECT_TRUE(plain.code.empty());
    EXPECT_EQ(plain.sourceKind, 7);
    EXPECT_EQ(plain.probability, 0);
    EXPECT_EQ(plain.backOff, 0);

    // -2.25 and -0.5 are exact in binary floating point, so EXPECT_EQ needs no tolerance after the
    // copy.
    Vocabulary scored("詞語", -2.25);
    scored.keystrokes = "5j/ 5k4";
    scored.code = "ㄘˊ-ㄩˇ";
    scored.sourceKind = 5;
    scored.backOff = -0.5;
    const Vocabulary copy(scored);
    EXPECT_EQ(copy.word, "詞語");
    EXPECT_EQ(copy.keystrokes, "5j/ 5k4");
    EXPECT_EQ(copy.code, "ㄘˊ-ㄩˇ");
    EXPECT_EQ(copy.sourceKind, 5);
    EXPECT_EQ(copy.probability, -2.25);
    EXPECT_EQ(copy.backOff, -0.5);
}

// Both predicates are comparators for sorting. isProbGreater(a, b) is true when a has the smaller
// probability, so -4 against -1 gives true, while isWordLonger(a, b) is true when a is the longer
// word.
TEST(Vocabulary, Orderings) {
    const Vocabulary low("一", -4), high("一二三", -1);
    EXPECT_TRUE(Vocabulary::isProbGreater(low, high));
    EXPECT_FALSE(Vocabulary::isProbGreater(high, low));
    // A word compared with itself must give false, because std::sort requires a strict ordering.
    EXPECT_FALSE(Vocabulary::isProbGreater(low, low));
    EXPECT_TRUE(Vocabulary::isWordLonger(high, low));
    EXPECT_FALSE(Vocabulary::isWordLonger(low, high));
    EXPECT_FALSE(Vocabulary::isWordLonger(low, low));
}

TEST(Candidate, Constructors) {
    const Candidate bare("字");
    EXPECT_EQ(bare.word, "字");
    EXPECT_TRUE(bare.codes.empty());
    EXPECT_TRUE(bare.keys.empty());
    EXPECT_EQ(bare.position, 0u);
    EXPECT_EQ(bare.sourceKind, 7);

    const Candidate covered("文字", "ㄨㄣˊ-ㄗˋ", "jp6 y4");
    EXPECT_EQ(covered.word, "文字");
    EXPECT_EQ(covered.codes, "ㄨㄣˊ-ㄗˋ");
    EXPECT_EQ(covered.keys, "jp6 y4");
}

// Only word, sourceKind and probability cross over. The vocabulary's code and keystrokes reach
// neither the fields of the same names nor codes and keys, and backOff falls back to 0.
TEST(Candidate, FromVocabularyKeepsKindAndScoreOnly) {
    Vocabulary v("詞語", -3.5);
    v.sourceKind = 5;
    v.code = "ㄘˊ-ㄩˇ";
    v.keystrokes = "b6 m3";
    v.backOff = -1;

    const Candidate c(v, 4);

    EXPECT_EQ(c.word, "詞語");
    EXPECT_EQ(c.sourceKind, 5);
    EXPECT_EQ(c.probability, -3.5);
    EXPECT_TRUE(c.code.empty());
    EXPECT_TRUE(c.keystrokes.empty());
    EXPECT_EQ(c.backOff, 0);
    EXPECT_TRUE(c.codes.empty());
    EXPECT_TRUE(c.keys.empty());
    EXPECT_EQ(c.position, 4u);

    const Candidate copy(c);
    EXPECT_EQ(copy.sourceKind, 5);
    EXPECT_EQ(copy.position, 4u);
}

TEST(Candidate, GetCandidatesByWordKeepsOrder) {
    // The two 甲 entries differ in their codes so that their order can be told apart, and 甲乙 shows
    // that the whole word must match, not its start.
    std::vector<Candidate> list = {Candidate("甲", "a", "1"), Candidate("乙"), Candidate("甲", "b", "2"),
                                   Candidate("甲乙")};
    const auto found = Candidate::GetCandidatesByWord(list, "甲");
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].codes, "a");
    EXPECT_EQ(found[1].codes, "b");
    EXPECT_TRUE(Candidate::GetCandidatesByWord(list, "丙").empty());
}

// The capacity is a soft limit: leading words go until the rest and the addition fit. For capacity
// 8, "ab cd ef gh" loses "ab " (8 + 3 is still too much), then "cd " (5 + 3 = 8). A last word
// without blanks stays if it fits alone, even when the sum is too long.
TEST(SizedString, KeepsTheMostRecentWordsWithinItsCapacity) {
    struct Case {
        const char* name;
        size_t capacity;
        const char* current;
        const char* added;
        const char* expected;
    };
    const Case cases[] = {
        {"drops the first word", 10, "ab cd ef", " gh", "cd ef gh"},
        {"empties a text without blanks that alone is too long", 5, "abcdef", "g", "g"},
        {"keeps a text without blanks that fits alone", 10, "abcdef", "ghijk", "abcdefghijk"},
        {"fits without dropping", 10, "ab cd", " ef", "ab cd ef"},
        {"drops several words", 8, "ab cd ef gh", " ij", "ef gh ij"},
        {"a long text keeps a remainder that fits alone", 4, "ab cd", "abcdefg", "cdabcdefg"},
        {"into an empty text", 3, "", "abcdef", "abcdef"},
    };
    for (const Case& c : cases) {
        SizedString s(c.capacity);
        s.assign(c.current);
        s.push_back(std::string(c.added));
        EXPECT_EQ(static_cast<const std::string&>(s), c.expected) << c.name;
        EXPECT_EQ(s.sizeCapacity(), c.capacity) << c.name;
    }
}

// The 400 appended texts come to 20 + 270 + 1200 = 1490 characters, so most of them have to be
// dropped on the way.
TEST(SizedString, RepeatedAppendsStayWithinTheCapacity) {
    SizedString s(500);
    for (int i = 0; i < 400; ++i) s.push_back(" " + std::to_string(i));
    EXPECT_LE(s.size(), 500u);
    EXPECT_EQ(s.substr(s.size() - 4), " 399");
    s.push_back('!');
    EXPECT_EQ(s.back(), '!');
}

}  // namespace
