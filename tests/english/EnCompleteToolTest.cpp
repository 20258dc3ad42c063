// en-complete run as a program over a small dictionary: the ranked candidates of each line, and a clear refusal
// of a dictionary it cannot use.
#include <gtest/gtest.h>

#include <filesystem>

#include "EnglishDictFixture.h"
#include "support/TestSupport.h"
#include "support/ToolRun.h"

namespace {

// Runs the built en-complete as a separate process and checks its exit status and both output
// streams. The fixture writes a dictionary into a temporary folder, run passes the input lines
// through a file and collects the results, and the tests compare the printed lists exactly or
// search the message.
struct ToolOutput {
    int status = -1;
    std::string out;
    std::string err;
};

class EnCompleteTool : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(tool.empty()) << "en-complete is not built beside the tests; build the target en-complete";
        // The words computer and compute are added so that cmptr has one near miss: compute has no
        // r after its t.
        EnglishDictWriter writer = EnglishTest::smallDictionary();
        writer.add(EnglishTest::word("computer", 0, "", 7000));
        writer.add(EnglishTest::word("compute", 0, "", 3000));
        std::string error;
        ASSERT_TRUE(writer.write(dir.file("DictEn.db"), error)) << error;
    }
    ToolOutput run(const std::string& arguments, const std::string& input) {
        ToolOutput r;
        ZeltoTest::writeFile(dir.file("input.txt"), input);
        // Standard output comes back through r.out, so standard error goes to a file of its own
        // and is read afterwards.
        r.status = ZeltoTest::runCommand(tool + " " + arguments + " < " + dir.file("input.txt") + " 2> " +
                                             dir.file("stderr.txt"),
                                         r.out);
        r.err = ZeltoTest::readFile(dir.file("stderr.txt"));
        return r;
    }

    const std::string tool = ZeltoTest::builtTool("en-complete");
    ZeltoTest::TempDir dir;
};

}  // namespace

TEST_F(EnCompleteTool, PrintsTheRankedCandidatesOfEachLine) {
    const ToolOutput r = run("--dict " + dir.file("DictEn.db") + " --user-data " + dir.file("user"), "cmptr\nzzzz\nwalke\n");
    ASSERT_EQ(r.status, 0) << r.err;
    // An empty line closes each list, so zzzz, which finds nothing, adds just one more empty line.
    EXPECT_EQ(r.out, "computer\t4\t7000\n\n\nwalker\t4\t4000\nwalked\t4\t99\n\n");
    EXPECT_TRUE(std::filesystem::exists(dir.file("user/SearchTypingDataENG2.db"))) << "the kept user-data folder";
}

TEST_F(EnCompleteTool, RefusesADictionaryItCannotUse) {
    ZeltoTest::writeFile(dir.file("text.db"), "not a dictionary\n");
    // Three kinds of bad path: no file, a plain text file, and a folder.
    for (const std::string& dict : {dir.file("missing.db"), dir.file("text.db"), dir.path()}) {
        const ToolOutput r = run("--dict " + dict, "cmptr\n");
        EXPECT_NE(r.status, 0) << dict;
        EXPECT_EQ(r.out, "") << "no list";
        EXPECT_NE(r.err.find("en-complete: "), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(dict), std::string::npos) << "the message names the file: " << r.err;
    }
    EXPECT_NE(run("--dict", "").status, 0) << "a missing value";
}
