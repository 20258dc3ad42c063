// Numbers, symbols and inline tags rewritten for reading; the units of numbers and letters.
#include "S2PFixture.h"

#include "filters/ChineseSYS.h"
#include "filters/NumberReading.h"
#include "filters/NumberRewrite.h"
#include "filters/S2PSettings.h"
#include "support/TestSupport.h"
#include "util/AVUtf8.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace FiltersTest;
using namespace S2P;

namespace {

// Drives the path from typed text to speakable text, and from there to voice units. rewrite()
// encodes UTF-8 as Big5, has analysisNumInSentence change the buffer in place, and returns the
// decoded result with the input bytes used and the readings forced by tags. The parameterised
// cases check the numerals on their own, while the later tests call the makers of units directly,
// on a base loaded from fixture tables. Texts appear in the tests as UTF-8 and are passed to the
// filters as Big5, so byte counts here are Big5 counts.
struct Rewritten {
    std::string text;      // UTF-8
    std::size_t consumed;  // bytes of the Big5 sentence
    setPhObj forced;
};

// The Big5 form of the text must be shorter than the 4096-byte buffer: the zero fill behind it is
// what terminates the sentence. Input and output share this buffer, so the text has to be decoded
// after the call.
Rewritten rewrite(const std::string& utf8) {
    Rewritten r;
    char buffer[4096] = {};
    const std::string b = b5(utf8);
    std::memcpy(buffer, b.data(), b.size());
    r.consumed = analysisNumInSentence(buffer, sizeof buffer, &r.forced);
    r.text = B5ToU8(buffer);
    return r;
}

struct NumberCase {
    const char* name;
    const char* digits;
    const char* numerals;
};

class ChineseNumerals : public ::testing::TestWithParam<NumberCase> {};

// Digits are read in groups of four from the right. 100000005 splits into 1, 0000 and 0005: the
// empty middle group leaves no 萬, and the zeros shrink to one 零. 15 drops the 一 before 十 because
// it heads the number, whereas 120015 keeps it in its second group, 零一十五.
const NumberCase kNumbers[] = {
    {"thousands", "1234", "一千二百三十四"},
    {"zero_inside", "1005", "一千零五"},
    {"ten_at_the_head", "15", "十五"},
    {"zero_after_a_group", "10005", "一萬零五"},
    {"zero", "0", "零"},
    {"decimal", "3.14", "三點一四"},
    {"negative", "-5", "負五"},
    {"positive", "+5", "正五"},
    {"group_starting_with_zero", "10500", "一萬零五百"},
    {"empty_group_no_unit", "100000005", "一億零五"},
    {"later_group_keeps_its_one_ten", "120015", "十二萬零一十五"},
    {"commas_ignored", "1,234,567", "一百二十三萬四千五百六十七"},
    {"leading_zeros", "007", "七"},
    {"zhao", "1000000000000", "一兆"},
    {"jing", "10000000000000000", "一京"},
    {"gai", "100000000000000000000", "一垓"},
    {"zi", "1000000000000000000000000", "一紫"},
    {"every_group", "1234567890123", "一兆二千三百四十五億六千七百八十九萬零一百二十三"},
};

}  // namespace

TEST_P(ChineseNumerals, ReadTheNumber) {
    EXPECT_EQ(B5ToU8(getChiNum(GetParam().digits)), GetParam().numerals);
}

INSTANTIATE_TEST_SUITE_P(Cases, ChineseNumerals, ::testing::ValuesIn(kNumbers),
                         [](const ::testing::TestParamInfo<NumberCase>& i) { return std::string(i.param.name); });

// 二 becomes 兩 before 千 or 佰, and before 萬 when it starts the group. In 十二萬 it follows 十, so it
// stays, as it does before 十 and when it stands alone.
TEST(NumberReadingTest, TwoReadsLiangBeforePlacesAndAtTheHeadOfAGroupUnit) {
    struct Case {
        const char *in, *out;
    } cases[] = {{"二千", "兩千"}, {"貳佰", "兩佰"}, {"二萬", "兩萬"}, {"十二萬", "十二萬"}, {"二十", "二十"}, {"二", "二"}};
    for (const Case& c : cases) {
        std::string s = b5(c.in);
        AdjustChiNum2(s);
        EXPECT_EQ(B5ToU8(s), c.out) << c.in;
    }
}

// The cases depend on modes that words and symbols switch on. TEL keeps 1234 as digits even though
// 元 follows, while after the bracketed 02 the same 1234元 becomes numerals.
TEST(NumberReadingTest, RewriteCases) {
    struct Case {
        const char *in, *out;
    } cases[] = {
        {"共1234元", "共一千二百三十四元"},
        {"3個10人", "3個十人"},                      // a single digit stays; number mode is on after it
        {"電話2345-6789", "電話2345－6789"},         // literal: digits stay, the hyphen becomes full-width
        {"$100", "＄一百"},
        {"ABC", "ＡＢＣ"},
        {"好...", "好．"},
        {"中 文", "中文"},
        {"TEL1234元", "ＴＥＬ1234元"},
        {"(02)1234元", "（02）一千二百三十四元"},
        {"分機123", "分機123"},
        {"12轉34", "12轉34"},                       // 轉 after kept digits turns the literal flag on
        {"12轉34元", "十二轉三十四元"},             // 元 later turns number mode on for every run
        {"第3.", "第3："},                           // only a run of two or more loses its "."
        {"第12.", "第12："},
        {"12ab", "12ＡＢ"},
    };
    for (const Case& c : cases) EXPECT_EQ(rewrite(c.in).text, c.out) << c.in;
}

TEST(NumberReadingTest, ReadingTagsForceTheReadingOfTheCharacterBefore) {
    // The tag vanishes from the text and its reading goes into r.forced, pointing at 行 as entry 0.
    // The closing "/" is not swallowed: it stays and becomes full-width.
    Rewritten r = rewrite("行/CP=ㄏㄤˊ/");
    EXPECT_EQ(r.text, "行／");
    ASSERT_EQ(r.forced.count(), 1);
    EXPECT_EQ(r.forced.entry(0).index, 0);
    EXPECT_EQ(r.forced.entry(0).code, code("ㄏㄤˊ"));

    EXPECT_EQ(rewrite("行/CP=ㄏㄤˊ").forced.count(), 0);  // no closing "/"
    // A closed tag whose content is no Zhuyin still takes up an entry, with code 0, unlike the
    // unclosed tag above, which leaves none.
    r = rewrite("行/CP=xy/");
    ASSERT_EQ(r.forced.count(), 1);
    EXPECT_EQ(r.forced.entry(0).code, 0);
    EXPECT_EQ(rewrite("/CP=ㄏㄤˊ/行").forced.count(), 0);  // nothing written before it

    std::string many;
    // 22 tagged characters ask for more entries than the list ends up with: the count stops at
    // setPhObj::kMax, and the surplus tags add nothing.
    for (int i = 0; i < 22; ++i) many += "行/CP=ㄏㄤˊ/";
    EXPECT_EQ(rewrite(many).forced.count(), setPhObj::kMax);

    // /CT= records text instead of a code, so code stays 0. Of "xabcdefg" the first five bytes are
    // compared by length, which does not rely on a terminator behind them.
    r = rewrite("自/CT=xabcdefg/");
    ASSERT_EQ(r.forced.count(), 1);
    EXPECT_EQ(r.forced.entry(0).index, 0);
    EXPECT_EQ(r.forced.entry(0).code, 0);
    EXPECT_EQ(std::string(r.forced.entry(0).text, 5), "xabcd");
    EXPECT_EQ(rewrite("行/CT=xab/").forced.count(), 0);  // only after 自
}

// Worked through: 145 characters take 290 bytes, and "$" brings the input used to 291 while its
// full-width form brings the output to 292. 一千二百三十四 would add 14 bytes and reach 306, so the
// rewrite stops in front of the number.
TEST(NumberReadingTest, ARewritePastTheLimitReportsWhatItConsumed) {
    std::string text;
    for (int i = 0; i < 145; ++i) text += "中";
    text += "$1234文";
    const std::string big5 = b5(text);
    Rewritten r = rewrite(text);
    // 145 characters and "＄" fit; the numerals of 1234 would pass 299 bytes.
    EXPECT_EQ(r.consumed, 291u);
    EXPECT_EQ(b5(r.text).size(), 292u);
    // The remainder starts exactly at the first digit. A caller can therefore go on from
    // r.consumed without losing or repeating a byte.
    EXPECT_EQ(big5.substr(r.consumed), "1234" + b5("文"));

    // A 70-digit run in number mode stays digits and is consumed.
    const std::string digits(70, '7');
    r = rewrite("$" + digits + "元");
    EXPECT_EQ(r.text, "＄" + digits + "元");
    // All 73 bytes count as used: one for "$", 70 digits and two for 元. A number too long to be
    // read thus does not hold up a caller that continues from the consumed count.
    EXPECT_EQ(r.consumed, b5("$" + digits + "元").size());
    EXPECT_EQ(rewrite("").consumed, 0u);
}

// Symbols of a syllable come in the order initial, medial, final, so in ㄓㄨㄓ the second ㄓ goes back
// a class and opens a new syllable. The mark ˉ ends a syllable too, and gives the same code as no
// mark.
TEST(NumberReadingTest, ZhuyinTextGivesOneCodePerSyllable) {
    struct Case {
        const char* zhuyin;
        std::vector<const char*> syllables;
    } cases[] = {
        {"ㄓㄨㄥˋㄨㄣˊ", {"ㄓㄨㄥˋ", "ㄨㄣˊ"}},   // a tone mark ends a syllable
        {"ㄓㄨㄓ", {"ㄓㄨ", "ㄓ"}},            // a class not later than the last starts the next
        {"ㄓ ㄨ", {"ㄓ", "ㄨ"}},
        {"ㄓ　ㄨ", {"ㄓ", "ㄨ"}},
        {"ㄓˉㄨ", {"ㄓ", "ㄨ"}},
        {"ˊ", {}},                             // no initial, medial or final: not stored
    };
    for (const Case& c : cases) {
        std::uint16_t codes[8];
        const std::string b = b5(c.zhuyin);
        const std::size_t n = ChineseSYS::getPcode(reinterpret_cast<const unsigned char*>(b.c_str()), codes, 8);
        ASSERT_EQ(n, c.syllables.size()) << c.zhuyin;
        for (std::size_t k = 0; k < n; ++k) EXPECT_EQ(codes[k], code(c.syllables[k])) << c.zhuyin;
        // The codes end with a 0 that is not counted in n. For "ˊ" n is 0, so the very first
        // element has to be that terminator.
        EXPECT_EQ(codes[n], 0);
    }
}

TEST(NumberReadingTest, UnitsOfDigitRunsLettersAndUnitSymbols) {
    ZeltoTest::TempDir dir;
    S2PFixture f;
    const char* const numerals[] = {"零", "一", "二", "三", "四", "五", "六", "七", "八", "九"};
    const char* const readings[] = {"ㄌㄧㄥˊ", "ㄧ", "ㄦˋ", "ㄙㄢ", "ㄙˋ", "ㄨˇ", "ㄌㄧㄡˋ", "ㄑㄧ", "ㄅㄚ", "ㄐㄧㄡˇ"};
    // Digits are expected to sound like their Chinese numerals: 一 is given ㄧ here, and the unit
    // for "1" is checked against the same code below.
    for (int i = 0; i < 10; ++i) f.setReadings(numerals[i], {readings[i]});
    WNDbase4s2p base;
    ASSERT_EQ(loadInto(base, f.write(dir.path())), 0);
    voiceUnit units[80];
    ASSERT_EQ(makeVoiceOfNumber(&base, "12,34.", units, 64), 4);  // the final "." is skipped
    EXPECT_EQ(units[0].pcode(), code("ㄧ"));
    EXPECT_EQ(units[0].link(), Link::First);
    EXPECT_EQ(units[1].link(), Link::Last);
    EXPECT_EQ(units[2].link(), Link::First);  // "," began a new group
    EXPECT_EQ(units[0].prosody[0], kProsodyDefault);
    // A point between digits is a unit of its own, so "3.5" gives three, whereas the point ending
    // "12,34." gave none.
    ASSERT_EQ(makeVoiceOfNumber(&base, "3.5", units, 64), 3);
    EXPECT_EQ(units[1].pcode(), code("ㄉㄧㄢˇ"));  // "．" inside a number
    EXPECT_EQ(makeVoiceOfNumber(&base, "12345", units, 4), 5);  // more units than room: max + 1
    // Fifty digits would fit into 64 units, yet the answer is again max + 1. A result above max
    // therefore signals refusal and is not the number of units needed.
    EXPECT_EQ(makeVoiceOfNumber(&base, std::string(50, '1').c_str(), units, 64), 65);

    // The blank yields no unit but splits the letters: A and B are linked as first and last, and C
    // stands alone.
    EXPECT_EQ(makeVoiceOfForeign(&base, "AB C", units, 64), 3);
    EXPECT_EQ(units[0].link(), Link::First);
    EXPECT_EQ(units[1].link(), Link::Last);
    EXPECT_EQ(units[2].link(), Link::Alone);

    ASSERT_EQ(makeVoiceOfPhrase(b5char("瓩"), units, 64), 2);
    EXPECT_EQ(units[0].pcode(), code("ㄑㄧㄢ"));
    EXPECT_EQ(units[1].pcode(), code("ㄨㄚˇ"));
    EXPECT_EQ(units[1].link(), Link::Last);
    // Cleared first because units[0] still holds the reading of 瓩. 兞 needs two units and gets room
    // for one, and a partial write would show as a code other than 0.
    units[0] = voiceUnit();
    EXPECT_EQ(makeVoiceOfPhrase(b5char("兞"), units, 1), 2);
    EXPECT_EQ(units[0].pcode(), 0);  // nothing written
    EXPECT_EQ(makeVoiceOfPhrase(b5char("中"), units, 64), 0);
}

TEST(NumberReadingTest, NumeralRunsAreGroupedAndOneChangesItsTone) {
    // 一萬 read together, 一 taking the second tone before the fourth tone of 萬.
    const std::string text = b5("一萬三千");
    std::uint16_t chars[4];
    // A character word keeps the lead byte low and the trail byte high: 一, A4 40 in Big5, becomes
    // 0x40A4. The casts to unsigned char prevent sign extension of bytes from 0x80 up.
    for (int k = 0; k < 4; ++k) chars[k] = static_cast<std::uint16_t>(static_cast<unsigned char>(text[2 * k]) |
                                                                     static_cast<unsigned char>(text[2 * k + 1]) << 8);
    voiceUnit units[4];
    const char* const readings[] = {"ㄧ", "ㄨㄢˋ", "ㄙㄢ", "ㄑㄧㄢ"};
    // The units must hold their plain readings before the call, since readNumberString adjusts
    // what is there: it changes the tone of 一 and sets the links that pair 一萬 and 三千.
    for (int k = 0; k < 4; ++k) units[k].setPcode(code(readings[k]));
    readNumberString(chars, units, 4);
    EXPECT_EQ(units[0].pcode(), code("ㄧˊ"));
    EXPECT_EQ(units[0].link(), Link::First);
    EXPECT_EQ(units[1].link(), Link::Last);
    EXPECT_EQ(units[2].link(), Link::First);
    EXPECT_EQ(units[3].link(), Link::Last);
}

TEST(NumberReadingTest, SmallHelpers) {
    EXPECT_TRUE(isDigit('7'));
    EXPECT_FALSE(isDigit('a'));
    EXPECT_TRUE(isDigitEx(b5("７").c_str()));
    EXPECT_FALSE(isDigitEx(b5("七").c_str()));
    char out[16];
    short pos = 2;
    // Copying starts at pos 2 and stops at the "/" at index 7. The two blanks before the delimiter
    // are trimmed, the leading one is kept, and pos is left on the delimiter itself.
    getSubStr(out, "ab cd  /ef", pos, "/", sizeof out);
    EXPECT_STREQ(out, " cd");
    EXPECT_EQ(pos, 7);
    std::uint16_t c = code("ㄧ");
    setFreqDependOnNext(c, code("ㄍㄜˋ"));
    EXPECT_EQ(c, code("ㄧˊ"));
    // c already carries the second tone from the call before. It still turns to the fourth before
    // the first tone of ㄊㄧㄢ, so the next syllable decides and not the tone c has at the moment.
    setFreqDependOnNext(c, code("ㄊㄧㄢ"));
    EXPECT_EQ(c, code("ㄧˋ"));
}
