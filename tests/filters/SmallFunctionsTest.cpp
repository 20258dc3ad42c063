// The small code functions and the context tree read on its own.
#include "S2PFixture.h"

#include "filters/S2PCode.h"
#include "filters/environment.h"
#include "filters/samePhonLink.h"
#include "phonetic/EngineTableWriters.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace FiltersTest;

TEST(SmallFunctionsTest, CodeWordHelpers) {
    EXPECT_TRUE(S2P::isGbcode(0xA1B0));
    EXPECT_FALSE(S2P::isGbcode(0x40A4));
    EXPECT_EQ(S2P::gbDiff(0xB0A2, 0xB0A1), 1);
    EXPECT_EQ(S2P::swCode(0x40A4), 0xA440);
    // toBig5 takes bytes 0 and 2 and skips the one between: A4 becomes the low half and 40 the
    // high half, giving 0x40A4.
    const unsigned char p[] = {0xA4, 0x00, 0x40};
    EXPECT_EQ(S2P::toBig5(p), 0x40A4);
    // The pair compares equal in either order. The extra parentheses keep the macro from splitting
    // its argument at the commas inside the braces.
    EXPECT_TRUE((S2P::abnormalAttr{1, 2} == S2P::abnormalAttr{2, 1}));
    EXPECT_FALSE((S2P::abnormalAttr{1, 2} == S2P::abnormalAttr{1, 3}));
}

TEST(SmallFunctionsTest, ContextTreeWithItsNames) {
    ZeltoTest::TempDir dir;
    EnvironmentTreeModel env;
    env.stamp = 9;
    // Nodes are numbered from 1 in list order, and the first field names the parent, 0 for a root.
    // Kitchen is thus number 2 below Home, number 1.
    env.nodes = {{0, "Home", b5("家")}, {1, "Kitchen", b5("廚房")}};
    std::string error;
    ASSERT_TRUE(writeEnvironmentTree(env, dir.file("ENV.TAB"), error)) << error;
    S2P::environment tree;
    ASSERT_TRUE(tree.loadTable(dir.file("ENV.TAB")));
    EXPECT_EQ(tree.envCount(), 2);
    EXPECT_EQ(tree.getEnvEngName(2), "Kitchen");
    EXPECT_EQ(tree.getEnvChiName(1), b5("家"));
    EXPECT_EQ(tree.str2env("kitchen"), 2);
    EXPECT_TRUE(tree.envBranchTo(1, 2));
    EXPECT_FALSE(tree.checkUserAncient(1));
    ASSERT_TRUE(tree.setUserEnv(2));
    EXPECT_TRUE(tree.checkUserAncient(1));  // an ancestor of a chosen environment
    EXPECT_TRUE(tree.removeUserEnv(2));
    EXPECT_FALSE(tree.checkUserAncient(1));
    EXPECT_EQ(tree.pack().size(), 32u);
    // The capture only keeps output of the failed load out of the test log; its text is not
    // checked.
    testing::internal::CaptureStdout();
    EXPECT_FALSE(tree.loadTable(dir.file("none.TAB")));
    testing::internal::GetCapturedStdout();
}
