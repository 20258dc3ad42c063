// Tests of the candidate records: head keystrokes, the two orderings and the sentence pair.
#include "search_typing/AcronymCandidate.h"
#include "search_typing/ChineseCandidate.h"
#include "search_typing/TextKeystrokesPair.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Builds candidate records by hand and checks them without an engine or a store. Head keystrokes
// and the acronym ordering run from tables of named cases, while the Chinese ordering is spelled
// out pair by pair. Orderings are largely tested in both directions, since a comparison that puts
// each of two records before the other would break sorting. The last tests cover the fields
// derived from a word and the views a sentence pair keeps on its own strings.
struct HeadCase {
    const char* name;
    const char* keys;
    const char* head;
};
// GoogleTest finds this by argument type and prints the case name instead of the raw bytes of the
// struct.
std::ostream& operator<<(std::ostream& os, const HeadCase& c) { return os << c.name; }

class HeadKeystrokeTest : public ::testing::TestWithParam<HeadCase> {};

// The field is filled beforehand to show that the call replaces the old value, also when the new
// head is empty.
TEST_P(HeadKeystrokeTest, OneKeyPerGroup) {
    ChineseCandidate c;
    c.headKeystroke = "stale";
    c.setHeadKeystroke(GetParam().keys);
    EXPECT_EQ(c.headKeystroke, GetParam().head);
}

// Groups are split at blanks, and a run of them counts as one: "ab   cd  ef" gives a, c, e. A
// blank or a comma in first place leaves the head empty. The case names become test names, so they
// must be unique and hold no blanks.
INSTANTIATE_TEST_SUITE_P(Keys, HeadKeystrokeTest,
                         ::testing::Values(HeadCase{"Empty", "", ""}, HeadCase{"LeadingBlank", " ab cd", ""},
                                           HeadCase{"LeadingPunctuation", ",u4 j6", ""},
                                           HeadCase{"Groups", "g4 1j4 e04 1j4", "g1e1"},
                                           HeadCase{"RunsOfBlanks", "ab   cd  ef", "ace"},
                                           HeadCase{"TrailingBlanks", "ab cd  ", "ac"},
                                           HeadCase{"DigitFirst", "1j4 ji3", "1j"},
                                           HeadCase{"OneGroup", "hello", "h"}),
                         [](const ::testing::TestParamInfo<HeadCase>& i) { return std::string(i.param.name); });

ChineseCandidate chinese(const std::string& text, std::uint16_t freq, std::uint16_t line) {
    ChineseCandidate c;
    c.text = text;
    c.freq = freq;
    c.lineIndex = line;
    return c;
}

TEST(ChineseCandidateOrder, LowFrequenciesDoNotDecide) {
    // Frequencies 2 and 1: the line index decides, then the text length.
    EXPECT_TRUE(chinese("甲乙", 1, 0) < chinese("丙", 2, 1));
    EXPECT_FALSE(chinese("丙", 2, 1) < chinese("甲乙", 1, 0));
    EXPECT_TRUE(chinese("丙", 1, 3) < chinese("甲乙", 2, 3));
    EXPECT_FALSE(chinese("甲乙", 2, 3) < chinese("丙", 1, 3));
    // Above 2 the larger frequency goes first, whatever the line.
    EXPECT_TRUE(chinese("甲乙丙", 3, 9) < chinese("丁", 1, 0));
    EXPECT_FALSE(chinese("丁", 1, 0) < chinese("甲乙丙", 3, 9));
    EXPECT_TRUE(chinese("甲", 5, 9) < chinese("乙", 4, 0));
}

// One learned use outweighs a frequency of 90. When all else is equal the text decides, and a
// record never sorts before its equal.
TEST(ChineseCandidateOrder, LearnedCountThenTextBytes) {
    ChineseCandidate a = chinese("b", 0, 0), b = chinese("a", 90, 0);
    a.learnedCount = 1;
    EXPECT_TRUE(a < b);
    EXPECT_FALSE(chinese("b", 1, 0) < chinese("a", 1, 0));
    EXPECT_TRUE(chinese("a", 1, 0) < chinese("b", 1, 0));
    EXPECT_FALSE(chinese("a", 1, 0) < chinese("a", 1, 0));
    // Bytes compare as signed chars: a UTF-8 lead byte sorts before ASCII.
    EXPECT_TRUE(chinese("\xE4\xB8\x80", 1, 0) < chinese("abc", 1, 0));
    // The length counts bytes, three for each of these characters.
    EXPECT_EQ(chinese("甲乙", 1, 0).Length(), 6u);
}

struct AcronymCase {
    const char* name;
    std::uint16_t freqA, rankA, learnedA;
    std::uint64_t lengthA;
    const char* textA;
    std::uint16_t freqB, rankB, learnedB;
    std::uint64_t lengthB;
    const char* textB;
    bool aFirst;
};
std::ostream& operator<<(std::ostream& os, const AcronymCase& c) { return os << c.name; }

class AcronymOrderTest : public ::testing::TestWithParam<AcronymCase> {};

// The length is set after construction, which takes it from the text, so a case can vary it
// independently of the text.
AcronymCandidate acronym(std::uint16_t freq, std::uint16_t rank, std::uint16_t learned, std::uint64_t length,
                         const char* text) {
    AcronymCandidate c(text, freq, learned);
    c.rank = rank;
    c.setLength(length);
    return c;
}

// With different texts exactly one of the two must go first. Equal texts are left out of the
// reverse check, because there neither does.
TEST_P(AcronymOrderTest, SixRules) {
    const AcronymCase& c = GetParam();
    const AcronymCandidate a = acronym(c.freqA, c.rankA, c.learnedA, c.lengthA, c.textA);
    const AcronymCandidate b = acronym(c.freqB, c.rankB, c.learnedB, c.lengthB, c.textB);
    EXPECT_EQ(a < b, c.aFirst);
    EXPECT_FALSE(b < a && a < b);
    if (std::string(c.textA) != c.textB) {
        EXPECT_EQ(b < a, !c.aFirst);
    }
}

// Cases often let later rules favour the other side, to show which rule decides. In LearnedCount,
// b has the larger frequency, 8 to 5, and the larger length, 9 to 3, yet a wins with 2 learned
// uses to 1.
INSTANTIATE_TEST_SUITE_P(
    Rules, AcronymOrderTest,
    ::testing::Values(
        // 1: a lead of ten or more beats a better rank.
        AcronymCase{"FrequencyLeadOfTen", 20, 5, 0, 3, "abc", 10, 1, 0, 3, "abd", true},
        AcronymCase{"FrequencyLeadOfNine", 19, 5, 0, 3, "abc", 10, 1, 0, 3, "abd", false},
        // 2: then the smaller rank.
        AcronymCase{"SmallerRank", 5, 1, 0, 3, "abc", 6, 2, 9, 9, "abd", true},
        // 3: then the larger learned count.
        AcronymCase{"LearnedCount", 5, 1, 2, 3, "abc", 8, 1, 1, 9, "abd", true},
        // 4: then the larger frequency.
        AcronymCase{"Frequency", 8, 1, 1, 3, "abc", 5, 1, 1, 9, "abd", true},
        // 5: then the longer stored length.
        AcronymCase{"LongerLength", 5, 1, 1, 9, "abd", 5, 1, 1, 3, "abc", true},
        // 6: then the texts, a proper prefix first.
        AcronymCase{"SmallerText", 5, 1, 1, 3, "abc", 5, 1, 1, 3, "abd", true},
        AcronymCase{"PrefixFirst", 5, 1, 1, 3, "ab", 5, 1, 1, 3, "abc", true},
        AcronymCase{"EqualTexts", 5, 1, 1, 3, "ab", 5, 1, 1, 3, "ab", false}),
    [](const ::testing::TestParamInfo<AcronymCase>& i) { return std::string(i.param.name); });

// The first character keeps its case while the lower-case copy follows each new text. A length set
// by hand replaces the one taken from the text.
TEST(SearchTypingCandidateTest, ConstructionSetsTheWordFields) {
    SearchTypingCandidate c("Hello", 7, 2);
    EXPECT_EQ(c.Length(), 5u);
    EXPECT_EQ(c.firstChar, 'H');
    EXPECT_EQ(c.lowerText, "hello");
    EXPECT_EQ(c.learnedCount, 2);
    EXPECT_EQ(c.timestamp, 0);
    c.setStr("WORLD");
    EXPECT_EQ(c.lowerText, "world");
    c.setLength(2);
    EXPECT_EQ(c.Length(), 2u);
}

// The original is destroyed before the views are read, so a copy still viewing its strings would
// dangle. Comparing the data pointers proves directly that the view was bound to the new object.
TEST(TextKeystrokesPairTest, CopiesViewTheirOwnStrings) {
    auto original = std::make_unique<TextKeystrokesPair>("事半功倍", "g4 1j4 e04 1j4");
    TextKeystrokesPair copy(*original);
    TextKeystrokesPair assigned;
    assigned = *original;
    original.reset();
    EXPECT_EQ(copy.textView(), "事半功倍");
    EXPECT_EQ(copy.keystrokesView(), "g4 1j4 e04 1j4");
    EXPECT_EQ(assigned.textView().data(), assigned.text.data());
    EXPECT_EQ(assigned.keystrokesView(), "g4 1j4 e04 1j4");
}

}  // namespace
