// Raw SQLite access for the search-typing tests; it runs beside the classes under test.
#include "SearchTypingFixture.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "search_typing/SearchTypingClock.h"

namespace SearchTypingTest {

namespace {
// Supplies a settable time to the stores' clock and reaches database files through SQLite
// directly. The time is one variable for the whole program, so FixedClock objects share it, and
// destroying any of them restores the system clock. The SQL helpers open and close a connection
// per call.
std::int64_t g_now = 0;
std::int64_t fixedNow() { return g_now; }

// Test SQL is our own text; running it directly keeps the fixtures independent of the code under test.
struct Raw {
    // Without the create flag a missing file stays missing; the later prepare then fails and the
    // helper reports that.
    explicit Raw(const std::string& path) { sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr); }
    ~Raw() { sqlite3_close_v2(db); }
    sqlite3* db = nullptr;
};
}  // namespace

FixedClock::FixedClock(std::int64_t seconds) {
    // Set before the source is installed, so that its first reading is already right.
    g_now = seconds;
    SearchTypingClock::setSource(&fixedNow);
}
FixedClock::~FixedClock() { SearchTypingClock::setSource(nullptr); }
void FixedClock::set(std::int64_t seconds) { g_now = seconds; }
void FixedClock::advance(std::int64_t seconds) { g_now += seconds; }

bool runSQL(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        // SQLite usually hands out a handle even when opening fails, and it must still be closed.
        sqlite3_close_v2(db);
        return false;
    }
    // Runs several statements in turn and stops at the first error; earlier ones stay in effect
    // unless a transaction encloses them.
    const bool ok = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close_v2(db);
    return ok;
}

std::vector<std::string> column(const std::string& path, const std::string& sql) {
    std::vector<std::string> out;
    Raw raw(path);
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(raw.db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) return out;
    while (sqlite3_step(st) == SQLITE_ROW) {
        const unsigned char* t = sqlite3_column_text(st, 0);
        out.push_back(t ? reinterpret_cast<const char*>(t) : "<null>");
    }
    sqlite3_finalize(st);
    return out;
}

long long integer(const std::string& path, const std::string& sql) {
    Raw raw(path);
    sqlite3_stmt* st = nullptr;
    long long value = -1;
    if (sqlite3_prepare_v2(raw.db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        value = sqlite3_column_int64(st, 0);
    // Finalizing a null statement does nothing, so this also serves a failed prepare.
    sqlite3_finalize(st);
    return value;
}

void writeDict(const std::string& path, const ChineseDictContent& content) {
    std::string error;
    // The assertion leaves only this function; the calling test goes on.
    ASSERT_TRUE(ChineseDictWriter::write(path, content, error)) << error;
}

}  // namespace SearchTypingTest
