// A SQLite database that the data build writes: made beside its final path and renamed into place when complete.
#pragma once

#include "common/DataResult.h"

#include <sqlite3.h>

#include <string>
#include <variant>
#include <vector>

namespace DataBuild {

/// A value bound to a statement parameter.
using SqlValue = std::variant<std::string, long long, double>;

class BuildDatabase {
public:
    BuildDatabase() = default;
    ~BuildDatabase();
    BuildDatabase(const BuildDatabase&) = delete;
    BuildDatabase& operator=(const BuildDatabase&) = delete;

    /// Starts a new, empty database for path (UTF-8): it is written to path + ".tmp" inside one
    /// transaction. WriteFailed when the file cannot be made.
    DataResult create(const std::string& path);
    /// Runs SQL text without values (table and index statements); WriteFailed with SQLite's message.
    DataResult exec(const std::string& sql);
    /// Prepares a statement kept until finish or destruction; its index is returned in id.
    DataResult prepare(const std::string& sql, std::size_t& id);
    /// Resets statement id, binds the values to ?1, ?2, ... and steps it to its end; rows are not read.
    DataResult run(std::size_t id, const std::vector<SqlValue>& values);
    /// Commits, closes and renames the file to its path, replacing an older one. WriteFailed when
    /// any step fails; the temporary file is then removed and the old file stays.
    DataResult finish();

private:
    DataResult fail(const std::string& what);
    void discard();

    sqlite3* m_db = nullptr;
    std::vector<sqlite3_stmt*> m_statements;
    std::string m_path;
    std::string m_temporary;
};

}  // namespace DataBuild
