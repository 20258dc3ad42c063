// The editor's store of phrase templates: table uddTable of "phrase.db" in the user-data folder.
#include "host/PhraseController.h"

#include "host/SQLiteHelper.h"
#include "util/AVFolder.h"
#include "util/AVUtf8.h"

namespace {

// Keeps phrase records, each a key and a text, in one SQLite table and stamps each with the time
// of its last write. Every operation checks for the table first, so a database without it reads as
// empty, and only an insert creates it. Changes go through write(), which binds the values in
// order and reports no result to the caller.
constexpr SQLite3Format kCreateTable = "CREATE TABLE uddTable (uddkey TEXT, uddtext TEXT, timestamp INTEGER);"_sql;

// The enumerators index kStatements, so both lists must keep the same order. Count is the
// row-count query, not the number of enumerators.
enum Statement { Has, Insert, Delete, Update, SelectUnordered, SelectByTime, Count };

// Each store statement as a literal, by its enumerator.
const SQLite3Format kStatements[] = {
    "SELECT * FROM uddTable WHERE uddkey=?1 AND uddtext=?2"_sql,
    "INSERT INTO uddTable (uddkey, uddtext, timestamp) VALUES (?1, ?2, strftime('%%s', 'now'))"_sql,
    "DELETE FROM uddTable WHERE uddkey=?1 AND uddtext=?2"_sql,
    "UPDATE uddTable SET uddkey=?1, uddtext=?2, timestamp=strftime('%%s', 'now') WHERE uddkey=?3 AND uddtext=?4"_sql,
    "SELECT uddkey, uddtext FROM uddTable"_sql,
    "SELECT uddkey, uddtext FROM uddTable ORDER BY timestamp DESC"_sql,
    "SELECT COUNT(*) FROM uddTable"_sql,
};

std::string text(SQLite3Statement& statement, int column) {
    const char* value = statement.column_text(column);
    return value ? value : "";
}

}  // namespace

// Through the installed seed, as phrase mode opens it: a file this store left empty would be
// replaced by phrase mode's copy of the seed while this connection still wrote to the old one.
PhraseController::PhraseController()
    : PhraseController(U16ToU8(AVFolder::getInstance()->getCopiedUserDataFile(L"phrase.db", true))) {}

PhraseController::PhraseController(const std::string& path)
    : m_db(std::make_unique<SQLiteHelper>(path, "uddTable")) {}

PhraseController::~PhraseController() = default;

bool PhraseController::hasPhrase(const PhraseRecord& record) {
    if (!m_db->hasTable()) return false;
    auto statement = m_db->executeCommand(kStatements[Has]);
    if (!statement) return false;
    statement->bind_text(1, record.key);
    statement->bind_text(2, record.text);
    return statement->step() == SQLITE_ROW;
}

void PhraseController::insertPhrase(const PhraseRecord& record) {
    // The table has no unique constraint, so inserting the same pair twice stores two rows; a
    // later delete or update of that pair affects both.
    if (!m_db->hasTable()) m_db->createTable("uddTable", kCreateTable);
    write(Insert, {&record.key, &record.text});
}

void PhraseController::deletePhrase(const PhraseRecord& record) {
    write(Delete, {&record.key, &record.text});
}

void PhraseController::updatePhrase(const PhraseRecord& oldRecord, const PhraseRecord& newRecord) {
    // The order follows the placeholders: the new pair fills ?1 and ?2 of SET, the old pair ?3 and
    // ?4 of WHERE.
    write(Update, {&newRecord.key, &newRecord.text, &oldRecord.key, &oldRecord.text});
}

void PhraseController::write(int which, const std::vector<const std::string*>& values) {
    if (!m_db->hasTable()) return;
    auto statement = m_db->executeCommand(kStatements[which]);
    if (!statement) return;
    // SQLite numbers parameters from 1, so values[0] goes to ?1.
    for (std::size_t i = 0; i < values.size(); ++i) statement->bind_text(static_cast<int>(i) + 1, *values[i]);
    statement->step();
}

std::vector<PhraseRecord> PhraseController::selectPhrasesOrderBy(Order order) {
    std::vector<PhraseRecord> records;
    if (!m_db->hasTable()) return records;
    // Without ORDER BY SQLite promises no particular row order, so callers needing newest first
    // must pass TimestampDesc.
    auto statement = m_db->executeCommand(kStatements[order == Order::TimestampDesc ? SelectByTime : SelectUnordered]);
    if (!statement) return records;
    while (statement->step() == SQLITE_ROW) records.push_back({text(*statement, 0), text(*statement, 1)});
    return records;
}

int PhraseController::countPhrases() {
    if (!m_db->hasTable()) return 0;
    auto statement = m_db->executeCommand(kStatements[Count]);
    // A statement that cannot be prepared or yields no row counts as 0, the same answer as for an
    // empty table.
    if (!statement || statement->step() != SQLITE_ROW) return 0;
    return statement->column_int(0);
}
