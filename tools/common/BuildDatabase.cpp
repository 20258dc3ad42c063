// A SQLite database that the data build writes, renamed into place when complete.
#include "common/BuildDatabase.h"

#include <cstdio>

namespace DataBuild {

// Writes a SQLite file under a temporary name inside one transaction and renames it to its final
// path at the end. The order is create, then exec, prepare and run as needed, then finish. A
// failing SQLite call goes through fail, which closes the database and deletes the temporary file,
// so later calls report an error instead of writing on. An object destroyed before finish leaves
// no partial file behind.
BuildDatabase::~BuildDatabase() { discard(); }

void BuildDatabase::discard() {
    // Statements go before the connection, because sqlite3_close refuses to close while any are
    // left.
    for (sqlite3_stmt* s : m_statements) sqlite3_finalize(s);
    m_statements.clear();
    if (m_db) {
        sqlite3_close(m_db);
        m_db = nullptr;
        std::remove(m_temporary.c_str());
    }
}

DataResult BuildDatabase::fail(const std::string& what) {
    std::string message = m_path + ": " + what;
    // The message is read before discard, which closes the handle it belongs to.
    if (m_db) message += ": " + std::string(sqlite3_errmsg(m_db));
    discard();
    return DataResult::failure(DataStatus::WriteFailed, message);
}

DataResult BuildDatabase::create(const std::string& path) {
    discard();
    m_path = path;
    m_temporary = path + ".tmp";
    std::remove(m_temporary.c_str());
    if (sqlite3_open_v2(m_temporary.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
        return fail("cannot create " + m_temporary);
    // A file that is complete only when renamed needs no journal while it is written.
    return exec("PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; BEGIN;");
}

DataResult BuildDatabase::exec(const std::string& sql) {
    if (!m_db) return DataResult::failure(DataStatus::WriteFailed, m_path + ": not open");
    char* error = nullptr;
    if (sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        // Copied into the string first, since the error text is freed on the next line.
        std::string what = sql.substr(0, 80) + ": " + (error ? error : "failed");
        sqlite3_free(error);
        return fail(what);
    }
    return DataResult::success();
}

DataResult BuildDatabase::prepare(const std::string& sql, std::size_t& id) {
    if (!m_db) return DataResult::failure(DataStatus::WriteFailed, m_path + ": not open");
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(m_db, sql.c_str(), -1, &s, nullptr) != SQLITE_OK) return fail("cannot prepare " + sql);
    // The id is an index into the list, so it holds until finish or discard empties it.
    id = m_statements.size();
    m_statements.push_back(s);
    return DataResult::success();
}

DataResult BuildDatabase::run(std::size_t id, const std::vector<SqlValue>& values) {
    if (!m_db || id >= m_statements.size()) return DataResult::failure(DataStatus::WriteFailed, m_path + ": no such statement");
    sqlite3_stmt* s = m_statements[id];
    // A statement that has been stepped must be reset before it takes new values. Clearing the old
    // ones makes a parameter without a value NULL instead of left over from the last run.
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    // SQLite numbers parameters from 1.
    int i = 1;
    for (const SqlValue& v : values) {
        int rc = SQLITE_OK;
        if (const std::string* text = std::get_if<std::string>(&v))
            rc = sqlite3_bind_text(s, i, text->data(), static_cast<int>(text->size()), SQLITE_TRANSIENT);
        else if (const long long* n = std::get_if<long long>(&v))
            rc = sqlite3_bind_int64(s, i, *n);
        else
            rc = sqlite3_bind_double(s, i, std::get<double>(v));
        if (rc != SQLITE_OK) return fail("cannot bind value " + std::to_string(i));
        ++i;
    }
    int rc;
    // Rows that a statement returns are skipped; reaching SQLITE_DONE is what counts.
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) return fail("cannot write");
    return DataResult::success();
}

DataResult BuildDatabase::finish() {
    if (!m_db) return DataResult::failure(DataStatus::WriteFailed, m_path + ": not open");
    DataResult r = exec("COMMIT;");
    if (!r.ok()) return r;
    for (sqlite3_stmt* s : m_statements) sqlite3_finalize(s);
    m_statements.clear();
    if (sqlite3_close(m_db) != SQLITE_OK) return fail("cannot close");
    // From here discard finds nothing open, so the destructor does not touch the finished file.
    m_db = nullptr;
    if (std::rename(m_temporary.c_str(), m_path.c_str()) != 0) {
        std::remove(m_temporary.c_str());
        return DataResult::failure(DataStatus::WriteFailed, m_path + ": cannot rename " + m_temporary + " into place");
    }
    return DataResult::success();
}

}  // namespace DataBuild
