// Tests of the libcangjie database reader on small databases made by the tests.
#include "common/CangjieReader.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace DataBuild;

namespace {

// The installed database's two tables, as libcangjie creates them.
const char* const kSchema =
    "CREATE TABLE chars(char_index INTEGER PRIMARY KEY ASC, chchar TEXT UNIQUE, zh INTEGER, big5 INTEGER,"
    " hkscs INTEGER, zhuyin INTEGER, kanji INTEGER, hiragana INTEGER, katakana INTEGER, punct INTEGER, symbol INTEGER);"
    "CREATE TABLE codes(char_index INTEGER, version INTEGER, code TEXT, frequency INTEGER,"
    " FOREIGN KEY(char_index) REFERENCES chars(char_index));";

// Builds small SQLite files from SQL text and checks what CangjieReader::read makes of them.
// makeDb runs a script into a file, rows() supplies the schema with a good data set, and the
// refusal test joins the same schema to one bad row at a time. Good rows must come back by version
// and then by code; a bad row must give the Damaged status and an empty list.
void makeDb(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    // A failed ASSERT returns from this helper only, which is why it must return void; the calling
    // test still goes on to its next line.
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* err = nullptr;
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
    sqlite3_close(db);
}

// The code rows go in unsorted: 明 with 'ab' is inserted first but 日 with 'a' is expected first, so
// a reader that kept insertion order would fail the test.
std::string rows() {
    return std::string(kSchema) +
           "INSERT INTO chars(char_index, chchar, big5) VALUES (1, '日', 1), (2, '明', 1), (3, '曰', 1), (4, '，', 0);"
           "INSERT INTO codes VALUES (2, 3, 'ab', 21764), (1, 3, 'a', 23061), (3, 3, 'a', 100), (1, 5, 'a', 23061),"
           " (2, 5, 'ab', 21764), (4, 0, ',', 0);";
}

}  // namespace

TEST(CangjieReaderTest, ReadsCodesOfVersionsThreeAndFiveInOrder) {
    ZeltoTest::TempDir dir;
    makeDb(dir.file("cangjie.db"), rows());
    std::vector<CangjieCode> codes;
    ASSERT_TRUE(CangjieReader::read(dir.file("cangjie.db"), codes).ok());
    ASSERT_EQ(codes.size(), 5u);  // the punctuation of version 0 is not read
    struct Want {
        const char* ch;
        int version;
        const char* code;
        std::int64_t freq;
    } want[] = {{"日", 3, "a", 23061}, {"曰", 3, "a", 100}, {"明", 3, "ab", 21764}, {"日", 5, "a", 23061}, {"明", 5, "ab", 21764}};
    // The loop counts over codes but also indexes the five entries of want, which stays in bounds
    // only because the size was asserted above.
    for (std::size_t i = 0; i < codes.size(); ++i) {
        EXPECT_EQ(codes[i].character, want[i].ch) << i;
        EXPECT_EQ(codes[i].version, want[i].version) << i;
        EXPECT_EQ(codes[i].code, want[i].code) << i;
        EXPECT_EQ(codes[i].frequency, want[i].freq) << i;
        // Each character read here was inserted with big5 set to 1; the one with 0 has only a
        // version 0 code.
        EXPECT_TRUE(codes[i].big5Flag) << i;
    }
}

TEST(CangjieReaderTest, RefusesMissingDamagedAndForeignDatabases) {
    ZeltoTest::TempDir dir;
    std::vector<CangjieCode> codes;
    EXPECT_EQ(CangjieReader::read(dir.file("none.db"), codes).status, DataStatus::Unreadable);

    // SQLite does not check the file header when it opens a file, so plain text is found out only
    // on first access; the result must be Damaged, not Unreadable.
    ASSERT_TRUE(ZeltoTest::writeFile(dir.file("text.db"), "this is not a database, just some text of some length"));
    EXPECT_EQ(CangjieReader::read(dir.file("text.db"), codes).status, DataStatus::Damaged);

    // A valid SQLite file without the expected tables is also Damaged, and SQLite's own wording
    // has to reach the message.
    makeDb(dir.file("other.db"), "CREATE TABLE words(w TEXT);");
    DataResult r = CangjieReader::read(dir.file("other.db"), codes);
    EXPECT_EQ(r.status, DataStatus::Damaged);
    EXPECT_NE(r.message.find("no such table"), std::string::npos) << r.message;

    struct Case {
        const char* name;
        const char* rowsSql;
    } cases[] = {
        {"upper-case code", "INSERT INTO chars(char_index, chchar) VALUES (1, '日'); INSERT INTO codes VALUES (1, 3, 'A', 1);"},
        {"six keys", "INSERT INTO chars(char_index, chchar) VALUES (1, '日'); INSERT INTO codes VALUES (1, 3, 'abcdef', 1);"},
        {"empty code", "INSERT INTO chars(char_index, chchar) VALUES (1, '日'); INSERT INTO codes VALUES (1, 5, '', 1);"},
        {"two characters", "INSERT INTO chars(char_index, chchar) VALUES (1, '日月'); INSERT INTO codes VALUES (1, 3, 'a', 1);"},
        {"no character", "INSERT INTO chars(char_index, chchar) VALUES (1, NULL); INSERT INTO codes VALUES (1, 3, 'a', 1);"},
    };
    int n = 0;
    for (const Case& c : cases) {
        // Each case needs a new file, because the CREATE TABLE statements in the schema would fail
        // on one that already has the tables.
        const std::string path = dir.file("bad" + std::to_string(n++) + ".db");
        makeDb(path, std::string(kSchema) + c.rowsSql);
        EXPECT_EQ(CangjieReader::read(path, codes).status, DataStatus::Damaged) << c.name;
        EXPECT_TRUE(codes.empty()) << c.name;
    }
}
