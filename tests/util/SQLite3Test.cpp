// Tests of the SQLite connection, its statements, the literal-only SQL formats and the statement guard.
#include "util/AutoSQLite3Statement.h"
#include "util/SQLite3.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <sys/stat.h>
#include <type_traits>

#include "support/TestSupport.h"

namespace {

// Formats are "..."_sql literals only, so built text can never be handed over as SQL (the compile
// checks in tests/compile show that run-time text is refused where it is passed).
static_assert(!std::is_constructible_v<SQLite3Format, char (&)[9]>);
// An eight-character literal such as "SELECT 1" has this type, its terminator being the ninth
// char, so even a plain literal is refused without the _sql suffix.
static_assert(!std::is_constructible_v<SQLite3Format, const char (&)[9]>);
static_assert(!std::is_constructible_v<SQLite3Format, const char*>);
static_assert(!std::is_constructible_v<SQLite3Format, std::string>);
// Copying must stay possible because helpers such as intPragma take the format by value.
static_assert(std::is_copy_constructible_v<SQLite3Format>);
constexpr SQLite3Format kConstantFormat = "SELECT 1;"_sql;
// Reading text() inside a static_assert also proves that the suffix and the accessor work at
// compile time.
static_assert(kConstantFormat.text()[0] == 'S');
// Values are texts or integers; a double or a bool cannot slip into a "%d".
static_assert(!std::is_constructible_v<SQLite3FormatArg, double>);
// Both types convert implicitly to integers, so an ordinary integer constructor would accept them;
// these assertions fail if that path opens.
static_assert(!std::is_constructible_v<SQLite3FormatArg, bool>);

// False for any failure of stat, not just a missing file, and true for a folder as well.
bool exists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

// Steps the statement once and tells three outcomes apart: a null statement, an empty result or an
// error gives "<no row>", an SQL NULL gives "<null>", and anything else is the text of column 0.
std::string firstText(const std::shared_ptr<SQLite3Statement>& st) {
    if (!st || st->step() != SQLITE_ROW) return "<no row>";
    const char* t = st->column_text(0);
    // The column's text belongs to the statement, so it is copied into the returned string while
    // the caller's shared_ptr still keeps the statement alive.
    return t ? t : "<null>";
}

// Works for any query whose first column is an integer. The values expected from it in these tests
// are zero or more, so -1 can only mean that the prepare or the step failed.
int intPragma(SQLite3& db, SQLite3Format pragma) {
    auto st = db.prepare(pragma);
    return st && st->step() == SQLITE_ROW ? st->column_int(0) : -1;
}

class SQLite3Test : public ::testing::Test {
protected:
    // Calls without a name give the same file, which is how several connections in one test meet
    // on one database.
    std::string path(const std::string& name = "t.db") const { return dir.file(name); }

    // A read-write connection with one table "t(k TEXT, v INTEGER)".
    void openWithTable(SQLite3& db) {
        // A failed ASSERT leaves only this helper, not the calling test, which would go on with an
        // unusable connection and report further failures.
        ASSERT_EQ(db.open(path().c_str(), false), SQLITE_OK);
        ASSERT_EQ(db.execute("CREATE TABLE t(k TEXT, v INTEGER);"_sql), SQLITE_OK);
    }

    // Gives -1, not 0, when the table is missing or locked, so an expected 0 also proves that the
    // table could be read.
    int rowCount(SQLite3& db) { return intPragma(db, "SELECT count(*) FROM t;"_sql); }

    // The fixture outlives the test body, so connections local to a test are closed before this
    // member is destroyed.
    ZeltoTest::TempDir dir;
};

TEST_F(SQLite3Test, OpeningMissingFiles) {
    SQLite3 ro;
    EXPECT_EQ(ro.open(path("missing.db").c_str(), true), SQLITE_CANTOPEN);
    EXPECT_FALSE(ro.isOpen);
    // The failed read-only open must not leave an empty file behind.
    EXPECT_FALSE(exists(path("missing.db")));

    SQLite3 rw;
    EXPECT_EQ(rw.open(path("new.db").c_str(), false), SQLITE_OK);
    EXPECT_TRUE(rw.isOpen);
    EXPECT_NE(rw.handle, nullptr);
    EXPECT_TRUE(exists(path("new.db")));

    SQLite3 none;
    EXPECT_EQ(none.open(nullptr, true), SQLITE_MISUSE);
    EXPECT_FALSE(none.isOpen);
}

TEST_F(SQLite3Test, ConnectionSettingsDependOnAccess) {
    {
        // The read-only case cannot create the file itself, so it is made here, and the scope
        // closes this connection before the cases open theirs.
        SQLite3 create;
        openWithTable(create);
    }
    // The numbers are SQLite's own: synchronous 0 is OFF and 1 is NORMAL; sqlite3_db_readonly
    // gives 1 for read-only, 0 for writable and -1 for an unknown database name.
    struct Case {
        bool readOnly;
        const char* journal;
        int synchronous;
        int readOnlyFlag;
    } cases[] = {
        {true, "off", 0, 1},       // installed data
        {false, "delete", 1, 0},   // user data keeps a rollback journal, synchronous NORMAL
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.readOnly ? "read-only" : "read-write");
        SQLite3 db;
        ASSERT_EQ(db.open(path().c_str(), c.readOnly), SQLITE_OK);
        EXPECT_TRUE(db.isOpen);
        EXPECT_EQ(firstText(db.prepare("PRAGMA journal_mode;"_sql)), c.journal);
        EXPECT_EQ(intPragma(db, "PRAGMA synchronous;"_sql), c.synchronous);
        EXPECT_EQ(intPragma(db, "PRAGMA temp_store;"_sql), 2);  // MEMORY
        EXPECT_EQ(sqlite3_db_readonly(db.handle, "main"), c.readOnlyFlag);
        EXPECT_NE(sqlite3_db_mutex(db.handle), nullptr);  // serialised mode
    }
}

TEST_F(SQLite3Test, DamagedFileIsRefused) {
    // A valid database begins with SQLite's header text. SQLite does not read the file when it
    // merely opens it, so getting SQLITE_NOTADB from open() means that open() already touches the
    // content.
    ASSERT_TRUE(ZeltoTest::writeFile(path("bad.db"), std::string(4096, 'x')));
    for (bool readOnly : {true, false}) {
        SQLite3 db;
        EXPECT_EQ(db.open(path("bad.db").c_str(), readOnly), SQLITE_NOTADB);
        EXPECT_FALSE(db.isOpen);
        EXPECT_NE(db.handle, nullptr);  // kept until close
        // Closing is still needed after a failed open: isOpen is false, but the handle is held
        // until here.
        db.close();
        EXPECT_EQ(db.handle, nullptr);
    }
    // Even the read-write attempt must leave the bytes as they were and not start a new database
    // over them.
    EXPECT_EQ(ZeltoTest::readFile(path("bad.db")), std::string(4096, 'x'));
}

TEST_F(SQLite3Test, ReopeningClosesTheOldConnection) {
    SQLite3 db;
    openWithTable(db);
    ASSERT_EQ(db.open(path("other.db").c_str(), false), SQLITE_OK);
    // SQLITE_ERROR is what SQLite reports for an unknown table, so the connection itself works and
    // now looks at other.db.
    EXPECT_EQ(db.execute("SELECT * FROM t;"_sql), SQLITE_ERROR);  // the first file's table is not here
    EXPECT_EQ(db.close(), SQLITE_OK);
    EXPECT_FALSE(db.isOpen);
    // A second close has nothing to do and still succeeds; after it execute() reports misuse and
    // prepare() gives null.
    EXPECT_EQ(db.close(), SQLITE_OK);
    EXPECT_EQ(db.execute("SELECT 1;"_sql), SQLITE_MISUSE);
    EXPECT_EQ(db.prepare("SELECT 1;"_sql), nullptr);
}

TEST_F(SQLite3Test, FormattedValuesAreQuoted) {
    SQLite3 db;
    openWithTable(db);
    const std::string name = "O'Brien";
    // %q doubles the single quote, so the SQL reads 'O''Brien' and the stored value is O'Brien
    // again.
    EXPECT_EQ(db.execute("INSERT INTO t VALUES('%q', %d);"_sql, name, 7), SQLITE_OK);
    // %Q adds its own quotes and writes a bare NULL for a null pointer; the cast gives nullptr a
    // text type. 1LL << 40 is 1099511627776, which does not fit 32 bits and so needs %lld.
    EXPECT_EQ(db.execute("INSERT INTO t VALUES(%Q, %lld);"_sql, static_cast<const char*>(nullptr), 1LL << 40),
              SQLITE_OK);
    EXPECT_EQ(firstText(db.prepare("SELECT k FROM t WHERE v = %d;"_sql, 7)), "O'Brien");
    EXPECT_EQ(firstText(db.prepare("SELECT k FROM t WHERE k = '%q';"_sql, "O'Brien")), "O'Brien");
    EXPECT_EQ(firstText(db.prepare("SELECT coalesce(k, 'none') FROM t WHERE v = %lld;"_sql, 1LL << 40)), "none");
    EXPECT_EQ(firstText(db.prepare("SELECT '100%%';"_sql)), "100%");
    // %w escapes for double quotes, as identifiers need. The result is the value of column k and
    // not the letter k, so the name was taken as a column.
    EXPECT_EQ(firstText(db.prepare("SELECT \"%w\" FROM t WHERE v = 7;"_sql, "k")), "O'Brien");
    // An injection attempt stays a value.
    EXPECT_EQ(db.execute("INSERT INTO t VALUES('%q', 1);"_sql, "x'); DROP TABLE t; --"), SQLITE_OK);
    // The rows are O'Brien, the NULL key and the injected text. Had the DROP run, the count would
    // be -1.
    EXPECT_EQ(rowCount(db), 3);
}

TEST_F(SQLite3Test, FormatsThatDoNotMatchTheirValuesAreRefused) {
    SQLite3 db;
    openWithTable(db);
    // %s would insert the text without escaping it, so it is refused even where the format puts
    // quotes around it.
    EXPECT_EQ(db.execute("INSERT INTO t VALUES('%s', 1);"_sql, "raw"), SQLITE_MISUSE);
    // In SQLite's printf %z also frees its argument, which would be wrong for text the caller
    // owns.
    EXPECT_EQ(db.execute("INSERT INTO t VALUES('%z', 1);"_sql, "raw"), SQLITE_MISUSE);
    // The kind must match in both directions: no integer for %q, and no text for %d even if it
    // holds digits.
    EXPECT_EQ(db.execute("INSERT INTO t VALUES('%q', 1);"_sql, 5), SQLITE_MISUSE);
    EXPECT_EQ(db.execute("INSERT INTO t VALUES('a', %d);"_sql, "5"), SQLITE_MISUSE);
    // The number of values must match exactly: one too few here, one too many in the next check.
    EXPECT_EQ(db.execute("INSERT INTO t VALUES('%q', %d);"_sql, "only one"), SQLITE_MISUSE);
    EXPECT_EQ(db.execute("INSERT INTO t VALUES('a', 1);"_sql, 2), SQLITE_MISUSE);
    // A lone % at the end refuses the whole format, although a complete INSERT stands before it.
    EXPECT_EQ(db.execute("INSERT INTO t VALUES('a', 1); %"_sql), SQLITE_MISUSE);
    EXPECT_EQ(db.execute("INSERT INTO t VALUES('a', %5d);"_sql, 1), SQLITE_MISUSE);
    // A percent sign meant for SQL itself, as in strftime, must be doubled; the next check shows
    // the accepted form.
    EXPECT_EQ(db.prepare("SELECT strftime('%s', 'now');"_sql), nullptr);
    EXPECT_NE(db.prepare("SELECT strftime('%%s', 'now');"_sql), nullptr);
    // Refusal comes before anything runs: not even the valid INSERT ahead of the lone % left a
    // row.
    EXPECT_EQ(rowCount(db), 0);
}

TEST_F(SQLite3Test, PrepareKeepsOnlyTheFirstStatementAndPrintsNothing) {
    SQLite3 db;
    openWithTable(db);
    ::testing::internal::CaptureStderr();
    ::testing::internal::CaptureStdout();
    // The misspelt keyword forces a syntax error while both streams are captured, so any message
    // printed on failure would show up.
    EXPECT_EQ(db.prepare("SELEC nonsense;"_sql), nullptr);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");

    // Only 'a' is inserted, since the text after the first semicolon is dropped. execute() below
    // runs both of its statements, which takes the count from 1 to 3.
    auto st = db.prepare("INSERT INTO t VALUES('a', 1); INSERT INTO t VALUES('b', 2);"_sql);
    ASSERT_NE(st, nullptr);
    EXPECT_EQ(st->step(), SQLITE_DONE);
    EXPECT_EQ(rowCount(db), 1);
    EXPECT_EQ(db.execute("INSERT INTO t VALUES('c', 3); INSERT INTO t VALUES('d', 4);"_sql), SQLITE_OK);
    EXPECT_EQ(rowCount(db), 3);
}

TEST_F(SQLite3Test, BindingAndColumns) {
    SQLite3 db;
    openWithTable(db);
    auto ins = db.prepare("INSERT INTO t VALUES(?1, ?2);"_sql);
    ASSERT_NE(ins, nullptr);
    // The explicit length is needed: built from the literal alone, the string would end at the NUL
    // and hold just "a".
    const std::string withNul("a\0b", 3);
    EXPECT_EQ(ins->bind_text(1, withNul), SQLITE_OK);
    EXPECT_EQ(ins->bind_int(2, 1), SQLITE_OK);
    EXPECT_EQ(ins->step(), SQLITE_DONE);
    EXPECT_EQ(ins->reset(), SQLITE_OK);
    // The bindings survive a reset; clear makes them NULL.
    EXPECT_EQ(ins->step(), SQLITE_DONE);
    EXPECT_EQ(ins->reset(), SQLITE_OK);
    EXPECT_EQ(ins->clear(), SQLITE_OK);
    // The third row is NULL in both columns, because clear() removed the bindings; the SELECT
    // below relies on it.
    EXPECT_EQ(ins->step(), SQLITE_DONE);
    // A statement that has been stepped accepts new bindings only after a reset.
    EXPECT_EQ(ins->bind_int(2, 9), SQLITE_MISUSE);  // not reset yet
    EXPECT_EQ(ins->reset(), SQLITE_OK);
    // The INSERT has parameters 1 and 2 only, so index 3 is out of range.
    EXPECT_EQ(ins->bind_int(3, 1), SQLITE_RANGE);

    // length() of a text stops at the first NUL, while that of a blob counts every byte, hence the
    // cast. Ordering by rowid returns the rows as inserted: two equal ones, then the NULL one.
    auto sel = db.prepare("SELECT length(CAST(k AS BLOB)), k, v, ?1 FROM t ORDER BY rowid;"_sql);
    ASSERT_NE(sel, nullptr);
    EXPECT_EQ(sel->bind_double(1, 2.5), SQLITE_OK);
    EXPECT_EQ(sel->column_count(), 4);
    ASSERT_EQ(sel->step(), SQLITE_ROW);
    EXPECT_EQ(sel->column_int(0), 3);  // the whole value, NUL included
    EXPECT_DOUBLE_EQ(sel->column_double(3), 2.5);
    ASSERT_EQ(sel->step(), SQLITE_ROW);
    EXPECT_EQ(sel->column_int(2), 1);
    ASSERT_EQ(sel->step(), SQLITE_ROW);
    // A NULL column reads as a null pointer for text but as 0 for an integer, so column_int alone
    // cannot tell NULL from 0.
    EXPECT_EQ(sel->column_text(1), nullptr);
    EXPECT_EQ(sel->column_int(2), 0);
    EXPECT_EQ(sel->step(), SQLITE_DONE);

    // 64-bit values pass whole; the 32-bit reader keeps only the low half.
    auto wide = db.prepare("SELECT ?1, ?1 + 1;"_sql);
    ASSERT_NE(wide, nullptr);
    // Above the signed 32-bit limit of 2147483647. The low 32 bits read as a signed number give
    // 4102444800 - 4294967296 = -192522496, so column_int must differ.
    const long long after2038 = 4102444800LL;  // 2100-01-01
    EXPECT_EQ(wide->bind_int64(1, after2038), SQLITE_OK);
    ASSERT_EQ(wide->step(), SQLITE_ROW);
    EXPECT_EQ(wide->column_int64(0), after2038);
    EXPECT_EQ(wide->column_int64(1), after2038 + 1);
    EXPECT_NE(wide->column_int(0), after2038);
    EXPECT_EQ(wide->reset(), SQLITE_OK);
    EXPECT_EQ(wide->bind_int64(1, -5), SQLITE_OK);
    ASSERT_EQ(wide->step(), SQLITE_ROW);
    EXPECT_EQ(wide->column_int64(0), -5);

    auto nul = db.prepare("SELECT ?;"_sql);
    ASSERT_NE(nul, nullptr);
    EXPECT_EQ(nul->bind_null(1), SQLITE_OK);
    ASSERT_EQ(nul->step(), SQLITE_ROW);
    EXPECT_EQ(nul->column_text(0), nullptr);
}

// A store keeps its statements by name and lends them through a guard.
class NamedStatements {
public:
    // The table must exist already: a failed prepare gives null, and that null would be stored
    // under the name.
    explicit NamedStatements(SQLite3& db) {
        m_statements["count"] = db.prepare("SELECT count(*) FROM t WHERE v >= ?1;"_sql);
        m_statements["keys"] = db.prepare("SELECT k FROM t ORDER BY v;"_sql);
    }
    // The pointer is borrowed and valid only while the store lives. Null means an unknown name or
    // a statement that failed to prepare.
    SQLite3Statement* find(const std::string& name) const {
        auto it = m_statements.find(name);
        return it == m_statements.end() ? nullptr : it->second.get();
    }
    // The guard resets the statement on each return path, after the column value has been read, so
    // the next call can bind and step it afresh.
    int countFrom(int v) const {
        AutoSQLite3Statement guard(find("count"));
        if (!guard.get()) return -1;
        guard.get()->bind_int(1, v);
        return guard.get()->step() == SQLITE_ROW ? guard.get()->column_int(0) : -1;
    }

private:
    // Owns the statements. The test declares the store after the connection, so they are released
    // before the connection is destroyed.
    std::map<std::string, std::shared_ptr<SQLite3Statement>> m_statements;
};

TEST_F(SQLite3Test, CachedStatementsAreFoundByNameAndResetByTheirGuard) {
    SQLite3 db;
    openWithTable(db);
    ASSERT_EQ(db.execute("INSERT INTO t VALUES('a', 1); INSERT INTO t VALUES('b', 2);"_sql), SQLITE_OK);
    NamedStatements store(db);
    EXPECT_EQ(store.find("missing"), nullptr);
    // Without the guard's reset the second and third use would find a finished statement.
    EXPECT_EQ(store.countFrom(1), 2);
    // With v holding 1 and 2, the bounds 1, 2 and 3 match two, one and no rows; a binding left
    // over from the previous call would repeat its count.
    EXPECT_EQ(store.countFrom(2), 1);
    EXPECT_EQ(store.countFrom(3), 0);

    SQLite3Statement* keys = store.find("keys");
    ASSERT_NE(keys, nullptr);
    {
        // The guard does not own the statement: keys stays usable after this block, rewound by the
        // guard's end.
        AutoSQLite3Statement guard(keys);
        ASSERT_EQ(keys->step(), SQLITE_ROW);
        EXPECT_STREQ(keys->column_text(0), "a");
    }
    // This step runs outside any guard and leaves the statement on "a", which the next block needs
    // to show that taking hold does not rewind.
    ASSERT_EQ(keys->step(), SQLITE_ROW);  // from the first row again
    EXPECT_STREQ(keys->column_text(0), "a");
    {
        AutoSQLite3Statement guard;
        EXPECT_EQ(guard.get(), nullptr);
        guard = keys;  // holds it; the statement is not reset now
        ASSERT_EQ(keys->step(), SQLITE_ROW);
        // "b" follows the "a" stepped to before the block; a reset on assignment would have given
        // "a" again.
        EXPECT_STREQ(keys->column_text(0), "b");
        guard = keys;  // the same statement: reset, still held
        EXPECT_EQ(guard.get(), keys);
        ASSERT_EQ(keys->step(), SQLITE_ROW);
        EXPECT_STREQ(keys->column_text(0), "a");

        AutoSQLite3Statement other;
        // Both guards now hold the same statement, and each resets it when it lets go.
        other = guard;
        EXPECT_EQ(other.get(), keys);
        // The cast selects assignment from a statement pointer. The reset happens even though
        // "other" still holds the statement.
        guard = static_cast<SQLite3Statement*>(nullptr);  // lets go with a reset
        ASSERT_EQ(keys->step(), SQLITE_ROW);
        EXPECT_STREQ(keys->column_text(0), "a");
    }
    ASSERT_EQ(keys->step(), SQLITE_ROW);  // "other" reset it when it ended
    EXPECT_STREQ(keys->column_text(0), "a");
    keys->reset();
}

TEST_F(SQLite3Test, RollbackJournalKeepsUserDataSafe) {
    SQLite3 db;
    openWithTable(db);
    ASSERT_EQ(db.execute("INSERT INTO t VALUES('kept', 1);"_sql), SQLITE_OK);
    ASSERT_EQ(db.execute("BEGIN; INSERT INTO t VALUES('dropped', 2);"_sql), SQLITE_OK);
    // The journal appears with the first change inside the transaction and holds the old pages; in
    // the "delete" mode it is removed when the transaction ends.
    EXPECT_TRUE(exists(path() + "-journal"));
    ASSERT_EQ(db.execute("ROLLBACK;"_sql), SQLITE_OK);
    EXPECT_FALSE(exists(path() + "-journal"));
    EXPECT_EQ(rowCount(db), 1);
}

TEST_F(SQLite3Test, TwoConnectionsToOneFileShareTheirCache) {
    SQLite3 writer;
    openWithTable(writer);
    SQLite3 reader;
    // Opened without the further arguments, a connection shares its cache with others on the same
    // file; later tests pass true as third argument for a private one.
    ASSERT_EQ(reader.open(path().c_str(), false), SQLITE_OK);
    ASSERT_EQ(writer.execute("INSERT INTO t VALUES('a', 1);"_sql), SQLITE_OK);
    EXPECT_EQ(rowCount(reader), 1);

    // Shared cache locks tables: a reader meets an open write transaction of the other connection.
    ASSERT_EQ(writer.execute("BEGIN; INSERT INTO t VALUES('b', 2);"_sql), SQLITE_OK);
    auto st = reader.prepare("SELECT count(*) FROM t;"_sql);
    ASSERT_NE(st, nullptr);
    // The mask drops the extended part of the code: SQLITE_LOCKED_SHAREDCACHE is 262, and 262 &
    // 0xFF is 6, SQLITE_LOCKED.
    EXPECT_EQ(st->step() & 0xFF, SQLITE_LOCKED);
    // Resets the shared_ptr, not the statement, so the statement is finalised before the writer
    // commits.
    st.reset();
    ASSERT_EQ(writer.execute("COMMIT;"_sql), SQLITE_OK);
    EXPECT_EQ(rowCount(reader), 2);
}

// Installed data is opened immutable: a writer's exclusive lock on the file does not stop a read-only connection,
// whatever characters the folder's name holds.
TEST_F(SQLite3Test, ReadOnlyConnectionsTakeNoFileLock) {
    // In a file URI "?" starts the parameters, "#" the fragment, "%" an escape and a leading "//"
    // an authority. These names would lead to another path if they reached such a URI unescaped.
    struct Case {
        const char* lead;  // before the scratch folder's absolute path
        const char* folder;
    } cases[] = {{"", "plain"}, {"", "a?b#c%d&e=f"}, {"", "空 白"}, {"/", "leading-slashes"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        const std::string folder = c.lead + dir.path() + "/" + c.folder;
        std::filesystem::create_directories(folder);
        const std::string file = folder + "/t.db";
        SQLite3 writer;
        ASSERT_EQ(writer.open(file.c_str(), false), SQLITE_OK);
        ASSERT_EQ(writer.execute("CREATE TABLE t(k TEXT, v INTEGER); INSERT INTO t VALUES('a', 1);"_sql), SQLITE_OK);
        SQLite3 reader;
        ASSERT_EQ(reader.open(file.c_str(), true), SQLITE_OK);
        // An exclusive lock keeps out ordinary readers, so a reader that took file locks would
        // fail and rowCount would give -1. It sees 1 because 'b' is not committed.
        ASSERT_EQ(writer.execute("BEGIN EXCLUSIVE; INSERT INTO t VALUES('b', 2);"_sql), SQLITE_OK);
        EXPECT_EQ(rowCount(reader), 1);
        EXPECT_EQ(writer.execute("ROLLBACK;"_sql), SQLITE_OK);
        SQLite3 missing;
        // The escaping must not turn a missing file into a new or different one.
        EXPECT_EQ(missing.open((folder + "/none.db").c_str(), true), SQLITE_CANTOPEN);
        EXPECT_FALSE(exists(folder + "/none.db"));
    }
}

TEST_F(SQLite3Test, ClosingWithLiveStatementsDoesNotLeakTheConnection) {
    SQLite3 db;
    openWithTable(db);
    auto st = db.prepare("SELECT 1;"_sql);
    ASSERT_NE(st, nullptr);
    // Plain sqlite3_close would refuse with SQLITE_BUSY while a statement lives. Here the handle
    // is given up at once, and SQLite frees the connection when st is dropped below.
    EXPECT_EQ(db.close(), SQLITE_OK);  // the connection ends with its last statement
    EXPECT_EQ(db.handle, nullptr);
    EXPECT_FALSE(db.isOpen);
    st.reset();
    SQLite3 again;
    EXPECT_EQ(again.open(path().c_str(), true), SQLITE_OK);
    EXPECT_EQ(rowCount(again), 0);
}

TEST_F(SQLite3Test, PrivateCachesMeetFileLocksThatABusyTimeoutWaitsOut) {
    SQLite3 writer;
    openWithTable(writer);
    // The open write transaction holds a reserved lock, which lets others read but not write.
    ASSERT_EQ(writer.execute("BEGIN; INSERT INTO t VALUES ('a', 1);"_sql), SQLITE_OK);
    SQLite3 reader, patient, impatient;
    // The third argument asks for a private cache, so the connections meet at file locks instead
    // of table locks; the fourth is the busy timeout in milliseconds, 0 meaning no wait.
    ASSERT_EQ(reader.open(path().c_str(), false, true, 0), SQLITE_OK);
    // A reader sees the last committed state while the other transaction is open.
    EXPECT_EQ(rowCount(reader), 0);
    ASSERT_EQ(impatient.open(path().c_str(), false, true, 0), SQLITE_OK);
    EXPECT_EQ(impatient.execute("INSERT INTO t VALUES ('b', 2);"_sql), SQLITE_BUSY);
    ASSERT_EQ(patient.open(path().c_str(), false, true, 50), SQLITE_OK);
    EXPECT_EQ(patient.execute("INSERT INTO t VALUES ('c', 3);"_sql), SQLITE_BUSY) << "waits 50 ms, then gives up";
    ASSERT_EQ(writer.execute("COMMIT;"_sql), SQLITE_OK);
    EXPECT_EQ(patient.execute("INSERT INTO t VALUES ('c', 3);"_sql), SQLITE_OK);
    // 'a' and 'c' are there; the refused 'b' was not retried.
    EXPECT_EQ(rowCount(reader), 2);
}

// Commit hook that counts through the int the test registers; a result other than 0 would turn the
// commit into a rollback.
int countCommit(void* count) {
    ++*static_cast<int*>(count);
    return 0;  // go on with the commit
}

// Statements that would each commit and sync commit once, together; inside a transaction already open
// they join it; a commit that fails leaves nothing behind.
TEST_F(SQLite3Test, OneTransactionCommitsItsStatementsTogether) {
    SQLite3 db;
    openWithTable(db);
    int commits = 0;
    // The hook belongs to this connection, so the counts hold only until db is closed and reopened
    // further down.
    sqlite3_commit_hook(db.handle, countCommit, &commits);
    const auto insertThree = [&] {
        for (int i = 0; i < 3; ++i) EXPECT_EQ(db.execute("INSERT INTO t VALUES ('k', %d);"_sql, i), SQLITE_OK);
    };
    insertThree();
    EXPECT_EQ(commits, 3) << "each statement on its own commits";
    commits = 0;
    EXPECT_EQ(db.inOneTransaction(insertThree), SQLITE_OK);
    EXPECT_EQ(commits, 1);
    EXPECT_EQ(rowCount(db), 6);
    // Autocommit is non-zero exactly when no transaction is open.
    EXPECT_NE(sqlite3_get_autocommit(db.handle), 0) << "no transaction is left open";

    commits = 0;
    ASSERT_EQ(db.execute("BEGIN;"_sql), SQLITE_OK);
    EXPECT_EQ(db.inOneTransaction(insertThree), SQLITE_OK);
    // The inner call must not commit: the transaction belongs to the caller, whose ROLLBACK then
    // removes all three rows.
    EXPECT_EQ(commits, 0);
    ASSERT_EQ(db.execute("ROLLBACK;"_sql), SQLITE_OK);
    EXPECT_EQ(rowCount(db), 6) << "the work was part of the transaction rolled back";

    // Work that commits on its own ends the transaction; nothing is committed twice.
    EXPECT_EQ(db.inOneTransaction([&] { EXPECT_EQ(db.execute("INSERT INTO t VALUES ('c', 9); COMMIT;"_sql), SQLITE_OK); }),
              SQLITE_OK);
    // Six rows from the two earlier rounds plus the one the work committed itself.
    EXPECT_EQ(rowCount(db), 7);

    // A commit that fails (another connection reads the file) rolls the work back.
    SQLite3 reader;
    ASSERT_EQ(reader.open(path().c_str(), false, true, 0), SQLITE_OK);
    // Reopened with a private cache so that the reader blocks it through file locks; the timeout
    // of 0 makes the failure immediate.
    ASSERT_EQ(db.close(), SQLITE_OK);
    ASSERT_EQ(db.open(path().c_str(), false, true, 0), SQLITE_OK);
    auto reading = reader.prepare("SELECT k FROM t;"_sql);
    ASSERT_NE(reading, nullptr);
    ASSERT_EQ(reading->step(), SQLITE_ROW);  // holds a shared lock until reset
    // The inserts succeed beside the reader's shared lock, but the commit needs an exclusive one
    // and gets SQLITE_BUSY.
    EXPECT_EQ(db.inOneTransaction(insertThree), SQLITE_BUSY);
    // SQLite keeps a transaction open when its COMMIT is busy, so this holds only because the work
    // is rolled back explicitly.
    EXPECT_NE(sqlite3_get_autocommit(db.handle), 0);
    reading.reset();
    EXPECT_EQ(rowCount(db), 7);
}

}  // namespace
