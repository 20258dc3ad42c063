// Tests of the databases the data build writes: values bound as given, the file in place only when complete.
#include "common/BuildDatabase.h"

#include "DatabaseRows.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace DataBuild;
using namespace ToolsTest;

// Drives BuildDatabase through create, exec, prepare, run and finish, then reads the result back
// through rows(). Until finish succeeds nothing may stand at the target path, and afterwards the
// ".tmp" file beside it must be gone. The second test leaves the work unfinished in two ways, by a
// failed statement and by an object destroyed early, over a file that already holds "old", and
// expects that file to survive both.
TEST(BuildDatabaseTest, WritesBoundValuesAndRenamesTheFileIntoPlace) {
    ZeltoTest::TempDir dir;
    const std::string path = dir.file("x.db");
    BuildDatabase db;
    ASSERT_TRUE(db.create(path).ok());
    ASSERT_TRUE(db.exec("CREATE TABLE t (a TEXT, b INTEGER, c REAL);").ok());
    std::size_t insert = 0;
    ASSERT_TRUE(db.prepare("INSERT INTO t VALUES (?1, ?2, ?3)", insert).ok());
    // Text that would break a statement built by hand goes in unchanged.
    ASSERT_TRUE(db.run(insert, {std::string("it's \"%s\"; DROP TABLE t"), 7LL, -2.5}).ok());
    ASSERT_TRUE(db.run(insert, {std::string("二"), 8LL, 0.25}).ok());
    EXPECT_FALSE(std::filesystem::exists(path)) << "visible before it is complete";
    ASSERT_TRUE(db.finish().ok());
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
    // Values are compared as text, so the integer 7 is expected as "7"; -2.5 and 0.25 have exact
    // binary forms, so no rounding digits appear.
    EXPECT_EQ(rows(path, "SELECT a, b, c FROM t ORDER BY b"),
              (std::vector<std::vector<std::string>>{{"it's \"%s\"; DROP TABLE t", "7", "-2.5"}, {"二", "8", "0.25"}}));
}

TEST(BuildDatabaseTest, AFailureLeavesTheOldFileAndNoTemporaryOne) {
    ZeltoTest::TempDir dir;
    const std::string path = dir.file("x.db");
    ASSERT_TRUE(ZeltoTest::writeFile(path, "old"));
    {
        BuildDatabase db;
        ASSERT_TRUE(db.create(path).ok());
        DataResult r = db.exec("CREATE TABLE broken (;");
        EXPECT_EQ(r.status, DataStatus::WriteFailed);
        EXPECT_NE(r.message.find(path), std::string::npos) << r.message;
        std::size_t id = 0;
        EXPECT_EQ(db.prepare("SELECT 1", id).status, DataStatus::WriteFailed);  // closed after the failure
        EXPECT_EQ(db.finish().status, DataStatus::WriteFailed);
    }
    {
        // Abandoned without finish.
        BuildDatabase db;
        ASSERT_TRUE(db.create(path).ok());
        ASSERT_TRUE(db.exec("CREATE TABLE t (a);").ok());
        std::size_t id = 0;
        ASSERT_TRUE(db.prepare("INSERT INTO t VALUES (?1)", id).ok());
        // Only one statement was prepared on this object, so id + 1 names none.
        EXPECT_EQ(db.run(id + 1, {1LL}).status, DataStatus::WriteFailed);  // no such statement
    }
    // Checked after both blocks have closed, so both destructors have already run.
    EXPECT_EQ(ZeltoTest::readFile(path), "old");
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
}
