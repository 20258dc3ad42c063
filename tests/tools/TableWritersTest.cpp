// Tests of the seam that runs the table writers.
#include "common/TableWriters.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace DataBuild;

// The writers note their names in a shared list as they run, which shows the order, and the first
// one puts text from the lexicon into a file, which shows that the lexicon and the folder reach
// it.
TEST(TableWritersTest, RunsTheWritersInOrderIntoACreatedFolder) {
    ZeltoTest::TempDir dir;
    // Two levels are missing here, so the whole path has to be created before the first writer
    // runs.
    const std::string out = dir.file("bundle/PhTab");
    Lexicon lex;
    lex.words.push_back(Word{"一個", {"ㄧˊ", "ㄍㄜ˙"}, -3, true, false});
    std::vector<std::string> ran;
    std::vector<TableWriter> writers = {
        {"first", [&](const Lexicon& l, const std::string& folder) {
             ran.push_back("first");
             return ZeltoTest::writeFile(folder + "/a.txt", l.words[0].text) ? DataResult::success()
                                                                             : DataResult::failure(DataStatus::WriteFailed, "a.txt");
         }},
        {"second", [&](const Lexicon&, const std::string&) {
             ran.push_back("second");
             return DataResult::success();
         }},
    };
    ASSERT_TRUE(writeTables(lex, out, writers).ok());
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(ZeltoTest::readFile(out + "/a.txt"), "一個");
}

// The status of the failing writer is passed on unchanged, and its name and ": " are put before
// its message. The second writer only counts its calls, so 0 proves that it was not reached.
TEST(TableWritersTest, StopsAtTheFirstFailureNamingTheWriter) {
    ZeltoTest::TempDir dir;
    Lexicon lex;
    int later = 0;
    std::vector<TableWriter> writers = {
        {"p2b.tab", [](const Lexicon&, const std::string&) { return DataResult::failure(DataStatus::Invalid, "1,502 entries"); }},
        {"zelto.tab", [&](const Lexicon&, const std::string&) {
             ++later;
             return DataResult::success();
         }},
    };
    DataResult r = writeTables(lex, dir.path(), writers);
    EXPECT_EQ(r.status, DataStatus::Invalid);
    EXPECT_EQ(r.message, "p2b.tab: 1,502 entries");
    EXPECT_EQ(later, 0);

    // Calling an empty std::function would throw, so a writer without a function has to be refused
    // as Invalid.
    EXPECT_EQ(writeTables(lex, dir.path(), {{"empty", nullptr}}).status, DataStatus::Invalid);

    // A plain file stands where a parent folder is needed. With no writers in the list, the
    // failure can only come from preparing the folder.
    ASSERT_TRUE(ZeltoTest::writeFile(dir.file("file"), "x"));
    EXPECT_EQ(writeTables(lex, dir.file("file/sub"), {}).status, DataStatus::WriteFailed);
}
