// The s2p-dump tool, run as a program over fixture tables.
#include "S2PFixture.h"

#include "support/TestSupport.h"
#include "support/ToolRun.h"

#include <gtest/gtest.h>

using namespace FiltersTest;

// Runs the built s2p-dump program on a freshly written fixture and searches its printed text for
// the readings of characters and of a word; a folder without tables must make it exit with a
// nonzero status.
TEST(S2PDumpToolTest, ListsTheReadingsAndWordsOfAText) {
    const std::string tool = ZeltoTest::builtTool("s2p-dump");
    if (tool.empty()) GTEST_SKIP() << "s2p-dump is not built";
    ZeltoTest::TempDir dir;
    S2PFixture f;
    f.setReadings("行", {"ㄒㄧㄥˊ", "ㄏㄤˊ"});
    f.setReadings("人", {"ㄖㄣˊ"});
    f.addChar("行", 0);
    f.addChar("行", 1);
    f.addWord("行人", {0, 0});
    f.write(dir.path() + "/Phtab");
    std::string out;
    ASSERT_EQ(ZeltoTest::runCommand(tool + " --tables '" + dir.path() + "/Phtab' 行人", out), 0) << out;
    EXPECT_NE(out.find("行:\n  ㄒㄧㄥˊ"), std::string::npos) << out;
    // Reading number 1 carries weight 7, one below the principal reading.
    EXPECT_NE(out.find("  ㄏㄤˊ  (A 7"), std::string::npos) << out;
    EXPECT_NE(out.find("行人:\n  ㄒㄧㄥˊ ㄖㄣˊ"), std::string::npos) << out;
    EXPECT_NE(ZeltoTest::runCommand(tool + " --tables '" + dir.path() + "/none' 行 2>/dev/null", out), 0);
}
