// Builds and inspects small SQLite fixture files through a plain connection of the test's own.
#pragma once

#include <sqlite3.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace TablesTest {

/// A private-cache connection to a fixture file, created when missing.
class SqlFile {
public:
    explicit SqlFile(const std::string& path)
    {
        if (sqlite3_open_v2(path.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << "cannot open " << path;
        }
    }
    ~SqlFile() { sqlite3_close_v2(m_db); }
    SqlFile(const SqlFile&) = delete;
    SqlFile& operator=(const SqlFile&) = delete;

    /// Runs the statements; a failure is a test failure.
    void exec(const std::string& sql)
    {
        char* error = nullptr;
        if (sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
            ADD_FAILURE() << "SQL failed: " << (error ? error : "?") << "\n" << sql;
        }
        sqlite3_free(error);
    }

    /// The rows of a query, each column as text ("NULL" for NULL), columns joined by "|".
    std::vector<std::string> rows(const std::string& sql)
    {
        std::vector<std::string> out;
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(m_db, sql.c_str(), -1, &s, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << "cannot prepare: " << sql;
            return out;
        }
        while (sqlite3_step(s) == SQLITE_ROW) {
            std::string row;
            for (int c = 0; c < sqlite3_column_count(s); ++c) {
                if (c) row += "|";
                const unsigned char* t = sqlite3_column_text(s, c);
                row += t ? std::string(reinterpret_cast<const char*>(t), sqlite3_column_bytes(s, c)) : "NULL";
            }
            out.push_back(row);
        }
        sqlite3_finalize(s);
        return out;
    }

    /// The single value of a query, or "" when it yields no row.
    std::string value(const std::string& sql)
    {
        const std::vector<std::string> r = rows(sql);
        return r.empty() ? std::string() : r.front();
    }

    sqlite3* handle() const { return m_db; }

private:
    sqlite3* m_db = nullptr;
};

}  // namespace TablesTest
