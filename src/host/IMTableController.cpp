// imtables.db's writes: every name a quoted "%w" value, every value bound.
#include "host/IMTableController.h"

#include "tables/IMTableSchema.h"
#include "util/AVFolder.h"

namespace {

// The writer's statements.
const SQLite3Format kBegin = "BEGIN TRANSACTION;"_sql;
// END is SQLite's synonym for COMMIT, so this keeps what the transaction wrote.
const SQLite3Format kEnd = "END TRANSACTION;"_sql;
// SQLite ignores ASCII case in table names, so the lookup does too: "Abc" finds a table created as
// "abc".
const SQLite3Format kTableExists = "SELECT 1 FROM sqlite_master WHERE type='table' AND name=?1 COLLATE NOCASE;"_sql;
const SQLite3Format kInsertTableList =
    "INSERT INTO tablelist (name, cname, ename, subtype, rankid) VALUES (?1, ?2, ?3, '', ?4);"_sql;
// A table name cannot be a bound parameter. "%w" doubles each double quote in the name, so the
// name cannot end its quoted identifier early.
const SQLite3Format kCreateCodeTable = "CREATE TABLE \"%w\" (key, value, ord);"_sql;
const SQLite3Format kCreateIndexKey = "CREATE INDEX \"%w\" ON \"%w\" (key);"_sql;
const SQLite3Format kCreateIndexKeyOrd = "CREATE INDEX \"%w\" ON \"%w\" (key, ord);"_sql;
const SQLite3Format kCreateIndexValue = "CREATE INDEX \"%w\" ON \"%w\" (value);"_sql;
const SQLite3Format kInsertRow = "INSERT INTO \"%w\" (key, value, ord) VALUES (?1, ?2, ?3);"_sql;
const SQLite3Format kDeleteTableList = "DELETE FROM tablelist WHERE name=?1;"_sql;
const SQLite3Format kDropTable = "DROP TABLE \"%w\";"_sql;
const SQLite3Format kCreateCustomList = "CREATE TABLE IF NOT EXISTS CustomIMTable (imTableName TEXT);"_sql;
const SQLite3Format kInsertCustom = "INSERT INTO CustomIMTable (imTableName) VALUES (?1);"_sql;
const SQLite3Format kDeleteCustom = "DELETE FROM CustomIMTable WHERE imTableName=?1;"_sql;
const SQLite3Format kSelectCustom = "SELECT imTableName FROM CustomIMTable;"_sql;
// Indexes are included because SQLite keeps tables and indexes in one namespace: a new table
// cannot take the name of an existing index.
const SQLite3Format kSchemaNames = "SELECT name FROM sqlite_master WHERE type IN ('table', 'index');"_sql;
const SQLite3Format kTableListNames = "SELECT name FROM tablelist;"_sql;

// Accepts a null statement, so callers can pass the result of prepare directly; a failed prepare
// gives an empty list, and a NULL cell an empty string.
std::vector<std::string> column(const std::shared_ptr<SQLite3Statement>& statement) {
    std::vector<std::string> out;
    if (!statement) return out;
    while (statement->step() == SQLITE_ROW) {
        const char* text = statement->column_text(0);
        out.emplace_back(text ? text : "");
    }
    return out;
}

}  // namespace

std::string IMTableController::imTablePath() {
    return AVFolder::getInstance()->getInstalledFolder().addSubPath(std::string("Modules/ZIROZozeziz/imtables.db")).toU8();
}

// A failed open is not reported here. The methods test isOpen themselves and then return false or
// an empty list.
IMTableController::IMTableController(const std::string& path, bool readOnly) { m_db.open(path.c_str(), readOnly); }

// For statements that return no rows: success means the first step already finishes.
bool IMTableController::run(const std::shared_ptr<SQLite3Statement>& statement) {
    return statement && statement->step() == SQLITE_DONE;
}

bool IMTableController::beginTransaction() { return m_db.isOpen && m_db.execute(kBegin) == SQLITE_OK; }

bool IMTableController::endTransaction() { return m_db.isOpen && m_db.execute(kEnd) == SQLITE_OK; }

bool IMTableController::checkIMTableExist(const std::string& name) {
    auto statement = m_db.isOpen ? m_db.prepare(kTableExists) : nullptr;
    return statement && statement->bind_text(1, name) == SQLITE_OK && statement->step() == SQLITE_ROW;
}

bool IMTableController::createIMTable(const std::string& name, const std::string& cname, const std::string& ename) {
    if (!m_db.isOpen) return false;
    auto insert = m_db.prepare(kInsertTableList);
    if (!insert || insert->bind_text(1, name) != SQLITE_OK || insert->bind_text(2, cname) != SQLITE_OK ||
        insert->bind_text(3, ename) != SQLITE_OK || insert->bind_int(4, IMTableSchema::CustomTableRank) != SQLITE_OK ||
        !run(insert))
        return false;
    if (m_db.execute(kCreateCodeTable, name) != SQLITE_OK) return false;
    // Later insertIMTable calls write to this table. The old insert statement is dropped because
    // it was prepared with the previous table's name.
    m_current = name;
    m_insert.reset();
    // Each call takes the index's name first, then the table's. Index names are built from the
    // table name plus a suffix, which keeps them apart between tables.
    return m_db.execute(kCreateIndexKey, name + IMTableSchema::IndexKeySuffix, name) == SQLITE_OK &&
           m_db.execute(kCreateIndexKeyOrd, name + IMTableSchema::IndexKeyOrdSuffix, name) == SQLITE_OK &&
           m_db.execute(kCreateIndexValue, name + IMTableSchema::IndexValueSuffix, name) == SQLITE_OK;
}

bool IMTableController::insertIMTable(const IMTableBase& row) {
    // No table is current until createIMTable has made one, so rows inserted before that are
    // refused.
    if (!m_db.isOpen || m_current.empty()) return false;
    // One statement for the whole import: a .cin table has tens of thousands of rows.
    if (!m_insert) m_insert = m_db.prepare(kInsertRow, m_current);
    if (!m_insert) return false;
    // SQLite refuses to bind to a statement that has been stepped and not reset.
    m_insert->reset();
    const bool ok = m_insert->bind_text(1, row.key) == SQLITE_OK && m_insert->bind_text(2, row.value) == SQLITE_OK &&
                    m_insert->bind_int(3, row.order) == SQLITE_OK && m_insert->step() == SQLITE_DONE;
    // Also reset after a failure, so the kept statement is not left active between rows.
    m_insert->reset();
    return ok;
}

bool IMTableController::insertIMTables(const std::vector<IMTableBase>& rows) {
    // Stops at the first row that fails; the rows before it have already been inserted.
    for (const IMTableBase& row : rows)
        if (!insertIMTable(row)) return false;
    return true;
}

bool IMTableController::deleteIMTable(const std::string& name) {
    if (!m_db.isOpen) return false;
    auto remove = m_db.prepare(kDeleteTableList);
    if (!remove || remove->bind_text(1, name) != SQLITE_OK || !run(remove)) return false;
    // Releases the finished DELETE before the DROP below, since SQLite will not drop a table while
    // statements are still active on the connection.
    remove.reset();
    // Forgets the table as insert target, so a later insertIMTable returns false instead of using
    // a statement for a dropped table.
    if (m_current == name) {
        m_insert.reset();
        m_current.clear();
    }
    // The DELETE above also succeeds when it matches no row, so for an unknown name it is this
    // DROP that returns false.
    return m_db.execute(kDropTable, name) == SQLITE_OK;
}

bool IMTableController::writeCustomTable(const std::string& name) {
    // The list table is created on first use, so only this writer needs it to be absent or present
    // without caring which.
    if (!m_db.isOpen || m_db.execute(kCreateCustomList) != SQLITE_OK) return false;
    auto insert = m_db.prepare(kInsertCustom);
    return insert && insert->bind_text(1, name) == SQLITE_OK && run(insert);
}

bool IMTableController::deleteCustomTable(const std::string& name) {
    if (!m_db.isOpen || !checkIMTableExist(IMTableSchema::CustomTableList)) return false;
    auto remove = m_db.prepare(kDeleteCustom);
    // A DELETE that matches nothing still finishes normally; the change count makes an unlisted
    // name return false.
    return remove && remove->bind_text(1, name) == SQLITE_OK && run(remove) && sqlite3_changes(m_db.handle) > 0;
}

std::vector<std::string> IMTableController::selectCustomTable() {
    // Checks for the list instead of creating it, so reading also works on a database opened
    // read-only.
    if (!m_db.isOpen || !checkIMTableExist(IMTableSchema::CustomTableList)) return {};
    return column(m_db.prepare(kSelectCustom));
}

std::vector<std::string> IMTableController::schemaNames() {
    return m_db.isOpen ? column(m_db.prepare(kSchemaNames)) : std::vector<std::string>();
}

std::vector<std::string> IMTableController::tableListNames() {
    return m_db.isOpen ? column(m_db.prepare(kTableListNames)) : std::vector<std::string>();
}

// Builds the key text of a property row; makeKeyColData does the same for key rows. The prefixes
// tell such rows from ordinary codes in the same table.
std::string IMTableController::makePropertyColData(const std::string& name) { return IMTableSchema::PropertyPrefix + name; }

std::string IMTableController::makeKeyColData(const std::string& key) { return IMTableSchema::KeyPrefix + key; }
