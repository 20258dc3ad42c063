// Tests of the mapping of word frequencies to the base scores A and B.
#include "common/ScoreMapping.h"

#include <gtest/gtest.h>

using namespace DataBuild;

// Checks how the log10 of a word's frequency becomes the base scores: B follows a straight line
// between a rare and a common anchor and stays flat outside them, and A lies a fixed step above B.
// The defaults must fit between the scores of the other word sources, and valid() must refuse
// settings that break the order or the bounds.
TEST(ScoreMappingTest, RisesLinearlyBetweenTheAnchorsAndHoldsBeyondThem) {
    ScoreMapping m;
    m.commonLog10 = -3;
    m.rareLog10 = -7;
    m.commonScoreB = 18;
    m.rareScoreB = 2;
    m.scoreAOverB = 1;
    // The line climbs 16 points over 4 units of log10, so 4 points a unit. -4 gives 14; -5.1 gives
    // 9.6, rounded to 10; -5.2 gives 9.2, rounded to 9.
    struct Case {
        double log10;
        int b;
    } cases[] = {{-1, 18}, {-3, 18}, {-4, 14}, {-5, 10}, {-5.1, 10}, {-5.2, 9}, {-7, 2}, {-12, 2}};
    for (const Case& c : cases) {
        EXPECT_EQ(m.scoreB(c.log10), c.b) << c.log10;
        EXPECT_EQ(m.scoreA(c.log10), c.b + 1) << c.log10;
    }
}

TEST(ScoreMappingTest, DefaultsSitBetweenTheOtherWordSources) {
    const ScoreMapping m;
    const char* why = nullptr;
    EXPECT_TRUE(m.valid(&why)) << why;
    // Common words reach about the user words (20/19) and stay below the learned ones (22/21);
    // rare words fall below the rule-made ones (8/8).
    EXPECT_GE(m.scoreB(0), 16);
    EXPECT_LT(m.scoreB(0), 21);
    EXPECT_LT(m.scoreA(0), 22);
    EXPECT_LT(m.scoreB(-9), 8);
}

TEST(ScoreMappingTest, RefusesUnsoundKnobs) {
    struct Case {
        const char* name;
        ScoreMapping m;
    } cases[] = {
        {"anchors swapped", [] { ScoreMapping m; m.commonLog10 = -8; m.rareLog10 = -3; return m; }()},
        {"anchors equal", [] { ScoreMapping m; m.rareLog10 = m.commonLog10; return m; }()},
        {"falling scores", [] { ScoreMapping m; m.rareScoreB = 15; m.commonScoreB = 10; return m; }()},
        {"B as high as learned words", [] { ScoreMapping m; m.commonScoreB = 21; return m; }()},
        {"A as high as learned words", [] { ScoreMapping m; m.commonScoreB = 19; m.scoreAOverB = 3; return m; }()},
        {"A below 0", [] { ScoreMapping m; m.rareScoreB = 0; m.scoreAOverB = -1; return m; }()},
    };
    for (const Case& c : cases) {
        // Starts as null, so a non-null value afterwards shows that valid() gave a reason.
        const char* why = nullptr;
        EXPECT_FALSE(c.m.valid(&why)) << c.name;
        EXPECT_NE(why, nullptr) << c.name;
    }
}
