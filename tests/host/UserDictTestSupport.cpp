// User stores made by their own engines in a test folder, and small SQL helpers to fill and read them.
#include "UserDictTestSupport.h"

#include <gtest/gtest.h>

#include "english/ZtCorpusDBHelper.h"
#include "search_typing/ChineseUserDB.h"
#include "tables/Cache.h"

namespace UserDictTest {

// Prepares SQLite files for the store tests and gives them raw access to the contents. The make
// functions let the program's own engine classes create each file, so the tests run on the same
// tables the engines make. run() and rows() open a connection of their own for each call, which
// keeps them independent of the store under test.
void makeProfileStore(const std::string& path) {
    Cache store(path);
    ASSERT_TRUE(store.isOpen()) << path;
}

void makeEnglishStore(const std::string& path) {
    ZtCorpusDBHelper helper;
    ASSERT_TRUE(helper.SetUserDict(path)) << path;
    helper.Close();
}

void makeChineseStore(const std::string& path) {
    ChineseUserDB store;
    // Here 0 means success, unlike the boolean results of the other two engines.
    ASSERT_EQ(store.openDB(path), 0) << path;
}

void run(const std::string& path, SQLite3Format statement, const std::vector<std::string>& values) {
    SQLite3 db;
    ASSERT_EQ(db.open(path.c_str(), false), SQLITE_OK) << path;
    auto prepared = db.prepare(statement);
    ASSERT_TRUE(prepared) << statement.text() << ": " << sqlite3_errmsg(db.handle);
    // SQLite numbers parameters from 1, so values[0] goes to ?1. Every value is bound as text,
    // numbers included.
    for (std::size_t i = 0; i < values.size(); ++i) prepared->bind_text(static_cast<int>(i) + 1, values[i]);
    // One step must finish the statement, so a query that returns a row fails here.
    EXPECT_EQ(prepared->step(), SQLITE_DONE) << statement.text() << ": " << sqlite3_errmsg(db.handle);
}

std::vector<std::string> rows(const std::string& path, SQLite3Format query) {
    std::vector<std::string> out;
    SQLite3 db;
    // ASSERT macros need a void function, so a failed open or prepare gives an empty list here
    // instead of a test failure.
    if (db.open(path.c_str(), false) != SQLITE_OK) return out;
    auto prepared = db.prepare(query);
    if (!prepared) return out;
    while (prepared->step() == SQLITE_ROW) {
        std::string row;
        for (int c = 0; c < prepared->column_count(); ++c) {
            // A NULL column comes back as a null pointer, which must not be appended to a string.
            const char* value = prepared->column_text(c);
            if (c > 0) row += "|";
            row += value ? value : "NULL";
        }
        out.push_back(row);
    }
    return out;
}

}  // namespace UserDictTest
