// Tests of loading the general rules "gnrule.tab" against the three trees.
#include <gtest/gtest.h>

#include "PhoneticFixture.h"
#include "phonetic/EngineBytes.h"
#include "phonetic/EngineTableWriters.h"
#include "phonetic/gnRuleManagerForRead.h"
#include "support/TestSupport.h"
#include "util/AVUtf8.h"

namespace {

// Checks that a rule file is accepted only when its stamps match the three loaded trees and its
// tables fit the bytes present. Each test starts from files that SetUp writes into a fresh
// directory, loads the trees into a manager, and only then loads a rule file, because the stamps
// are compared with those trees. The refusal tests write altered files beside the good one and
// expect a return of 1 with no rules held.
class GeneralRuleLoadTest : public ::testing::Test {
protected:
    void SetUp() override { tables.write(dir.path()); }
    // A rule manager with the fixture's three trees loaded.
    void loadTrees(gnRuleManagerForRead& rules) {
        // The manager inherits a loadTable from each tree as well as having its own, so the calls
        // name the base class they mean.
        ASSERT_EQ(rules.semnTable::loadTable(dir.file("camn.tab"), false), 0);
        ASSERT_EQ(rules.phraseTree::loadTable(dir.file("phrase.tab")), 0);
        ASSERT_TRUE(rules.environment::loadTable(dir.file("env.tab")));
    }

    ZeltoTest::TempDir dir;
    PhoneticTest::FixtureTables tables;
};

TEST_F(GeneralRuleLoadTest, ReadsTheIndexesAndTheRuleArea) {
    gnRuleManagerForRead rules;
    loadTrees(rules);
    std::string message;
    ASSERT_EQ(rules.loadTable(dir.file("gnrule.tab"), message), 0);
    EXPECT_EQ(message, "");
    EXPECT_EQ(rules.ruleStamp(), 444u);
    EXPECT_EQ(rules.nrTotal(), 2);  // one entry, padded to a pair, doubled in memory
    EXPECT_EQ(rules.prTotal(), 1);
    EXPECT_EQ(rules.saveTop(), 2);
    EXPECT_EQ(rules.classRuleCount(), 7);
    EXPECT_EQ(rules.sectionTable()[2], 1);  // section count of entry 0
    EXPECT_EQ(rules.phraseRuleIndex()[4], 1);  // phrase kind
    // Class entries are 12 bytes long, so class 3 begins at byte 36 of the index; its first two
    // 16-bit values are read low byte first.
    const std::uint8_t* classThree = rules.classRuleIndex() + 3 * 12;
    EXPECT_EQ(readLE16(classThree), 0);
    EXPECT_EQ(readLE16(classThree + 2), 1);
    EXPECT_EQ(rules.ruleArea()[0], 0x04);
    rules.releaseTable();
    EXPECT_FALSE(rules.hasRules());
    // Releasing the rules empties the phrase tree too, so the trees must be loaded again before
    // another rule file.
    EXPECT_EQ(rules.phraseCount(), 0);
}

TEST_F(GeneralRuleLoadTest, ReportsEachStampMismatchInOrder) {
    struct Case {
        std::uint32_t camn, phrase, env;
        const char* message;
    };
    // The matching stamps are 111, 333 and 222. The first three cases alter one each; the last
    // alters all of them, and only the semantic tree is reported, which pins the order of the
    // checks.
    const Case cases[] = {
        {1, 333, 222, "通則檔與語意樹檔不符\n"},
        {111, 1, 222, "通則檔與片語樹檔不符\n"},
        {111, 333, 1, "通則檔與語境樹檔不符\n"},
        {1, 1, 1, "通則檔與語意樹檔不符\n"},
    };
    for (const Case& c : cases) {
        SemanticTreeModel camn = tables.camn;
        PhraseTreeModel phrase = tables.phrase;
        EnvironmentTreeModel env = tables.env;
        camn.stamp = c.camn;
        phrase.stamp = c.phrase;
        env.stamp = c.env;
        std::string error;
        // Only the model copies are altered, so the rule file records stamps that differ from the
        // tree files loaded below.
        ASSERT_TRUE(writeGeneralRules(tables.gnrule, camn, phrase, env, dir.file("other.tab"), error)) << error;
        gnRuleManagerForRead rules;
        loadTrees(rules);
        std::string message;
        EXPECT_EQ(rules.loadTable(dir.file("other.tab"), message), 1);
        EXPECT_EQ(B5ToU8(message), c.message);
        EXPECT_FALSE(rules.hasRules());
    }
}

TEST_F(GeneralRuleLoadTest, RefusesMissingShortAndDamagedFiles) {
    gnRuleManagerForRead rules;
    loadTrees(rules);
    std::string message;
    EXPECT_EQ(rules.loadTable(dir.file("missing.tab"), message), 1);
    EXPECT_EQ(B5ToU8(message), "通則檔 " + dir.file("missing.tab") + " 開啟失敗");

    const std::string good = ZeltoTest::readFile(dir.file("gnrule.tab"));
    struct Case {
        const char* what;
        std::size_t keep;        // bytes kept (0: all)
        std::size_t patchAt;     // 0: no patch
        std::uint16_t value;
    };
    // The header takes 24 bytes: four 32-bit stamps and four 16-bit counts. Keeping 20 cuts it
    // short, and offset 18 is the second count, the phrase rules. Offset 74 is 24 for the header,
    // 8 for the section table, 6 for one phrase rule and 36 for three class entries, so it hits
    // class 3.
    const Case cases[] = {
        {"short header", 20, 0, 0},
        {"short body", good.size() - 1, 0, 0},
        {"section table past the rule area", 0, 24, 9},
        {"class list past the rule area", 0, 24 + 8 + 6 + 3 * 12, 9},
        {"more phrase rules than the body", 0, 18, 40},
    };
    for (const Case& c : cases) {
        std::string bytes = good;
        if (c.keep) bytes.resize(c.keep);
        if (c.patchAt) {
            bytes[c.patchAt] = static_cast<char>(c.value & 0xFF);
            bytes[c.patchAt + 1] = static_cast<char>(c.value >> 8);
        }
        ASSERT_TRUE(ZeltoTest::writeFile(dir.file("bad.tab"), bytes));
        message.clear();
        EXPECT_EQ(rules.loadTable(dir.file("bad.tab"), message), 1) << c.what;
        // Unlike a failed open or a stamp mismatch, a damaged file is refused without a message;
        // the return value alone reports it.
        EXPECT_EQ(message, "") << c.what;
        EXPECT_FALSE(rules.hasRules()) << c.what;
    }
}

// A body whose size needs more than 16 bits is read at its real size, not at the wrapped one.
TEST_F(GeneralRuleLoadTest, BodySizeDoesNotWrapAtSixteenBits) {
    // With a single class entry the body is 66000 + 12 = 66012 bytes, and 66012 - 65536 = 476.
    SemanticTreeModel camn;  // no nodes: one class entry
    camn.stamp = 5;
    std::string error;
    ASSERT_TRUE(writeSemanticTree(camn, dir.file("camn0.tab"), error)) << error;
    const std::uint32_t phraseRules = 11000;  // 66000 bytes: the 16-bit sum would be 476
    std::string file;
    // The first three stamps match the trees loaded below, so a refusal can come only from the
    // size.
    appendLE32(file, 5);
    appendLE32(file, tables.phrase.stamp);
    appendLE32(file, tables.env.stamp);
    appendLE32(file, 9);
    appendLE16(file, 0);
    appendLE16(file, static_cast<std::uint16_t>(phraseRules));
    appendLE16(file, 0);
    appendLE16(file, 0);
    file.append(phraseRules * 6 + 12, '\0');
    ASSERT_TRUE(ZeltoTest::writeFile(dir.file("wide.tab"), file));
    // This file has exactly the wrapped size behind its header, so a 16-bit size check would
    // accept it; the loader must refuse it.
    ASSERT_TRUE(ZeltoTest::writeFile(dir.file("wrapped.tab"), file.substr(0, 24 + 476)));

    gnRuleManagerForRead rules;
    ASSERT_EQ(rules.semnTable::loadTable(dir.file("camn0.tab"), false), 0);
    ASSERT_EQ(rules.phraseTree::loadTable(dir.file("phrase.tab")), 0);
    ASSERT_TRUE(rules.environment::loadTable(dir.file("env.tab")));
    std::string message;
    EXPECT_EQ(rules.loadTable(dir.file("wrapped.tab"), message), 1);
    ASSERT_EQ(rules.loadTable(dir.file("wide.tab"), message), 0);
    EXPECT_EQ(rules.prTotal(), phraseRules);
    EXPECT_EQ(rules.classRuleCount(), 1);
}

}  // namespace
