// One search-typing database file: its connection, its statements kept by name and its version record.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "util/SQLite3.h"

/// A SQLite file of the search typing. Result codes are SQLite's (0 success, 100 row, 101 done), 4 when a
/// connection object exists but is not open, -1 for a version that does not fit; the text of the last
/// failure is lastError(). States: closed (no connection), open, failed (a connection whose open failed).
///
/// Version record, in every file that has one:
///   DbInfo (key TEXT PRIMARY KEY NOT NULL, value TEXT)
///     "kernelversion"  the schema version as "<major>.<minor>"; only the major number is compared
///     "filename"       of a user store: its file name from "SearchTypingData" on
class Database {
public:
    /// An empty path, no connection, version 2.0, not open, not ready.
    explicit Database(bool readOnly);
    /// Closes the database.
    virtual ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    /// False when path equals the stored one (byte-wise); otherwise stores it and answers true.
    bool setFilePath(const std::string& path);
    /// With a new path: closes, then opens it (openDB()). With the same path: 0, nothing changes.
    int openDB(const std::string& path);
    /// Opens the stored path (read-only or read-write with creation) and runs checkIfTableCreated.
    /// The connection object stays held when the open fails.
    int openDB();
    /// Drops every statement, then closes and destroys the connection; the path stays. Always 0.
    int closeDB();
    /// No connection: openDB(); a connection that is not open: 4; else 0.
    int ensureDBOpen();
    /// Runs a literal statement (opening first as ensureDBOpen does).
    int executeSQLCmd(SQLite3Format sql);
    /// "BEGIN".
    int beginTransaction();
    /// "END".
    int endTransaction();
    /// Prepares sql (a literal; values only through its "%w"/"%q" conversions) and keeps it under name,
    /// replacing what was there; a failure keeps an empty entry, writes one diagnostic line and answers
    /// SQLite's code. Opens a closed database first.
    template <typename... Args>
    int setPrepareStatement(const std::string& name, SQLite3Format sql, const Args&... values) {
        if (!m_DB) openDB();
        std::shared_ptr<SQLite3Statement> statement;
        if (m_isOpen) statement = m_DB->prepare(sql, values...);
        return keepStatement(name, statement);
    }
    /// The statement kept under name; null when absent or when its preparation failed. Never prepares.
    SQLite3Statement* getPrepareStatement(const std::string& name) const;
    /// The statement kept under name, prepared now when absent or when it failed before; null on failure.
    template <typename... Args>
    SQLite3Statement* getPrepareStatement(const std::string& name, SQLite3Format sql, const Args&... values) {
        auto it = m_statements.find(name);
        if (it != m_statements.end() && it->second) return it->second.get();
        if (it != m_statements.end()) m_statements.erase(it);
        if (setPrepareStatement(name, sql, values...) != 0) return nullptr;
        return getPrepareStatement(name);
    }
    /// The version check: 0 when the file has no version record or its major number fits; -1 (with
    /// message and lastError set) when it does not; SQLite's code when the record cannot be read.
    int checkIfDBInfoConsist(std::string& message);
    /// The decimal number at the start of text (2 for "2.0", 10 for "10.5"); -1 when it starts with none.
    static int str2int(const std::string& text);

    /// Writes the version record; the base writes nothing and answers 1.
    virtual int addDBInfo();
    /// Creates what the class needs and prepares its statements; run after every successful open.
    virtual int checkIfTableCreated() = 0;

    /// The text of the last failure.
    const std::string& lastError() const { return m_lastError; }
    /// Whether a dictionary has every statement it needs.
    bool isReady() const { return m_ready; }
    /// Whether the connection is open.
    bool isOpen() const { return m_isOpen; }
    /// Whether a connection object is held (also after a failed open).
    bool hasConnection() const { return m_DB != nullptr; }
    /// The stored path (UTF-8).
    const std::string& filePath() const { return m_filePath; }
    /// The change counter of the file's header (bytes 24 to 27), which every committed write of any
    /// connection moves in rollback-journal mode; -1 when the header cannot be read or the file is in WAL
    /// mode (which does not keep it).
    long long fileChangeCounter() const;
    /// The version this class expects, as "<major>.<minor>".
    std::string kernelVersion() const;

protected:
    /// Sets lastError to SQLite's message for the connection and answers its code (SQLITE_ERROR when the
    /// connection reports none).
    int takeError();

    std::string m_lastError;
    bool m_ready = false;
    std::unique_ptr<SQLite3> m_DB;
    std::string m_filePath;
    std::int16_t m_kernelVersionMajor = 2;
    std::int16_t m_kernelVersionMinor = 0;
    bool m_isOpen = false;
    bool m_readOnly;
    std::map<std::string, std::shared_ptr<SQLite3Statement>> m_statements;

private:
    int keepStatement(const std::string& name, const std::shared_ptr<SQLite3Statement>& statement);
};
