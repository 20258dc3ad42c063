// The host's handle on one SQLite file for the dictionary editor and the pack merge.
#pragma once

#include <memory>
#include <string>

#include "util/SQLite3.h"

/// One read-write connection of its own (a missing file in an existing folder is created empty,
/// with the rollback journal of user files) and whether one named table is in the file. Statements
/// are "..."_sql literals: "%%" reaches SQLite as "%", and values are only ever bound.
class SQLiteHelper {
public:
    /// Opens the UTF-8 path; when it opened and tableName is not empty, looks the table up.
    SQLiteHelper(const std::string& path, const std::string& tableName);
    /// Closes the connection.
    ~SQLiteHelper();
    SQLiteHelper(const SQLiteHelper&) = delete;
    SQLiteHelper& operator=(const SQLiteHelper&) = delete;

    /// True when the connection is open.
    bool isOpen() const { return m_db.isOpen; }
    /// When the name is not empty and the table is in the file: remembers it for good.
    void setTableStatus(const std::string& tableName);
    /// Whether a table of that name is in the file; false on a closed connection.
    bool checkTableExist(const std::string& tableName);
    /// Runs the CREATE statement; on success looks the table up again. Nothing on a closed connection.
    void createTable(const std::string& tableName, SQLite3Format createStatement);
    /// Runs every statement of the text; SQLite's result code (0 success, SQLITE_MISUSE when closed).
    int executeNonQueryCommand(SQLite3Format statement);
    /// Prepares the first statement; empty when closed or SQLite refuses it.
    std::shared_ptr<SQLite3Statement> executeCommand(SQLite3Format statement);

    /// Rows changed by the last finished write; 0 when closed.
    int changes() const { return m_db.handle ? sqlite3_changes(m_db.handle) : 0; }

    /// The user-data folder as UTF-8.
    static std::string getUserDataDir();
    /// The installed folder as UTF-8.
    static std::string getInstallDir();

    /// True until the table named at creation (or created) was found.
    bool isTableNotExist() const { return m_isTableNotExist; }
    /// Whether the table named at creation is there, looking again while it was not: an engine
    /// may create it while the editor is open.
    bool hasTable();
    void setIsTableNotExist(bool value) { m_isTableNotExist = value; }
    /// "" until the table was found.
    const std::string& currentTableName() const { return m_currentTableName; }
    void setCurrentTableName(const std::string& name) { m_currentTableName = name; }

private:
    SQLite3 m_db;
    std::string m_tableName;
    bool m_isTableNotExist = true;
    std::string m_currentTableName;
};
