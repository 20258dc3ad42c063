// Reader of libcangjie's character database.
#include "common/CangjieReader.h"

#include <sqlite3.h>
#include <utf8.h>

#include <filesystem>
#include <memory>

namespace DataBuild {
namespace {

// Runs one fixed query on a SQLite file opened read-only and turns each row into a checked
// CangjieCode. The inner join leaves out codes whose character index has no row in chars. Reading
// stops at the first bad row, and the codes before it stay in the caller's list, so the result
// must be checked before the list is used.
const char* const kQuery =
    "SELECT c.chchar, c.big5, o.version, o.code, o.frequency FROM codes o "
    "JOIN chars c ON c.char_index = o.char_index WHERE o.version IN (3, 5) "
    "ORDER BY o.version, o.code, c.char_index";

struct DbCloser {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
struct StmtCloser {
    void operator()(sqlite3_stmt* st) const { sqlite3_finalize(st); }
};

// A NULL column becomes an empty string, which the row checks then refuse. The text is fetched
// before its byte count, so the count is that of the UTF-8 form.
std::string columnText(sqlite3_stmt* st, int col) {
    const unsigned char* t = sqlite3_column_text(st, col);
    return t ? std::string(reinterpret_cast<const char*>(t), static_cast<std::size_t>(sqlite3_column_bytes(st, col)))
             : std::string();
}

bool validCode(const std::string& code) {
    if (code.empty() || code.size() > 5) return false;
    for (char c : code)
        if (c < 'a' || c > 'z') return false;
    return true;
}

}  // namespace

DataResult CangjieReader::read(const std::string& path, std::vector<CangjieCode>& codes) {
    codes.clear();
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return DataResult::failure(DataStatus::Unreadable, path + ": no such file");
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
    // SQLite can hand back a handle even when opening fails, so it is owned before the result is
    // looked at; the message is read from it.
    std::unique_ptr<sqlite3, DbCloser> db(raw);
    if (rc != SQLITE_OK)
        return DataResult::failure(DataStatus::Unreadable, path + ": " + (raw ? sqlite3_errmsg(raw) : "cannot open"));
    sqlite3_stmt* rawSt = nullptr;
    if (sqlite3_prepare_v2(db.get(), kQuery, -1, &rawSt, nullptr) != SQLITE_OK)
        return DataResult::failure(DataStatus::Damaged, path + ": " + sqlite3_errmsg(db.get()));
    // Declared after db and so destroyed before it: sqlite3_close refuses to close while a
    // statement is open.
    std::unique_ptr<sqlite3_stmt, StmtCloser> st(rawSt);
    std::size_t row = 0;
    while ((rc = sqlite3_step(st.get())) == SQLITE_ROW) {
        ++row;
        CangjieCode c;
        c.character = columnText(st.get(), 0);
        c.big5Flag = sqlite3_column_int(st.get(), 1) != 0;
        c.version = sqlite3_column_int(st.get(), 2);
        c.code = columnText(st.get(), 3);
        c.frequency = sqlite3_column_int64(st.get(), 4);
        // Validity is tested before distance, which throws on broken UTF-8.
        if (c.character.empty() || !utf8::is_valid(c.character.begin(), c.character.end()) ||
            utf8::distance(c.character.begin(), c.character.end()) != 1)
            return DataResult::failure(DataStatus::Damaged, path + ": row " + std::to_string(row) + ": not one character");
        if (!validCode(c.code))
            return DataResult::failure(DataStatus::Damaged, path + ": row " + std::to_string(row) + ": bad code \"" + c.code + "\"");
        codes.push_back(std::move(c));
    }
    // The loop also ends on a read error, which must not pass for a shorter table.
    if (rc != SQLITE_DONE) return DataResult::failure(DataStatus::Damaged, path + ": " + sqlite3_errmsg(db.get()));
    return DataResult::success();
}

}  // namespace DataBuild
