// The English user and sync databases: the format of a new file, upgrades of older files, and reading rows.
#include "english/ZtCorpusDBHelper.h"

#include <gtest/gtest.h>

#include "EnglishDictFixture.h"
#include "support/TestSupport.h"

namespace {

std::string one(SQLite3& db, const char* sql) {
    auto s = db.prepare("SELECT value FROM dbinfo WHERE key = ?"_sql);
    s->bind_text(1, sql);
    if (s->step() != SQLITE_ROW) return "<none>";
    const char* t = s->column_text(0);
    return t ? t : "<null>";
}

struct Row {
    std::string word, keystroke, user;
    int type;
};

// Opens a connection of its own, so it sees what is in the file and not what a store holds in
// memory. Ordering by id gives the order of insertion, which the tests index by. If the query
// cannot be prepared, the list is empty.
std::vector<Row> rows(const std::string& path) {
    SQLite3 db;
    db.open(path.c_str(), true);
    std::vector<Row> out;
    auto s = db.prepare("SELECT word, keystroke, userkeystroke, type FROM ZeltoDict ORDER BY id"_sql);
    while (s && s->step() == SQLITE_ROW) {
        const char* u = s->column_text(2);
        out.push_back({s->column_text(0), s->column_text(1), u ? u : "<null>", s->column_int(3)});
    }
    return out;
}

class UserDatabase : public testing::Test {
protected:
    std::string userPath() const { return dir.file("SearchTypingDataENG2.db"); }
    std::string syncPath() const { return dir.file("SearchTypingSyncENG.db"); }
    ZeltoTest::TempDir dir;
};

TEST_F(UserDatabase, ANewFileHasTheFormat) {
    ZtCorpusDBHelper store;
    // An empty path is accepted but opens nothing, so true alone does not mean that there is a
    // user database.
    EXPECT_TRUE(store.SetUserDict(""));
    EXPECT_FALSE(store.mUserDB.isOpen);
    ASSERT_TRUE(store.SetUserDict(userPath()));
    ASSERT_TRUE(store.SetSyncDict(syncPath()));
    EXPECT_TRUE(store.SetUserDict(userPath())) << "the same path again";
    for (const char* table : {"ZeltoDict", "config", "systemfreq", "dbinfo"})
        EXPECT_TRUE(ZtCorpusDBHelper::isTableExist(store.mUserDB, table)) << table;
    EXPECT_EQ(one(store.mUserDB, "kernelversion"), "3.0");
    EXPECT_EQ(one(store.mUserDB, "filename"), "SearchTypingDataENG2.db");
    EXPECT_EQ(one(store.mUserDB, "dbversion"), "7");
    // The file name is recorded only in the user database; the sync database gets the version but
    // no name.
    EXPECT_EQ(one(store.mSyncDB, "filename"), "<none>");
    EXPECT_EQ(one(store.mSyncDB, "dbversion"), "7");
    // The name filter leaves out the indexes SQLite makes by itself, whose names begin with
    // sqlite_.
    auto indexes = store.mUserDB.prepare("SELECT name FROM sqlite_master WHERE type = 'index' AND name LIKE 'Index%%' ORDER BY name"_sql);
    std::vector<std::string> names;
    while (indexes->step() == SQLITE_ROW) names.push_back(indexes->column_text(0));
    EXPECT_EQ(names, (std::vector<std::string>{"IndexCode", "IndexTypeKeystroke", "IndexTypeWord", "IndexWord"}));
    // The insert names no frequency, so the 1 read below is the column's default in the new table.
    store.mUserDB.execute("INSERT INTO ZeltoDict (word, keystroke, type) VALUES ('x', 'x', 6)"_sql);
    auto freq = store.mUserDB.prepare("SELECT freq FROM ZeltoDict"_sql);
    ASSERT_EQ(freq->step(), SQLITE_ROW);
    EXPECT_EQ(freq->column_int(0), 1);
}

TEST_F(UserDatabase, AVersionOneFileIsMigrated) {
    {
        // The old connection is closed at the end of this block, before the store opens the file
        // to migrate it.
        SQLite3 old;
        ASSERT_EQ(old.open(userPath().c_str(), false), SQLITE_OK);
        // A version one file is recognized without a dbinfo table: it has three tables of its own
        // and no ZeltoDict.
        old.execute("CREATE TABLE Acronym (seq TEXT, word TEXT, key TEXT, timestamp INTEGER, freq INTEGER);"
                    "CREATE TABLE SubSeq (seq TEXT, word TEXT, key TEXT, timestamp INTEGER, freq INTEGER);"
                    "CREATE TABLE CachedSentences (sentence TEXT, keystroke TEXT);"
                    "INSERT INTO Acronym VALUES ('SYL', 'See you later', 'See You Later', 5, 2);"
                    "INSERT INTO SubSeq VALUES ('WLK', 'Walk', 'WALK', 6, 3);"
                    "INSERT INTO CachedSentences VALUES ('Good night', 'Good Night')"_sql);
    }
    {
        ZtCorpusDBHelper store;
        ASSERT_TRUE(store.SetUserDict(userPath()));
        EXPECT_EQ(one(store.mUserDB, "dbversion"), "7");
    }
    const auto r = rows(userPath());
    // Rows arrive table by table: Acronym, SubSeq, CachedSentences. The word keeps its capitals,
    // key becomes the lower-case keystroke and seq the lower-case user keystroke, so SYL turns
    // into syl. Acronyms and sentences get type 26, sub-sequence words type 6.
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0].word, "See you later");
    EXPECT_EQ(r[0].keystroke, "see you later");
    EXPECT_EQ(r[0].user, "syl");
    EXPECT_EQ(r[0].type, 26);
    EXPECT_EQ(r[1].type, 6);
    EXPECT_EQ(r[1].keystroke, "walk");
    EXPECT_EQ(r[2].type, 26);
    EXPECT_EQ(r[2].keystroke, "good night");
}

TEST_F(UserDatabase, AVersionTwoFileIsUpgradedOnceAndLaterPhrasesStay) {
    {
        SQLite3 old;
        ASSERT_EQ(old.open(userPath().c_str(), false), SQLITE_OK);
        // This older table has no syllable column, and its keystroke column still holds short keys
        // such as "ny" where the current format has the whole word in lower case.
        old.execute("CREATE TABLE ZeltoDict (id INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL, word TEXT NOT NULL, "
                    "keystroke TEXT NOT NULL, userkeystroke TEXT, freq INTEGER DEFAULT 1, timestamp INTEGER, "
                    "type INTEGER, ime TEXT, tag TEXT, code INTEGER);"
                    "INSERT INTO ZeltoDict (word, keystroke, userkeystroke, type) VALUES ('New York', 'ny', NULL, 10);"
                    "INSERT INTO ZeltoDict (word, keystroke, userkeystroke, type) VALUES ('Hello', 'hl', 'hlo', 6)"_sql);
    }
    {
        ZtCorpusDBHelper store;
        ASSERT_TRUE(store.SetUserDict(userPath()));
        EXPECT_EQ(one(store.mUserDB, "dbversion"), "7");
        // Written after the upgrade with the type 10 that the upgrade turns into 26. If a later
        // opening ran that step again, this row would change.
        store.mUserDB.execute("INSERT INTO ZeltoDict (word, keystroke, type) VALUES ('ice cream', 'ice cream', 10)"_sql);
    }
    auto r = rows(userPath());
    ASSERT_EQ(r.size(), 3u);
    // The phrase goes from 10 to 26 and its keystroke becomes the lower-case word. The old "ny"
    // moves to the user keystroke, which was NULL. "Hello" already had "hlo" there, so that stays
    // and its old "hl" is dropped.
    EXPECT_EQ(r[0].type, 26);
    EXPECT_EQ(r[0].keystroke, "new york");
    EXPECT_EQ(r[0].user, "ny");
    EXPECT_EQ(r[1].keystroke, "hello");
    EXPECT_EQ(r[1].user, "hlo");
    for (int reopen = 0; reopen < 3; ++reopen) {
        ZtCorpusDBHelper store;
        ASSERT_TRUE(store.SetUserDict(userPath()));
    }
    r = rows(userPath());
    EXPECT_EQ(r[2].type, 10) << "no step runs again once 7 is recorded";
}

TEST_F(UserDatabase, ANewerFileIsLeftAlone) {
    {
        ZtCorpusDBHelper store;
        ASSERT_TRUE(store.SetUserDict(userPath()));
        // Three probes: a version above 7, a kernel version other than the 3.0 of a new file, and
        // a phrase of type 10. Any step that ran on this file would alter at least one of them.
        store.mUserDB.execute("UPDATE dbinfo SET value = '8' WHERE key = 'dbversion';"
                              "UPDATE dbinfo SET value = '9.9' WHERE key = 'kernelversion';"
                              "INSERT INTO ZeltoDict (word, keystroke, type) VALUES ('a b', 'a b', 10)"_sql);
    }
    ZtCorpusDBHelper store;
    ASSERT_TRUE(store.SetUserDict(userPath()));
    EXPECT_EQ(one(store.mUserDB, "dbversion"), "8");
    EXPECT_EQ(one(store.mUserDB, "kernelversion"), "9.9");
    EXPECT_EQ(rows(userPath())[0].type, 10);
}

TEST_F(UserDatabase, AFileThatIsNoDatabaseStaysUntouched) {
    // SQLite can open such a file without complaint and notice only when it first reads the
    // header, so the store has to catch the failure after opening.
    const std::string junk(3000, 'j');
    ASSERT_TRUE(ZeltoTest::writeFile(userPath(), junk));
    ZtCorpusDBHelper store;
    // Keeps the expected error text out of the test log. The capture must be ended by the second
    // call, or later output would vanish too.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(store.SetUserDict(userPath()));
    testing::internal::GetCapturedStderr();
    EXPECT_FALSE(store.mUserDB.isOpen);
    EXPECT_EQ(ZeltoTest::readFile(userPath()), junk);
    std::vector<ZtCandidateInfo> list;
    // With no database open, reading answers false and adding answers kAddNoUserDB, so a store
    // that failed to open can still be called.
    EXPECT_FALSE(store.GetUserCorpus(list));
    ZtCandidateInfo c("walk", "walk");
    EXPECT_EQ(store.AddCorpus(c, ""), ZtCorpusDBHelper::kAddNoUserDB);
    // Missing folders are not created for the file.
    EXPECT_FALSE(store.SetUserDict(dir.file("no/such/folder/x.db")));
}

TEST_F(UserDatabase, ReaderSkipsRemovedAgedAndInvalidRowsWithoutDeleting) {
    const std::string dict = dir.file("DictEn.db");
    EnglishTest::writeSmallDictionary(dict);
    DictAllocate pools;
    ZtCorpusDBHelper store;
    // The pools must be set before the rows are read, because the syllable records of "walk" are
    // allocated in them. Without pools generateSyllableList makes no records.
    store.mPools = &pools;
    ASSERT_TRUE(store.AddSystemDict(dict));
    ASSERT_TRUE(store.SetUserDict(userPath()));
    ASSERT_TRUE(store.SetSyncDict(syncPath()));
    // Each row tests one rule. Types 23, 27 and 11 have the lowest bit set and 282 contains 256,
    // so all four are skipped, while 154 contains 128 and stays. The Chinese word is not ASCII,
    // and "ab" is shorter than its keystroke "abc", so both are skipped as well.
    store.mUserDB.execute(
        "INSERT INTO ZeltoDict (word, keystroke, type, tag, syllable, freq, timestamp) VALUES "
        "('hello world', 'hello world', 18, NULL, NULL, 1, 0), ('hello', 'hello', 18, NULL, NULL, 1, 0),"
        "('walk', 'walk', 70, 'a', '1 2wk', 4, 77), ('wall', 'wall', 70, 'ab', NULL, 1, 0),"
        "('gone', 'gone', 23, NULL, NULL, 1, 0), ('gone x', 'gone x', 27, NULL, NULL, 1, 0),"
        "('old', 'old', 282, NULL, NULL, 1, 0), ('del', 'del', 11, NULL, NULL, 1, 0),"
        "('see you', 'see you', 154, NULL, NULL, 3, 0), ('\xe4\xb8\x80', 'yi', 6, NULL, NULL, 1, 0),"
        "('ab', 'abc', 6, NULL, NULL, 1, 0), ('cats', 'cats', 22, NULL, '1 2ct', 2, 99)"_sql);
    store.mSyncDB.execute("INSERT INTO ZeltoDict (word, keystroke, type) VALUES ('synced', 'synced', 6)"_sql);
    std::vector<ZtCandidateInfo> list;
    ASSERT_TRUE(store.GetUserCorpus(list));
    // Sync rows are added to the same list, behind the user rows.
    ASSERT_TRUE(store.GetSyncCorpus(list));
    std::map<std::string, ZtCandidateInfo> byWord;
    for (const ZtCandidateInfo& c : list) byWord[c.mWord] = c;
    // Five user words and one phrase of two kinds would be easy to miscount: hello world, hello,
    // walk, wall, see you, cats and synced make seven. The size is checked first because looking
    // up a missing key with [] would insert it.
    EXPECT_EQ(byWord.size(), 7u);
    // Type 18 is 16 + 2 and is completed while reading: the phrase gains 8 and becomes 26, the
    // single word gains 4 and becomes 22, here with 8192 added.
    EXPECT_EQ(byWord["hello world"].mType, 26u);
    EXPECT_EQ(byWord["hello"].mType, 22u | 8192u);
    for (const char* gone : {"gone", "gone x", "old", "del", "\xe4\xb8\x80", "ab"}) EXPECT_EQ(byWord.count(gone), 0u) << gone;
    EXPECT_EQ(byWord["see you"].mType, 154u);
    EXPECT_EQ(byWord.count("synced"), 1u);

    const ZtCandidateInfo& walk = byWord["walk"];
    // 70 is 64 + 6. The one-letter tag of "walk" keeps the 64 and brings the child words, whereas
    // "wall", with its tag of two letters, falls back to 6 and has none.
    EXPECT_EQ(walk.mType, 70u | 8192u);
    ASSERT_NE(walk.mChildren, nullptr);
    EXPECT_EQ(walk.mChildren->count, 3u);
    EXPECT_EQ(walk.mChildren->data[2].mWord, "walking");
    EXPECT_EQ(walk.mTimestamp, 77) << "the time stays a time";
    // The stored text "1 2wk" gives the mark 2 and one record with the variant "wk".
    EXPECT_EQ(walk.mSyllableMark, 2);
    ASSERT_EQ(walk.mSyllableCount, 1u);
    EXPECT_STREQ(walk.mSyllables[0].mVariants[0], "wk");
    EXPECT_EQ(byWord["wall"].mType, 6u | 8192u) << "a two-letter tag loses the pattern bit";
    EXPECT_EQ(byWord["wall"].mChildren, nullptr);
    EXPECT_EQ(byWord["cats"].mKeyLength, 4u);
    // The child lists belong to the caller once read. They are freed once, through the list and
    // not through the map as well, and only after the last check that reads them; deleting a null
    // pointer does nothing.
    for (ZtCandidateInfo& c : list) delete c.mChildren;

    // A comparison yields 0 or 1 in SQLite, so the sum counts the rows still at 18: "hello world"
    // and "hello". All twelve rows remain, including the six that were skipped.
    auto count = store.mUserDB.prepare("SELECT count(*), sum(type = 18) FROM ZeltoDict"_sql);
    ASSERT_EQ(count->step(), SQLITE_ROW);
    EXPECT_EQ(count->column_int(0), 12) << "reading deletes nothing";
    EXPECT_EQ(count->column_int(1), 2) << "18 stays 18 in the file";
}

TEST(UserDatabaseText, SyllableListsStopAtTheEndOfTheirText) {
    DictAllocate pools;
    ZtCandidateInfo c("walking", "walking");
    // The leading 3 promises more pieces than follow, so reading has to stop at the end of the
    // text with two records. The mark is the digit of the first piece, 1.
    ZtCorpusDBHelper::generateSyllableList(c, "3 1wa 2lk", &pools);
    EXPECT_EQ(c.mSyllableCount, 2u);
    EXPECT_EQ(c.mSyllableMark, 1);
    ZtCorpusDBHelper::generateSyllableList(c, "2 1walking 2ing", &pools);
    EXPECT_EQ(c.mSyllableCount, 1u) << "a piece equal to the keys makes no record";
    // A text that does not begin with a number gives no records, and the one left from the call
    // before is dropped.
    ZtCorpusDBHelper::generateSyllableList(c, "x 1wa", &pools);
    EXPECT_EQ(c.mSyllableCount, 0u);
    ZtCorpusDBHelper::generateSyllableList(c, "1 1wa", nullptr);
    EXPECT_EQ(c.mSyllableCount, 0u);
    EXPECT_TRUE(ZtCorpusDBHelper::isASCIIString(""));
    // The tilde is the last printable ASCII character. Being below 128 is not enough, as the tab
    // further down is refused.
    EXPECT_TRUE(ZtCorpusDBHelper::isASCIIString("don't ~"));
    EXPECT_FALSE(ZtCorpusDBHelper::isASCIIString("caf\xc3\xa9"));
    EXPECT_FALSE(ZtCorpusDBHelper::isASCIIString("a\tb"));
    std::string out = "kept";
    // A null source leaves the target as it was instead of emptying it.
    ZtCorpusDBHelper::toLowerString(out, nullptr);
    EXPECT_EQ(out, "kept");
    ZtCorpusDBHelper::toLowerString(out, "HeLLo");
    EXPECT_EQ(out, "hello");
}

TEST(UserDatabaseText, SyllableHighlights) {
    ZeltoTest::TempDir dir;
    EnglishTest::writeSmallDictionary(dir.file("DictEn.db"));
    ZtCorpusDBHelper store;
    ASSERT_TRUE(store.AddSystemDict(dir.file("DictEn.db")));
    ZudoveDudava::HighlightArray h;
    // The second syllable of "walker" starts at 4, after "walk", and that of "hello" at 3, the
    // same place the splitter gives.
    store.getWordSyllableHighlight("walker", h);
    ASSERT_EQ(h.mCount, 2u);
    EXPECT_EQ(h.mPositions[1], 4u);
    store.getWordSyllableHighlight("hello", h);
    ASSERT_EQ(h.mCount, 2u);
    EXPECT_EQ(h.mPositions[1], 3u);
    // The array still holds the two positions of "hello", so a word too short to be split has to
    // reset the count to 0.
    store.getWordSyllableHighlight("cat", h);
    EXPECT_EQ(h.mCount, 0u);
}

}  // namespace
