// Tests of Zhuyin syllable text and parts.
#include "common/Syllable.h"

#include <gtest/gtest.h>

using namespace DataBuild;

// Each part counts from 1 within its own group (initial, medial, final, tone), and 0 means the
// part is absent. {12, 3, 9, 1} is therefore ㄐ, ㄩ, ㄢ and ˊ. Every case goes both ways, so
// composing and parsing must agree on the numbering.
TEST(SyllableTest, ComposesAndParsesEveryPartInLegalOrder) {
    struct Case {
        SyllableParts parts;
        const char* text;
    } cases[] = {
        {{1, 0, 1, 0}, "ㄅㄚ"}, {{15, 0, 0, 3}, "ㄓˋ"}, {{0, 1, 0, 0}, "ㄧ"}, {{5, 0, 3, 4}, "ㄉㄜ˙"},
        {{12, 3, 9, 1}, "ㄐㄩㄢˊ"}, {{21, 2, 12, 2}, "ㄙㄨㄥˇ"}, {{0, 0, 13, 0}, "ㄦ"}, {{0, 3, 12, 0}, "ㄩㄥ"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(composeSyllable(c.parts), c.text);
        SyllableParts back;
        ASSERT_TRUE(parseSyllable(c.text, back)) << c.text;
        EXPECT_EQ(back, c.parts) << c.text;
    }
}

TEST(SyllableTest, RefusesTextThatIsNotOneSyllable) {
    for (const char* bad : {"", "ˊ", "ㄚㄅ", "ㄅㄅ", "ㄅˊㄚ", "ㄅㄚˊˋ", "ㄧㄧ", "ㄅa", "a", "ㄅ ㄚ", "ㄚˊㄅ"}) {
        SyllableParts p;
        EXPECT_FALSE(parseSyllable(bad, p)) << bad;
    }
    SyllableParts p;
    // The written first-tone mark ˉ is accepted but gives tone 0, the same as no mark.
    EXPECT_TRUE(parseSyllable("ㄅㄚˉ", p));
    EXPECT_EQ(p.tone, 0);
    // Initials end at 21 (ㄙ) and tones at 4 (˙). One step past either end gives an empty string,
    // not a partial syllable.
    EXPECT_EQ(composeSyllable({22, 0, 0, 0}), "");
    EXPECT_EQ(composeSyllable({1, 0, 0, 5}), "");
}

TEST(SyllableTest, DropsOnlyTheToneMark) {
    EXPECT_EQ(toneless("ㄉㄜ˙"), "ㄉㄜ");
    EXPECT_EQ(toneless("ㄐㄩㄢˊ"), "ㄐㄩㄢ");
    EXPECT_EQ(toneless("ㄓ"), "ㄓ");
    EXPECT_EQ(toneless("abc"), "abc");
}
