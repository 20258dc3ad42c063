// tsi.db's writes: the phrase table of a custom input method, named by a quoted "%w" value.
#include "host/Char2WordTableController.h"

#include "tables/IMTableSchema.h"
#include "util/AVFolder.h"

namespace {

// SQLite doubles each double quote inside a "%w" value, so a name put between these quotes cannot
// end the identifier early.
const SQLite3Format kCreatePhraseTable =
    "CREATE TABLE \"%w\" (characters TEXT, wordId INTEGER, logProb REAL, backOff REAL);"_sql;
// Takes the index name first and the table name second, the order in which createChar2WordTable
// passes them.
const SQLite3Format kCreatePhraseIndex = "CREATE INDEX \"%w\" ON \"%w\" (characters, logProb);"_sql;
const SQLite3Format kDropTable = "DROP TABLE \"%w\";"_sql;
const SQLite3Format kTableNames = "SELECT name FROM sqlite_master WHERE type='table';"_sql;

}  // namespace

std::string Char2WordTableController::tsiDBPath() {
    return AVFolder::getInstance()->getInstalledFolder().addSubPath(std::string("Modules/ZIROZozeziz/tsi.db")).toU8();
}

std::string Char2WordTableController::makeTableName(const std::string& name) { return name + IMTableSchema::PhraseTableSuffix; }

Char2WordTableController::Char2WordTableController(const std::string& path, bool readOnly) { m_db.open(path.c_str(), readOnly); }

bool Char2WordTableController::createChar2WordTable(const std::string& table) {
    // The table must exist before its index can be made. No transaction surrounds the two
    // statements here, so false can also mean that the table is there without its index.
    return m_db.isOpen && m_db.execute(kCreatePhraseTable, table) == SQLITE_OK &&
           m_db.execute(kCreatePhraseIndex, table + "_index", table) == SQLITE_OK;
}

bool Char2WordTableController::deleteChar2WordTable(const std::string& table) {
    // SQLite drops a table's indexes along with it, so the "_index" needs no statement of its own.
    return m_db.isOpen && m_db.execute(kDropTable, table) == SQLITE_OK;
}

std::vector<std::string> Char2WordTableController::tableNames() {
    std::vector<std::string> out;
    // A closed database gives an empty list, just like a file without tables; checkName asks
    // isOpen to tell them apart.
    auto statement = m_db.isOpen ? m_db.prepare(kTableNames) : nullptr;
    while (statement && statement->step() == SQLITE_ROW) {
        const char* text = statement->column_text(0);
        out.emplace_back(text ? text : "");
    }
    return out;
}
