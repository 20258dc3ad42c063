// Tests of the zhuyin-convert tool, run as a program over fixture tables: the first end-to-end check of the engine.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "PhoneticFixture.h"
#include "TableDbFixture.h"
#include "ToolRunFixture.h"
#include "tables/IMTableSchema.h"

namespace {

// Runs the converter as a separate process and checks its exit status, standard output and
// standard error apart from each other. A test passes options and input text to run(), which puts
// the input in the fixture's folder, lets the shell redirect the streams and returns a ToolRun.
// The tables are read from that same folder, so input, error text and tables lie side by side.
// Output is compared whole, while error text is mostly searched for a fragment, because other
// lines may stand around it.
struct ToolRun {
    int status = -1;
    std::string out;
    std::string err;
};

class ZhuyinConvertToolTest : public PhoneticTest::ToolRunFixture {
protected:
    ZhuyinConvertToolTest() : ToolRunFixture("zhuyin-convert") {}

    // Runs the tool with the input on standard input; standard error goes to a file of its own.
    ToolRun run(const std::string& arguments, const std::string& input) {
        ToolRun r;
        ZeltoTest::writeFile(dir.file("input.txt"), input);
        // The pieces are joined without quotes, so the shell splits the arguments at blanks; an
        // argument containing a blank would have to bring its own quotes.
        const std::string command = tool + " " + arguments + " < " + dir.file("input.txt") + " 2> " +
                                    dir.file("stderr.txt");
        r.status = PhoneticTest::runCommand(command, r.out);
        // Read only after the command has ended, when the redirected file is complete.
        r.err = ZeltoTest::readFile(dir.file("stderr.txt"));
        return r;
    }
    std::string tables() const { return "--tables " + dir.path(); }
};

TEST_F(ZhuyinConvertToolTest, PrintsOneConvertedLinePerInputLine) {
    // The empty third line must come out as an empty line, and the light-tone dot is accepted
    // before or after its syllable: both spellings give 師的.
    const ToolRun r = run(tables(), "ㄋㄧˇ ㄏㄠˇ\nㄅㄚ ㄕˋ ㄙˋ ㄇㄚ\n\nㄕ ˙ㄉㄜ\nㄕ ㄉㄜ˙\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "你好\n八是四媽\n\n師的\n師的\n");
    // The table library's start-up lines may precede; the tool itself reports nothing.
    EXPECT_EQ(r.err.find("zhuyin-convert"), std::string::npos) << r.err;
}

TEST_F(ZhuyinConvertToolTest, PrintsTheMarksOfTheConvertedLine) {
    const ToolRun r = run(tables() + " --marks", "ㄋㄧˇ ㄏㄠˇ ㄅㄚ\nㄅㄚ ㄕˋ ㄙˋ\n");
    EXPECT_EQ(r.status, 0) << r.err;
    // A tab separates text and marks, with one mark per character: 你好八 gives "[]" for the word and
    // a blank for the lone 八, while the three-character word gives "[-]".
    EXPECT_EQ(r.out, "你好八\t[] \n八是四\t[-]\n");
}

TEST_F(ZhuyinConvertToolTest, LineItCannotConvertIsEmptyWithAReason) {
    const ToolRun r = run(tables(), "ㄅㄛ\nㄋㄧˇ abc\nㄋㄧˇㄏㄠˇ\nㄋㄧˇ ㄏㄠˇ\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "\n\n\n你好\n");
    EXPECT_NE(r.err.find("line 1: ㄅㄛ: not a syllable of the tables"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("line 2: abc"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("line 3: ㄋㄧˇㄏㄠˇ: not one Zhuyin syllable"), std::string::npos) << r.err;
}

TEST_F(ZhuyinConvertToolTest, LongerLineThanTheEngineHoldsIsRefused) {
    std::string line;
    // One syllable over the limit of 64; the second line holds exactly 64 and must pass.
    for (int i = 0; i < 65; ++i) line += "ㄅㄚ ";
    std::string fits;
    for (int i = 0; i < 64; ++i) fits += "ㄅㄚ ";
    const ToolRun r = run(tables(), line + "\n" + fits + "\n");
    std::string eight;
    for (int i = 0; i < 64; ++i) eight += "八";
    // The long line is refused whole, not cut to its first 64 syllables, and the next line is
    // unaffected by it.
    EXPECT_EQ(r.out, "\n" + eight + "\n");
    EXPECT_NE(r.err.find("line 1: 65 syllables"), std::string::npos) << r.err;
}

TEST_F(ZhuyinConvertToolTest, TimesEachSyllable) {
    const ToolRun r = run(tables() + " --times " + dir.file("times.txt"), "ㄋㄧˇ ㄏㄠˇ ㄅㄚ\nㄅㄛ\nㄕ\n");
    ASSERT_EQ(r.status, 0) << r.err;
    std::istringstream times(ZeltoTest::readFile(dir.file("times.txt")));
    std::vector<std::string> rows;
    for (std::string row; std::getline(times, row);) rows.push_back(row);
    // One row per input line, including the line that could not be converted.
    ASSERT_EQ(rows.size(), 3u);
    std::istringstream first(rows[0]);
    long long us = -1;
    int count = 0;
    // Extraction stops at the end of the row, so count is the number of times in it: three for
    // three syllables.
    while (first >> us) {
        EXPECT_GE(us, 0);
        ++count;
    }
    EXPECT_EQ(count, 3);
    EXPECT_EQ(rows[1], "");
    // A single time stands without a blank, which shows that blanks only separate and do not
    // trail.
    EXPECT_EQ(std::count(rows[2].begin(), rows[2].end(), ' '), 0);
    EXPECT_FALSE(rows[2].empty());
}

TEST_F(ZhuyinConvertToolTest, MissingOrDamagedTablesEndTheRun) {
    ToolRun r = run("--tables " + dir.file("none"), "ㄅㄚ\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("cannot load the tables in " + dir.file("none") + ": 語意樹讀取失敗 (-249)"), std::string::npos)
        << r.err;
    // The folder held usable tables until now; overwriting this one file is enough to make loading
    // fail.
    ASSERT_TRUE(ZeltoTest::writeFile(dir.file("zelto.tab"), "damaged"));
    r = run(tables(), "ㄅㄚ\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("cannot load the tables in " + dir.path()), std::string::npos) << r.err;
}

TEST_F(ZhuyinConvertToolTest, UsageErrors) {
    // Status 2 means the command line was wrong, here an unknown option and then an option without
    // its value; status 1 means the run itself failed.
    EXPECT_EQ(run("--bogus", "").status, 2);
    EXPECT_EQ(run("--tables", "").status, 2);
    const ToolRun r = run(tables() + " --times " + dir.file("no/such/folder/t.txt"), "ㄅㄚ\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("cannot write"), std::string::npos);
}

TEST_F(ZhuyinConvertToolTest, GivenUserFolderSuppliesTheUserWords) {
    ZeltoTest::TempDir user;
    // The change file is Big5 text: the word, a blank, then its syllables written together.
    ASSERT_TRUE(ZeltoTest::writeFile(user.file("USER.DIC"), PhoneticTest::b5("八四 ㄅㄚㄙˋ\n")));
    const ToolRun r = run(tables() + " --user-data " + user.path(), "ㄅㄚ ㄙˋ\n");
    EXPECT_EQ(r.out, "八四\n") << r.err;
    EXPECT_FALSE(ZeltoTest::readFile(user.file("USER.UDB")).empty());
}

TEST_F(ZhuyinConvertToolTest, WithThePredictorPhrasesOfThePhraseDatabaseWin) {
    TablesTest::TableDbFixture db;
    // 至 is listed before 志 under the same keys, and the run without the predictor gives 至好 too, so
    // 志好 can only come from the phrase added below.
    db.addLayoutTable("bpmf_punctuation", "bpmf", TablesTest::standardKeyRows(), " 3467",
                      {{"54", "至", 0}, {"54", "志", 1}, {"su3", "你", 0}, {"cl3", "好", 0}});
    db.addPhrase(IMTableSchema::PhoneticPhraseName, "ㄓˋ-ㄏㄠˇ", "志好", -1.0);
    const std::string input = "ㄓˋ ㄏㄠˇ\nㄋㄧˇ ㄏㄠˇ\nㄅㄚ\n";
    const ToolRun plain = run(tables(), input);
    EXPECT_EQ(plain.out, "至好\n你好\n八\n") << plain.err;
    const ToolRun predicted = run(tables() + " --predictor --databases " + db.folder(), input);
    EXPECT_EQ(predicted.status, 0) << predicted.err;
    EXPECT_EQ(predicted.out, "志好\n你好\n\n");  // the table has no keys typing ㄅㄚ
    EXPECT_NE(predicted.err.find("line 3: ㄅㄚ: the table does not type it"), std::string::npos) << predicted.err;

    // With the predictor asked for, a missing database folder ends the run instead of falling back
    // to the plain conversion.
    const ToolRun missing = run(tables() + " --predictor --databases " + dir.file("none"), input);
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("DAO: db loading from ["), std::string::npos) << missing.err;
}

}  // namespace
