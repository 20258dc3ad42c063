// Tests of the semantic, environment and phrase trees: reading back what the writers wrote, walks and damaged files.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "PhoneticFixture.h"
#include "phonetic/EngineTableWriters.h"
#include "phonetic/environment.h"
#include "phonetic/phraseTree.h"
#include "phonetic/semnTable.h"
#include "support/TestSupport.h"
#include "util/AVUtf8.h"

namespace {

using Damage = std::function<void(std::string&)>;

// One way to spoil a table file, with the text a failure message prints for it. The damage edits
// the whole file image in place, so it may overwrite bytes or shorten it.
struct DamageCase {
    const char* what;
    Damage damage;
};

// Overwrites two bytes in place, low byte first whatever the host's byte order: 256 at offset 6
// stores 00 and then 01. Both bytes must already exist in the string.
void set16(std::string& s, std::size_t at, std::uint16_t v) {
    s[at] = static_cast<char>(v & 0xFF);
    s[at + 1] = static_cast<char>(v >> 8);
}

class TreeTablesTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so the three files are written anew every
    // time. A failed ASSERT here also keeps the test body from running without its tables.
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(writeSemanticTree(tables.camn, dir.file("camn.tab"), error)) << error;
        ASSERT_TRUE(writeEnvironmentTree(tables.env, dir.file("env.tab"), error)) << error;
        ASSERT_TRUE(writePhraseTree(tables.phrase, dir.file("phrase.tab"), error)) << error;
    }
    // Writes a damaged copy of file and returns its path.
    std::string damaged(const std::string& file, const Damage& damage) {
        std::string bytes = ZeltoTest::readFile(dir.file(file));
        damage(bytes);
        std::string path = dir.file("bad-" + file);
        // EXPECT rather than ASSERT, because ASSERT returns without a value and this method
        // returns the path. A second call for the same file overwrites the earlier copy, so load
        // each copy before making the next; the intact file stays as it was.
        EXPECT_TRUE(ZeltoTest::writeFile(path, bytes));
        return path;
    }

    ZeltoTest::TempDir dir;
    PhoneticTest::FixtureTables tables;
};

TEST_F(TreeTablesTest, SemanticTreeWalksParentsAndFindsNames) {
    semnTable tree;
    ASSERT_EQ(tree.loadTable(dir.file("camn.tab"), true), 0);
    EXPECT_EQ(tree.semnStamp(), 111u);
    EXPECT_EQ(tree.semnNodeCount(), 6);
    EXPECT_EQ(tree.semnCategoryCount(), 2);
    EXPECT_EQ(semnTable::csCount, 6);
    EXPECT_EQ(tree.specialClass(7), 4);
    EXPECT_EQ(tree.specialClass(8), 6);

    struct Walk {
        short ancestor, node;
        bool reaches;
    };
    // Node 0 counts as an ancestor of node 4, and a node reaches itself. Node 9 lies beyond the
    // six nodes and must give false.
    for (const Walk& w : {Walk{1, 4, true}, Walk{2, 4, false}, Walk{0, 4, true}, Walk{4, 4, true}, Walk{3, 6, true},
                          Walk{5, 2, false}, Walk{1, 9, false}})
        EXPECT_EQ(tree.branchTo(w.ancestor, w.node), w.reaches) << w.ancestor << " " << w.node;

    struct Common {
        short a, b, expected;
    };
    // The result is the nearest shared node, which may be one of the pair: 3 and 4 give 3 in
    // either order. Pairs that meet nowhere below the root give 0, and so does node 9, which does
    // not exist.
    for (const Common& c : {Common{4, 6, 3}, Common{4, 4, 4}, Common{1, 2, 0}, Common{4, 5, 0}, Common{3, 4, 3},
                            Common{4, 3, 3}, Common{9, 3, 0}})
        EXPECT_EQ(tree.coparent(c.a, c.b), c.expected) << c.a << " " << c.b;

    EXPECT_EQ(tree.getSemnNum("ACT"), 5);  // the class wins over the category of the same name
    EXPECT_EQ(tree.getSemnNum("thing"), 1);
    EXPECT_EQ(tree.getSemnNum("none"), 0);
    // The name gives category 2 here, while getSemnNum above answers with class 5. A class that is
    // no category, such as person, gives 0.
    EXPECT_EQ(tree.getCateNum("act"), 2);
    EXPECT_EQ(tree.getCateNum("person"), 0);
    std::string name;
    tree.getSemanticString(name, 3);
    EXPECT_EQ(name, "person");
    tree.getSemanticString(name, 0);
    EXPECT_EQ(name, "?");
    tree.getSemanticString(name, 7);
    EXPECT_EQ(name, "?");

    // Loaded without names, the tree still walks its parents, but name lookups give 0 and node
    // names read as a question mark.
    semnTable bare;
    ASSERT_EQ(bare.loadTable(dir.file("camn.tab"), false), 0);
    EXPECT_TRUE(bare.branchTo(1, 6));
    EXPECT_EQ(bare.getSemnNum("act"), 0);
    bare.getSemanticString(name, 3);
    EXPECT_EQ(name, "?");
}

TEST_F(TreeTablesTest, SemanticTreeRefusesDamagedFiles) {
    struct Case {
        const char* what;
        Damage damage;
        bool withNames;
    };
    // The parents start at byte 19, one byte for each of the six nodes, and the two-byte name
    // offsets follow at 25. So 19 + 2 is the parent of node 3, set to 5, and cutting at 22 leaves
    // three parents. The last three damages touch only the names and therefore load with names.
    const Case cases[] = {
        {"short header", [](std::string& s) { s.resize(12); }, false},
        {"256 nodes", [](std::string& s) { set16(s, 6, 256); }, false},
        {"more categories than nodes", [](std::string& s) { set16(s, 4, 7); }, false},
        {"parent not below its node", [](std::string& s) { s[19 + 2] = 5; }, false},
        {"parents cut off", [](std::string& s) { s.resize(22); }, false},
        {"names cut off", [](std::string& s) { s.resize(s.size() - 3); }, true},
        {"name offset outside the area", [](std::string& s) { set16(s, 19 + 6 + 4, 500); }, true},
        {"name without its NUL", [](std::string& s) { s.back() = 'x'; }, true},
    };
    for (const Case& c : cases) {
        semnTable tree;
        EXPECT_EQ(tree.loadTable(damaged("camn.tab", c.damage), c.withNames), -249) << c.what;
        // A refused load must leave the tree empty, not half filled with the counts it had already
        // read.
        EXPECT_EQ(tree.semnNodeCount(), 0) << c.what;
    }
    semnTable tree;
    EXPECT_EQ(tree.loadTable(dir.file("missing.tab"), false), -249);
}

TEST_F(TreeTablesTest, EnvironmentTreeWalksParentsAndReadsNames) {
    environment tree;
    ASSERT_TRUE(tree.loadTable(dir.file("env.tab")));
    EXPECT_EQ(tree.envStamp(), 222u);
    EXPECT_EQ(tree.envCount(), 3);
    EXPECT_EQ(tree.envKept()[7], 8);
    EXPECT_TRUE(tree.branchTo(1, 3));
    EXPECT_FALSE(tree.branchTo(2, 3));
    EXPECT_TRUE(tree.branchTo(0, 2));
    EXPECT_FALSE(tree.branchTo(1, 7));
    EXPECT_EQ(tree.str2env("DAY"), 2);
    EXPECT_EQ(tree.str2env("dawn"), 0);
    std::string name;
    tree.getEnvEngName(name, 3);
    EXPECT_EQ(name, "night");
    tree.getEnvChiName(name, 3);  // the last node ends at the closing entry
    EXPECT_EQ(B5ToU8(name), "夜晚");
    tree.getEnvChiName(name, 1);
    // Chinese names come back in Big5 and are converted to compare with the UTF-8 literal.
    EXPECT_EQ(B5ToU8(name), "時間");
    tree.getEnvChiName(name, 4);
    EXPECT_EQ(name, "");

    char buffer[16];
    // The filler shows which bytes the call writes: without it, a zero already in the buffer could
    // pass for the terminator at index 4.
    std::memset(buffer, 'x', sizeof buffer);
    tree.getEnvStr(buffer, 0, 4);
    EXPECT_EQ(std::string(buffer), "time");
    EXPECT_EQ(buffer[4], '\0');
    std::memset(buffer, 'x', sizeof buffer);
    tree.getEnvStr(buffer, 30, 10);  // past the area: zeros, still ended at n
    EXPECT_EQ(buffer[0], '\0');
    EXPECT_EQ(buffer[10], '\0');
    EXPECT_EQ(buffer[11], 'x');
    ENV_NO entries[8];
    EXPECT_EQ(tree.getEnvPtr(entries, 2, 8), 3);  // nodes 2, 3 and the closing entry
    EXPECT_EQ(entries[0].parent, 1);
}

TEST_F(TreeTablesTest, EnvironmentTreeRefusesDamagedFiles) {
    const std::size_t body = 20;
    // Four entries of four bytes open the body, three nodes and the closing one, so a body size of
    // 8 cannot hold them. Offset body + 4 is the parent of node 2, set to the node itself; body +
    // 12 + 2 is the name offset of the closing entry, which bounds the last name.
    const DamageCase cases[] = {
        {"short header", [](std::string& s) { s.resize(10); }},
        {"body smaller than the entries", [](std::string& s) { set16(s, 16, 8); }},
        {"truncated body", [](std::string& s) { s.resize(s.size() - 1); }},
        {"parent not below its node", [&](std::string& s) { s[body + 4] = 2; }},
        {"name past the next one", [&](std::string& s) { set16(s, body + 2, 0xF000); }},
        {"names end past the area", [&](std::string& s) { set16(s, body + 12 + 2, 0x0FFF); }},
    };
    for (const DamageCase& c : cases) {
        environment tree;
        EXPECT_FALSE(tree.loadTable(damaged("env.tab", c.damage))) << c.what;
        EXPECT_EQ(tree.envCount(), 0) << c.what;
        EXPECT_EQ(tree.str2env("day"), 0) << c.what;
    }
    std::uint16_t size = 0;
    environment tree;
    EXPECT_EQ(tree.loadHead(dir.file("missing.tab"), size), nullptr);
}

TEST_F(TreeTablesTest, PhraseTreeWalksParentsAndRefusesDamagedFiles) {
    phraseTree tree;
    ASSERT_EQ(tree.loadTable(dir.file("phrase.tab")), 0);
    EXPECT_EQ(tree.phraseStamp(), 333u);
    EXPECT_EQ(tree.phraseCount(), 3);
    EXPECT_TRUE(tree.branchTo(1, 3));
    EXPECT_FALSE(tree.branchTo(2, 3));
    EXPECT_TRUE(tree.branchTo(0, 3));
    EXPECT_TRUE(tree.branchTo(3, 3));
    EXPECT_FALSE(tree.branchTo(1, 200));
    EXPECT_EQ(tree.phraseParent(3), 1);

    // The header takes eight bytes and one parent byte per node follows. 0x8000 is negative as a
    // signed 16-bit count, a length of 9 leaves one parent of three, and byte 8 + 2 makes node 3
    // its own parent, on which a walk to the root would never end.
    const DamageCase cases[] = {
        {"short header", [](std::string& s) { s.resize(6); }},
        {"negative count", [](std::string& s) { set16(s, 4, 0x8000); }},
        {"parents cut off", [](std::string& s) { s.resize(9); }},
        {"parent not below its node", [](std::string& s) { s[8 + 2] = 3; }},
    };
    for (const DamageCase& c : cases) {
        phraseTree bad;
        EXPECT_EQ(bad.loadTable(damaged("phrase.tab", c.damage)), 1) << c.what;
        EXPECT_EQ(bad.phraseCount(), 0) << c.what;
    }
    EXPECT_EQ(tree.loadTable(dir.file("missing.tab")), 1);
}

}  // namespace
