// Reading rows of a SQLite database as text.
#include "DatabaseRows.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace ToolsTest {

// Runs one SQL statement over a SQLite file and copies the result out as strings; value() builds
// on rows() and insists on a single cell. Failures are recorded with ADD_FAILURE, which does not
// stop the test, so the caller goes on with an empty result.
std::vector<std::vector<std::string>> rows(const std::string& path, const std::string& sql,
                                           const std::vector<std::string>& values) {
    std::vector<std::vector<std::string>> out;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        // sqlite3_open_v2 may hand back a handle even when it fails, and that handle must still be
        // closed; closing null does nothing.
        sqlite3_close(db);
        ADD_FAILURE() << "cannot open " << path;
        return out;
    }
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << sql << ": " << sqlite3_errmsg(db);
    } else {
        // SQLite numbers its parameters from 1, so values[0] goes to ?1.
        for (std::size_t i = 0; i < values.size(); ++i)
            sqlite3_bind_text(s, static_cast<int>(i + 1), values[i].c_str(), -1, SQLITE_TRANSIENT);
        while (sqlite3_step(s) == SQLITE_ROW) {
            std::vector<std::string> row;
            for (int c = 0; c < sqlite3_column_count(s); ++c) {
                const unsigned char* t = sqlite3_column_text(s, c);
                row.push_back(t ? reinterpret_cast<const char*>(t) : "");
            }
            out.push_back(row);
        }
    }
    sqlite3_finalize(s);
    sqlite3_close(db);
    return out;
}

std::string value(const std::string& path, const std::string& sql, const std::vector<std::string>& values) {
    const auto r = rows(path, sql, values);
    // The row count is tested first, so r[0] is read only when it exists.
    if (r.size() != 1 || r[0].size() != 1) {
        ADD_FAILURE() << sql << ": " << r.size() << " rows";
        return std::string();
    }
    return r[0][0];
}

}  // namespace ToolsTest
