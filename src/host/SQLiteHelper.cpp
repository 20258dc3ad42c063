// The host's handle on one SQLite file for the dictionary editor and the pack merge.
#include "host/SQLiteHelper.h"

#include "util/AVFolder.h"

// A failed open is not reported from here: the flag keeps its initial true, and later calls answer
// with false, null or SQLITE_MISUSE, so callers test isOpen() first. The name is kept so that
// hasTable() can repeat the lookup.
SQLiteHelper::SQLiteHelper(const std::string& path, const std::string& tableName) : m_tableName(tableName) {
    if (m_db.open(path.c_str(), false) == SQLITE_OK && m_db.isOpen) setTableStatus(tableName);
}

SQLiteHelper::~SQLiteHelper() {
    m_db.close();
}

void SQLiteHelper::setTableStatus(const std::string& tableName) {
    if (tableName.empty() || !checkTableExist(tableName)) return;
    m_isTableNotExist = false;
    m_currentTableName = tableName;
}

bool SQLiteHelper::hasTable() {
    // The query is repeated only until the table is found; after that the answer comes from the
    // flag alone.
    if (m_isTableNotExist && m_db.isOpen) setTableStatus(m_tableName);
    return !m_isTableNotExist;
}

bool SQLiteHelper::checkTableExist(const std::string& tableName) {
    // The comparison with = is case-sensitive, so "Words" does not find a table created as
    // "words", and type='table' leaves views out.
    auto statement = executeCommand("SELECT name FROM sqlite_master WHERE type='table' AND name=?"_sql);
    if (!statement) return false;
    statement->bind_text(1, tableName);
    return statement->step() == SQLITE_ROW;
}

void SQLiteHelper::createTable(const std::string& tableName, SQLite3Format createStatement) {
    if (!m_db.isOpen) return;
    // The lookup uses tableName, not the statement, so both must name the same table or the flag
    // stays true.
    if (m_db.execute(createStatement) == SQLITE_OK) setTableStatus(tableName);
}

int SQLiteHelper::executeNonQueryCommand(SQLite3Format statement) {
    if (!m_db.isOpen) return SQLITE_MISUSE;
    return m_db.execute(statement);
}

std::shared_ptr<SQLite3Statement> SQLiteHelper::executeCommand(SQLite3Format statement) {
    if (!m_db.isOpen) return nullptr;
    return m_db.prepare(statement);
}

std::string SQLiteHelper::getUserDataDir() {
    return AVFolder::getInstance()->userDataDir().toU8();
}

std::string SQLiteHelper::getInstallDir() {
    return AVFolder::getInstance()->getInstalledFolder().toU8();
}
