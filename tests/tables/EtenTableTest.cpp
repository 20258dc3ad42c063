// Tests of the ETen and ETen 26-key keyboards and tables: real key sequences, two-symbol keys, tone and end keys.
#include "tables/EtenTable.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TableDbFixture.h"
#include "tables/Eten26Table.h"
#include "tables/ZTEten26KeyboardLayout.h"
#include "tables/ZTKeySequence.h"

namespace {

using TablesTest::TableDbFixture;
using TablesTest::key;

struct Typing {
    const char* typed;
    const char* syllable;
    const char* legalKeys;
    bool ends;
};

void expectTyping(DAOIMTable& table, const Typing& c)
{
    ZTKeySequence sequence(nullptr, &table);
    ASSERT_TRUE(TablesTest::typeKeys(sequence, c.typed)) << c.typed;
    EXPECT_EQ(sequence.code(), c.syllable) << c.typed;
    EXPECT_EQ(sequence.representation(), c.syllable) << c.typed;
    EXPECT_EQ(sequence.sequence(), c.legalKeys) << c.typed;
    EXPECT_EQ(table.isEndKeyTriggered(sequence.sequencePackage()), c.ends) << c.typed;
}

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
        // h, m, n, p, t, w: their final when the syllable ends, their initial otherwise.
        {"h", "ㄦ"},         {"ha", "ㄏㄚ"},     {"p", "ㄡ"},       {"pa", "ㄆㄚ"},    {"tk", "ㄤˋ"},
        {"t", "ㄤ"},         {"m", "ㄢ"},        {"mf", "ㄢˊ"},     {"n", "ㄣ"},       {"np", "ㄋㄡ"},
        {"w", "ㄝ"},         {"wf", "ㄝˊ"},      {"wr", "ㄘㄜ"},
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

class Eten26TableTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db.addLayoutTable("eten26", "bpmf", TablesTest::eten26KeyRows(), " ", {{"nej", "你", 0}});
        factory = db.factory();
        table = std::make_unique<Eten26Table>(factory.get());
    }

    TableDbFixture db;
    std::unique_ptr<DAOFactory> factory;
    std::unique_ptr<Eten26Table> table;
};

TEST_F(Eten26TableTest, TypedKeysBecomeSyllables)
{
    const Typing cases[] = {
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
        {"xfn", "ㄨㄣˊ", "xnf", true},     // tone before the final: re-ordered
    };
    for (const Typing& c : cases) expectTyping(*table, c);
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
    for (const auto& c : cases) {
        SequencePackage p;
        p.legalKeystrokes = c.legalKeys;
        EXPECT_EQ(table->isEndKeyTriggered(p), c.ends) << c.legalKeys;
    }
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

class EtenTableTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db.addLayoutTable("eten", "bpmf", TablesTest::etenKeyRows(), " 1234", {{"ne3", "你", 0}});
        factory = db.factory();
        table = std::make_unique<EtenTable>(factory.get());
    }

    TableDbFixture db;
    std::unique_ptr<DAOFactory> factory;
    std::unique_ptr<EtenTable> table;
};

TEST_F(EtenTableTest, TypedKeysBecomeSyllables)
{
    const Typing cases[] = {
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
    for (const Typing& c : cases) expectTyping(*table, c);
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
