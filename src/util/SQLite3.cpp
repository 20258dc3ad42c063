// Opening, SQL execution, statement preparation and closing of a SQLite connection.
#include "util/SQLite3.h"

#include <string>

#include "util/PercentEncoding.h"

namespace {

// The URI of a path (percent-encoded, so '?', '#' and '%' in a folder name stay part of it) that
// tells SQLite the file never changes while it is open.
std::string immutableUri(const char* path) {
    return std::string(path[0] == '/' ? "file://" : "file:") + percentEncodedPath(path) + "?immutable=1";
}

}  // namespace

SQLite3::~SQLite3() { close(); }

int SQLite3::open(const char* path, bool readOnly) { return open(path, readOnly, false, 0); }

int SQLite3::open(const char* path, bool readOnly, bool privateCache, int busyMilliseconds) {
    close();
    if (!path) return SQLITE_MISUSE;
    int rc;
    if (readOnly) {
        // Installed data is only ever replaced whole (a rename), never written in place, so an open file stays
        // as it was: immutable, SQLite takes no file lock and checks for no journal at each statement. A cache
        // of its own keeps a writer's connection to the same path from sharing the unlocked one.
        const std::string uri = immutableUri(path);
        rc = sqlite3_open_v2(uri.c_str(), &handle,
                             SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_FULLMUTEX | SQLITE_OPEN_PRIVATECACHE,
                             nullptr);
    } else {
        const int cache = privateCache ? SQLITE_OPEN_PRIVATECACHE : SQLITE_OPEN_SHAREDCACHE;
        rc = sqlite3_open_v2(path, &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX | cache,
                             nullptr);
    }
    if (rc == SQLITE_OK && busyMilliseconds > 0) rc = sqlite3_busy_timeout(handle, busyMilliseconds);
    if (rc == SQLITE_OK) {
        if (readOnly) {
            // Installed data is never written here: no journal and no sync cost nothing.
            rc = execute("PRAGMA journal_mode = OFF;"_sql);
            if (rc == SQLITE_OK) rc = execute("PRAGMA synchronous = OFF;"_sql);
            // The system's file cache holds its pages already, and the look-ups above it are
            // remembered: half a megabyte of pages each (instead of two) keeps the host small.
            if (rc == SQLITE_OK) rc = execute("PRAGMA cache_size = -512;"_sql);
        } else {
            // User data: a crash during a write must leave the previous state behind.
            rc = execute("PRAGMA journal_mode = DELETE;"_sql);
            if (rc == SQLITE_OK) rc = execute("PRAGMA synchronous = NORMAL;"_sql);
        }
        if (rc == SQLITE_OK) rc = execute("PRAGMA temp_store = MEMORY;"_sql);
    }
    isOpen = rc == SQLITE_OK;
    return rc;
}

int SQLite3::inOneTransaction(const std::function<void()>& work) {
    if (!handle || sqlite3_get_autocommit(handle) == 0 || execute("BEGIN;"_sql) != SQLITE_OK) {
        work();
        return SQLITE_OK;
    }
    work();
    // The work may have ended the transaction itself (an error that rolls back, or its own COMMIT).
    if (sqlite3_get_autocommit(handle) != 0) return SQLITE_OK;
    const int rc = execute("COMMIT;"_sql);
    if (rc != SQLITE_OK) execute("ROLLBACK;"_sql);
    return rc;
}

int SQLite3::close() {
    int rc = SQLITE_OK;
    if (handle) rc = sqlite3_close_v2(handle);
    handle = nullptr;
    isOpen = false;
    return rc;
}

int SQLite3::executeFormatted(const char* format, const SQLite3FormatArg* args, std::size_t count) {
    std::string sql;
    if (!handle || !SQLite3FormatDetail::formatSQL(format, args, count, sql)) return SQLITE_MISUSE;
    return sqlite3_exec(handle, sql.c_str(), nullptr, nullptr, nullptr);
}

std::shared_ptr<SQLite3Statement> SQLite3::prepareFormatted(const char* format, const SQLite3FormatArg* args,
                                                            std::size_t count) {
    std::shared_ptr<SQLite3Statement> result;
    std::string sql;
    if (!handle || !SQLite3FormatDetail::formatSQL(format, args, count, sql)) return result;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(handle, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK && statement)
        result.reset(new SQLite3Statement(statement));
    else
        sqlite3_finalize(statement);
    return result;
}
