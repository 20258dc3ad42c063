// Tests of the phtab-dump tool, run as a program over fixture tables.
#include <gtest/gtest.h>

#include "ToolRunFixture.h"

namespace {

// Runs the phtab-dump program through the shell and checks its exit status and text. The base
// class supplies the program and the folder of tables, and run joins them with the arguments and
// merges the error stream into the output. Expected statuses are 0 for success, 1 for tables that
// cannot be loaded, 2 for wrong usage and 3 for an unlisted syllable.
class PhtabDumpToolTest : public PhoneticTest::ToolRunFixture {
protected:
    PhtabDumpToolTest() : ToolRunFixture("phtab-dump") {}
    // Runs the tool; returns its exit status and output (both streams).
    int run(const std::string& arguments, std::string& output) {
        return PhoneticTest::runCommand(tool + " " + arguments + " 2>&1", output);
    }
};

TEST_F(PhtabDumpToolTest, PrintsCharactersAndWordsOfASyllableString) {
    std::string out;
    ASSERT_EQ(run("--tables " + dir.path() + " 'ㄋㄧˇ ㄏㄠˇ'", out), 0) << out;
    EXPECT_NE(out.find("ㄋㄧˇ [3]: 你 擬\n"), std::string::npos) << out;
    EXPECT_NE(out.find("ㄏㄠˇ [4]: 好 郝\n"), std::string::npos) << out;
    EXPECT_NE(out.find("word 你好 at 1: A 30 B 31 tags 0\n"), std::string::npos) << out;
    EXPECT_NE(out.find("2 syllables, 1 words\n"), std::string::npos) << out;

    // Without spaces, the tool itself has to find where each syllable ends. Both words starting at
    // syllable 1 are expected, not only the longer.
    ASSERT_EQ(run("--tables " + dir.path() + " ㄅㄚㄕˋㄙˋㄇㄚ", out), 0) << out;
    EXPECT_NE(out.find("word 八是四 at 1"), std::string::npos) << out;
    EXPECT_NE(out.find("word 八是四媽 at 1"), std::string::npos) << out;
}

TEST_F(PhtabDumpToolTest, SaysWhatIsWrong) {
    std::string out;
    EXPECT_EQ(run("--tables " + dir.path() + " ㄅㄛ", out), 3);
    EXPECT_NE(out.find("ㄅㄛ: not in p2b.tab"), std::string::npos) << out;
    EXPECT_EQ(run("--tables " + dir.file("none") + " ㄅㄚ", out), 1);
    EXPECT_NE(out.find("cannot load the tables in " + dir.file("none") + ": 語意樹讀取失敗 (-249)"), std::string::npos) << out;
    EXPECT_EQ(run("--tables " + dir.path(), out), 2);
    EXPECT_NE(out.find("usage:"), std::string::npos);
}

}  // namespace
