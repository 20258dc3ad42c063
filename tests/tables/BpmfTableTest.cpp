// Tests of the standard Bopomofo keyboard and table: real key sequences typed as a user types them.
#include "tables/BpmfTable.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TableDbFixture.h"
#include "tables/ZTOneToOneKeyboardLayout.h"

namespace {

class BpmfTableTest : public TablesTest::OneTableTest<BpmfTable> {
protected:
    void SetUp() override
    {
        db.addLayoutTable("bpmf_punctuation", "bpmf", TablesTest::standardKeyRows(), " 3467",
                          {{"5j/", "中", 0}, {"su3", "你", 0}, {"cl3", "好", 0}});
        db.addRow("bpmf_punctuation", "_punctuation_[", "「");
        open();
    }
};

TEST_F(BpmfTableTest, TypedKeysBecomeSyllables)
{
    const std::vector<TablesTest::TypedSyllable> cases = {
        {"5j/", "ㄓㄨㄥ", "5j/", false},   // 中
        {"su3", "ㄋㄧˇ", "su3", true},     // 你
        {"cl3", "ㄏㄠˇ", "cl3", true},     // 好
        {"jp6", "ㄨㄣˊ", "jp6", true},     // 文
        {"2k7", "ㄉㄜ˙", "2k7", true},     // 的
        {"5j4", "ㄓㄨˋ", "5j4", true},     // 注
        {"up", "ㄧㄣ", "up", false},       // 音
        {"vm,6", "ㄒㄩㄝˊ", "vm,6", true}, // 學
        {"3su", "ㄋㄧˇ", "su3", true},     // tone first: re-ordered while typing
        {"1q8", "ㄆㄚ", "q8", false},       // a later initial replaces the earlier one
        {"ju5", "ㄓㄧ", "5u", false},       // and so does a later medial
        {"SU3", "ㄋㄧˇ", "su3", true},     // capitals type their lower-case keys
    };
    TablesTest::expectTypedSyllables(*table, cases);
}

TEST_F(BpmfTableTest, EverySymbolTypesOnItsStandardKey)
{
    // Real syllables on the standard keyboard, together holding all 37 letters and the four tone marks.
    const std::vector<TablesTest::TypedSyllable> cases = {
        {"18", "ㄅㄚ", "18", false},        // 八
        {"qi6", "ㄆㄛˊ", "qi6", true},      // 婆
        {"al6", "ㄇㄠˊ", "al6", true},      // 毛
        {"zo", "ㄈㄟ", "zo", false},        // 飛
        {"2k7", "ㄉㄜ˙", "2k7", true},      // 的
        {"w94", "ㄊㄞˋ", "w94", true},      // 太
        {"su3", "ㄋㄧˇ", "su3", true},      // 你
        {"xm4", "ㄌㄩˋ", "xm4", true},      // 綠
        {"e.3", "ㄍㄡˇ", "e.3", true},      // 狗
        {"d04", "ㄎㄢˋ", "d04", true},      // 看
        {"cp3", "ㄏㄣˇ", "cp3", true},      // 很
        {"ru;", "ㄐㄧㄤ", "ru;", false},    // 江
        {"fm4", "ㄑㄩˋ", "fm4", true},      // 去
        {"vu,4", "ㄒㄧㄝˋ", "vu,4", true},  // 謝
        {"5j/", "ㄓㄨㄥ", "5j/", false},    // 中
        {"t;6", "ㄔㄤˊ", "t;6", true},      // 長
        {"g4", "ㄕˋ", "g4", true},          // 是
        {"bp6", "ㄖㄣˊ", "bp6", true},      // 人
        {"y94", "ㄗㄞˋ", "y94", true},      // 在
        {"hl3", "ㄘㄠˇ", "hl3", true},      // 草
        {"n0", "ㄙㄢ", "n0", false},        // 三
        {"-6", "ㄦˊ", "-6", true},          // 兒
        {"ji3", "ㄨㄛˇ", "ji3", true},      // 我
        {"m,4", "ㄩㄝˋ", "m,4", true},      // 月
        {"e/", "ㄍㄥ", "e/", false},        // 耕
    };
    TablesTest::expectEverySymbolTyped(cases);
    TablesTest::expectTypedSyllables(*table, cases);
}

TEST_F(BpmfTableTest, PackagesOfWholeKeyStrings)
{
    const struct {
        const char* keys;
        SequencePackage package;
    } cases[] = {
        {"3ps", {"3ps", "ˇㄣㄋ", "ˇㄣㄋ", "sp3", "ㄋㄣˇ", "ㄋㄣˇ"}},  // tone, final, initial
        {"[su", {"[su", "ㄋㄧ", "ㄋㄧ", "[su", "ㄋㄧ", "ㄋㄧ"}},     // punctuation first: keys as typed
        {"S]u", {"S]u", "ㄋㄧ", "ㄋㄧ", "su", "ㄋㄧ", "ㄋㄧ"}},       // no row for "]": skipped
        {"]", {"]", "", "", "", "", ""}},
        {"", {"", "", "", "", "", ""}},
    };
    for (const auto& c : cases) {
        const std::vector<SequencePackage> packages = table->getSequencePackages(c.keys);
        ASSERT_EQ(packages.size(), 1u) << c.keys;
        EXPECT_EQ(packages[0], c.package) << c.keys;
    }
    EXPECT_EQ(table->getSpecialModeRepresentation("su3"), "ㄋㄧˇ");
    EXPECT_EQ(table->convertKeystrokesToCode("5J/"), "ㄓㄨㄥ");
}

TEST_F(BpmfTableTest, TableAnswers)
{
    EXPECT_EQ(table->getKeyboardLayout(), KeyboardLayout::Standard);
    EXPECT_TRUE(table->isPhoneticBased());
    EXPECT_FALSE(table->bypassingDigits());
    EXPECT_EQ(table->getMaxKeySequenceLength(), 4);
    EXPECT_FALSE(table->allowTypingNumbers());
    EXPECT_TRUE(table->replaceSequenceWithTheLegalOneWhenTyping());
    EXPECT_EQ(table->isKeyValid("", 'S'), "ㄋ");
    EXPECT_EQ(table->isKeyValid("", ']'), "");
    EXPECT_TRUE(table->isPunctuation('['));
    EXPECT_FALSE(table->isPunctuation('s'));
}

TEST_F(BpmfTableTest, OneToOneLayoutReadsTheKeyRows)
{
    ZTOneToOneKeyboardLayout layout(table.get());
    EXPECT_EQ(layout.getBoPoMoFoByKey('A'), "ㄇ");
    EXPECT_EQ(layout.getBoPoMoFoByKey(']'), "");
    EXPECT_EQ(layout.convertKeystrokesToCode("a8]3"), "ㄇㄚˇ");
    EXPECT_EQ(layout.convertKeystrokesToCode(""), "");
}

}  // namespace
