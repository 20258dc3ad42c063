// Tests of the phtab-dump tool, run as a program over fixture tables.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

#include "PhoneticFixture.h"
#include "support/TestSupport.h"

namespace {

// The tool beside this test program's build folder, or "" when it has not been built.
std::string toolPath() {
    char self[4096] = {};
    ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) return "";
    std::string dir(self, static_cast<std::size_t>(n));
    dir = dir.substr(0, dir.rfind('/'));
    std::string tool = dir + "/../tools/phtab-dump/phtab-dump";
    return access(tool.c_str(), X_OK) == 0 ? tool : "";
}

// Runs the tool; returns its exit status and output (both streams).
int run(const std::string& arguments, std::string& output) {
    output.clear();
    std::FILE* pipe = popen((toolPath() + " " + arguments + " 2>&1").c_str(), "r");
    if (!pipe) return -1;
    char buffer[512];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
    int status = pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class PhtabDumpToolTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (toolPath().empty()) GTEST_SKIP() << "phtab-dump is not built";
        PhoneticTest::FixtureTables().write(dir.path());
    }
    ZeltoTest::TempDir dir;
};

TEST_F(PhtabDumpToolTest, PrintsCharactersAndWordsOfASyllableString) {
    std::string out;
    ASSERT_EQ(run("--tables " + dir.path() + " 'ㄋㄧˇ ㄏㄠˇ'", out), 0) << out;
    EXPECT_NE(out.find("ㄋㄧˇ [3]: 你 擬\n"), std::string::npos) << out;
    EXPECT_NE(out.find("ㄏㄠˇ [4]: 好 郝\n"), std::string::npos) << out;
    EXPECT_NE(out.find("word 你好 at 1: A 30 B 31 tags 0\n"), std::string::npos) << out;
    EXPECT_NE(out.find("2 syllables, 1 words\n"), std::string::npos) << out;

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
