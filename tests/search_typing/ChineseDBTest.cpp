// Tests of the dictionary reader over fixtures written by the dictionary writer.
#include "search_typing/ChineseDB.h"

#include <gtest/gtest.h>

#include <random>

#include "SearchTypingFixture.h"
#include "search_typing/ChineseDictWriter.h"
#include "support/TestSupport.h"

namespace {

using SearchTypingTest::runSQL;
using SearchTypingTest::writeDict;

// Writes small dictionary files with the writer and reads them back through ChineseDB, by text, by
// keystroke and by index key. The fixture creates the file, opens it, checks its info and only
// then expects the reader to be ready; lookups on an unready reader give empty results. The sample
// rows cover shared keystrokes, zero and oversized frequencies and a second input method. Later
// tests check that reading leaves the file unchanged, even when it is damaged.
ChineseDictContent smallDict() {
    ChineseDictContent c;
    c.rows = {{"g4 1j4 e04 1j4", "事半功倍", "bpmf", 5},
              {"g4 1j4 e04 1j4", "是半功倍", "bpmf", 2},
              {"a b", "零零", "bpmf", 0},
              {"a b", "又零", "bpmf", 0},
              {"z z", "大大", "bpmf", 65536},
              {"z z", "小小", "bpmf", 3},
              {"yhbt", "事", "cj", 9}};
    c.index = {{"g1e", "bpmf", "事半功倍\n是半功倍\n事倍功半", "g4 1j4 e04 1j4\ng4 1j4 e04 1j4\ng4 1j4 e04 1j4"},
               {"y", "cj", "事", "yhbt"}};
    return c;
}

class ChineseDBTest : public ::testing::Test {
protected:
    std::string path() const { return dir.file("DictZH.db"); }
    // The order matters: the file must exist before openDB, and readiness is asserted only after
    // the info check has passed.
    void open() {
        writeDict(path(), smallDict());
        ASSERT_EQ(db.openDB(path()), 0) << db.lastError();
        std::string message;
        ASSERT_EQ(db.checkIfDBInfoConsist(message), 0) << message;
        ASSERT_TRUE(db.isReady());
    }
    // Declared before the reader, so it is destroyed after it, and the folder outlives the object
    // that has a file open in it.
    ZeltoTest::TempDir dir;
    ChineseDB db;
};

TEST_F(ChineseDBTest, CandidateByText) {
    open();
    const ChineseCandidate c = db.getCandidateByText("bpmf", "事半功倍");
    EXPECT_EQ(c.text, "事半功倍");
    EXPECT_EQ(c.keystroke, "g4 1j4 e04 1j4");
    // One key from each blank-separated group: g4, 1j4, e04 and 1j4 give g, 1, e and 1.
    EXPECT_EQ(c.headKeystroke, "g1e1");
    EXPECT_EQ(c.ime, "bpmf");
    EXPECT_EQ(c.freq, 5);

    // Held only under another input method: the empty candidate.
    const ChineseCandidate other = db.getCandidateByText("bpmf", "事");
    EXPECT_EQ(other.text, "");
    EXPECT_EQ(other.keystroke, "");
    EXPECT_EQ(other.freq, 0);
}

TEST_F(ChineseDBTest, CandidatesByKeystrokeSkipFrequencyZeroAndClampLargeOnes) {
    open();
    // Both rows under this keystroke have frequency 0, so the result is empty although the
    // keystroke exists.
    EXPECT_TRUE(db.getCandidateByKeystroke("bpmf", "a b").empty());
    const std::vector<ChineseCandidate> z = db.getCandidateByKeystroke("bpmf", "z z");
    ASSERT_EQ(z.size(), 2u);
    EXPECT_EQ(z[0].text, "小小");
    EXPECT_EQ(z[1].text, "大大");
    // The stored 65536 is one above the largest value returned. It is cut to 65535 and still sorts
    // after the row with frequency 3.
    EXPECT_EQ(z[1].freq, 65535);
    EXPECT_EQ(z[1].headKeystroke, "zz");
    const std::vector<ChineseCandidate> g = db.getCandidateByKeystroke("bpmf", "g4 1j4 e04 1j4");
    ASSERT_EQ(g.size(), 2u);
    EXPECT_EQ(g[0].text, "是半功倍");  // ascending frequency
}

TEST_F(ChineseDBTest, IndexRowAddsItsLinesAndOneLineBreak) {
    open();
    std::ostringstream texts, keys;
    // The streams already hold a line, which shows that the call appends. The stored lists have no
    // final line break, so the one added lets further lines follow, and texts and keystrokes stay
    // paired line by line.
    texts << "learned\n";
    keys << "l\n";
    db.getTextKeystrokesFromChineseIndex("g1e", "bpmf", texts, keys);
    EXPECT_EQ(texts.str(), "learned\n事半功倍\n是半功倍\n事倍功半\n");
    EXPECT_EQ(keys.str(), "l\ng4 1j4 e04 1j4\ng4 1j4 e04 1j4\ng4 1j4 e04 1j4\n");
    std::ostringstream none1, none2;
    // The key exists only under the other input method. Without a row not even the line break is
    // written.
    db.getTextKeystrokesFromChineseIndex("g1e", "cj", none1, none2);
    EXPECT_EQ(none1.str(), "");
    EXPECT_EQ(none2.str(), "");
}

TEST(ChineseDBIndexKey, FirstThreeKeysInLowerCase) {
    EXPECT_EQ(ChineseDB::indexKeyFor("GEab"), "gea");
    // Keys shorter than three characters are used whole, without padding.
    EXPECT_EQ(ChineseDB::indexKeyFor("g"), "g");
    EXPECT_EQ(ChineseDB::indexKeyFor("G1"), "g1");
    EXPECT_EQ(ChineseDB::indexKeyFor(""), "");
}

TEST_F(ChineseDBTest, MissingTableLeavesTheDictionaryUnready) {
    // Only one table is created. Its row would match the lookups below, so their empty results
    // come from the reader being unready and not from absent data.
    ASSERT_TRUE(runSQL(path(), "CREATE TABLE ChineseDict (id INTEGER PRIMARY KEY, keystroke TEXT, text TEXT, "
                               "ime TEXT, freq INTEGER); INSERT INTO ChineseDict VALUES (1, 'a', '甲', 'bpmf', 3);"));
    EXPECT_NE(db.openDB(path()), 0);
    EXPECT_FALSE(db.isReady());
    EXPECT_EQ(db.getCandidateByText("bpmf", "甲").text, "");
    EXPECT_TRUE(db.getCandidateByKeystroke("bpmf", "a").empty());
    std::ostringstream t, k;
    db.getTextKeystrokesFromChineseIndex("a", "bpmf", t, k);
    EXPECT_EQ(t.str(), "");
}

TEST_F(ChineseDBTest, DictionaryIsNeverWritten) {
    open();
    const std::string before = ZeltoTest::readFile(path());
    db.getCandidateByText("bpmf", "事半功倍");
    EXPECT_NE(db.executeSQLCmd("DELETE FROM ChineseDict;"_sql), 0);
    // Closed before the file is compared, so anything the reader might still have held back would
    // show.
    db.closeDB();
    EXPECT_EQ(ZeltoTest::readFile(path()), before);
}

TEST_F(ChineseDBTest, WriterReplacesTheFileWhole) {
    writeDict(path(), smallDict());
    ChineseDictContent other;
    other.rows = {{"a", "甲", "cj", 1}};
    other.kernelVersion = "";
    writeDict(path(), other);
    // The first dictionary had seven rows. A count of one shows that the second write replaced
    // them and did not add to them.
    EXPECT_EQ(SearchTypingTest::integer(path(), "SELECT count(*) FROM ChineseDict;"), 1);
    // An empty kernelVersion writes no info row, though the table is there.
    EXPECT_EQ(SearchTypingTest::integer(path(), "SELECT count(*) FROM DbInfo;"), 0);
    std::string error;
    EXPECT_FALSE(ChineseDictWriter::write(dir.file("no/such/folder/DictZH.db"), other, error));
    EXPECT_FALSE(error.empty());
}

TEST_F(ChineseDBTest, DamagedDictionariesAreSafe) {
    writeDict(path(), smallDict());
    const std::string original = ZeltoTest::readFile(path());
    std::mt19937 rng(20);
    for (int round = 0; round < 60; ++round) {
        std::string bytes = original;
        std::uniform_int_distribution<std::size_t> at(0, bytes.size() - 1);
        std::uniform_int_distribution<int> value(0, 255);
        // From one to eight bytes are overwritten, by the round number: round 0 changes one and
        // round 7 changes eight.
        const int edits = 1 + round % 8;
        for (int e = 0; e < edits; ++e) bytes[at(rng)] = static_cast<char>(value(rng));
        // Every fifth round also cuts the file at a random length, which may be zero.
        if (round % 5 == 0) bytes.resize(at(rng));
        const std::string damaged = dir.file("damaged" + std::to_string(round) + ".db");
        ASSERT_TRUE(ZeltoTest::writeFile(damaged, bytes));
        // A new reader for each file, so no state carries over. The results are ignored because
        // damaged data may give any answer; the calls only have to return and leave the file's
        // bytes as they were.
        ChineseDB d;
        d.openDB(damaged);
        std::string message;
        d.checkIfDBInfoConsist(message);
        d.getCandidateByText("bpmf", "事半功倍");
        d.getCandidateByKeystroke("bpmf", "z z");
        std::ostringstream t, k;
        d.getTextKeystrokesFromChineseIndex("g1e", "bpmf", t, k);
        d.closeDB();
        EXPECT_EQ(ZeltoTest::readFile(damaged), bytes) << "round " << round;
    }
}

}  // namespace
