// Tests of the Chinese user store: its file, recent sentences, capacity and learned entries.
#include "search_typing/ChineseUserDB.h"

#include <gtest/gtest.h>

#include "SearchTypingFixture.h"
#include "support/TestSupport.h"

namespace {

using SearchTypingTest::column;
using SearchTypingTest::FixedClock;
using SearchTypingTest::integer;
using SearchTypingTest::runSQL;
using Strings = std::vector<std::string>;

// Runs a ChineseUserDB on a real SQLite file in a temporary folder and checks each outcome from
// two sides: the return codes and results of the store itself, and plain SQL or raw bytes read
// from the same path. Tests of a normal store start with open(); tests of an old, damaged or
// other-version file write that file first and let the store meet it. The clock moves only when a
// test moves it, so a test decides which row is the oldest. Statements that ran answer
// SQLITE_DONE, even when they touched no row, while refused input answers 1.
class ChineseUserDBTest : public ::testing::Test {
protected:
    // The name is part of the expectations: a new store writes it into the 'filename' row of
    // DbInfo.
    std::string path() const { return dir.file("SearchTypingDataZH.db"); }
    // Opening and checking are separate steps because openDB answers 0 even for a store of another
    // version; only checkIfDBInfoConsist turns such a file down.
    void open() {
        ASSERT_EQ(db.openDB(path()), 0) << db.lastError();
        std::string message;
        ASSERT_EQ(db.checkIfDBInfoConsist(message), 0) << message;
    }
    // The condition is pasted into the query as it stands, so "1" counts the whole table.
    long long rows(const std::string& where) {
        return integer(path(), "SELECT count(*) FROM CachedSentences WHERE " + where + ";");
    }
    // Fields not set here keep the defaults of ChineseCandidate; tests that need inputSubSeq1 or
    // inputSubSeq2 fill them in afterwards.
    static ChineseCandidate entry(const std::string& text, const std::string& keys, const std::string& ime,
                                  std::uint16_t freq = 1) {
        ChineseCandidate c;
        c.text = text;
        c.keystroke = keys;
        c.ime = ime;
        c.freq = freq;
        return c;
    }

    // Declared before db, so that the store is destroyed before the folder holding its file.
    ZeltoTest::TempDir dir;
    // Stored timestamps are expected to equal this clock exactly, in seconds since 1970. Rows
    // written without an advance() in between share one timestamp.
    FixedClock clock{1700000000};
    ChineseUserDB db;
};

TEST_F(ChineseUserDBTest, NewFileGetsItsTablesAndVersionRecord) {
    open();
    EXPECT_EQ(column(path(), "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%' "
                             "ORDER BY name;"),
              (Strings{"CachedSentences", "ChineseSeq", "DbInfo"}));
    EXPECT_EQ(column(path(), "SELECT key || '=' || value FROM DbInfo ORDER BY key;"),
              (Strings{"filename=SearchTypingDataZH.db", "kernelversion=2.0"}));
    // SQLite records WAL mode in the file itself, so a separate connection would report "wal" here
    // if the store had switched to it.
    EXPECT_EQ(column(path(), "PRAGMA journal_mode;"), Strings{"delete"});
    // A successful open and version check do not by themselves make the store ready.
    EXPECT_FALSE(db.isReady());

    // Reopening keeps the one record.
    db.closeDB();
    // openDB with the path already set returns 0 without opening anything, even after closeDB.
    // Clearing the path first makes the second open() a real one.
    ASSERT_TRUE(db.setFilePath(""));
    open();
    EXPECT_EQ(integer(path(), "SELECT count(*) FROM DbInfo;"), 2);
}

TEST_F(ChineseUserDBTest, EmptySentencesAreNotCached) {
    open();
    // An empty text or empty keystrokes are refused with 1 before a row is written; 1 cannot be
    // mistaken for SQLITE_DONE, which is 101.
    EXPECT_EQ(db.insertCachedSentences("", "a", "ime"), 1);
    EXPECT_EQ(db.insertCachedSentences("好", "", "ime"), 1);
    EXPECT_EQ(rows("1"), 0);
    EXPECT_EQ(db.insertCachedSentences("好", "cl3", "ime"), SQLITE_DONE);
    EXPECT_EQ(rows("1"), 1);
}

TEST_F(ChineseUserDBTest, SentencesWithoutInputMethodAreTrimmedAmongThemselves) {
    open();
    ASSERT_EQ(db.insertCachedSentences("甲", "a", "bpmf"), SQLITE_DONE);  // oldest of the table
    clock.advance(1);
    ASSERT_EQ(db.insertCachedSentences("乙", "b", ""), SQLITE_DONE);
    clock.advance(1);
    ASSERT_EQ(db.insertCachedSentences("丙", "c", ""), SQLITE_DONE);
    clock.advance(1);
    ASSERT_EQ(db.insertCachedSentences("丁", "d", ""), SQLITE_DONE);
    // An empty input method is stored as NULL. In SQL no "=" comparison matches NULL, so popping,
    // trimming and restoring these rows cannot rely on the comparison that works for a named input
    // method.
    EXPECT_EQ(rows("ime IS NULL"), 3);

    // 甲 is older than the other three but belongs to bpmf, so the row to go is 乙, the oldest
    // without an input method.
    EXPECT_EQ(db.popOldestCachedSentences(""), SQLITE_DONE);
    EXPECT_EQ(column(path(), "SELECT sentence FROM CachedSentences ORDER BY rowid;"), (Strings{"甲", "丙", "丁"}));

    // One row without an input method may stay: 丙 goes, 丁 is newer and stays. 甲 is neither counted
    // nor removed.
    db.deleteOverCapacityCachedSentences(1, "");
    EXPECT_EQ(column(path(), "SELECT sentence FROM CachedSentences ORDER BY rowid;"), (Strings{"甲", "丁"}));

    std::deque<TextKeystrokesPair> out;
    // The limit of 5 is an upper bound; with one matching row left, one pair comes back.
    EXPECT_TRUE(db.restoreCachedSentencesNoIME(out, 5));
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].text, "丁");

    // Clearing a named input method must leave the NULL rows alone.
    EXPECT_EQ(db.clearCachedSentencesByIME("bpmf"), SQLITE_DONE);
    EXPECT_EQ(column(path(), "SELECT sentence FROM CachedSentences;"), Strings{"丁"});
}

TEST_F(ChineseUserDBTest, CapacityCountsEveryInputMethod) {
    open();
    db.setCapacity(50000);
    // Fills the table to one row below the limit: odd numbers give 25000 bpmf rows and even ones
    // 24999 cj rows. No single input method comes near 50000, so only a count over the whole table
    // can reach it.
    ASSERT_TRUE(runSQL(path(),
                       "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 49999) "
                       "INSERT INTO ChineseSeq (keystroke, text, ime) "
                       "SELECT 'a', 'x' || i, CASE i % 2 WHEN 0 THEN 'cj' ELSE 'bpmf' END FROM n;"));
    EXPECT_EQ(db.checkIfExceedCapacity("ChineseSeq"), 0);
    ASSERT_EQ(db.insertChineseSeq(entry("最後", "a b", "cj")), SQLITE_DONE);
    // The limit counts as exceeded once it is reached: row 50000 of 50000 already makes the check
    // return the row count instead of 0.
    EXPECT_EQ(db.checkIfExceedCapacity("ChineseSeq"), 50000);
    EXPECT_EQ(db.lastError(), UserDatabase::kStoreFullMessage);

    // A capacity of 0 switches the check off; the table still holds 50000 rows.
    db.setCapacity(0);
    EXPECT_EQ(db.checkIfExceedCapacity("ChineseSeq"), 0);
}

TEST_F(ChineseUserDBTest, OnlyOwnTablesAreCounted) {
    open();
    db.setCapacity(1);
    // Two rows against a capacity of 1 would be reported if the table belonged to the store.
    ASSERT_TRUE(runSQL(path(), "CREATE TABLE other (v); INSERT INTO other VALUES (1), (2);"));
    EXPECT_EQ(db.checkIfExceedCapacity("other"), 0);
    // A name that is not one of the store's tables gets 0, and its text must not run as SQL. If it
    // did, the DROP would remove ChineseSeq and the count on the next line would be 0.
    EXPECT_EQ(db.checkIfExceedCapacity("ChineseSeq\"; DROP TABLE ChineseSeq; --"), 0);
    EXPECT_EQ(integer(path(), "SELECT count(*) FROM sqlite_master WHERE name = 'ChineseSeq';"), 1);
    ASSERT_EQ(db.insertCachedSentences("好", "cl3", "ime"), SQLITE_DONE);
    EXPECT_EQ(db.checkIfExceedCapacity("CachedSentences"), 1);
}

TEST_F(ChineseUserDBTest, OldSentenceTableGainsItsTimestamp) {
    // A table from before the timestamp column existed, with rows that therefore have no time of
    // their own. Opening has to add the column and keep the rows.
    ASSERT_TRUE(runSQL(path(),
                       "CREATE TABLE CachedSentences (sentence TEXT, keystroke TEXT, ime TEXT);"
                       "INSERT INTO CachedSentences VALUES ('舊一', 'a b', 'bpmf'), ('舊二', 'c d', 'bpmf');"));
    open();
    EXPECT_EQ(integer(path(), "SELECT count(*) FROM pragma_table_info('CachedSentences') WHERE name = 'timestamp';"),
              1);
    ASSERT_EQ(db.insertCachedSentences("新", "e", "bpmf"), SQLITE_DONE);
    std::map<std::string, std::deque<TextKeystrokesPair>> out;
    // Three rows against a limit of 2. The new row ranks above both old ones, and between those
    // two the later inserted 舊二 wins, so 舊一 drops out. Each queue runs from oldest to newest.
    db.restoreCachedSentencesAnyIME(out, 2);
    ASSERT_EQ(out["bpmf"].size(), 2u);
    EXPECT_EQ(out["bpmf"][0].text, "舊二");
    EXPECT_EQ(out["bpmf"][1].text, "新");
}

TEST_F(ChineseUserDBTest, RestoringKeepsTheNewestOfEachInputMethod) {
    open();
    for (const char* s : {"一", "二", "三"}) {
        ASSERT_EQ(db.insertCachedSentences(s, "a", "bpmf"), SQLITE_DONE);
        // Without this step the three sentences would share a timestamp and their age would not be
        // told apart by time.
        clock.advance(1);
    }
    ASSERT_EQ(db.insertCachedSentences("別", "b", "cj"), SQLITE_DONE);
    ASSERT_EQ(db.insertCachedSentences("無", "c", ""), SQLITE_DONE);
    std::map<std::string, std::deque<TextKeystrokesPair>> out;
    // The limit applies to each input method separately: bpmf loses 一, while cj and the rows
    // without an input method keep their single sentence. Rows stored with NULL come back under
    // the empty key.
    db.restoreCachedSentencesAnyIME(out, 2);
    ASSERT_EQ(out["bpmf"].size(), 2u);
    EXPECT_EQ(out["bpmf"][0].text, "二");
    EXPECT_EQ(out["bpmf"][1].text, "三");
    EXPECT_EQ(out["cj"].size(), 1u);
    ASSERT_EQ(out[""].size(), 1u);
    EXPECT_EQ(out[""][0].keystrokes, "c");
    // Restoring also trims the file: 一 is gone from the table, not just left out of the result.
    EXPECT_EQ(column(path(), "SELECT sentence FROM CachedSentences WHERE ime = 'bpmf' ORDER BY rowid;"),
              (Strings{"二", "三"}));
}

TEST_F(ChineseUserDBTest, PoppingTakesTheOldestOfThatInputMethod) {
    open();
    ASSERT_EQ(db.insertCachedSentences("甲", "a", "cj"), SQLITE_DONE);
    clock.advance(1);
    ASSERT_EQ(db.insertCachedSentences("乙", "b", "bpmf"), SQLITE_DONE);
    clock.advance(1);
    ASSERT_EQ(db.insertCachedSentences("丙", "c", "bpmf"), SQLITE_DONE);
    // 甲 is the oldest row of the table but belongs to cj, so 乙 is the one removed.
    EXPECT_EQ(db.popOldestCachedSentences("bpmf"), SQLITE_DONE);
    EXPECT_EQ(column(path(), "SELECT sentence FROM CachedSentences ORDER BY rowid;"), (Strings{"甲", "丙"}));
}

TEST_F(ChineseUserDBTest, LearnedEntries) {
    open();
    ChineseCandidate missing = entry("沒有", "cj g", "bpmf", 7);
    EXPECT_FALSE(db.isChineseSeqExist(missing));
    // Updating an entry that is not there succeeds with no row changed; it does not insert one. A
    // caller has to ask isChineseSeqExist first to choose between insert and update.
    EXPECT_EQ(db.updateChineseSeq(missing), SQLITE_DONE);
    EXPECT_EQ(integer(path(), "SELECT count(*) FROM ChineseSeq;"), 0);

    ChineseCandidate c = entry("事半功倍", "g4 1j4 e04 1j4", "bpmf", 1);
    c.inputSubSeq1 = "g1e1";
    // The same text goes in three times. Rows are told apart by text, keystrokes and input method
    // together, so a difference in either of the last two makes a separate entry.
    ASSERT_EQ(db.insertChineseSeq(c), SQLITE_DONE);
    ASSERT_EQ(db.insertChineseSeq(entry("事半功倍", "g 1 e 1", "bpmf")), SQLITE_DONE);
    ASSERT_EQ(db.insertChineseSeq(entry("事半功倍", "g4 1j4 e04 1j4", "cj")), SQLITE_DONE);

    ChineseCandidate found = entry("事半功倍", "g4 1j4 e04 1j4", "bpmf", 0);
    // The lookup also fills in the candidate passed to it: freq goes in as 0 and comes back as the
    // stored 1.
    ASSERT_TRUE(db.isChineseSeqExist(found));
    EXPECT_EQ(found.freq, 1);
    found.freq = 2;
    found.inputSubSeq1 = "g1";
    found.inputSubSeq2 = "";
    clock.set(1800000000);
    EXPECT_EQ(db.updateChineseSeq(found), SQLITE_DONE);

    std::vector<ChineseCandidate> out;
    db.restoreCandidateByIME("bpmf", out);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].freq, 2);
    EXPECT_EQ(out[0].inputSubSeq1, "g1");
    EXPECT_EQ(out[0].inputSubSeq2, "");
    // Built from the first key of each blank-separated part of the keystrokes: g4, 1j4, e04, 1j4
    // give g, 1, e, 1. It stays "g1e1" although inputSubSeq1 was changed to "g1".
    EXPECT_EQ(out[0].headKeystroke, "g1e1");
    EXPECT_EQ(out[0].timestamp, 1800000000);
    EXPECT_EQ(out[0].ime, "bpmf");
    EXPECT_EQ(out[1].keystroke, "g 1 e 1");

    // Keystrokes play no part in this deletion, so both bpmf entries go at once and the cj entry
    // with the same text stays.
    EXPECT_EQ(db.deleteChineseSeqByTextIME("事半功倍", "bpmf"), SQLITE_DONE);
    out.clear();
    db.restoreCandidateByIME("bpmf", out);
    EXPECT_TRUE(out.empty());
    db.restoreCandidateByIME("cj", out);
    EXPECT_EQ(out.size(), 1u);
    EXPECT_EQ(db.deleteChineseSeqByTextIME("沒有", "bpmf"), SQLITE_DONE);
}

TEST_F(ChineseUserDBTest, WideTimestampsAndFrequencies) {
    open();
    // Above 2147483647, the largest signed 32-bit value, so a timestamp narrowed to int anywhere
    // on the way in or out would not come back equal.
    clock.set(4102444800LL);  // 2100-01-01
    ASSERT_EQ(db.insertChineseSeq(entry("未來", "a b", "bpmf", 65535)), SQLITE_DONE);
    // Values that freq, a 16-bit unsigned number, cannot hold. They are expected to be clamped to
    // 65535 and 0; a plain cast would give 0 for 65536 and 65533 for -3.
    ASSERT_TRUE(runSQL(path(), "INSERT INTO ChineseSeq (keystroke, text, ime, freq) VALUES ('c d', '大', 'bpmf', 65536);"
                               "INSERT INTO ChineseSeq (keystroke, text, ime, freq) VALUES ('e', '負', 'bpmf', -3);"));
    std::vector<ChineseCandidate> out;
    db.restoreCandidateByIME("bpmf", out);
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0].timestamp, 4102444800LL);
    EXPECT_EQ(out[0].freq, 65535);
    EXPECT_EQ(out[1].freq, 65535);
    EXPECT_EQ(out[2].freq, 0);
    ASSERT_EQ(db.insertCachedSentences("後", "a", "bpmf"), SQLITE_DONE);
    EXPECT_EQ(integer(path(), "SELECT timestamp FROM CachedSentences;"), 4102444800LL);
}

TEST_F(ChineseUserDBTest, TwoConnectionsToOneStoreBothReadAndWrite) {
    open();
    ChineseUserDB second;
    // Both connections stay open and take turns writing. This works only if neither keeps a lock
    // between calls, and each has to see the row the other one wrote.
    ASSERT_EQ(second.openDB(path()), 0) << second.lastError();
    ASSERT_EQ(db.insertChineseSeq(entry("一", "a", "bpmf")), SQLITE_DONE);
    ASSERT_EQ(second.insertChineseSeq(entry("二", "b", "bpmf")), SQLITE_DONE);
    std::vector<ChineseCandidate> seen1, seen2;
    db.restoreCandidateByIME("bpmf", seen1);
    second.restoreCandidateByIME("bpmf", seen2);
    EXPECT_EQ(seen1.size(), 2u);
    EXPECT_EQ(seen2.size(), 2u);
}

TEST_F(ChineseUserDBTest, DamagedFileIsRefusedAndLeftAsItIs) {
    // Longer than SQLite's 100-byte header but without its signature, so it cannot pass for an
    // empty or new database.
    const std::string garbage = "this is not a database, just some bytes of text\n" + std::string(2000, 'x');
    ASSERT_TRUE(ZeltoTest::writeFile(path(), garbage));
    EXPECT_NE(db.openDB(path()), 0);
    std::string message;
    // 4 says that the database could not be opened, as opposed to -1 for a store that opened but
    // has the wrong version.
    EXPECT_EQ(db.checkIfDBInfoConsist(message), 4);
    EXPECT_EQ(db.insertCachedSentences("好", "a", "bpmf"), 1);
    EXPECT_EQ(db.insertChineseSeq(entry("好", "a", "bpmf")), 1);
    // A capacity of 0 would switch the check off; with a real limit the answer shows that the
    // table could not be counted.
    db.setCapacity(5);
    EXPECT_EQ(db.checkIfExceedCapacity("ChineseSeq"), 4);
    db.closeDB();
    EXPECT_EQ(ZeltoTest::readFile(path()), garbage);
}

TEST_F(ChineseUserDBTest, StoreOfAnotherVersionIsNotChanged) {
    // Besides the other version, this store lacks the timestamp column and the ChineseSeq table,
    // both of which opening adds to a store of its own version. Here neither may be added.
    ASSERT_TRUE(runSQL(path(), "CREATE TABLE DbInfo (key TEXT PRIMARY KEY NOT NULL, value TEXT);"
                               "INSERT INTO DbInfo VALUES ('kernelversion', '3.0');"
                               "CREATE TABLE CachedSentences (sentence TEXT, keystroke TEXT, ime TEXT);"));
    const std::string before = ZeltoTest::readFile(path());
    // The version does not make the open fail; it is reported by the check that follows.
    EXPECT_EQ(db.openDB(path()), 0);
    std::string message;
    EXPECT_EQ(db.checkIfDBInfoConsist(message), -1);
    EXPECT_EQ(message, "The Database version is invalid!! We need at least 2.0. But got 3.0");
    db.closeDB();
    // Compared byte for byte, so even a write that leaves the tables looking the same would show.
    EXPECT_EQ(ZeltoTest::readFile(path()), before);
}

}  // namespace
