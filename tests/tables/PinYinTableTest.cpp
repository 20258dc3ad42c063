// Tests of the Hanyu and Tongyong Pinyin tables: tone keys, keystroke tolerance, packages and special-mode display.
#include "tables/PinYinTable.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TableDbFixture.h"
#include "tables/HanYuTable.h"
#include "tables/TongYongTable.h"
#include "tables/ZTKeySequence.h"

namespace {

using TablesTest::TableDbFixture;
using TablesTest::key;

using Texts = std::vector<std::string>;

// Both pinyin tables over one pinyin_map, letters and tone digits as valid keys.
class PinYinTableTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Every letter and tone digit is a valid key standing for itself.
        static const std::string kKeys = "abcdefghijklmnopqrstuvwxyz12345";
        for (char k : kKeys) keyTexts.push_back(std::string(1, k));
        std::vector<TablesTest::KeyRow> keys;
        for (const std::string& k : keyTexts) keys.push_back({k[0], k.c_str()});
        const std::vector<TablesTest::CodeRow> codes = {{"ni1", "妮", 0}, {"ni2", "泥", 0}, {"ni3", "你", 0}};
        db.addLayoutTable("pinyin_gcin", "pinying", keys, "12345dfjs ", codes);
        db.addLayoutTable("tongyong_gcin", "pinying", keys, "12345dfjs ", codes);
        TableDbFixture::run(db.imtables(),
                            "INSERT INTO pinyin_map VALUES ('ㄋㄧ', 'ni', 'ni'), ('ㄇㄧㄥ', 'ming', 'ming'), "
                            "('ㄒㄧ', 'xi', 'si'), ('ㄙ', 'si', 'sih'), ('ㄓ', 'zhi', 'jhih'), ('ㄑㄧㄡ', 'qiu', 'ciou')",
                            {}, 0);
        TableDbFixture::run(db.imtables(),
                            "INSERT INTO HanyuErrorTolerance VALUES ('mign', 'ming'), ('qius', 'qiu')", {}, 0);
        TableDbFixture::run(db.imtables(), "INSERT INTO TongYongErrorTolerance VALUES ('mign', 'ming')", {}, 0);
        factory = db.factory();
        hanyu = std::make_unique<HanYuTable>(factory.get());
        tongyong = std::make_unique<TongYongTable>(factory.get());
    }

    TableDbFixture db;
    Texts keyTexts;
    std::unique_ptr<DAOFactory> factory;
    std::unique_ptr<HanYuTable> hanyu;
    std::unique_ptr<TongYongTable> tongyong;
};

TEST_F(PinYinTableTest, ToneDigitsAndMarks)
{
    const struct {
        const char* keys;
        const char* withoutTone;
        const char* mark;
    } keys[] = {
        {"ni3", "ni", "ˇ"}, {"ni", "ni", ""}, {"ni0", "ni0", ""}, {"ni1", "ni", ""}, {"ma2", "ma", "ˊ"},
        {"ma4", "ma", "ˋ"}, {"ma5", "ma", "˙"}, {"3n3", "n", "ˇ"}, {"", "", ""},
    };
    for (const auto& c : keys) {
        EXPECT_EQ(PinYinTable::removeToneOfKeys(c.keys), c.withoutTone) << c.keys;
        EXPECT_EQ(PinYinTable::getBpmfSymbolByKeys(c.keys), c.mark) << c.keys;
    }
    const struct {
        const char* bpmf;
        const char* digit;
    } syllables[] = {{"ㄋㄧˇ", "3"}, {"ㄋㄧ", "1"}, {"ㄋㄧˊ", "2"}, {"ㄋㄧˋ", "4"}, {"ㄋㄧ˙", "5"}, {"", "1"}, {"a", "1"}};
    for (const auto& c : syllables) EXPECT_EQ(PinYinTable::getToneKeyByBpmfs(c.bpmf), c.digit) << c.bpmf;
}

TEST_F(PinYinTableTest, ToneLettersBecomeDigits)
{
    const struct {
        const char* keys;
        const char* changed;
    } cases[] = {
        {"nid", "ni2"}, {"nif", "ni3"}, {"nij", "ni4"}, {"nis", "ni5"}, {"ni ", "ni1"},
        {"d", "d"},     {" ", " "},     {"nix", "nix"}, {"ni3", "ni3"}, {"", ""}, {"qius", "qiu5"},
    };
    for (const auto& c : cases) EXPECT_EQ(hanyu->changeToneToNumberInKeys(c.keys), c.changed) << c.keys;
    // While a mistyped form may still be typed, its last letter is no tone.
    hanyu->setToleranceSubstituteKeystroke(true);
    EXPECT_EQ(hanyu->changeToneToNumberInKeys("qius"), "qius");
    EXPECT_EQ(hanyu->changeToneToNumberInKeys("nid"), "ni2");
}

TEST_F(PinYinTableTest, ToleranceIsOffUntilSwitchedOn)
{
    EXPECT_FALSE(hanyu->isToleranceSubstituteKeystroke());
    EXPECT_TRUE(hanyu->isEndKeyForToleranceSubstitute("mig"));
    EXPECT_EQ(hanyu->getToleranceSubstituteKeystroke("mign"), "mign");

    hanyu->setToleranceSubstituteKeystroke(true);
    EXPECT_TRUE(hanyu->isToleranceSubstituteKeystroke());
    const struct {
        const char* keys;
        bool endable;
        const char* corrected;
    } cases[] = {
        {"mig", false, "mig"},      {"MIG", false, "MIG"},       {"mign", false, "ming"},  {"MIGN", false, "ming"},
        {"mign3", true, "ming3"},   {"ming", true, "ming"},      {"ni3", true, "ni3"},
        {"m%", true, "m%"},         {"m_gn", true, "m_gn"},      // typed '%' and '_' are no wildcards
    };
    for (const auto& c : cases) {
        EXPECT_EQ(hanyu->isEndKeyForToleranceSubstitute(c.keys), c.endable) << c.keys;
        EXPECT_EQ(hanyu->getToleranceSubstituteKeystroke(c.keys), c.corrected) << c.keys;
    }
    hanyu->setToleranceSubstituteKeystroke(false);
    EXPECT_EQ(hanyu->getToleranceSubstituteKeystroke("mign"), "mign");
}

TEST_F(PinYinTableTest, SyllableCompletionOnTheRawKeys)
{
    const struct {
        const char* keys;
        bool ends;
    } cases[] = {
        {"", false}, {"s", false}, {"d", false}, {" ", false}, {"si", false}, {"si3", true},
        {"nid", true}, {"ni ", true}, {"3", true}, {"qius", true},
    };
    for (const auto& c : cases) {
        SequencePackage p;
        p.keystrokes = c.keys;
        EXPECT_EQ(hanyu->isEndKeyTriggered(p), c.ends) << c.keys;
    }
    hanyu->setToleranceSubstituteKeystroke(true);
    SequencePackage p;
    p.keystrokes = "qius";  // may still become a known mistyped form
    EXPECT_FALSE(hanyu->isEndKeyTriggered(p));
}

TEST_F(PinYinTableTest, KeysOfTheMethod)
{
    EXPECT_EQ(hanyu->isKeyValid("", '3'), "");
    EXPECT_EQ(hanyu->isKeyValid("ni", '3'), "3");
    EXPECT_EQ(hanyu->isKeyValid("", 'N'), "n");
    EXPECT_EQ(hanyu->isKeyValid("", '-'), "");
    EXPECT_TRUE(hanyu->isAlphaNum(key('3')));
    EXPECT_TRUE(hanyu->isAlphaNum(key('A', AVKeyModifierShift)));
    EXPECT_FALSE(hanyu->isAlphaNum(key('a')));
    for (PinYinTable* t : {static_cast<PinYinTable*>(hanyu.get()), static_cast<PinYinTable*>(tongyong.get())}) {
        EXPECT_FALSE(t->replaceSequenceWithTheLegalOneWhenTyping());
        EXPECT_FALSE(t->allowTypingNumbers());
        EXPECT_EQ(t->getKeyboardLayout(), KeyboardLayout::Pinyin);
        EXPECT_TRUE(t->isPhoneticBased());
        EXPECT_TRUE(t->bypassingDigits());
        EXPECT_EQ(t->getMaxKeySequenceLength(), 7);
    }
}

TEST_F(PinYinTableTest, HanyuPackages)
{
    const struct {
        const char* keys;
        SequencePackage package;
    } cases[] = {
        {"ni", {"ni", "ㄋㄧ", "ni", "ni1", "ㄋㄧ", "ni"}},
        {"ni3", {"ni3", "ㄋㄧˇ", "ni3", "ni3", "ㄋㄧˇ", "ni3"}},
        {"nid", {"nid", "ㄋㄧˊ", "ni2", "ni2", "ㄋㄧˊ", "ni2"}},
        {"ni ", {"ni ", "ㄋㄧ", "ni", "ni1", "ㄋㄧ", "ni"}},
        {"ni1", {"ni1", "ㄋㄧ", "ni", "ni1", "ㄋㄧ", "ni"}},
        {"x", {"x", "", "x", "x", "", "x"}},
        {"s", {"s", "", "s", "s", "", "s"}},
        {"si", {"si", "ㄙ", "si", "si1", "ㄙ", "si"}},
        {"zhij", {"zhij", "ㄓˋ", "zhi4", "zhi4", "ㄓˋ", "zhi4"}},
        {"", {"", "", "", "", "", ""}},
    };
    for (const auto& c : cases) {
        const std::vector<SequencePackage> packages = hanyu->getSequencePackages(c.keys);
        ASSERT_EQ(packages.size(), 1u) << c.keys;
        EXPECT_EQ(packages[0], c.package) << c.keys;
    }
}

TEST_F(PinYinTableTest, CorrectedPackagesKeepTheTypedKeysOnShow)
{
    hanyu->setToleranceSubstituteKeystroke(true);
    EXPECT_EQ(hanyu->getSequencePackages("mign").front(),
              (SequencePackage{"mign", "ㄇㄧㄥ", "mign", "ming1", "ㄇㄧㄥ", "mign"}));
    EXPECT_EQ(hanyu->getSequencePackages("mign3").front(),
              (SequencePackage{"mign3", "ㄇㄧㄥˇ", "mign3", "ming3", "ㄇㄧㄥˇ", "mign3"}));
    EXPECT_EQ(hanyu->getSequencePackages("mignf").front(),
              (SequencePackage{"mignf", "ㄇㄧㄥˇ", "mign3", "ming3", "ㄇㄧㄥˇ", "mign3"}));
}

TEST_F(PinYinTableTest, TongyongReadsItsOwnColumn)
{
    EXPECT_EQ(tongyong->convertKeystrokesToCode("si2"), "ㄒㄧˊ");
    EXPECT_EQ(hanyu->convertKeystrokesToCode("si2"), "ㄙˊ");
    EXPECT_EQ(tongyong->getSequencePackages("jhihj").front(),
              (SequencePackage{"jhihj", "ㄓˋ", "jhih4", "jhih4", "ㄓˋ", "jhih4"}));
    const struct {
        const char* bpmf;
        const char* hanyuKeys;
        const char* tongyongKeys;
    } cases[] = {
        {"ㄋㄧˇ", "ni3", "ni3"}, {"ㄋㄧ", "ni1", "ni1"}, {"ㄒㄧˊ", "xi2", "si2"}, {"ㄑㄧㄡ˙", "qiu5", "ciou5"},
        {"ㄌㄩ", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(hanyu->bpmfs2Keystrokes(c.bpmf), c.hanyuKeys) << c.bpmf;
        EXPECT_EQ(tongyong->bpmfs2Keystrokes(c.bpmf), c.tongyongKeys) << c.bpmf;
    }
}

TEST_F(PinYinTableTest, SpecialModeRepresentation)
{
    EXPECT_EQ(hanyu->getSpecialModeRepresentation("nid"), "nid");
    EXPECT_EQ(hanyu->getSpecialModeRepresentation(""), "");
    const struct {
        const char* keys;
        const char* shown;
    } cases[] = {
        {"nid", "ni2"}, {"ni ", "ni"}, {"ni1", "ni"}, {"nix", "nix"}, {"xd", "xd"},
        {"d", "d"},     {"", ""},      {"sis", "si5"}, {"x ", "x "},  {"nif", "ni3"},
    };
    // The answer depends on the keys only, whatever look-up ran before.
    for (const char* before : {"", "zz", "ni", "ni3", "mign"}) {
        for (const auto& c : cases) {
            tongyong->convertKeystrokesToCode(before);
            EXPECT_EQ(tongyong->getSpecialModeRepresentation(c.keys), c.shown) << c.keys << " after " << before;
        }
    }
}

TEST_F(PinYinTableTest, TypingKeepsTheKeysAsTyped)
{
    ZTKeySequence sequence(nullptr, hanyu.get());
    ASSERT_TRUE(TablesTest::typeKeys(sequence, "ni"));
    EXPECT_EQ(sequence.representation(), "ni");
    EXPECT_FALSE(hanyu->isEndKeyTriggered(sequence.sequencePackage()));
    ASSERT_TRUE(TablesTest::typeKeys(sequence, "d"));
    EXPECT_EQ(sequence.code(), "ㄋㄧˊ");
    EXPECT_EQ(sequence.sequence(), "ni2");
    EXPECT_EQ(sequence.representation(), "ni2");
    EXPECT_EQ(sequence.length(), 3u);
    EXPECT_TRUE(hanyu->isEndKeyTriggered(sequence.sequencePackage()));
    EXPECT_TRUE(hanyu->isVocabulary(sequence.sequence()));

    ZTKeySequence digits(nullptr, hanyu.get());
    EXPECT_FALSE(TablesTest::typeKeys(digits, "3"));  // a digit cannot start a syllable
}

TEST_F(PinYinTableTest, NearSoundsAreTitledInPinyin)
{
    const AVTwoDCandidateData near = hanyu->getSimilarCandidates({"ㄋㄧˇ"}, 0);
    EXPECT_EQ(near.titles, (Texts{"ni3", "ni", "ni2"}));
    EXPECT_EQ(near.cells, (std::vector<Texts>{{"你"}, {"妮"}, {"泥"}}));
    EXPECT_TRUE(hanyu->isLegalBoPoMoFo("ㄋㄧ"));
    EXPECT_FALSE(hanyu->isLegalBoPoMoFo("ㄇㄧㄥ"));
    EXPECT_FALSE(hanyu->isLegalBoPoMoFo("ㄌㄩ"));
}

TEST(PinYinTableConstruction, NeedsThePinyinTables)
{
    {
        TableDbFixture db;
        db.addLayoutTable("pinyin_gcin", "pinying", {{'n', "n"}}, " ", {});
        db.addLayoutTable("tongyong_gcin", "pinying", {{'n', "n"}}, " ", {});
        db.imtables().exec("DROP TABLE HanyuErrorTolerance;");
        std::unique_ptr<DAOFactory> factory = db.factory();
        EXPECT_THROW(HanYuTable t(factory.get()), std::runtime_error);
        EXPECT_NO_THROW(TongYongTable t(factory.get()));
    }
    {
        TableDbFixture db;
        db.addLayoutTable("tongyong_gcin", "pinying", {{'n', "n"}}, " ", {});
        db.imtables().exec("DROP TABLE pinyin_map;");
        std::unique_ptr<DAOFactory> factory = db.factory();
        EXPECT_THROW(TongYongTable t(factory.get()), std::runtime_error);
    }
}

}  // namespace
