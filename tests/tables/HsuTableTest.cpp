// Tests of the Hsu keyboard layout and table: real key sequences, two-symbol keys, tone keys and end keys.
#include "tables/HsuTable.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TableDbFixture.h"
#include "tables/ZTHsuKeyboardLayout.h"
#include "tables/ZTKeySequence.h"

namespace {

using TablesTest::key;

struct Conversion {
    const char* keys;
    const char* code;
};

TEST(HsuLayout, KeysToSymbols)
{
    const Conversion cases[] = {
        // Whole syllables as typed.
        {"nef", "ㄋㄧˇ"},   {"hwf", "ㄏㄠˇ"},  {"jxl", "ㄓㄨㄥ"}, {"xnd", "ㄨㄣˊ"},  {"dgs", "ㄉㄜ˙"},
        {"cued", "ㄒㄩㄝˊ"}, {"jey", "ㄐㄧㄚ"}, {"ld", "ㄦˊ"},     {"llf", "ㄌㄥˇ"},  {"maj", "ㄇㄟˋ"},
        {"sgj", "ㄙㄜˋ"},   {"vuj", "ㄑㄩˋ"},  {"cj", "ㄕˋ"},     {"aid", "ㄘㄞˊ"},  {"kgf", "ㄎㄜˇ"},
        {"ckj", "ㄕㄤˋ"},   {"rj", "ㄖˋ"},     {"ty", "ㄊㄚ"},     {"eef", "ㄧㄝˇ"},  {"uej", "ㄩㄝˋ"},
        {"bo", "ㄅㄡ"},     {"pi", "ㄆㄞ"},    {"zw", "ㄗㄠ"},     {"cx", "ㄕㄨ"},    {"jr", "ㄓㄚ"},
        // g, h, k, l, m, n as first key: their final when the syllable ends, their initial otherwise.
        {"gd", "ㄜˊ"},      {"gg", "ㄍㄜ"},    {"h", "ㄛ"},        {"hg", "ㄏㄜ"},    {"k", "ㄤ"},
        {"kk", "ㄎㄤ"},     {"l", "ㄦ"},       {"ll", "ㄌㄥ"},     {"m", "ㄢ"},       {"ma", "ㄇㄟ"},
        {"n", "ㄣ"},        {"nd", "ㄣˊ"},     {"nn", "ㄋㄣ"},
        // ㄍ before ㄧ or ㄩ reads as ㄐ.
        {"ge", "ㄐㄧ"},     {"gu", "ㄐㄩ"},    {"gey", "ㄐㄧㄚ"},  {"gx", "ㄍㄨ"},
        // c, j and v before e or u.
        {"ce", "ㄒㄧ"},     {"ca", "ㄕㄟ"},    {"je", "ㄐㄧ"},     {"j", "ㄓ"},       {"ve", "ㄑㄧ"},
        {"v", "ㄔ"},        {"cue", "ㄒㄩㄝ"},
        // Keys that are tones after the first key.
        {"a", "ㄘ"},        {"d", "ㄉ"},       {"f", "ㄈ"},        {"r", "ㄖ"},       {"s", "ㄙ"},
        {"ds", "ㄉ˙"},      {"ee", "ㄧㄝ"},    {"ue", "ㄩㄝ"},     {"xe", "ㄨㄧ"},
        // Wildcards, and typed order kept.
        {"*", "＊"},        {"n*", "ㄋ＊"},    {"?f", "？ˇ"},      {"nfe", "ㄣˇㄧ"},  {"", ""},
        // q, digits, capitals and other characters convert to nothing.
        {"q", ""},          {"nq", ""},        {"n1", ""},         {"Ne", ""},        {"n-", ""},
    };
    for (const Conversion& c : cases) EXPECT_EQ(ZTHsuKeyboardLayout().convertKeystrokesToCode(c.keys), c.code) << c.keys;
}

TEST(HsuLayout, EndKeysAndOrder)
{
    const struct {
        const char* keys;
        bool ends;
    } cases[] = {
        {"jd", true}, {"nef", true}, {"cued", true}, {"d", false}, {"ne", false}, {"cuedf", false}, {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(ZTHsuKeyboardLayout::isHsuEndKeyTriggered(c.keys), c.ends) << c.keys;
    EXPECT_EQ(ZTHsuKeyboardLayout().ensureBoPoMoFoOrder("ㄣˇㄧ"), "ㄧㄣˇ");
}

class HsuTableTest : public TablesTest::OneTableTest<HsuTable> {
protected:
    void SetUp() override
    {
        db.addLayoutTable("hsu", "bpmf", TablesTest::hsuKeyRows(), " ", {{"nef", "你", 0}, {"hwf", "好", 0}});
        open();
    }
};

TEST_F(HsuTableTest, TypedKeysBecomeSyllables)
{
    const std::vector<TablesTest::TypedSyllable> cases = {
        {"nef", "ㄋㄧˇ", "nef", true},     // 你
        {"hwf", "ㄏㄠˇ", "hwf", true},     // 好
        {"jxl", "ㄓㄨㄥ", "jxl", false},   // 中
        {"dgs", "ㄉㄜ˙", "dgs", true},     // 的
        {"cued", "ㄒㄩㄝˊ", "cued", true}, // 學
        {"ge", "ㄐㄧ", "je", false},       // g, e: ㄐㄧ, kept as the keys of ㄐ
        {"gey", "ㄐㄧㄚ", "jey", false},   // 家
        {"l", "ㄦ", "l", false},           // 兒 before its tone
        {"ld", "ㄦˊ", "ld", true},
        {"ll", "ㄌㄥ", "ll", false},
        {"gd", "ㄜˊ", "gd", true},         // 鵝
        {"s", "ㄙ", "s", false},           // a lone s is ㄙ, not a tone
        {"sj", "ㄙˋ", "sj", true},         // 四
        {"nfe", "ㄧㄣˇ", "enf", true},     // tone before the final: re-ordered
        {"yj", "ㄚˋ", "yj", true},
    };
    TablesTest::expectTypedSyllables(*table, cases);
}

TEST_F(HsuTableTest, EverySymbolTypesOnTheHsuKeyboard)
{
    // Real syllables on the Hsu keyboard, together holding all 37 letters and the four tone marks
    // (d ˊ, f ˇ, j ˋ, s ˙); each two-symbol key appears with both of its symbols.
    const std::vector<TablesTest::TypedSyllable> cases = {
        {"by", "ㄅㄚ", "by", false},        // 八
        {"phd", "ㄆㄛˊ", "phd", true},      // 婆: h after the first key is ㄛ
        {"mwd", "ㄇㄠˊ", "mwd", true},      // 毛: m before a final is ㄇ
        {"m", "ㄢ", "m", false},            // 安: m alone is ㄢ
        {"fa", "ㄈㄟ", "fa", false},        // 飛: a after the first key is ㄟ
        {"awf", "ㄘㄠˇ", "awf", true},      // 草: a first is ㄘ
        {"dgs", "ㄉㄜ˙", "dgs", true},      // 的: s later is the neutral tone
        {"sj", "ㄙˋ", "sj", true},          // 四: s first is ㄙ
        {"tij", "ㄊㄞˋ", "tij", true},      // 太
        {"nef", "ㄋㄧˇ", "nef", true},      // 你: n before a final is ㄋ
        {"hnf", "ㄏㄣˇ", "hnf", true},      // 很: h first is ㄏ, n later ㄣ
        {"luj", "ㄌㄩˋ", "luj", true},      // 綠: l first, not ending, is ㄌ
        {"ld", "ㄦˊ", "ld", true},          // 兒: l ending before a tone is ㄦ
        {"jxl", "ㄓㄨㄥ", "jxl", false},    // 中: j is ㄓ, l later ㄥ
        {"gof", "ㄍㄡˇ", "gof", true},      // 狗: g before a final is ㄍ
        {"gj", "ㄜˋ", "gj", true},          // 餓: g ending before a tone is ㄜ
        {"kmj", "ㄎㄢˋ", "kmj", true},      // 看: k first is ㄎ
        {"vkd", "ㄔㄤˊ", "vkd", true},      // 長: v is ㄔ, k later ㄤ
        {"jek", "ㄐㄧㄤ", "jek", false},    // 江: j before e is ㄐ
        {"gek", "ㄐㄧㄤ", "jek", false},    // 江 with g: ㄍ before ㄧ reads ㄐ
        {"vuj", "ㄑㄩˋ", "vuj", true},      // 去: v before u is ㄑ
        {"ceej", "ㄒㄧㄝˋ", "ceej", true},  // 謝: c before e is ㄒ, e after e is ㄝ
        {"cj", "ㄕˋ", "cj", true},          // 是: c otherwise is ㄕ
        {"rnd", "ㄖㄣˊ", "rnd", true},      // 人: r first is ㄖ
        {"zij", "ㄗㄞˋ", "zij", true},      // 在
        {"sm", "ㄙㄢ", "sm", false},        // 三
        {"xhf", "ㄨㄛˇ", "xhf", true},      // 我
        {"uej", "ㄩㄝˋ", "uej", true},      // 月: e after u is ㄝ
        {"of", "ㄡˇ", "of", true},          // 偶
        {"br", "ㄅㄚ", "by", false},        // r after the first key is ㄚ
    };
    TablesTest::expectEverySymbolTyped(cases);
    TablesTest::expectTypedSyllables(*table, cases);
}

TEST_F(HsuTableTest, PackagesKeepTheTypedOrderOnlyForKnownKeys)
{
    EXPECT_EQ(table->getSequencePackages("nfe").front(),
              (SequencePackage{"nfe", "ㄣˇㄧ", "ㄣˇㄧ", "enf", "ㄧㄣˇ", "ㄧㄣˇ"}));
    EXPECT_EQ(table->getSequencePackages("l").front(), (SequencePackage{"l", "ㄦ", "ㄦ", "l", "ㄦ", "ㄦ"}));
    EXPECT_EQ(table->getSequencePackages("nq").front(), (SequencePackage{"nq", "", "", "", "", ""}));
    // Installed data changes only by being replaced: the table is opened again over the new file.
    db.addRow("hsu", "nfe", "𠍲");
    table.reset();
    open();
    EXPECT_EQ(table->getSequencePackages("nfe").front(),
              (SequencePackage{"nfe", "ㄣˇㄧ", "ㄣˇㄧ", "nfe", "ㄣˇㄧ", "ㄣˇㄧ"}));
}

TEST_F(HsuTableTest, EndKeys)
{
    const struct {
        const char* legalKeys;
        bool ends;
    } cases[] = {
        {"", false}, {"jd", true}, {"d", false}, {"ne", false}, {"nef", true}, {"cuedf", false}, {"ne ", true},
    };
    for (const auto& c : cases) EXPECT_EQ(TablesTest::endKeyTriggeredOn(*table, c.legalKeys), c.ends) << c.legalKeys;
    // An end key of the table finishes a syllable of any length.
    db.imtables().exec("UPDATE hsu SET value = 'df ' WHERE key = '_property_endkey'");
    table.reset();
    open();
    HsuTable& withEndKeys = *table;
    EXPECT_TRUE(TablesTest::endKeyTriggeredOn(withEndKeys, "d"));
    EXPECT_TRUE(TablesTest::endKeyTriggeredOn(withEndKeys, "cuedf"));
}

TEST_F(HsuTableTest, KeysOfTheMethod)
{
    EXPECT_EQ(table->selectionKeySets(), (std::vector<std::string>{"asdfzxcv", "12345678", "asdfghjk"}));
    EXPECT_EQ(table->isKeyValid("", 'q'), "q");
    EXPECT_EQ(table->isKeyValid("ne", 'Q'), "Q");
    EXPECT_EQ(table->isKeyValid("", 'N'), "ㄋ");
    EXPECT_EQ(table->isKeyValid("", '1'), "");

    EXPECT_TRUE(table->isKeyForRotatingTopCandidates(key('q'), false));
    EXPECT_TRUE(table->isKeyForRotatingTopCandidates(key('Q'), false));
    EXPECT_FALSE(table->isKeyForRotatingTopCandidates(key('Q', AVKeyModifierShift), false));
    EXPECT_TRUE(table->isKeyForRotatingTopCandidates(key(17, AVKeyModifierCtrl), false));
    EXPECT_TRUE(table->isKeyForRotatingTopCandidates(key(' '), true));
    EXPECT_FALSE(table->isKeyForRotatingTopCandidates(key(' '), false));

    EXPECT_TRUE(table->isAlphaNum(key('1')));
    EXPECT_TRUE(table->isAlphaNum(key('A', AVKeyModifierShift)));
    EXPECT_FALSE(table->isAlphaNum(key('a')));
    EXPECT_TRUE(table->allowTypingNumbers());
    EXPECT_EQ(table->getSpecialModeRepresentation("nef"), "nef");
    EXPECT_EQ(table->getKeyboardLayout(), KeyboardLayout::Hsu);
    EXPECT_TRUE(table->isPhoneticBased());
    EXPECT_TRUE(table->bypassingDigits());
    EXPECT_EQ(table->getMaxKeySequenceLength(), 4);
}

TEST_F(HsuTableTest, QTypedIntoTheSequenceEmptiesIt)
{
    ZTKeySequence sequence(nullptr, table.get());
    ASSERT_TRUE(TablesTest::typeKeys(sequence, "ne"));
    // q is always a valid key but no symbol: the pending syllable has no legal form left.
    ASSERT_TRUE(TablesTest::typeKeys(sequence, "q"));
    EXPECT_EQ(sequence.sequence(), "");
    EXPECT_EQ(sequence.code(), "");
}

}  // namespace
