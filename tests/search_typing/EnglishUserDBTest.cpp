// The English user store of the search typing: its tables and upgrade, learned rows, deletions and sentences.
#include "search_typing/EnglishUserDB.h"
#include "search_typing/SQLCommands.h"

#include <gtest/gtest.h>

#include "SearchTypingFixture.h"
#include "support/TestSupport.h"

namespace {

using SearchTypingTest::column;
using SearchTypingTest::FixedClock;
using SearchTypingTest::integer;
using SearchTypingTest::runSQL;
using Strings = std::vector<std::string>;

// Each test starts with an empty directory, a stopped clock and a store that is not open yet.
// Tests act through db but check the results with SQL on path(), so the expectations describe what
// has reached the file and not what the object remembers.
class EnglishUserDBTest : public ::testing::Test {
protected:
    std::string path() const { return dir.file("SearchTypingDataEN.db"); }
    // The consistency check belongs to opening: it creates the tables of a new file and copies the
    // rows of an older one. An ASSERT that fails in here leaves only this helper, so the calling
    // test still runs on.
    void open() {
        ASSERT_EQ(db.openDB(path()), 0) << db.lastError();
        std::string message;
        ASSERT_EQ(db.checkIfDBInfoConsist(message), 0) << message;
    }
    // Goes through open() again, so the consistency check meets a file it has already brought up
    // to date.
    void reopen() {
        db.closeDB();
        ASSERT_TRUE(db.setFilePath(""));
        open();
    }
    // The condition is pasted into the query as SQL. Ordering by id makes the expected lists
    // follow the order in which the rows were inserted.
    Strings words(const std::string& where) {
        return column(path(), "SELECT word FROM ZeltoDict WHERE " + where + " ORDER BY id;");
    }

    // Members are destroyed in reverse order, so the store goes before the clock and the directory
    // that were set up ahead of it. Keep db last.
    ZeltoTest::TempDir dir;
    // Time moves only when a test calls advance(), which is why exact timestamps such as
    // 1700000000 can be expected below.
    FixedClock clock{1700000000};
    EnglishUserDB db;
};

// A file of the older format: two learned sentences (one without "seq"), a word and a recent sentence.
void writeOlderFile(const std::string& path) {
    // A doubled quote is SQL's way to write one apostrophe, so the second sentence is stored as
    // It's me. The recent sentence names no timestamp and takes the column's default of 0.
    ASSERT_TRUE(runSQL(path,
                       "CREATE TABLE Acronym (id INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL, seq VARCHAR NULL, "
                       "word VARCHAR UNIQUE NOT NULL, key VARCHAR UNIQUE NOT NULL, timestamp INTEGER DEFAULT 0, "
                       "freq INTEGER DEFAULT 1);"
                       "CREATE TABLE SubSeq (id INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL, seq VARCHAR NULL, "
                       "word VARCHAR UNIQUE NOT NULL, key VARCHAR UNIQUE NOT NULL, timestamp INTEGER DEFAULT 0, "
                       "freq INTEGER DEFAULT 1);"
                       "CREATE TABLE CachedSentences (sentence TEXT, keystroke TEXT, ime TEXT, timestamp INTEGER DEFAULT 0);"
                       "INSERT INTO Acronym (seq, word, key, timestamp, freq) VALUES ('See You Later', 'See you later', 'SYL', 5, 3);"
                       "INSERT INTO Acronym (seq, word, key, timestamp, freq) VALUES (NULL, 'It''s me', 'IM', 6, 2);"
                       "INSERT INTO SubSeq (seq, word, key, timestamp, freq) VALUES ('Hello', 'Hello', 'hlo', 7, 4);"
                       "INSERT INTO CachedSentences (sentence, keystroke) VALUES ('Good Day', 'Good Day');"));
}

// Rows of three old tables end up in ZeltoDict, told apart by type: Acronym gives 10, SubSeq gives
// 6 and CachedSentences gives 18. The keystroke is the lower-cased seq, or the lower-cased key
// where seq is NULL, so 'IM' becomes "im" while 'SYL' is not used. Learned rows keep their freq
// and timestamp; the recent sentence gets freq 1 and a NULL timestamp.
TEST_F(EnglishUserDBTest, AnOlderFileIsCopiedOnce) {
    writeOlderFile(path());
    open();
    // In SQL, joining text with NULL gives NULL for the whole row, so ifnull is needed to make a
    // missing timestamp visible as "none".
    EXPECT_EQ(column(path(), "SELECT word || '|' || keystroke || '|' || freq || '|' || ifnull(timestamp, 'none') || '|' || type "
                             "FROM ZeltoDict ORDER BY id;"),
              (Strings{"See you later|see you later|3|5|10", "It's me|im|2|6|10", "Hello|hello|4|7|6",
                       "Good Day|good day|1|none|18"}));
    // The code column holds a hash of the lower-case keystroke, and the hash function depends on
    // the type: phrase for 10, word for 6 and the general one for 18.
    HashCodeUtility hash;
    EXPECT_EQ(integer(path(), "SELECT code FROM ZeltoDict WHERE type = 10 AND word = 'It''s me';"),
              static_cast<long long>(hash.GeneratePhraseHashCode("im")));
    EXPECT_EQ(integer(path(), "SELECT code FROM ZeltoDict WHERE type = 6;"),
              static_cast<long long>(hash.GenerateWordHashCode("hello")));
    EXPECT_EQ(integer(path(), "SELECT code FROM ZeltoDict WHERE type = 18;"),
              static_cast<long long>(hash.GenerateHashCode("good day")));
    reopen();
    EXPECT_EQ(integer(path(), "SELECT count(*) FROM ZeltoDict;"), 4) << "a second opening copies nothing";
    // SQLite records write-ahead logging in the file itself, so a separate connection that reports
    // "delete" shows that the store has not switched the file to it.
    EXPECT_EQ(column(path(), "PRAGMA journal_mode;"), Strings{"delete"});
}

TEST_F(EnglishUserDBTest, NewFileGetsItsTablesIndexesAndVersion) {
    open();
    // The name filter drops SQLite's own objects, such as the automatic indexes behind primary
    // keys, which would otherwise appear in the list.
    EXPECT_EQ(column(path(), "SELECT name FROM sqlite_master WHERE type IN ('table', 'index') AND name NOT LIKE 'sqlite%' "
                             "ORDER BY name;"),
              (Strings{"CopyAndPaste", "DbInfo", "IndexCode", "IndexTypeKeystroke", "ZeltoDict"}));
    EXPECT_EQ(integer(path(), "SELECT count(*) FROM DbInfo WHERE key = 'kernelversion' AND value = '2.0';"), 1);
}

// The check accepts version 2.0, as written into new files. With 3.0 it must fail before it
// creates anything, so DbInfo stays the only table.
TEST_F(EnglishUserDBTest, AFileOfAnotherVersionIsLeftAsItIs) {
    ASSERT_TRUE(runSQL(path(), "CREATE TABLE DbInfo (key TEXT PRIMARY KEY NOT NULL, value TEXT);"
                               "INSERT INTO DbInfo VALUES ('kernelversion', '3.0');"));
    db.openDB(path());
    std::string message;
    EXPECT_EQ(db.checkIfDBInfoConsist(message), -1);
    EXPECT_EQ(column(path(), "SELECT name FROM sqlite_master WHERE type = 'table';"), Strings{"DbInfo"});
}

// Table numbers run from 0 to 9; a number on either side and a null database both give -1.
TEST_F(EnglishUserDBTest, CreateTableByNumber) {
    open();
    SQLite3 raw;
    // A separate file is used because the opened store already has some of these tables, which
    // would hide a number that creates nothing.
    ASSERT_EQ(raw.open(dir.file("tables.db").c_str(), false), 0);
    for (int table = 0; table <= 9; ++table) EXPECT_EQ(SQLCommands::createTable(&raw, table), 0) << table;
    EXPECT_EQ(SQLCommands::createTable(&raw, 10), -1);
    EXPECT_EQ(SQLCommands::createTable(&raw, -1), -1);
    for (const char* name : {"SubSeq", "Acronym", "EnglishDict", "EnglishIndex", "CachedSentences", "DbInfo",
                             "ChineseSeq", "ChineseDict", "CopyAndPaste", "ZeltoDict"})
        EXPECT_TRUE(SQLCommands::IsTableExist(&raw, name)) << name;
    EXPECT_FALSE(SQLCommands::IsTableExist(&raw, "IndexCode")) << "an index is no table";
    // Pasted unescaped into a query, this name would turn the condition into one that is true for
    // every table. It has to be compared as plain text, which matches none.
    EXPECT_FALSE(SQLCommands::IsTableExist(&raw, "x' OR '1'='1"));
    EXPECT_EQ(SQLCommands::createTable(&raw, 9), 0) << "again: the table is there already";
    EXPECT_EQ(SQLCommands::createTable(nullptr, 1), -1);
}

// The last argument picks the kind: true stores a word (type 6), false a sentence (type 10).
// Lookups and restores keep the kinds apart, so "Hello" has frequency 1 as a word and 0 as a
// sentence.
TEST_F(EnglishUserDBTest, LearnedWordsAndSentencesRoundTrip) {
    open();
    EXPECT_EQ(db.getFreqByWord("Hello", true), 0);
    EXPECT_EQ(db.insertWordIntoDB("Hello", "Hello", "HLO", true), SQLITE_DONE);
    EXPECT_EQ(db.insertWordIntoDB("See you", "See you", "sy", false), SQLITE_DONE);
    EXPECT_EQ(db.getFreqByWord("Hello", true), 1);
    EXPECT_EQ(db.getFreqByWord("Hello", false), 0) << "a word is no sentence";
    EXPECT_EQ(db.getFreqByWord("hello", true), 0) << "texts match case-sensitively";
    // Both keystroke columns are stored in lower case, while word keeps the case it was given.
    EXPECT_EQ(column(path(), "SELECT keystroke || '|' || userkeystroke FROM ZeltoDict WHERE word = 'Hello';"),
              Strings{"hello|hlo"});
    HashCodeUtility hash;
    EXPECT_EQ(integer(path(), "SELECT code FROM ZeltoDict WHERE word = 'Hello';"),
              static_cast<long long>(hash.GenerateHashCode("Hello")));
    // The update is stamped 1700000010, later than the 1700000005 of the row inserted by hand
    // below, and this puts "Hello" first. The frequency passed is stored as it is: 1 becomes 2,
    // not 3.
    clock.advance(10);
    EXPECT_EQ(db.updateWord("hl", 2, "Hello", true), SQLITE_DONE);
    ASSERT_TRUE(runSQL(path(), "INSERT INTO ZeltoDict (word, keystroke, userkeystroke, freq, timestamp, type) "
                               "VALUES ('help', 'help', NULL, 9, 1700000005, 6);"));
    std::vector<SubSeqCandidate> learned;
    db.restoreSubseq(learned);
    ASSERT_EQ(learned.size(), 2u);
    EXPECT_EQ(learned[0].text, "Hello") << "newest first";
    EXPECT_EQ(learned[0].lowerText, "hello");
    EXPECT_EQ(learned[0].freq, 2);
    EXPECT_EQ(learned[0].userKeystroke, "hl");
    EXPECT_EQ(learned[0].timestamp, 1700000010);
    EXPECT_EQ(learned[1].text, "help");
    // A NULL userkeystroke is read back as an empty string.
    EXPECT_EQ(learned[1].userKeystroke, "");
    std::vector<AcronymCandidate> sentences;
    db.restoreAcronym(sentences);
    ASSERT_EQ(sentences.size(), 1u);
    EXPECT_EQ(sentences[0].text, "See you");
    EXPECT_EQ(sentences[0].keystroke, "see you");
}

// A deletion takes the text out of its live type and leaves it under the next number, 10 to 11 for
// sentences and 6 to 7 for words, stamped with the time of the deletion.
TEST_F(EnglishUserDBTest, DeletionsMatchTheWholeTextAndItsCase) {
    open();
    // The texts come in near-twins: two differ only in case, one continues another, and "100%
    // sure" used as a LIKE pattern would also match "100x sure".
    for (const char* s : {"Hello world", "hello world", "Hello world again", "100% sure", "100x sure"})
        ASSERT_EQ(db.insertWordIntoDB(s, s, "", false), SQLITE_DONE);
    ASSERT_EQ(db.insertWordIntoDB("Hello", "Hello", "", true), SQLITE_DONE);
    ASSERT_EQ(db.insertWordIntoDB("hello", "hello", "", true), SQLITE_DONE);

    EXPECT_EQ(db.deleteSentenceInAcronym("Hello world"), SQLITE_DONE);
    EXPECT_EQ(words("type = 10"), (Strings{"hello world", "Hello world again", "100% sure", "100x sure"}));
    // The row left under type 11 does not count as a match, so a second deletion of the same text
    // reports -1.
    EXPECT_EQ(db.deleteSentenceInAcronym("Hello world"), -1) << "nothing left to delete";
    EXPECT_EQ(db.deleteSentenceInAcronym("100% sure"), SQLITE_DONE);
    EXPECT_EQ(words("type = 10"), (Strings{"hello world", "Hello world again", "100x sure"}));
    EXPECT_EQ(words("type = 11"), (Strings{"Hello world", "100% sure"}));

    // The prefix form: the sentence's own "%" and "_" match only themselves, and case still counts.
    EXPECT_EQ(db.deleteSentenceInAcronym("100%", true), -1);
    // SQLite's LIKE ignores the case of ASCII letters by default and would find "hello world"
    // here.
    EXPECT_EQ(db.deleteSentenceInAcronym("HELLO", true), -1);
    // "Hello world" is already gone and "hello world" differs in case, so "Hello world again" is
    // the one live sentence with this prefix.
    EXPECT_EQ(db.deleteSentenceInAcronym("Hello w", true), SQLITE_DONE);
    EXPECT_EQ(words("type = 10"), (Strings{"hello world", "100x sure"}));

    EXPECT_EQ(db.deleteWordInSubseq("Hello"), SQLITE_DONE);
    EXPECT_EQ(words("type = 6"), Strings{"hello"});
    EXPECT_EQ(words("type = 7"), Strings{"Hello"});
    EXPECT_EQ(db.deleteWordInSubseq("Hello"), -1);
    // The four are the sentences "Hello world", "100% sure" and "Hello world again", and the word
    // "Hello".
    EXPECT_EQ(integer(path(), "SELECT count(*) FROM ZeltoDict WHERE type IN (7, 11) AND timestamp = 1700000000;"), 4);
}

// Recent sentences are rows of type 18. Those with an empty input method are stored with a NULL
// ime and form a group of their own, so removing the oldest of that group touches neither "Other"
// nor the learned "Two" of type 10.
TEST_F(EnglishUserDBTest, RecentSentencesAreRowsOfTheirOwnType) {
    open();
    // An empty sentence or empty keys give 1 and add no row; the count of three below confirms it.
    EXPECT_EQ(db.insertCachedSentences("", "x", ""), 1);
    EXPECT_EQ(db.insertCachedSentences("x", "", ""), 1);
    for (const char* s : {"One", "Two", "Three"}) {
        EXPECT_EQ(db.insertCachedSentences(s, std::string(s) + " KEYS", ""), SQLITE_DONE);
        // One second between the sentences gives them distinct ages, so "the oldest" is well
        // defined.
        clock.advance(1);
    }
    EXPECT_EQ(db.insertCachedSentences("Other", "o", "ime"), SQLITE_DONE);
    ASSERT_EQ(db.insertWordIntoDB("Two", "Two", "", false), SQLITE_DONE);  // a learned sentence of the same text
    EXPECT_EQ(column(path(), "SELECT keystroke FROM ZeltoDict WHERE type = 18 AND word = 'One';"), Strings{"one keys"});
    EXPECT_EQ(integer(path(), "SELECT count(*) FROM ZeltoDict WHERE type = 18 AND ime IS NULL;"), 3);

    EXPECT_EQ(db.popOldestCachedSentences(""), SQLITE_DONE);
    std::deque<TextKeystrokesPair> queue;
    // "One" was popped, which leaves "Two" and "Three" for a capacity of 1. Restoring drops the
    // older one from the queue and from the table as well.
    EXPECT_TRUE(db.restoreCachedSentencesNoIME(queue, 1));
    ASSERT_EQ(queue.size(), 1u) << "trimmed to the capacity";
    EXPECT_EQ(queue[0].text, "Three");
    EXPECT_EQ(words("type = 18"), (Strings{"Three", "Other"})) << "the sentence of an input method stays";

    // Nothing matches in this case, yet the call still gives SQLITE_DONE, unlike
    // deleteSentenceInAcronym, which answers -1. The result therefore does not tell whether a row
    // was removed.
    EXPECT_EQ(db.deleteSentenceInCache("three"), SQLITE_DONE);
    EXPECT_EQ(words("type = 18"), (Strings{"Three", "Other"}));
    EXPECT_EQ(db.deleteSentenceInCache("Three"), SQLITE_DONE);
    EXPECT_EQ(db.clearCachedSentencesByIME("ime"), SQLITE_DONE);
    EXPECT_TRUE(words("type = 18").empty());
    EXPECT_EQ(words("type = 10"), Strings{"Two"});
}

// The limit applies to each kind separately and is reached once the count equals it: two words at
// a capacity of 2 are already too many, while the single sentence is not.
TEST_F(EnglishUserDBTest, CapacityCountsTheLearnedRowsOfOneKind) {
    open();
    db.setCapacity(2);
    EXPECT_EQ(db.checkIfExceedCapacity("SubSeq"), 0);
    db.insertWordIntoDB("a", "a", "", true);
    db.insertWordIntoDB("b", "b", "", true);
    db.insertWordIntoDB("c c", "c c", "", false);
    EXPECT_EQ(db.checkIfExceedCapacity("SubSeq"), 2);
    EXPECT_EQ(db.lastError(), UserDatabase::kStoreFullMessage);
    EXPECT_EQ(db.checkIfExceedCapacity("Acronym"), 0);
    // A name that is not a known kind gives 0 and must not reach the SQL text; the three rows
    // below show that the table is still there.
    EXPECT_EQ(db.checkIfExceedCapacity("ZeltoDict; DROP TABLE ZeltoDict"), 0);
    EXPECT_EQ(integer(path(), "SELECT count(*) FROM ZeltoDict;"), 3);
}

TEST_F(EnglishUserDBTest, CopyAndPasteGivesItsOldestRowWithoutInputMethod) {
    open();
    TextKeystrokesPair record;
    // With no rows to read, the record stays as it was.
    db.restoreCopyAndPaste(record, 0);
    EXPECT_TRUE(record.text.empty());
    ASSERT_TRUE(runSQL(path(), "INSERT INTO CopyAndPaste VALUES ('Newer', 'NEWER', NULL, 9);"
                               "INSERT INTO CopyAndPaste VALUES ('Old one', 'Old One', NULL, 1);"
                               "INSERT INTO CopyAndPaste VALUES ('Oldest', 'x', 'ime', 0);"));
    // The row with timestamp 0 is the oldest but has an input method, so it is passed over; of the
    // other two, 1 is older than 9. The keystrokes come back in lower case.
    db.restoreCopyAndPaste(record, 5);
    EXPECT_EQ(record.text, "Old one");
    EXPECT_EQ(record.keystrokes, "old one");
}

// The store is never opened here, so each deletion must fail with -1 instead of using a missing
// connection.
TEST_F(EnglishUserDBTest, ClosedStoreAnswersItsFailures) {
    EXPECT_EQ(db.deleteWordInSubseq("a"), -1);
    EXPECT_EQ(db.lastError(), EnglishUserDB::kNotSetMessage);
    EXPECT_EQ(db.deleteSentenceInAcronym("a"), -1);
    EXPECT_EQ(db.deleteSentenceInCache("a"), -1);
    std::string out = "kept";
    // A null source leaves the target string untouched.
    EnglishUserDB::charpoinToLowerString(out, nullptr);
    EXPECT_EQ(out, "kept");
    EnglishUserDB::charpoinToLowerString(out, "MiXed É");
    // Only ASCII letters are lowered. The bytes of "É" pass through unchanged, so the UTF-8 text
    // stays valid.
    EXPECT_EQ(out, "mixed É");
}

}  // namespace
