// The editor's stores over files in a test folder: the SQLite handle, phrases, learned words, English words.
#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

#include "UserDictTestSupport.h"
#include "chinese/PhraseMode.h"
#include "host/EnglishSeqController.h"
#include "host/PhraseController.h"
#include "host/ProfileController.h"
#include "host/SQLiteHelper.h"
#include "support/TestSupport.h"
#include "util/AVFolder.h"
#include "util/AVSystemUtility.h"
#include "util/ScopedEnv.h"

using UserDictTest::rows;
using UserDictTest::run;
using ZTUserDict::Profile;

namespace {

// Checks the editor's stores against real SQLite files in temporary folders, from the plain handle
// up to the phrase, learned-word and English-word controllers. Most tests fill a file through
// run() or the store itself, call the store, then read the file back with rows() over a separate
// connection, so they see what was really written and not just what the store reports. A recurring
// theme is the missing table: only the phrase store makes its own on insert, while the other two
// answer empty or false and leave the file without one. The fixtures create the file layout first,
// and each test then opens its store on it.
TEST(SQLiteHelperTest, APathInAMissingFolderLeavesTheConnectionClosed) {
    ZeltoTest::TempDir dir;
    SQLiteHelper helper(dir.file("missing/store.db"), "uddTable");
    EXPECT_FALSE(helper.isOpen());
    EXPECT_TRUE(helper.isTableNotExist());
    EXPECT_EQ(helper.currentTableName(), "");
    EXPECT_EQ(helper.executeCommand("SELECT 1"_sql), nullptr);
    EXPECT_NE(helper.executeNonQueryCommand("CREATE TABLE t (a);"_sql), SQLITE_OK);
    helper.createTable("uddTable", "CREATE TABLE uddTable (a);"_sql);
    EXPECT_TRUE(helper.isTableNotExist());
    EXPECT_FALSE(AVSystemUtility::fileExists(dir.file("missing")));
}

TEST(SQLiteHelperTest, ANewFileWaitsForItsTableUntilItIsCreated) {
    ZeltoTest::TempDir dir;
    const std::string path = dir.file("store.db");
    SQLiteHelper helper(path, "uddTable");
    EXPECT_TRUE(helper.isOpen());
    EXPECT_TRUE(AVSystemUtility::fileExists(path));
    EXPECT_TRUE(helper.isTableNotExist());
    // The SQL itself succeeds here, but the handle looks for the table it was named for, so making
    // a different one does not count.
    helper.createTable("uddTable", "CREATE TABLE other (a);"_sql);
    EXPECT_TRUE(helper.isTableNotExist()) << "another table was made";
    // Malformed SQL leaves the handle as it was, and the next call with valid SQL still works.
    helper.createTable("uddTable", "CREATE TABLE broken (;"_sql);
    EXPECT_TRUE(helper.isTableNotExist());
    helper.createTable("uddTable", "CREATE TABLE uddTable (a);"_sql);
    EXPECT_FALSE(helper.isTableNotExist());
    EXPECT_EQ(helper.currentTableName(), "uddTable");
}

TEST(SQLiteHelperTest, AFileHoldingTheTableIsKnownAtOnce) {
    ZeltoTest::TempDir dir;
    const std::string path = dir.file("store.db");
    // The table is made over another connection before the handle opens, so the handle must find
    // it by looking in the file.
    run(path, "CREATE TABLE profile (a)"_sql);
    SQLiteHelper helper(path, "profile");
    EXPECT_FALSE(helper.isTableNotExist());
    EXPECT_EQ(helper.currentTableName(), "profile");
    SQLiteHelper unnamed(path, "");
    EXPECT_TRUE(unnamed.isTableNotExist()) << "a handle without a table name never looks";
    // As a LIKE pattern "prof%" would match "profile", so this fails if the lookup stops comparing
    // for equality.
    SQLiteHelper likeName(path, "prof%");
    EXPECT_TRUE(likeName.isTableNotExist()) << "the name is compared, not matched";
}

TEST(SQLiteHelperTest, ADoublePercentReachesSQLiteAsOne) {
    ZeltoTest::TempDir dir;
    SQLiteHelper helper(dir.file("store.db"), "");
    const long long before = std::time(nullptr);
    // Statement text goes through a formatting step that turns each doubled percent into one:
    // SQLite receives '%s', its format for Unix seconds, and '100%'. A single percent in a
    // statement would be taken as a placeholder instead.
    auto statement = helper.executeCommand("SELECT strftime('%%s', 'now'), '100%%'"_sql);
    ASSERT_NE(statement, nullptr);
    ASSERT_EQ(statement->step(), SQLITE_ROW);
    const long long now = statement->column_int64(0);
    EXPECT_GE(now, before);
    // time() may read a coarse clock a tick behind SQLite's, so the second can turn between them.
    EXPECT_LE(now, static_cast<long long>(std::time(nullptr)) + 1);
    EXPECT_STREQ(statement->column_text(1), "100%");
    EXPECT_EQ(helper.executeCommand("SELECT nothing FROM nowhere"_sql), nullptr);
}

TEST(SQLiteHelperTest, UserFilesKeepTheirRollbackJournal) {
    ZeltoTest::TempDir dir;
    SQLiteHelper helper(dir.file("store.db"), "");
    // "delete" is the mode in which SQLite removes the journal after each transaction. A switch to
    // WAL would answer "wal" here, and it would stay recorded in the user's file and bring -wal
    // and -shm files beside it.
    auto statement = helper.executeCommand("PRAGMA journal_mode"_sql);
    ASSERT_NE(statement, nullptr);
    ASSERT_EQ(statement->step(), SQLITE_ROW);
    EXPECT_STREQ(statement->column_text(0), "delete");
}

class PhraseControllerTest : public testing::Test {
protected:
    // The HOME override is in place before the constructor body asks AVFolder for the user data
    // folder, so the folder is made under the test's home.
    PhraseControllerTest() : homeVariable("HOME", home.path()) { AVFolder::getInstance()->ensureUserDataFolderExist(); }
    std::string userFile(const std::string& name) const {
        return AVFolder::getInstance()->userDataDir().addSubPath(name).toU8();
    }
    // Gives each record as "key=text" in the store's own order, so one comparison covers both
    // content and order.
    static std::vector<std::string> listed(PhraseController& store) {
        std::vector<std::string> out;
        for (const PhraseRecord& record : store.selectPhrasesOrderByTimestamp()) out.push_back(record.key + "=" + record.text);
        return out;
    }

    // Members are built in this order and destroyed in reverse: homeVariable needs the path of
    // home, and the folder must outlast the override.
    ZeltoTest::TempDir home;
    ZeltoTest::ScopedEnv homeVariable;
    ZeltoTest::TempDir dir;
};

TEST_F(PhraseControllerTest, TheFirstTemplateCreatesTheFileAndTable) {
    const std::string path = userFile("phrase.db");
    // Guards the test's premise: the file must be missing, or the insert below would not show that
    // it creates it.
    ASSERT_FALSE(AVSystemUtility::fileExists(path));
    PhraseController store;
    EXPECT_EQ(store.countPhrases(), 0);
    store.insertPhrase({"addr", "台北市"});
    EXPECT_TRUE(AVSystemUtility::fileExists(path));
    EXPECT_EQ(listed(store), std::vector<std::string>({"addr=台北市"}));
    // SQLite keeps the CREATE statement as text, so this pins the column names, their types and
    // their order, and even a change of spacing fails it.
    EXPECT_EQ(rows(path, "SELECT sql FROM sqlite_master WHERE name='uddTable'"_sql),
              std::vector<std::string>({"CREATE TABLE uddTable (uddkey TEXT, uddtext TEXT, timestamp INTEGER)"}));
    EXPECT_EQ(store.countPhrases(), 1);
}

TEST_F(PhraseControllerTest, WithoutTheTableOnlyAnInsertWrites) {
    const std::string path = userFile("phrase.db");
    // The file exists but holds only another table, so the store can open it and still has no
    // uddTable to work on.
    run(path, "CREATE TABLE CommonPhraseTable (uddkey TEXT, uddtext TEXT, categoryID INT, timestamp INTEGER)"_sql);
    PhraseController store;
    EXPECT_FALSE(store.hasPhrase({"a", "b"}));
    EXPECT_TRUE(store.selectPhrasesOrderByTimestamp().empty());
    // Deleting and updating must not create the table as a side effect; the query on sqlite_master
    // below proves it.
    store.deletePhrase({"a", "b"});
    store.updatePhrase({"a", "b"}, {"c", "d"});
    EXPECT_TRUE(rows(path, "SELECT name FROM sqlite_master WHERE name='uddTable'"_sql).empty());
    store.insertPhrase({"a", "b"});
    EXPECT_TRUE(store.hasPhrase({"a", "b"}));
    // Text is compared with regard to case: "b" is stored, "B" is not found.
    EXPECT_FALSE(store.hasPhrase({"a", "B"}));
    EXPECT_EQ(rows(path, "SELECT uddkey, uddtext FROM uddTable"_sql), std::vector<std::string>({"a|b"}));
}

TEST_F(PhraseControllerTest, OneKeyCarriesSeveralTextsAndDeletingRemovesEveryCopy) {
    const std::string path = userFile("phrase.db");
    PhraseController store;
    store.insertPhrase({"sig", "王小明"});
    store.insertPhrase({"sig", "Wang"});
    // An exact repeat is stored as a third row, since the table has no unique key. The delete
    // matches key and text together, so it takes both copies and leaves "Wang" under the same key.
    store.insertPhrase({"sig", "王小明"});
    EXPECT_EQ(store.countPhrases(), 3);
    store.deletePhrase({"sig", "王小明"});
    EXPECT_EQ(rows(path, "SELECT uddkey, uddtext FROM uddTable"_sql), std::vector<std::string>({"sig|Wang"}));
}

TEST_F(PhraseControllerTest, PhraseModeOffersEveryTextOfAKeyFromTheSameFile) {
    PhraseController store;
    PhraseMode mode;  // made after the store, as when the editor is open before phrase mode is used
    ASSERT_EQ(mode.path(), userFile("phrase.db"));
    store.insertPhrase({"sig", "王小明"});
    store.insertPhrase({"sig", "Wang"});
    // "sign" starts with "sig", so it would show up among the candidates if the mode matched keys
    // by prefix.
    store.insertPhrase({"sign", "other"});
    EXPECT_EQ(listed(store).size(), 3u);
    std::vector<std::string> offered;
    for (const CandidateInfo& candidate : mode.updateSpecialMode("sig")) offered.push_back(candidate.value);
    EXPECT_EQ(offered, std::vector<std::string>({"王小明", "Wang"}));
}

TEST_F(PhraseControllerTest, ATableMadeAfterTheStoreOpenedIsSeen) {
    const std::string path = dir.file("phrase.db");
    // This store is given its path and works in dir, away from the user data folder.
    PhraseController store(path);
    EXPECT_TRUE(store.selectPhrasesOrderByTimestamp().empty());
    // The store has already found the table missing once. It must look again on the next call, not
    // remember that answer.
    run(path, "CREATE TABLE uddTable (uddkey TEXT, uddtext TEXT, timestamp INTEGER)"_sql);
    run(path, "INSERT INTO uddTable VALUES ('k', 't', 1)"_sql);
    EXPECT_EQ(listed(store), std::vector<std::string>({"k=t"}));
}

TEST_F(PhraseControllerTest, AnUpdateStampsTheRowsAndMovesThemToTheTop) {
    const std::string path = userFile("phrase.db");
    PhraseController store;
    store.insertPhrase({"a", "first"});
    store.insertPhrase({"b", "second"});
    // Two inserts in a row can carry the same time, so fixed stamps of 100 and 200 make the order
    // certain: newest first, b before a.
    run(path, "UPDATE uddTable SET timestamp=100 WHERE uddkey='a'"_sql);
    run(path, "UPDATE uddTable SET timestamp=200 WHERE uddkey='b'"_sql);
    EXPECT_EQ(listed(store), std::vector<std::string>({"b=second", "a=first"}));
    // The update replaces key and text and writes the current time over the 100, which lifts the
    // row above b at 200.
    store.updatePhrase({"a", "first"}, {"a2", "changed"});
    EXPECT_EQ(listed(store), std::vector<std::string>({"a2=changed", "b=second"}));
    EXPECT_GT(std::stoll(rows(path, "SELECT timestamp FROM uddTable WHERE uddkey='a2'"_sql).at(0)), 200);
}

TEST_F(PhraseControllerTest, ValuesAreBoundNotSpliced) {
    PhraseController store;
    // Spliced into SQL, the apostrophe in either value would end the literal early. Bound, both
    // come back unchanged, and the count of 1 shows the table is still there.
    const PhraseRecord quoted{"k'ey", "it's; DROP TABLE uddTable; --"};
    store.insertPhrase(quoted);
    EXPECT_TRUE(store.hasPhrase(quoted));
    EXPECT_EQ(store.countPhrases(), 1);
}

class ProfileControllerTest : public testing::Test {
protected:
    // dir and path are declared further down but are ready here, because members are initialized
    // before the constructor body runs.
    ProfileControllerTest() { UserDictTest::makeProfileStore(path); }
    // Adds one row behind the store's back. isCustom "1" marks a row the editor lists, "0" one
    // that was only learned.
    void learned(const std::string& keys, const std::string& word, const std::string& hits, const std::string& isCustom,
                 const std::string& time) {
        run(path, "INSERT INTO profile (keystrokes, pattern, hits, isCustom, timestamp) VALUES (?1, ?2, ?3, ?4, ?5)"_sql,
            {keys, word, hits, isCustom, time});
    }
    static std::vector<std::string> listed(ProfileController& store) {
        std::vector<std::string> out;
        for (const Profile& p : store.selectProfilesOrderByTimestampAndHits())
            out.push_back(p.pattern + "/" + p.keystrokes + "/" + std::to_string(p.hits));
        return out;
    }

    // Must stay above path, whose initializer calls dir.file().
    ZeltoTest::TempDir dir;
    std::string path = dir.file("profile.db");
};

TEST_F(ProfileControllerTest, LearnedRowsAreFoundButNotListed) {
    learned("ㄓㄨㄥ-ㄨㄣˊ", "中文", "2", "0", "100");
    ProfileController store(path);
    EXPECT_TRUE(store.selectProfilesOrderByTimestampAndHits().empty());
    EXPECT_EQ(store.countProfiles(), 0);
    // The record carries 0 hits while the row has 2, so the lookup goes by keystrokes and word.
    // The two queries split on isCustom: the row answers to the first and not to the second.
    EXPECT_TRUE(store.hasTempProfile({"ㄓㄨㄥ-ㄨㄣˊ", "中文", 0}));
    EXPECT_FALSE(store.hasProfile({"ㄓㄨㄥ-ㄨㄣˊ", "中文", 0}));
}

TEST_F(ProfileControllerTest, ALearnedTwinBlocksTheInsertUntilItIsRemoved) {
    learned("ㄓㄨㄥ-ㄨㄣˊ", "中文", "2", "0", "100");
    ProfileController store(path);
    const Profile word{"ㄓㄨㄥ-ㄨㄣˊ", "中文", 0};
    // The learned row with the same keys and word makes the insert return false and stays
    // untouched at 2|0. A caller has to remove it first with deleteTempProfile.
    EXPECT_FALSE(store.insertProfile(word));
    EXPECT_EQ(rows(path, "SELECT hits, isCustom FROM profile"_sql), std::vector<std::string>({"2|0"}));
    store.deleteTempProfile(word);
    EXPECT_TRUE(store.insertProfile(word));
    // The new row starts afresh with one hit and isCustom set; the learned row's 2 hits are not
    // carried over.
    EXPECT_EQ(rows(path, "SELECT hits, isCustom FROM profile"_sql), std::vector<std::string>({"1|1"}));
    EXPECT_EQ(listed(store), std::vector<std::string>({"中文/ㄓㄨㄥ-ㄨㄣˊ/1"}));
}

TEST_F(ProfileControllerTest, AnUpdateKeepsHitsAndTimeSoThePlaceStays) {
    learned("ㄅ-ㄆ", "甲乙", "7", "1", "300");
    learned("ㄇ-ㄈ", "丙丁", "9", "1", "200");
    learned("ㄉ-ㄊ", "戊己", "3", "1", "200");
    ProfileController store(path);
    // Newest first, with hits deciding between equal times: 300 leads, then the two rows at 200
    // follow with 9 hits before 3.
    EXPECT_EQ(listed(store), std::vector<std::string>({"甲乙/ㄅ-ㄆ/7", "丙丁/ㄇ-ㄈ/9", "戊己/ㄉ-ㄊ/3"}));
    // The new record says 0 hits, but the row keeps its 7 and its time of 300, so it stays first
    // in the list. This differs from updatePhrase, which stamps the row anew.
    EXPECT_TRUE(store.updateProfile({"ㄅ-ㄆ", "甲乙", 7}, {"ㄍ-ㄎ", "庚辛", 0}));
    EXPECT_EQ(listed(store), std::vector<std::string>({"庚辛/ㄍ-ㄎ/7", "丙丁/ㄇ-ㄈ/9", "戊己/ㄉ-ㄊ/3"}));
    EXPECT_EQ(rows(path, "SELECT timestamp FROM profile WHERE pattern='庚辛'"_sql), std::vector<std::string>({"300"}));
    // The hits of 0 do not match the stored 9, yet the row goes: deletion too looks at keystrokes
    // and word alone.
    store.deleteProfile({"ㄇ-ㄈ", "丙丁", 0});
    EXPECT_EQ(store.countProfiles(), 2);
}

TEST_F(ProfileControllerTest, AStoreWithoutTheTableAnswersEmptyAndNeverCreatesIt) {
    const std::string bare = dir.file("bare.db");
    ProfileController store(bare);
    // Unlike insertPhrase, this insert does not make the missing table; it reports false and
    // leaves the file without any.
    EXPECT_FALSE(store.insertProfile({"ㄅ-ㄆ", "甲乙", 0}));
    EXPECT_FALSE(store.hasProfile({"ㄅ-ㄆ", "甲乙", 0}));
    EXPECT_TRUE(store.selectProfilesOrderByTimestampAndHits().empty());
    EXPECT_TRUE(rows(bare, "SELECT name FROM sqlite_master"_sql).empty());
}

class EnglishSeqControllerTest : public testing::Test {
protected:
    EnglishSeqControllerTest() { UserDictTest::makeEnglishStore(path); }
    // Adds one row with the word doubling as its keystroke, since ?1 is bound once and used twice.
    // Type "10" is a user entry, "11" a deleted one, and "1" a row the editor does not list.
    void word(const std::string& text, const std::string& type, const std::string& freq, const std::string& time) {
        run(path, "INSERT INTO ZeltoDict (word, keystroke, type, freq, timestamp) VALUES (?1, ?1, ?2, ?3, ?4)"_sql,
            {text, type, freq, time});
    }
    static std::vector<std::string> listed(EnglishSeqController& store) {
        std::vector<std::string> out;
        // The key is the entry's number in the list, so the strings check the numbering along with
        // the order.
        for (const EnglishSeq& e : store.selectEnglishSeqsOrderByTimestampAndFreq()) out.push_back(e.key + ":" + e.word);
        return out;
    }

    ZeltoTest::TempDir dir;
    std::string path = dir.file("SearchTypingDataENG2.db");
};

TEST_F(EnglishSeqControllerTest, TheUserEntriesAreListedNewestFirstAndNumbered) {
    word("apple", "10", "1", "100");
    word("berry", "10", "5", "200");
    word("cherry", "10", "9", "200");
    word("learned", "1", "50", "900");
    EnglishSeqController store(path);
    // berry and cherry share the time 200, so the higher freq, 9 over 5, puts cherry first.
    // "learned" has the newest time and highest freq but type 1, so it is left out and takes no
    // number.
    EXPECT_EQ(listed(store), std::vector<std::string>({"1:cherry", "2:berry", "3:apple"}));
}

TEST_F(EnglishSeqControllerTest, DeletingMarksOnlyTheUserRow) {
    word("apple", "10", "1", "100");
    word("apple", "1", "3", "100");
    EnglishSeqController store(path);
    EXPECT_TRUE(store.deleteEnglishSeq({"1", "apple"}));
    EXPECT_TRUE(listed(store).empty());
    const auto stored = rows(path, "SELECT type, freq FROM ZeltoDict WHERE word='apple' ORDER BY type"_sql);
    // The user row stays in the table: its type goes from 10 to 11 and its freq remains 1. The
    // type 1 row of the same word is not touched.
    EXPECT_EQ(stored, std::vector<std::string>({"1|3", "11|1"}));
    // Marking also renews the time, from 100 to the moment of deletion.
    EXPECT_GT(std::stoll(rows(path, "SELECT timestamp FROM ZeltoDict WHERE type=11"_sql).at(0)), 100);
}

TEST_F(EnglishSeqControllerTest, AnOlderDeletedMarkGivesWayToTheNewOne) {
    word("apple", "11", "4", "50");
    word("apple", "10", "1", "100");
    EnglishSeqController store(path);
    EXPECT_TRUE(store.deleteEnglishSeq({"1", "apple"}));
    EXPECT_TRUE(listed(store).empty());
    // One mark remains per word. Its freq of 1 comes from the user row, so the older mark with
    // freq 4 was removed and not reused.
    EXPECT_EQ(rows(path, "SELECT type, freq FROM ZeltoDict WHERE word='apple'"_sql), std::vector<std::string>({"11|1"}));
}

TEST_F(EnglishSeqControllerTest, ADeletedMarkStaysWhenTheWordHasNoUserRow) {
    word("apple", "11", "4", "50");
    EnglishSeqController store(path);
    // With no type 10 row to mark, the call returns false and must leave the old mark alone, down
    // to its time of 50. Clearing old marks before looking for the user row would lose it.
    EXPECT_FALSE(store.deleteEnglishSeq({"1", "apple"}));
    EXPECT_EQ(rows(path, "SELECT type, freq, timestamp FROM ZeltoDict"_sql), std::vector<std::string>({"11|4|50"}));
}

TEST(EnglishSeqControllerBareTest, WithoutZeltoDictTheListIsEmpty) {
    ZeltoTest::TempDir dir;
    const std::string path = dir.file("SearchTypingDataENG2.db");
    // No fixture prepares this file, so ZeltoDict is missing; listing and deleting must cope
    // without creating it.
    EnglishSeqController store(path);
    EXPECT_TRUE(store.selectEnglishSeqsOrderByTimestampAndFreq().empty());
    EXPECT_FALSE(store.deleteEnglishSeq({"1", "apple"}));
    EXPECT_TRUE(rows(path, "SELECT name FROM sqlite_master"_sql).empty());
}

}  // namespace
