// Tests of the ETen and ETen 26-key keyboards and tables: real key sequences, two-symbol keys, tone and end keys.
#include "tables/EtenTable.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TableDbFixture.h"
#include "tables/Eten26Table.h"
#include "tables/ZTEten26KeyboardLayout.h"

namespace {

using TablesTest::key;

TEST(Eten26Layout, KeysToSymbols)
{
    const struct {
        const char* keys;
        const char* code;
    } cases[] = {
        // Whole syllables as typed.
        {"nej", "ㄋㄧˇ"},    {"hzj", "ㄏㄠˇ"},   {"gxl", "ㄓㄨㄥ"}, {"xnf", "ㄨㄣˊ"},  {"drd", "ㄉㄜ˙"},
        {"cuwf", "ㄒㄩㄝˊ"}, {"gea", "ㄐㄧㄚ"},  {"hf", "ㄦˊ"},     {"qpj", "ㄗㄡˇ"},  {"vqj", "ㄍㄟˇ"},
        {"vuk", "ㄑㄩˋ"},    {"ck", "ㄕˋ"},      {"jnf", "ㄖㄣˊ"},  {"kmk", "ㄎㄢˋ"},  {"llj", "ㄌㄥˇ"},
        {"tt", "ㄊㄤ"},      {"pak", "ㄆㄚˋ"},   {"srk", "ㄙㄜˋ"},  {"wrk", "ㄘㄜˋ"},  {"mz", "ㄇㄠ"},
        {"bo", "ㄅㄛ"},      {"yi", "ㄔㄞ"},     {"ex", "ㄧㄨ"},
        // h, m, n, p, t: their final when the syllable ends, their initial otherwise.
        {"h", "ㄦ"},         {"ha", "ㄏㄚ"},     {"p", "ㄡ"},       {"pa", "ㄆㄚ"},    {"tk", "ㄤˋ"},
        {"t", "ㄤ"},         {"m", "ㄢ"},        {"mf", "ㄢˊ"},     {"n", "ㄣ"},       {"np", "ㄋㄡ"},
        // w first is ㄘ even when it ends, later ㄝ.
        {"w", "ㄘ"},         {"wf", "ㄘˊ"},      {"wj", "ㄘˇ"},     {"wk", "ㄘˋ"},     {"wd", "ㄘ˙"},
        {"wr", "ㄘㄜ"},      {"ww", "ㄘㄝ"},     {"eww", "ㄧㄝㄝ"}, {"cew", "ㄒㄧㄝ"}, {"uwk", "ㄩㄝˋ"},
        // c, g, v before e or u, anywhere.
        {"ve", "ㄑㄧ"},      {"va", "ㄍㄚ"},     {"gu", "ㄐㄩ"},    {"ga", "ㄓㄚ"},    {"ce", "ㄒㄧ"},
        {"ca", "ㄕㄚ"},      {"g", "ㄓ"},        {"v", "ㄍ"},
        // q, d, f, j, k: their first-key symbol, then ㄟ or a tone.
        {"q", "ㄗ"},         {"vq", "ㄍㄟ"},     {"qq", "ㄗㄟ"},    {"d", "ㄉ"},       {"dd", "ㄉ˙"},
        {"f", "ㄈ"},         {"ff", "ㄈˊ"},      {"j", "ㄖ"},       {"jj", "ㄖˇ"},     {"k", "ㄎ"},
        {"kk", "ㄎˋ"},
        // Wildcards, and typed order kept.
        {"*", "＊"},         {"?", "？"},        {"n*", "ㄋ＊"},    {"xfn", "ㄨˊㄣ"},  {"", ""},
        // Digits, capitals and other characters convert to nothing.
        {"n1", ""},          {"Na", ""},         {"1", ""},         {"n;", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ZTEten26KeyboardLayout().convertKeystrokesToCode(c.keys), c.code) << c.keys;
    }
    for (const char* keys : {"tk", "nej", "cuwf"}) EXPECT_TRUE(ZTEten26KeyboardLayout::isEten26EndKeyTriggered(keys));
    for (const char* keys : {"k", "ne", "cuwfk", ""}) EXPECT_FALSE(ZTEten26KeyboardLayout::isEten26EndKeyTriggered(keys));
}

class Eten26TableTest : public TablesTest::OneTableTest<Eten26Table> {
protected:
    void SetUp() override
    {
        db.addLayoutTable("eten26", "bpmf", TablesTest::eten26KeyRows(), " ", {{"nej", "你", 0}});
        open();
    }
};

TEST_F(Eten26TableTest, TypedKeysBecomeSyllables)
{
    const std::vector<TablesTest::TypedSyllable> cases = {
        {"nej", "ㄋㄧˇ", "nej", true},     // 你
        {"ha", "ㄏㄚ", "ha", false},       // 哈
        {"h", "ㄦ", "h", false},
        {"hf", "ㄦˊ", "hf", true},         // 兒
        {"cuwf", "ㄒㄩㄝˊ", "cuwf", true}, // 學
        {"gea", "ㄐㄧㄚ", "gea", false},   // 家
        {"tk", "ㄤˋ", "tk", true},         // 盎
        {"qpj", "ㄗㄡˇ", "qpj", true},     // 走
        {"vqj", "ㄍㄟˇ", "vqj", true},     // 給
        {"drd", "ㄉㄜ˙", "drd", true},     // 的
        {"k", "ㄎ", "k", false},           // a lone k is ㄎ, not a tone
        {"w", "ㄘ", "w", false},           // 疵
        {"wf", "ㄘˊ", "wf", true},         // 詞
        {"wj", "ㄘˇ", "wj", true},         // 此
        {"wk", "ㄘˋ", "wk", true},         // 次
        {"uwk", "ㄩㄝˋ", "uwk", true},     // 月: w after the first key stays ㄝ
        {"cewk", "ㄒㄧㄝˋ", "cewk", true}, // 謝
        {"wkr", "ㄘㄜˋ", "wrk", true},     // 策, tone typed early: ㄘ goes back to w
        {"cekw", "ㄒㄧㄝˋ", "cewk", true}, // and so does ㄝ
        {"xfn", "ㄨㄣˊ", "xnf", true},     // tone before the final: re-ordered
    };
    TablesTest::expectTypedSyllables(*table, cases);
}

TEST_F(Eten26TableTest, EverySymbolTypesOnTheEten26Keyboard)
{
    // Real syllables on the ETen 26-key keyboard, together holding all 37 letters and the four tone
    // marks (d ˙, f ˊ, j ˇ, k ˋ); each two-symbol key appears with both of its symbols.
    const std::vector<TablesTest::TypedSyllable> cases = {
        {"ba", "ㄅㄚ", "ba", false},        // 八
        {"pof", "ㄆㄛˊ", "pof", true},      // 婆: p before a final is ㄆ
        {"p", "ㄡ", "p", false},            // 歐: p alone is ㄡ
        {"vpj", "ㄍㄡˇ", "vpj", true},      // 狗: v is ㄍ, p later ㄡ
        {"mzf", "ㄇㄠˊ", "mzf", true},      // 毛: m before a final is ㄇ
        {"sm", "ㄙㄢ", "sm", false},        // 三: m later is ㄢ
        {"fq", "ㄈㄟ", "fq", false},        // 飛: f first is ㄈ, q later ㄟ
        {"qik", "ㄗㄞˋ", "qik", true},      // 在: q first is ㄗ
        {"drd", "ㄉㄜ˙", "drd", true},      // 的: d first is ㄉ, later the neutral tone
        {"tik", "ㄊㄞˋ", "tik", true},      // 太: t before a final is ㄊ
        {"ytf", "ㄔㄤˊ", "ytf", true},      // 長: y is ㄔ, t later ㄤ
        {"nej", "ㄋㄧˇ", "nej", true},      // 你: n before a final is ㄋ, j later ˇ
        {"hnj", "ㄏㄣˇ", "hnj", true},      // 很: h before a final is ㄏ, n later ㄣ
        {"hf", "ㄦˊ", "hf", true},          // 兒: h ending before a tone is ㄦ
        {"luk", "ㄌㄩˋ", "luk", true},      // 綠: l first is ㄌ
        {"gxl", "ㄓㄨㄥ", "gxl", false},    // 中: g is ㄓ, l later ㄥ
        {"get", "ㄐㄧㄤ", "get", false},    // 江: g before e is ㄐ
        {"kmk", "ㄎㄢˋ", "kmk", true},      // 看: k first is ㄎ, later ˋ
        {"vuk", "ㄑㄩˋ", "vuk", true},      // 去: v before u is ㄑ
        {"cewk", "ㄒㄧㄝˋ", "cewk", true},  // 謝: c before e is ㄒ, w later ㄝ
        {"ck", "ㄕˋ", "ck", true},          // 是: c otherwise is ㄕ
        {"jnf", "ㄖㄣˊ", "jnf", true},      // 人: j first is ㄖ
        {"wzj", "ㄘㄠˇ", "wzj", true},      // 草: w before a final is ㄘ
        {"xoj", "ㄨㄛˇ", "xoj", true},      // 我
        {"uwk", "ㄩㄝˋ", "uwk", true},      // 月
        {"rk", "ㄜˋ", "rk", true},          // 餓
    };
    TablesTest::expectEverySymbolTyped(cases);
    TablesTest::expectTypedSyllables(*table, cases);
}

TEST_F(Eten26TableTest, PackagesAndEndKeys)
{
    EXPECT_EQ(table->getSequencePackages("xfn").front(),
              (SequencePackage{"xfn", "ㄨˊㄣ", "ㄨˊㄣ", "xnf", "ㄨㄣˊ", "ㄨㄣˊ"}));
    EXPECT_EQ(table->getSequencePackages("h").front(), (SequencePackage{"h", "ㄦ", "ㄦ", "h", "ㄦ", "ㄦ"}));
    // Unlike Hsu, a key string known as a whole code is re-ordered all the same.
    db.addRow("eten26", "xfn", "𠍲");
    EXPECT_EQ(table->getSequencePackages("xfn").front().legalKeystrokes, "xnf");
    // Keys without symbols leave nothing to compose.
    EXPECT_EQ(table->getSequencePackages("n1").front(), (SequencePackage{"n1", "", "", "", "", ""}));

    const struct {
        const char* legalKeys;
        bool ends;
    } cases[] = {{"", false}, {"tk", true}, {"k", false}, {"cuwfk", false}, {"ne ", true}, {"ne", false}};
    for (const auto& c : cases) EXPECT_EQ(TablesTest::endKeyTriggeredOn(*table, c.legalKeys), c.ends) << c.legalKeys;
}

TEST_F(Eten26TableTest, TableAnswers)
{
    EXPECT_TRUE(table->isAlphaNum(key('1')));
    EXPECT_TRUE(table->isAlphaNum(key('A', AVKeyModifierShift)));
    EXPECT_FALSE(table->isAlphaNum(key('a')));
    EXPECT_FALSE(table->allowTypingNumbers());
    EXPECT_TRUE(table->isSpaceKeyCompose());
    EXPECT_EQ(table->getSpecialModeRepresentation("nej"), "nej");
    EXPECT_EQ(table->isKeyValid("", 'Q'), "ㄗ");
    EXPECT_EQ(table->isKeyValid("", '1'), "");
    EXPECT_EQ(table->getKeyboardLayout(), KeyboardLayout::Eten26);
    EXPECT_TRUE(table->isPhoneticBased());
    EXPECT_FALSE(table->bypassingDigits());
    EXPECT_EQ(table->getMaxKeySequenceLength(), 5);
    EXPECT_EQ(table->selectionKeySets(), (std::vector<std::string>{"123456789", "asdfzxcv", "asdfghjkl"}));
}

class EtenTableTest : public TablesTest::OneTableTest<EtenTable> {
protected:
    void SetUp() override
    {
        db.addLayoutTable("eten", "bpmf", TablesTest::etenKeyRows(), " 1234", {{"ne3", "你", 0}});
        open();
    }
};

TEST_F(EtenTableTest, TypedKeysBecomeSyllables)
{
    const std::vector<TablesTest::TypedSyllable> cases = {
        {"ne3", "ㄋㄧˇ", "ne3", true},    // 你
        {"hz3", "ㄏㄠˇ", "hz3", true},    // 好
        {",x-", "ㄓㄨㄥ", ",x-", false},  // 中
        {"/4", "ㄕˋ", "/4", true},        // 是
        {"dr1", "ㄉㄜ˙", "dr1", true},    // 的
        {"7u4", "ㄑㄩˋ", "7u4", true},    // 去
        {";y3", "ㄗㄡˇ", ";y3", true},    // 走
        {"gea", "ㄐㄧㄚ", "gea", false},  // 家
        {"3ne", "ㄋㄧˇ", "ne3", true},    // tone first: re-ordered while typing
        {"NE3", "ㄋㄧˇ", "ne3", true},
    };
    TablesTest::expectTypedSyllables(*table, cases);
}

TEST_F(EtenTableTest, EverySymbolTypesOnTheEtenKeyboard)
{
    // Real syllables on the ETen keyboard, together holding all 37 letters and the four tone
    // marks (1 ˙, 2 ˊ, 3 ˇ, 4 ˋ).
    const std::vector<TablesTest::TypedSyllable> cases = {
        {"ba", "ㄅㄚ", "ba", false},        // 八
        {"po2", "ㄆㄛˊ", "po2", true},      // 婆
        {"mz2", "ㄇㄠˊ", "mz2", true},      // 毛
        {"fq", "ㄈㄟ", "fq", false},        // 飛
        {"dr1", "ㄉㄜ˙", "dr1", true},      // 的
        {"ti4", "ㄊㄞˋ", "ti4", true},      // 太
        {"ne3", "ㄋㄧˇ", "ne3", true},      // 你
        {"lu4", "ㄌㄩˋ", "lu4", true},      // 綠
        {"vy3", "ㄍㄡˇ", "vy3", true},      // 狗
        {"k84", "ㄎㄢˋ", "k84", true},      // 看
        {"h93", "ㄏㄣˇ", "h93", true},      // 很
        {"ge0", "ㄐㄧㄤ", "ge0", false},    // 江
        {"7u4", "ㄑㄩˋ", "7u4", true},      // 去
        {"cew4", "ㄒㄧㄝˋ", "cew4", true},  // 謝
        {",x-", "ㄓㄨㄥ", ",x-", false},    // 中
        {".02", "ㄔㄤˊ", ".02", true},      // 長
        {"/4", "ㄕˋ", "/4", true},          // 是
        {"j92", "ㄖㄣˊ", "j92", true},      // 人
        {";i4", "ㄗㄞˋ", ";i4", true},      // 在
        {"'z3", "ㄘㄠˇ", "'z3", true},      // 草
        {"s8", "ㄙㄢ", "s8", false},        // 三
        {"=2", "ㄦˊ", "=2", true},          // 兒
        {"xo3", "ㄨㄛˇ", "xo3", true},      // 我
        {"uw4", "ㄩㄝˋ", "uw4", true},      // 月
        {"r4", "ㄜˋ", "r4", true},          // 餓
    };
    TablesTest::expectEverySymbolTyped(cases);
    TablesTest::expectTypedSyllables(*table, cases);
}

TEST_F(EtenTableTest, PackagesAndAnswers)
{
    EXPECT_EQ(table->getSequencePackages("3ne").front(),
              (SequencePackage{"3ne", "ˇㄋㄧ", "ˇㄋㄧ", "ne3", "ㄋㄧˇ", "ㄋㄧˇ"}));
    EXPECT_EQ(table->getSequencePackages("3").front(), (SequencePackage{"3", "ˇ", "ˇ", "3", "ˇ", "ˇ"}));
    EXPECT_EQ(table->getSequencePackages("`~").front(), (SequencePackage{"`~", "", "", "", "", ""}));
    EXPECT_EQ(table->getSpecialModeRepresentation("ne3"), "ㄋㄧˇ");
    EXPECT_EQ(table->convertKeystrokesToCode("n`e"), "ㄋㄧ");
    EXPECT_FALSE(table->isAlphaNum(key('1')));
    EXPECT_TRUE(table->isAlphaNum(key('A', AVKeyModifierShift)));
    EXPECT_FALSE(table->allowTypingNumbers());
    EXPECT_EQ(table->getKeyboardLayout(), KeyboardLayout::Eten);
    EXPECT_EQ(table->getMaxKeySequenceLength(), 5);
    EXPECT_FALSE(table->bypassingDigits());
}

}  // namespace
