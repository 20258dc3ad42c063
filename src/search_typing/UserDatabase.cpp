// Recent sentences, capacity and version record of the user stores.
#include "search_typing/UserDatabase.h"

#include <set>

#include "search_typing/NamedStatement.h"
#include "search_typing/SearchTypingClock.h"
#include "search_typing/SearchTypingLog.h"
#include "util/AutoSQLite3Statement.h"

namespace {

// Oldest first is by time of insertion, then by row id for rows of one second.
const NamedStatement kStatements[] = {
    {"InsertCachedSentences",
     "INSERT INTO cachedSentences (sentence, Keystroke, ime, timestamp) VALUES (?1, ?2, ?3, ?4);"_sql},
    {"SelectCachedSentences",
     "SELECT sentence, Keystroke, ime FROM cachedSentences ORDER BY timestamp ASC, rowid ASC;"_sql},
    {"SelectCachedSentencesByIME",
     "SELECT sentence, Keystroke FROM cachedSentences WHERE ime = ?1 ORDER BY timestamp ASC, rowid ASC;"_sql},
    {"SelectCachedSentencesNoIME",
     "SELECT sentence, Keystroke FROM cachedSentences WHERE ime IS NULL ORDER BY timestamp ASC, rowid ASC;"_sql},
    {"DeleteCachedSentencesByIME", "DELETE FROM cachedSentences WHERE ime = ?1;"_sql},
    {"CountCachedSentencesByIME", "SELECT count(*) FROM cachedSentences WHERE ime = ?1;"_sql},
    {"CountCachedSentencesNoIME", "SELECT count(*) FROM cachedSentences WHERE ime IS NULL;"_sql},
    {"deleteOverCapacityCachedSentencesByIME",
     "DELETE FROM cachedSentences WHERE rowid IN (SELECT rowid FROM cachedSentences WHERE ime = ?1 "
     "ORDER BY timestamp ASC, rowid ASC LIMIT ?2);"_sql},
    // Only the rows without input method: those are the ones counted.
    {"deleteOverCapacityCachedSentences",
     "DELETE FROM cachedSentences WHERE rowid IN (SELECT rowid FROM cachedSentences WHERE ime IS NULL "
     "ORDER BY timestamp ASC, rowid ASC LIMIT ?1);"_sql},
    {"selectDistinctIME", "SELECT DISTINCT ime FROM cachedSentences;"_sql},
    {"popOldestCachedSentences",
     "DELETE FROM cachedSentences WHERE rowid IN (SELECT rowid FROM cachedSentences WHERE ime = ?1 "
     "ORDER BY timestamp ASC, rowid ASC LIMIT 1);"_sql},
    {"popOldestCachedSentencesNullIME",
     "DELETE FROM cachedSentences WHERE rowid IN (SELECT rowid FROM cachedSentences WHERE ime IS NULL "
     "ORDER BY timestamp ASC, rowid ASC LIMIT 1);"_sql},
    // The table name enters only as a quoted identifier, and only for the store's own tables.
    {"GetCountFrom", "SELECT count(*) FROM \"%w\";"_sql},
};

// Callers hand the entry's name on to getPrepareStatement, so one name ties the SQL text to its
// prepared statement.
const NamedStatement& sql(const char* name) { return statementNamed(kStatements, name); }

}  // namespace

const char* const UserDatabase::kStoreFullMessage =
    "The size of the record store is full. Please remove some phrases or words.";

UserDatabase::UserDatabase() : Database(false) {}

bool UserDatabase::isChineseSeqExist(ChineseCandidate&) { return false; }
// 1 is SQLite's general error code, so a store that overrides neither this nor the insert below
// reports failure and not the 101 of a stored row.
int UserDatabase::updateChineseSeq(const ChineseCandidate&) { return 1; }
int UserDatabase::insertChineseSeq(const ChineseCandidate&) { return 1; }

// This comparison is case-sensitive, although SQLite itself ignores case in table names:
// "cachedSentences" works in the statements above but is not accepted here.
bool UserDatabase::isOwnTable(const std::string& name) const { return name == "CachedSentences"; }

// Must succeed before insertCachedSentences can store anything, because the insert statement is
// prepared here.
int UserDatabase::createCachedSentencesTable() {
    int rc = executeSQLCmd(
        "CREATE TABLE IF NOT EXISTS CachedSentences (sentence TEXT, keystroke TEXT, ime TEXT, "
        "timestamp INTEGER DEFAULT 0);"_sql);
    if (rc != 0) {
        SearchTypingLog::stream() << "SQLite3 error! msg in CREATE TABLE CachedSentences:" << m_lastError << "\n";
        return rc;
    }
    const NamedStatement& insert = sql("InsertCachedSentences");
    // Preparing the insert doubles as a test of the table's columns. CREATE TABLE IF NOT EXISTS
    // leaves an existing table as it is, and a statement naming a column the table lacks does not
    // compile.
    if (setPrepareStatement(insert.name, insert.sql) != 0) {
        // A table of an older version has no "timestamp" yet.
        rc = executeSQLCmd("ALTER TABLE CachedSentences ADD COLUMN timestamp INTEGER DEFAULT 0;"_sql);
        if (rc != 0) return rc;
        rc = setPrepareStatement(insert.name, insert.sql);
        if (rc != 0) return rc;
    }
    // These also name timestamp, in their ORDER BY, so they can be prepared only once the column
    // exists.
    for (const char* name : {"SelectCachedSentences", "SelectCachedSentencesByIME", "SelectCachedSentencesNoIME"}) {
        rc = setPrepareStatement(name, sql(name).sql);
        if (rc != 0) return rc;
    }
    return 0;
}

int UserDatabase::addDBInfo() {
    ensureDBOpen();
    int rc = executeSQLCmd("CREATE TABLE IF NOT EXISTS DbInfo (key TEXT PRIMARY KEY NOT NULL, value TEXT);"_sql);
    if (rc != 0) return rc;
    if (!m_DB || !m_isOpen) return 4;
    auto select = m_DB->prepare("SELECT value FROM DbInfo WHERE key = 'kernelversion';"_sql);
    if (!select) return takeError();
    rc = select->step();
    // A row means the version is already recorded, and "done" means it is not yet; every other
    // code is an error.
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) return takeError();
    if (rc == SQLITE_DONE) {
        auto insert = m_DB->prepare("INSERT INTO DbInfo (key, value) VALUES ('kernelversion', ?1);"_sql);
        if (!insert) return takeError();
        insert->bind_text(1, kernelVersion());
        if (insert->step() != SQLITE_DONE) return takeError();
    }
    // The last occurrence counts, so parent directories are cut off:
    // "/a/SearchTypingData/SearchTypingDataX.db" is recorded as "SearchTypingDataX.db". A path
    // without the word gets no "filename" row, and that is no error.
    const std::size_t at = m_filePath.rfind("SearchTypingData");
    if (at != std::string::npos) {
        // The primary key on key makes a second insert a conflict, which OR IGNORE turns into a
        // successful step that changes nothing. That is why no select is needed first, as it was
        // for the version.
        auto insert = m_DB->prepare("INSERT OR IGNORE INTO DbInfo (key, value) VALUES ('filename', ?1);"_sql);
        if (!insert) return takeError();
        insert->bind_text(1, m_filePath.substr(at));
        if (insert->step() != SQLITE_DONE) return takeError();
    }
    return 0;
}

int UserDatabase::insertCachedSentences(const std::string& sentence, const std::string& keystroke,
                                        const std::string& ime) {
    if (sentence.empty() || keystroke.empty()) return 1;
    // Fetched by name alone, without SQL to compile, so this relies on createCachedSentencesTable
    // having prepared it.
    AutoSQLite3Statement st(getPrepareStatement("InsertCachedSentences"));
    if (!st.get()) return 1;
    st.get()->bind_text(1, sentence);
    st.get()->bind_text(2, keystroke);
    // The statements for rows without input method test "ime IS NULL". An empty string stored here
    // would escape them, and those rows would be neither counted, trimmed nor restored by them.
    if (ime.empty())
        st.get()->bind_null(3);
    else
        st.get()->bind_text(3, ime);
    st.get()->bind_int64(4, SearchTypingClock::now());
    return st.get()->step();
}

// In SQL, "ime = ?1" is never true for NULL, so an empty ime does not delete the rows stored
// without input method.
int UserDatabase::clearCachedSentencesByIME(const std::string& ime) {
    const NamedStatement& s = sql("DeleteCachedSentencesByIME");
    AutoSQLite3Statement st(getPrepareStatement(s.name, s.sql));
    if (!st.get()) return 1;
    st.get()->bind_text(1, ime);
    return st.get()->step();
}

int UserDatabase::checkIfExceedCapacity(const std::string& table) {
    if (m_capacity == 0) return 0;
    // A failure to open is returned as its own code, so a nonzero answer is not always a row
    // count; only a full store sets the store-full message here.
    const int open = ensureDBOpen();
    if (open != 0) return open;
    if (!isOwnTable(table)) {
        SearchTypingLog::stream() << "checkIfExceedCapacity: " << table << " is not a table of this store\n";
        return 0;
    }
    const NamedStatement& s = sql("GetCountFrom");
    // A table name cannot be bound as a parameter, so it is formatted into the SQL. It is also
    // appended to the statement's name, giving "GetCountFromCachedSentences", so that statements
    // for different tables do not share one name.
    AutoSQLite3Statement st(getPrepareStatement(std::string(s.name) + table, s.sql, table));
    // A count that cannot be read is answered like a table with room.
    if (!st.get() || st.get()->step() != SQLITE_ROW) return 0;
    const long long count = st.get()->column_int64(0);
    // Reaching the capacity already counts as full: with a capacity of 100, 99 rows answer 0 and
    // 100 rows answer 100.
    if (count < 0 || static_cast<std::uint64_t>(count) < m_capacity) return 0;
    m_lastError = kStoreFullMessage;
    // Clamped because callers read 0 as "has room": cut to 32 bits, a count of 4294967296 would
    // become 0.
    return count > 0x7fffffffLL ? 0x7fffffff : static_cast<int>(count);
}

// ime is null for a statement without parameters. Failure answers 0, which makes the trimming
// below delete nothing.
long long UserDatabase::countRows(const char* name, SQLite3Format statement, const std::string* ime) {
    AutoSQLite3Statement st(getPrepareStatement(name, statement));
    if (!st.get()) return 0;
    if (ime) st.get()->bind_text(1, *ime);
    return st.get()->step() == SQLITE_ROW ? st.get()->column_int64(0) : 0;
}

void UserDatabase::deleteOverCapacityCachedSentences(std::size_t capacity, const std::string& ime) {
    const bool byIme = !ime.empty();
    const NamedStatement& count = sql(byIme ? "CountCachedSentencesByIME" : "CountCachedSentencesNoIME");
    const long long rows = countRows(count.name, count.sql, byIme ? &ime : nullptr);
    // The test for zero or less comes first, so the unsigned cast never sees a negative number.
    if (rows <= 0 || static_cast<unsigned long long>(rows) <= capacity) return;
    // With 105 rows and a capacity of 100 the excess is 5, and the delete takes the five oldest
    // rows.
    const long long excess = rows - static_cast<long long>(capacity);
    const NamedStatement& del =
        sql(byIme ? "deleteOverCapacityCachedSentencesByIME" : "deleteOverCapacityCachedSentences");
    AutoSQLite3Statement st(getPrepareStatement(del.name, del.sql));
    if (!st.get()) return;
    // The limit's position differs: it is the second parameter after the input method, but the
    // first where there is none.
    if (byIme) {
        st.get()->bind_text(1, ime);
        st.get()->bind_int64(2, excess);
    } else {
        st.get()->bind_int64(1, excess);
    }
    st.get()->step();
}

// Deleting nothing also ends in SQLite's "done", so 101 does not prove that there was a sentence
// to remove.
int UserDatabase::popOldestCachedSentences(const std::string& ime) {
    const bool byIme = !ime.empty();
    const NamedStatement& s = sql(byIme ? "popOldestCachedSentences" : "popOldestCachedSentencesNullIME");
    AutoSQLite3Statement st(getPrepareStatement(s.name, s.sql));
    if (!st.get()) return 1;
    if (byIme) st.get()->bind_text(1, ime);
    return st.get()->step();
}

void UserDatabase::restoreCachedSentencesAnyIME(std::map<std::string, std::deque<TextKeystrokesPair>>& out,
                                                std::size_t capacity) {
    // The names are gathered in full, and the block closed, before any row is deleted, so the
    // trimming does not change the table while this select is still being stepped through. NULL
    // arrives as the empty name, which the trimming takes as "without input method".
    std::set<std::string> imes;
    {
        const NamedStatement& s = sql("selectDistinctIME");
        AutoSQLite3Statement st(getPrepareStatement(s.name, s.sql));
        if (!st.get()) return;
        while (st.get()->step() == SQLITE_ROW) imes.insert(columnText(st.get(), 0));
    }
    for (const std::string& ime : imes) deleteOverCapacityCachedSentences(capacity, ime);

    const NamedStatement& s = sql("SelectCachedSentences");
    AutoSQLite3Statement st(getPrepareStatement(s.name, s.sql));
    if (!st.get()) return;
    while (st.get()->step() == SQLITE_ROW) {
        // Looking up the queue creates it, so an input method with rows gets an entry in out even
        // when the capacity is 0.
        std::deque<TextKeystrokesPair>& queue = out[columnText(st.get(), 2)];
        // Entries already in the queue use up capacity. With a capacity of 3 and two entries
        // present, only the oldest stored row is added and the newer ones are left out.
        if (queue.size() < capacity) queue.emplace_back(columnText(st.get(), 0), columnText(st.get(), 1));
    }
}

bool UserDatabase::restoreCachedSentencesNoIME(std::deque<TextKeystrokesPair>& out, int capacity) {
    // A negative capacity counts as 0, so the next line then deletes every row without input
    // method. Cast directly, it would become a huge limit and trim nothing.
    const std::size_t limit = capacity > 0 ? static_cast<std::size_t>(capacity) : 0;
    deleteOverCapacityCachedSentences(limit, "");
    const NamedStatement& s = sql("SelectCachedSentencesNoIME");
    AutoSQLite3Statement st(getPrepareStatement(s.name, s.sql));
    if (!st.get()) return true;
    // The size is tested before the step, so no further row is read once out is full.
    while (out.size() < limit && st.get()->step() == SQLITE_ROW)
        out.emplace_back(columnText(st.get(), 0), columnText(st.get(), 1));
    return true;
}
