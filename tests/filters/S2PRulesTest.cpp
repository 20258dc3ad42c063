// The sense tree, the sense entries of the rule area, and general rules expanded into sections.
#include "S2PFixture.h"

#include "filters/RuleRecords.h"
#include "filters/WNDbase4s2p.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace FiltersTest;

namespace {

std::array<std::uint8_t, 4> entry(std::uint16_t offset, std::uint8_t count) {
    return {static_cast<std::uint8_t>(offset & 0xFF), static_cast<std::uint8_t>(offset >> 8), count, 0};
}

// A section of base score score with one ordinary left set of one character unit (index idx).
std::vector<std::uint8_t> section(int score, int idx) {
    const std::uint16_t w = static_cast<std::uint16_t>(score << 1 | 1 << 8);
    const std::uint16_t set = static_cast<std::uint16_t>(1 << 7);
    const std::uint16_t unit = static_cast<std::uint16_t>(idx << 2);
    return {static_cast<std::uint8_t>(w), static_cast<std::uint8_t>(w >> 8), static_cast<std::uint8_t>(set),
            static_cast<std::uint8_t>(set >> 8), 0, 0, static_cast<std::uint8_t>(unit), static_cast<std::uint8_t>(unit >> 8)};
}

struct RuleTables {
    ZeltoTest::TempDir dir;
    S2P::WNDbase4s2p base;
    RuleTables() {
        S2PFixture f;
        f.setReadings("行", {"ㄒㄧㄥˊ"});
        // Rule 0: one section; rule 1: a reference to rule 0, or a section of its own.
        std::vector<std::uint8_t>& data = f.words.rules.ruleData;
        const std::vector<std::uint8_t> s0 = section(1, 5), s1 = section(2, 6);
        data.insert(data.end(), s0.begin(), s0.end());        // offset 0
        data.push_back(0x01);                                 // offset 8: reference to rule 0
        data.insert(data.end(), s1.begin(), s1.end());        // offset 9
        f.words.rules.ruleTable = {entry(0, 1), entry(0xFFFF, 0), entry(8, 1), entry(9, 1)};
        // Rule area: one sense with a tone modifier and a compact cluster of one left set, then a
        // sense without cluster.
        f.words.rules.ruleArea = {7, 0x01, 0x34, 0x12, 0x21,   // class 7, one tone modifier
                                  0x33,                        // compact: joinAttr[1], base 2, rule-class bits 1
                                  0x05, 0x18, 0x00,            // compact set: one character unit
                                  9, 0x00, 0x00};              // class 9, no cluster
        EXPECT_EQ(loadInto(base, f.write(dir.path())), 0);
    }
};

std::uint16_t le16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

}  // namespace

TEST(S2PRulesTest, BranchToWalksTowardTheRoot) {
    RuleTables t;
    // Nodes: 1 under the root, 2 and 3 under 1, 4 under the root.
    EXPECT_TRUE(t.base.branchTo(3, 3));
    EXPECT_TRUE(t.base.branchTo(1, 3));
    EXPECT_TRUE(t.base.branchTo(0, 3));
    EXPECT_FALSE(t.base.branchTo(2, 3));
    EXPECT_FALSE(t.base.branchTo(4, 2));
    EXPECT_FALSE(t.base.branchTo(3, 1));
    EXPECT_FALSE(t.base.checkUserAncient(1));
}

TEST(S2PRulesTest, SenseEntriesGiveClusterOffsetSizeAndFlags) {
    RuleTables t;
    S2P::ruleInfo info[4];
    ASSERT_EQ(t.base.getCamnVirtual(info, 2, 0), 2);
    EXPECT_EQ(info[0].first, 7);
    EXPECT_EQ(info[0].clusterOffset, 5u);
    EXPECT_EQ(info[0].clusterSize, 4);
    EXPECT_EQ(info[0].flags, (1 << 4) | (1 << 2));
    EXPECT_EQ(info[1].first, 9);
    EXPECT_EQ(info[1].clusterSize, 0);
    EXPECT_EQ(info[1].flags, 1 << 2);  // carried over from the entry before
    S2P::sparseToneElem tones[1];
    ASSERT_EQ(t.base.getToneModifiers(tones, info[0].clusterOffset, 1), 1);
    EXPECT_EQ(tones[0].value, 0x1234);
    EXPECT_EQ(tones[0].place, 0x21);
    EXPECT_EQ(t.base.getToneModifiers(tones, -1, 1), 0);
    EXPECT_EQ(t.base.getToneModifiers(tones, 2, 1), 0);  // would start before the rule area
    EXPECT_EQ(t.base.getCamnVirtual(info, 1, 100), 0);
}

TEST(S2PRulesTest, CompactClusterBecomesOneOrdinarySection) {
    RuleTables t;
    std::uint8_t out[2048];
    ASSERT_EQ(t.base.getApplyRule(out, 5, 4, 3), 1);
    EXPECT_EQ(le16(out), 1);
    const S2P::SectionHeader h = S2P::sectionHeader(le16(out + 2));
    EXPECT_EQ(h.baseScore, 2);
    EXPECT_EQ(h.leftSets, 1);
    EXPECT_EQ(h.rightSets, 0);
    EXPECT_EQ(le16(out + 4) >> 7, 1);        // one positive unit, ordinary form
    EXPECT_EQ(le16(out + 8), 0x0018);        // the unit itself
    EXPECT_EQ(t.base.getApplyRule(out, 10, 4, 3), -1);  // past the rule area
}

TEST(S2PRulesTest, ExpandReplacesGeneralRuleReferences) {
    RuleTables t;
    struct Case {
        const char* name;
        std::vector<std::uint8_t> items;
        short count, mode, sections;
        int firstScore;
    } cases[] = {
        {"short reference, first variant, nested", {0x03}, 1, 2, 1, 1},
        {"short reference, second variant", {0x03}, 1, 1, 1, 2},
        {"both variants", {0x03}, 1, 3, 2, 1},
        {"long reference, number from the third byte", {0xFF, 0x00, 0x01}, 1, 1, 1, 2},
        {"a rule beyond the table is dropped", {0x09}, 1, 3, 0, -1},
        {"a section then a reference", {0x04, 0x00, 0x01}, 2, 2, 2, 2},
    };
    for (const Case& c : cases) {
        std::uint8_t out[2048];
        std::size_t end = 0;
        EXPECT_EQ(t.base.expand(out, sizeof out, c.items.data(), c.items.size(), c.count, c.mode, end), c.sections)
            << c.name;
        if (c.firstScore >= 0) {
            EXPECT_EQ(S2P::sectionHeader(le16(out)).baseScore, c.firstScore) << c.name;
        }
    }
    // Output that does not fit is refused, not overrun.
    std::uint8_t small[4];
    std::size_t end = 0;
    const std::uint8_t ref = 0x03;
    EXPECT_EQ(t.base.expand(small, sizeof small, &ref, 1, 1, 3, end), -1);
}
