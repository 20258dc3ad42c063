// One SQLite connection opened with the system's fixed settings.
#pragma once

#include <sqlite3.h>

#include <cstddef>
#include <functional>
#include <memory>

#include "util/SQLite3Format.h"
#include "util/SQLite3Statement.h"

/// A connection. Read-only connections (installed databases, which are replaced whole and never written in place)
/// open the file immutable, with a page cache of their own: no file lock and no journal check per statement, no
/// journal, no sync. Read-write connections (user data) keep a rollback journal ("DELETE") with synchronous NORMAL,
/// and their file locks, so that a crash in the middle of a write cannot corrupt the store. Release every
/// statement before closing. Never copied.
class SQLite3 {
public:
    SQLite3() = default;
    /// Closes the connection when one is held.
    ~SQLite3();
    SQLite3(const SQLite3&) = delete;
    SQLite3& operator=(const SQLite3&) = delete;

    /// Opens a UTF-8 path (serialised; read-write with the shared cache, and creating the file; read-only immutable
    /// with a private cache) and applies the connection settings. 0 on success, else the first failing SQLite code (SQLITE_CANTOPEN for a missing
    /// read-only file, SQLITE_MISUSE for a null path); isOpen tells which. An open connection is closed first.
    int open(const char* path, bool readOnly);
    /// As open, but with privateCache a read-write connection keeps a page cache of its own (a second thread's connection
    /// then meets file locks, which a busy timeout waits out, instead of table locks), and with a positive
    /// busyMilliseconds a statement that finds the file locked retries for up to that long.
    int open(const char* path, bool readOnly, bool privateCache, int busyMilliseconds);

    /// Formats the SQL (see SQLite3Format) and runs every statement in it, discarding rows.
    /// SQLite's result code; SQLITE_MISUSE when the format and the values do not match.
    template <typename... Args>
    int execute(SQLite3Format format, const Args&... values) {
        const SQLite3FormatArg args[] = {SQLite3FormatArg(values)..., SQLite3FormatArg()};
        return executeFormatted(format.text(), args, sizeof...(Args));
    }

    /// Formats the SQL and prepares its first statement (the rest of the text is ignored).
    /// Empty when the format and the values do not match or SQLite refuses the text.
    template <typename... Args>
    std::shared_ptr<SQLite3Statement> prepare(SQLite3Format format, const Args&... values) {
        const SQLite3FormatArg args[] = {SQLite3FormatArg(values)..., SQLite3FormatArg()};
        return prepareFormatted(format.text(), args, sizeof...(Args));
    }

    /// Runs work in one transaction ("BEGIN", then "COMMIT", or "ROLLBACK" when the commit fails), so that
    /// statements that would each commit (and sync) on their own commit once, together or not at all. Inside
    /// a transaction already open, or when BEGIN fails, work runs as it is. SQLite's result code of the commit.
    int inOneTransaction(const std::function<void()>& work);

    /// Closes the connection (sqlite3_close_v2, so live statements cannot leak it); handle becomes null and
    /// isOpen false. SQLite's result code; SQLITE_OK when nothing was open.
    int close();

    sqlite3* handle = nullptr;  ///< SQLite's connection; null when none is held (kept after a failed open).
    bool isOpen = false;        ///< True only when the last open and its settings all succeeded.

private:
    int executeFormatted(const char* format, const SQLite3FormatArg* args, std::size_t count);
    std::shared_ptr<SQLite3Statement> prepareFormatted(const char* format, const SQLite3FormatArg* args,
                                                       std::size_t count);
};
