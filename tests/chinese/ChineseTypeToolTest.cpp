// Tests of the chinese-type tool, run as a program over the installed data.
#include <gtest/gtest.h>

#include <string>

#include "ToolRunFixture.h"
#include "support/TestSupport.h"

namespace {

// Runs the chinese-type program through the shell and checks its exit status, output and error
// text. Each input line is a key script; the program prints what that line commits, or every key's
// result with --trace. The status starts at -1 until a run sets it.
struct ToolRun {
    int status = -1;
    std::string out;
    std::string err;
};

class ChineseTypeToolTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Skipping here also skips the test body, so a build without the tool does not fail.
        if (tool.empty()) GTEST_SKIP() << "chinese-type is not built";
    }
    ToolRun run(const std::string& arguments, const std::string& input)
    {
        ToolRun r;
        ZeltoTest::writeFile(dir.file("input.txt"), input);
        // Only standard output comes back through r.out, so errors are sent to a file and read
        // once the command has ended.
        r.status = PhoneticTest::runCommand(tool + " " + arguments + " < " + dir.file("input.txt") + " 2> " +
                                                dir.file("stderr.txt"),
                                            r.out);
        r.err = ZeltoTest::readFile(dir.file("stderr.txt"));
        return r;
    }

    const std::string tool = PhoneticTest::builtTool("chinese-type");
    ZeltoTest::TempDir dir;
};

TEST_F(ChineseTypeToolTest, PrintsWhatEachLineCommits)
{
    const ToolRun r = run("", "\"su3cl3\" Return\n\"su3cl3\" Down \"2\" Return\n\"5j/ jp6\" Return\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "你好\n妳好\n中文\n");
}

TEST_F(ChineseTypeToolTest, TracesEveryKey)
{
    const ToolRun r = run("--trace", "\"su3\" Down\n");
    EXPECT_EQ(r.status, 0) << r.err;
    // Trace fields are separated by tabs: key, handled, buffer XML, candidate page. A dash stands
    // for no XML.
    EXPECT_NE(r.out.find("s\thandled\t<Buffer DisplayString=\"ㄋ\">"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Down\thandled\t-\t<CurrentPage>"), std::string::npos) << r.out;
}

TEST_F(ChineseTypeToolTest, UnknownKeysAndTablesEndTheRun)
{
    ToolRun r = run("", "\"su3\" Bogus\n");
    EXPECT_NE(r.status, 0);
    // Columns count from 1: the quoted su3 takes five, the space is the sixth, and Bogus starts at
    // 7.
    EXPECT_NE(r.err.find("line 1, column 7: unknown key name Bogus"), std::string::npos) << r.err;
    r = run("--table nosuch", "Return\n");
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.err.find("no input-method table nosuch"), std::string::npos) << r.err;
    EXPECT_EQ(run("--bogus", "").status, 2);
}

}  // namespace
