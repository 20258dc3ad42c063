// Tests of the search-typing database layer: opening, statements by name, the version check, the factory.
#include "search_typing/Database.h"
#include "search_typing/DatabaseFactory.h"

#include <gtest/gtest.h>

#include "SearchTypingFixture.h"
#include "support/TestSupport.h"

namespace {

using SearchTypingTest::runSQL;

// A read-write database that creates nothing and counts its opens.
class CountingDatabase : public Database {
public:
    // false asks for a read-write database, so opening a missing file creates it.
    CountingDatabase() : Database(false) {}
    // Called by the base once for each real open, which makes the count show whether openDB did
    // any work. 0 reports success.
    int checkIfTableCreated() override {
        ++opens;
        return 0;
    }
    int opens = 0;
};

class DatabaseTest : public ::testing::Test {
protected:
    std::string path(const std::string& name = "t.db") const { return dir.file(name); }
    ZeltoTest::TempDir dir;
};

TEST_F(DatabaseTest, OpeningTheSamePathAgainChangesNothing) {
    CountingDatabase db;
    ASSERT_EQ(db.openDB(path()), 0);
    EXPECT_EQ(db.opens, 1);
    EXPECT_EQ(db.openDB(path()), 0);
    EXPECT_EQ(db.opens, 1);
    EXPECT_TRUE(db.isOpen());

    db.closeDB();
    // The path is unchanged, so openDB returns at once. Its 0 does not prove that the database is
    // open; isOpen() tells that.
    EXPECT_EQ(db.openDB(path()), 0);  // a closed database stays closed
    EXPECT_FALSE(db.isOpen());
    // A different path forces a real open, and the hook runs for the second time.
    EXPECT_EQ(db.openDB(path("other.db")), 0);
    EXPECT_EQ(db.opens, 2);
}

TEST_F(DatabaseTest, FailedOpenKeepsTheConnectionObject) {
    Database* db = nullptr;
    DatabaseFactory factory;
    db = factory.getChineseDictDatabase();  // read-only: a missing file is not created
    EXPECT_EQ(db->openDB(path("missing.db")), SQLITE_CANTOPEN);
    // SQLite hands out a connection object even when opening fails, and the error text is read
    // from it. A connection may therefore exist while isOpen() is false.
    EXPECT_TRUE(db->hasConnection());
    EXPECT_FALSE(db->isOpen());
    EXPECT_FALSE(db->lastError().empty());
    // 4 is the common answer when the database is not open and cannot be opened. Commands and the
    // version check pass it on, while a statement request answers nullptr.
    EXPECT_EQ(db->ensureDBOpen(), 4);
    EXPECT_EQ(db->executeSQLCmd("SELECT 1;"_sql), 4);
    std::string message;
    EXPECT_EQ(db->checkIfDBInfoConsist(message), 4);
    EXPECT_EQ(db->getPrepareStatement("s", "SELECT 1;"_sql), nullptr);
    // readFile gives an empty string for a missing file, so this also holds when the failed open
    // created nothing.
    EXPECT_FALSE(ZeltoTest::readFile(path("missing.db")).size());
}

TEST_F(DatabaseTest, FailedStatementIsPreparedAgainOnTheNextRequest) {
    CountingDatabase db;
    ASSERT_EQ(db.openDB(path()), 0);
    // Preparing fails because the table does not exist yet. The failure must not be remembered
    // under the name, or the request after CREATE TABLE would fail as well.
    EXPECT_EQ(db.getPrepareStatement("later", "SELECT v FROM later;"_sql), nullptr);
    EXPECT_EQ(db.getPrepareStatement("later"), nullptr);
    EXPECT_NE(db.lastError().find("later"), std::string::npos);
    ASSERT_EQ(db.executeSQLCmd("CREATE TABLE later (v INTEGER);"_sql), 0);
    SQLite3Statement* st = db.getPrepareStatement("later", "SELECT v FROM later;"_sql);
    ASSERT_NE(st, nullptr);
    // Once prepared, the name alone finds the same statement object again.
    EXPECT_EQ(db.getPrepareStatement("later"), st);
    EXPECT_EQ(st->step(), SQLITE_DONE);
}

TEST_F(DatabaseTest, LazyStatementsReopenAClosedDatabase) {
    CountingDatabase db;
    ASSERT_EQ(db.openDB(path()), 0);
    ASSERT_NE(db.getPrepareStatement("one", "SELECT 1;"_sql), nullptr);
    // Closing drops the connection and its statements but keeps the path, which is what a later
    // request needs to reopen the file.
    db.closeDB();
    EXPECT_FALSE(db.hasConnection());
    EXPECT_EQ(db.filePath(), path());
    // A request by name alone only looks up what is prepared and does not reopen. The next one
    // brings its SQL, so it can open the database, run the hook again and prepare.
    EXPECT_EQ(db.getPrepareStatement("one"), nullptr);
    SQLite3Statement* st = db.getPrepareStatement("one", "SELECT 1;"_sql);
    ASSERT_NE(st, nullptr);
    EXPECT_TRUE(db.isOpen());
    EXPECT_EQ(db.opens, 2);
    ASSERT_EQ(st->step(), SQLITE_ROW);
    EXPECT_EQ(st->column_int(0), 1);
}

TEST_F(DatabaseTest, ChangeCounterMovesWithEveryCommittedWrite) {
    CountingDatabase db;
    // -1 means that no counter could be read; real values are 0 or more, which the ASSERT_GE below
    // relies on.
    EXPECT_EQ(db.fileChangeCounter(), -1);  // no path
    ASSERT_EQ(db.openDB(path()), 0);
    ASSERT_EQ(db.executeSQLCmd("CREATE TABLE t (v);"_sql), 0);
    const long long before = db.fileChangeCounter();
    ASSERT_GE(before, 0);
    // Written through another connection: the counter lives in the file header, so it shows
    // changes made by others as well as the database's own.
    ASSERT_TRUE(runSQL(path(), "INSERT INTO t VALUES (1);"));
    EXPECT_NE(db.fileChangeCounter(), before);
    const long long after = db.fileChangeCounter();
    ASSERT_EQ(db.executeSQLCmd("INSERT INTO t VALUES (2);"_sql), 0);
    EXPECT_NE(db.fileChangeCounter(), after);
    // Long enough to contain a whole SQLite header but without its signature. The path alone is
    // set, since reading the counter needs no open database.
    ASSERT_TRUE(ZeltoTest::writeFile(path("text.db"), std::string(200, 'x')));
    CountingDatabase other;
    other.setFilePath(path("text.db"));
    EXPECT_EQ(other.fileChangeCounter(), -1);
}

TEST_F(DatabaseTest, TransactionsAndCommands) {
    CountingDatabase db;
    ASSERT_EQ(db.openDB(path()), 0);
    EXPECT_EQ(db.beginTransaction(), 0);
    EXPECT_EQ(db.executeSQLCmd("CREATE TABLE t (v TEXT);"_sql), 0);
    EXPECT_EQ(db.executeSQLCmd("INSERT INTO t VALUES ('100%');"_sql), SQLITE_MISUSE);  // a bare % is refused
    // Command text is treated as a format, so a literal percent sign is written twice and one is
    // stored, as the last line of the test confirms.
    EXPECT_EQ(db.executeSQLCmd("INSERT INTO t VALUES ('100%%');"_sql), 0);
    EXPECT_EQ(db.endTransaction(), 0);
    EXPECT_NE(db.executeSQLCmd("INSERT INTO nothing VALUES (1);"_sql), 0);
    EXPECT_NE(db.lastError().find("nothing"), std::string::npos);
    // Read through a separate connection, which sees the table and the row only because the
    // transaction was committed.
    EXPECT_EQ(SearchTypingTest::column(path(), "SELECT v FROM t;"), std::vector<std::string>{"100%"});
}

struct VersionCase {
    // Becomes the suffix of the test name, so it has to be unique and made of letters and digits.
    const char* name;
    const char* setup;  // SQL that builds DbInfo
    // 0 when the version is accepted, -1 when it is not.
    int expected;
};

// GoogleTest prints parameters with this operator; without it a failure would show the raw bytes
// of the struct.
std::ostream& operator<<(std::ostream& os, const VersionCase& c) { return os << c.name; }

class VersionCheckTest : public DatabaseTest, public ::testing::WithParamInterface<VersionCase> {};

TEST_P(VersionCheckTest, OnlyTheMajorNumberIsCompared) {
    const VersionCase& c = GetParam();
    // The extra table makes the file a real, non-empty database even for the case whose setup is
    // empty.
    ASSERT_TRUE(runSQL(path(), std::string("CREATE TABLE other (v);") + c.setup));
    CountingDatabase db;
    ASSERT_EQ(db.openDB(path()), 0);
    // Starts out filled, so that the passing cases prove the check clears the message.
    std::string message = "stale";
    EXPECT_EQ(db.checkIfDBInfoConsist(message), c.expected);
    if (c.expected == 0) {
        EXPECT_EQ(message, "");
    } else {
        // rfind with position 0 finds a match only at the very start, so this tests the prefix;
        // the stored value that follows differs from case to case.
        EXPECT_EQ(message.rfind("The Database version is invalid!! We need at least 2.0. But got ", 0), 0u);
        EXPECT_EQ(db.lastError(), message);
    }
}

// A missing table or missing row passes, since there is nothing to contradict. A stored value has
// to begin with the number 2, blanks before it allowed: 2.7 passes, while '20' reads as twenty and
// fails. An empty, non-numeric or NULL value is not treated like a missing row and fails.
INSTANTIATE_TEST_SUITE_P(
    Versions, VersionCheckTest,
    ::testing::Values(
        VersionCase{"NoDbInfo", "", 0},
        VersionCase{"NoKernelVersion",
                    "CREATE TABLE DbInfo (key TEXT PRIMARY KEY NOT NULL, value TEXT);"
                    "INSERT INTO DbInfo VALUES ('filename', 'x');",
                    0},
        VersionCase{"Two", "CREATE TABLE DbInfo (key, value); INSERT INTO DbInfo VALUES ('kernelversion', '2.0');", 0},
        VersionCase{"TwoSeven", "CREATE TABLE DbInfo (key, value); INSERT INTO DbInfo VALUES ('kernelversion', '2.7');",
                    0},
        VersionCase{"LeadingBlank",
                    "CREATE TABLE DbInfo (key, value); INSERT INTO DbInfo VALUES ('kernelversion', ' 2.0');", 0},
        VersionCase{"Three", "CREATE TABLE DbInfo (key, value); INSERT INTO DbInfo VALUES ('kernelversion', '3.0');",
                    -1},
        VersionCase{"Twenty", "CREATE TABLE DbInfo (key, value); INSERT INTO DbInfo VALUES ('kernelversion', '20');",
                    -1},
        VersionCase{"Empty", "CREATE TABLE DbInfo (key, value); INSERT INTO DbInfo VALUES ('kernelversion', '');", -1},
        VersionCase{"Letter", "CREATE TABLE DbInfo (key, value); INSERT INTO DbInfo VALUES ('kernelversion', 'v2');",
                    -1},
        VersionCase{"Null", "CREATE TABLE DbInfo (key, value); INSERT INTO DbInfo VALUES ('kernelversion', NULL);",
                    -1}),
    [](const ::testing::TestParamInfo<VersionCase>& info) { return std::string(info.param.name); });

TEST_F(DatabaseTest, VersionMessageNamesTheStoredValue) {
    ASSERT_TRUE(runSQL(path(), "CREATE TABLE DbInfo (key, value); INSERT INTO DbInfo VALUES ('kernelversion', '3.0');"));
    CountingDatabase db;
    ASSERT_EQ(db.openDB(path()), 0);
    std::string message;
    EXPECT_EQ(db.checkIfDBInfoConsist(message), -1);
    EXPECT_EQ(message, "The Database version is invalid!! We need at least 2.0. But got 3.0");
}

TEST_F(DatabaseTest, VersionCheckOpensAClosedDatabase) {
    CountingDatabase db;
    // setFilePath answers whether the path changed, so the same path a second time gives false. It
    // opens nothing; the version check does that itself, and the new empty file has no DbInfo to
    // object to.
    ASSERT_TRUE(db.setFilePath(path()));
    EXPECT_FALSE(db.setFilePath(path()));
    std::string message;
    EXPECT_EQ(db.checkIfDBInfoConsist(message), 0);
    EXPECT_TRUE(db.isOpen());
}

TEST(Str2IntTest, ReadsTheLeadingNumber) {
    EXPECT_EQ(Database::str2int("2.0"), 2);
    EXPECT_EQ(Database::str2int("10.5"), 10);
    EXPECT_EQ(Database::str2int("7"), 7);
    EXPECT_EQ(Database::str2int(""), -1);
    EXPECT_EQ(Database::str2int("x1"), -1);
    // Too large for an int: the result is capped at 1000000 instead of wrapping round. Text
    // without a leading number gives -1, which no version matches.
    EXPECT_EQ(Database::str2int("99999999999999999999"), 1000000);
}

TEST_F(DatabaseTest, ResetGivesNewClosedDatabasesOfTheSameClass) {
    DatabaseFactory factory;
    ChineseUserDB* user = factory.getChineseUserDatabase();
    EXPECT_EQ(factory.getChineseUserDatabase(), user);
    ASSERT_EQ(user->openDB(path("SearchTypingDataZH.db")), 0);
    ChineseDB* dict = factory.getChineseDictDatabase();
    // The two classes are compared through their common base, as pointers to Database.
    EXPECT_NE(static_cast<Database*>(dict), static_cast<Database*>(user));

    // Pointers fetched earlier stand for the old databases, so everything below asks the factory
    // again.
    factory.resetAllDatabase();
    ChineseUserDB* fresh = factory.getChineseUserDatabase();
    ASSERT_NE(fresh, nullptr);
    EXPECT_FALSE(fresh->isOpen());
    EXPECT_FALSE(fresh->hasConnection());
    EXPECT_EQ(fresh->filePath(), "");
    // Going through the base pointer makes the cast test the object's real class, not its declared
    // type.
    EXPECT_NE(dynamic_cast<ChineseUserDB*>(static_cast<Database*>(fresh)), nullptr);
    EXPECT_FALSE(factory.getChineseDictDatabase()->isOpen());
}

}  // namespace
