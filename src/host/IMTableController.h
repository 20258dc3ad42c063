// The writer of "imtables.db": the table list, the code tables and the list of custom tables.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host/IMTableBase.h"
#include "util/SQLite3.h"

class IMTableController {
public:
    /// The installed folder joined with "Modules/ZIROZozeziz/imtables.db".
    static std::string imTablePath();

    /// Opens the database at path (UTF-8) for writing, or only for reading (a missing file is then
    /// not made); isOpen tells whether it opened.
    explicit IMTableController(const std::string& path, bool readOnly = false);
    bool isOpen() const { return m_db.isOpen; }

    /// "BEGIN TRANSACTION" / "END TRANSACTION"; true when the statement succeeded.
    bool beginTransaction();
    bool endTransaction();
    /// True when the file has a table of that name (SQLite compares names without ASCII case).
    bool checkIMTableExist(const std::string& name);
    /// The tablelist row (name, cname, ename, "", 100), the code table of that name and its three
    /// indexes, each only after the one before succeeded; the table becomes the current one.
    /// True only when all five statements succeeded; what succeeded stays.
    bool createIMTable(const std::string& name, const std::string& cname, const std::string& ename);
    /// Inserts the row into the current table; false without one or when the insert failed.
    bool insertIMTable(const IMTableBase& row);
    /// insertIMTable for each row, stopping with false at the first failure.
    bool insertIMTables(const std::vector<IMTableBase>& rows);
    /// Deletes the tablelist row of that name, then drops its table; true when both succeeded.
    bool deleteIMTable(const std::string& name);
    /// Adds the name to CustomIMTable (made when missing); true when the insert completed.
    bool writeCustomTable(const std::string& name);
    /// Deletes the name from CustomIMTable. False when the table is missing or listed no such name
    /// (nothing was deleted), so a removal never goes on for a table the manager did not add.
    bool deleteCustomTable(const std::string& name);
    /// The names of CustomIMTable in the file's order; empty when it does not exist.
    std::vector<std::string> selectCustomTable();
    /// Every table and index name of the file.
    std::vector<std::string> schemaNames();
    /// The name column of tablelist.
    std::vector<std::string> tableListNames();

    static std::string makePropertyColData(const std::string& name);
    static std::string makeKeyColData(const std::string& key);

private:
    bool run(const std::shared_ptr<SQLite3Statement>& statement);

    SQLite3 m_db;
    std::string m_current;  // the table insertIMTable writes into
    std::shared_ptr<SQLite3Statement> m_insert;
};
