// Readings rewritten as Braille cells and as the four romanisations.
#include "S2PFixture.h"

#include "filters/BrailleReading.h"
#include "filters/PingYin.h"
#include "util/AVUtf8.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace FiltersTest;
using namespace S2P;

namespace {

// Goes from UTF-8 to Big5 for convt2String and back again, so the cases can hold plain UTF-8 on
// both sides.
std::string convert(const std::string& utf8Reading, long type, bool tone = true) {
    return B5ToU8(convt2String(b5(utf8Reading), type, tone));
}

struct Case {
    // Becomes part of the test's name through the generator below, so it must be unique and use
    // only ASCII letters, digits and underscores.
    const char* name;
    const char* reading;
    long type;
    bool tone;
    const char* expected;
};

class ReadingNotation : public ::testing::TestWithParam<Case> {};

// A space ends a syllable in the input; the romanisations keep it, Braille drops it. In Braille
// ㄓㄨㄥ ㄨㄣˊ gives a& and then =1: the first tone has no cell, the second is 1. ㄓ alone in the first
// tone is just a, but in the fourth a colon stands between it and the tone cell. With type 9 the
// syllable vanishes while its space and the comma stay.
const Case kCases[] = {
    {"empty_zhuyin", "", Notation::Zhuyin, true, ""},
    {"empty_braille", "", Notation::Braille, true, ""},
    {"empty_hanyu", "", Notation::Hanyu, true, ""},
    {"empty_wade", "", Notation::WadeGiles, true, ""},
    {"zhuyin_copies", "ㄓㄨㄥ ㄨㄣˊ ", Notation::Zhuyin, true, "ㄓㄨㄥ ㄨㄣˊ "},
    {"braille_runs_together", "ㄓㄨㄥ ㄨㄣˊ ", Notation::Braille, true, "a&=1"},
    {"braille_retroflex_fourth_tone", "ㄓˋ ", Notation::Braille, true, "a:\""},
    {"braille_retroflex_first_tone", "ㄓ ", Notation::Braille, true, "a"},
    {"braille_comma_without_space", "ㄓ ， ㄓ ", Notation::Braille, true, "a，a"},
    {"hanyu_comma_with_space", "ㄓ ， ", Notation::Hanyu, true, "zhi1 ，  "},
    {"hanyu_first_tone", "ㄓㄨㄥ ", Notation::Hanyu, true, "zhong1 "},
    {"hanyu_v", "ㄌㄩˋ ", Notation::Hanyu, true, "lv4 "},
    {"wade_giles_lu", "ㄌㄩˋ ", Notation::WadeGiles, true, "lu_4 "},
    {"tongyong_light_tone", "ㄉㄜ˙ ", Notation::Tongyong, true, "de5 "},
    {"mps2_without_tone", "ㄐㄧㄡˇ ", Notation::Mps2, false, "jiou "},
    {"unknown_syllable_as_written", "ㄅㄧㄞ ", Notation::Hanyu, true, "ㄅㄧㄞ "},
    {"unread_character_kept_by_romanisation", "中 ", Notation::Hanyu, true, "中 "},
    {"unread_character_dropped_by_braille", "中 ", Notation::Braille, true, ""},
    {"other_type_drops_syllables", "ㄓ ， ", 9, true, " ，  "},
    {"fifth_symbol_dropped", "ㄓㄨㄥˋㄥ ", Notation::Braille, true, "a&\""},
};

}  // namespace

TEST_P(ReadingNotation, Converts) {
    const Case& c = GetParam();
    EXPECT_EQ(convert(c.reading, c.type, c.tone), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, ReadingNotation, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& i) { return std::string(i.param.name); });

// The second argument goes with the spelling of the input: 0 with Hanyu zhong, 1 with Tongyong
// jhong. Upper case is accepted, the first tone comes back in Zhuyin as a space, and qqq2, which
// has no row, is returned as given.
TEST(BrailleReadingTest, RomanisedSyllablesFindTheirRow) {
    EXPECT_EQ(B5ToU8(getConvertMapCode("zhong1", 0, Notation::Zhuyin, true)), "ㄓㄨㄥ ");
    EXPECT_EQ(B5ToU8(getConvertMapCode("JHONG4", 1, Notation::Zhuyin, true)), "ㄓㄨㄥˋ");
    EXPECT_EQ(getConvertMapCode("jhong3", 1, Notation::Hanyu, true), "zhong3");
    EXPECT_EQ(getConvertMapCode("qqq2", 0, Notation::Hanyu, true), "qqq2");
}

TEST(BrailleReadingTest, SymbolPositionsInATwoByteList) {
    const std::string list = b5("ㄅㄆㄇ");
    // The result counts two-byte symbols, not bytes: ㄇ starts at byte 4 of the list and is found
    // at 2.
    EXPECT_EQ(cmpPhCode(list.c_str(), b5("ㄇ").data()), 2);
    EXPECT_EQ(cmpPhCode(list.c_str(), b5("ㄈ").data()), -1);
}

TEST(BrailleReadingTest, TableHoldsTheTellingRowsInZhuyinOrder) {
    struct Row {
        const char *zhuyin, *mps2, *wadeGiles, *hanyu, *tongyong;
    } telling[] = {
        {"ㄅㄠ", "bau", "pao", "bao", "bao"},       {"ㄆㄧㄝ", "pie", "p'ieh", "pie", "pie"},
        {"ㄈㄥ", "feng", "feng", "feng", "fong"},   {"ㄋㄩ", "niu", "nu", "nv", "nyu"},
        {"ㄌㄩ", "liu", "lu_", "lv", "lyu"},        {"ㄏㄜ", "he", "he, ho", "he", "he"},
        {"ㄐㄧㄡ", "jiou", "chiu", "jiu", "jiou"},  {"ㄓ", "jr", "chih", "zhi", "jhih"},
        {"ㄓㄜ", "je", "che^", "zhe", "jhe"},       {"ㄘ", "tsz", "tz'u", "ci", "cih"},
        {"ㄙ", "sz", "ssu", "si", "sih"},           {"ㄧ", "yi", "i", "yi", "yi"},
        {"ㄨㄣ", "wen", "wen", "wen", "wun"},       {"ㄩㄥ", "yung", "yung", "yong", "yong"},
    };
    for (const Row& r : telling) {
        // The table's strings are Big5, so the key must be converted before it is compared.
        const std::string key = b5(r.zhuyin);
        const PingYinRow* found = nullptr;
        for (std::size_t i = 0; i < kPingYinRows; ++i)
            if (key == PingYin[i].zhuyin) found = &PingYin[i];
        // Has to be an ASSERT: it leaves the test before the lines below would dereference a null
        // row.
        ASSERT_NE(found, nullptr) << r.zhuyin;
        EXPECT_STREQ(found->mps2, r.mps2) << r.zhuyin;
        EXPECT_STREQ(found->wadeGiles, r.wadeGiles) << r.zhuyin;
        EXPECT_STREQ(found->hanyu, r.hanyu) << r.zhuyin;
        EXPECT_STREQ(found->tongyong, r.tongyong) << r.zhuyin;
    }
    EXPECT_EQ(sizeof(PingYinRow), 45u);
    // rfind with position 0 is a prefix test. Only the two ends of the table are checked for
    // order: the first row starts with ㄅ, the last with ㄩ.
    EXPECT_EQ(B5ToU8(PingYin[0].zhuyin).rfind("ㄅ", 0), 0u);
    EXPECT_EQ(B5ToU8(PingYin[kPingYinRows - 1].zhuyin).rfind("ㄩ", 0), 0u);
    // A length below the field's size shows that the terminating zero lies inside the field, so
    // the text does not run on into the next one.
    for (std::size_t i = 0; i < kPingYinRows; ++i) {
        EXPECT_LT(std::strlen(PingYin[i].zhuyin), sizeof PingYin[i].zhuyin);
        EXPECT_LT(std::strlen(PingYin[i].wadeGiles), sizeof PingYin[i].wadeGiles);
    }
}
