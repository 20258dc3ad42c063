// Tests of the phrase look-ups over fixture phrase databases and a recording profile store.
#include "tables/MultiTsiDBManager.h"

#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RecordingCache.h"
#include "SqlFixture.h"
#include "TableDbFixture.h"
#include "support/TestSupport.h"
#include "tables/ProfileManager.h"

namespace {

using TablesTest::RecordingCache;
using TablesTest::SqlFile;
using TablesTest::words;

// One phrase of a fixture: its codes joined by "-", the word and its log probability. The word id
// comes from the position in the list.
struct Row {
    const char* codes;
    const char* word;
    double logProb;
};

// Writes a phrase database with one phrase table and opens it read-only.
class PhraseDb {
public:
    PhraseDb(const std::string& path, const std::string& tableName, const std::vector<Row>& rows)
    {
        {
            // The inner block closes this writing connection before the file is opened again
            // read-only below.
            SqlFile f(path);
            std::string quoted = "\"";
            // A quote inside an SQL identifier is written twice, so the name a"b becomes
            // "a""b_char2word_table". Both the CREATE and the INSERT use this text.
            for (char c : tableName + "_char2word_table") {
                if (c == '"') quoted += '"';
                quoted += c;
            }
            quoted += "\"";
            f.exec("CREATE TABLE word_table (wordId INTEGER, word TEXT);");
            if (!tableName.empty()) {
                f.exec("CREATE TABLE " + quoted +
                       " (characters TEXT, wordId INTEGER, logProb REAL, backOff REAL);");
            }
            // The id links the two tables. Every row takes a new one, so a word listed twice stays
            // two separate phrase rows.
            int id = 1;
            for (const Row& r : rows) {
                sqlite3_stmt* s = nullptr;
                sqlite3_prepare_v2(f.handle(), "INSERT INTO word_table VALUES (?1, ?2)", -1, &s, nullptr);
                sqlite3_bind_int(s, 1, id);
                sqlite3_bind_text(s, 2, r.word, -1, SQLITE_TRANSIENT);
                sqlite3_step(s);
                sqlite3_finalize(s);
                const std::string insert = "INSERT INTO " + quoted + " VALUES (?1, ?2, ?3, 0.5)";
                sqlite3_prepare_v2(f.handle(), insert.c_str(), -1, &s, nullptr);
                sqlite3_bind_text(s, 1, r.codes, -1, SQLITE_TRANSIENT);
                sqlite3_bind_int(s, 2, id);
                sqlite3_bind_double(s, 3, r.logProb);
                sqlite3_step(s);
                sqlite3_finalize(s);
                ++id;
            }
        }
        EXPECT_EQ(db.open(path.c_str(), true), SQLITE_OK);
    }
    SQLite3 db;
};

using Words = std::vector<std::string>;

// The code set a-b has five words, one more than the largest result, so both the limited and the
// unlimited look-up have something to cut.
const std::vector<Row> kMainRows = {
    {"a-b", "甲乙", -1.0}, {"a-b", "甲一", -2.0}, {"a-b", "家姨", -3.0},
    {"a-b", "假意", -4.0}, {"a-b", "佳藝", -5.0}, {"c-d", "丙丁", -1.0},
};

class TsiDBTest : public ::testing::Test {
protected:
    // Fills what the recording store returns for a code set; true marks a custom word, false a
    // learned one. A second call for the same codes appends to the list.
    void storeProfiles(const std::string& codes, std::vector<std::pair<std::string, bool>> words)
    {
        std::vector<Profile>& list = cache.stored[codes];
        for (const auto& w : words) list.emplace_back(codes, w.first, w.second ? Profile::Custom : Profile::Learned);
    }

    // The folder comes first because the databases below are created in it; it is also destroyed
    // last, after their connections.
    ZeltoTest::TempDir dir;
    PhraseDb main{dir.file("tsi.db"), "BoPoMoFo", kMainRows};
    RecordingCache cache;
    ProfileManager profiles{&cache};
};

TEST_F(TsiDBTest, InstalledWordsAloneComeByFallingProbability)
{
    TsiDB tsi(&main.db, "BoPoMoFo");
    for (bool limited : {false, true}) {
        const std::vector<Vocabulary> got = tsi.getWordsByFullCodeset("a-b", nullptr, limited, 0);
        // A limited look-up stops at three phrase rows, an unlimited one at four; 佳藝, the least
        // probable, is in neither.
        const Words expected = limited ? Words{"甲乙", "甲一", "家姨"} : Words{"甲乙", "甲一", "家姨", "假意"};
        EXPECT_EQ(words(got), expected) << "limited " << limited;
        for (const Vocabulary& v : got) EXPECT_EQ(v.sourceKind, 5);
        EXPECT_DOUBLE_EQ(got.front().probability, -1.0);
        EXPECT_DOUBLE_EQ(got.back().probability, limited ? -3.0 : -4.0);
    }
    EXPECT_TRUE(tsi.getWordsByFullCodeset("x-y", nullptr, false, 0).empty());
    // The length filter counts characters.
    EXPECT_EQ(words(tsi.getWordsByFullCodeset("a-b", nullptr, false, 3)), Words{});
    // 丙丁 is two characters but six bytes in UTF-8, so a filter on bytes would lose it. The 0 used
    // above means no filter.
    EXPECT_EQ(words(tsi.getWordsByFullCodeset("c-d", nullptr, false, 2)), Words{"丙丁"});
}

TEST_F(TsiDBTest, ProfilesComeFirstAndTheResultStopsAtFour)
{
    TsiDB tsi(&main.db, "BoPoMoFo");
    storeProfiles("a-b", {{"學習", false}, {"自訂", true}, {"甲乙", false}});

    // Limited: all three profiles, then one phrase row; the profile word that is also a phrase
    // row comes twice, once per source.
    const std::vector<Vocabulary> limited = tsi.getWordsByFullCodeset("a-b", &profiles, true, 0);
    // Three profiles leave room for 4 - 3 = 1 phrase row, which is the most probable one, 甲乙.
    EXPECT_EQ(words(limited), (Words{"學習", "自訂", "甲乙", "甲乙"}));
    EXPECT_EQ(limited[0].sourceKind, 3);
    // A profile carries 0.0 in place of a log probability, and its source kind 3 sets it apart
    // from the 5 of a phrase row.
    EXPECT_DOUBLE_EQ(limited[0].probability, 0.0);
    EXPECT_EQ(limited[3].sourceKind, 5);

    // Not limited: only the custom profile is taken.
    EXPECT_EQ(words(tsi.getWordsByFullCodeset("a-b", &profiles, false, 0)), (Words{"自訂", "甲乙", "甲一", "家姨"}));
    // One fetch for each look-up, whether limited or not; the choice between custom and learned is
    // made after the fetch.
    EXPECT_EQ(cache.fetched, (std::vector<std::string>{"a-b", "a-b"}));
}

// The installed rows of a look-up are read once; the learned words are asked for every time, and
// the rows they leave room for are the same as a fresh read gives.
TEST_F(TsiDBTest, PhraseRowsAreReadOnceAndProfilesEveryTime)
{
    TsiDB tsi(&main.db, "BoPoMoFo");
    // Started after the look-up object exists, so the statements of its constructor are not part
    // of the count.
    TablesTest::StatementCounter statements(main.db.handle);
    storeProfiles("a-b", {{"自訂", true}});
    EXPECT_EQ(words(tsi.getWordsByFullCodeset("a-b", &profiles, false, 0)), (Words{"自訂", "甲乙", "甲一", "家姨"}));
    EXPECT_EQ(words(tsi.getWordsByFullCodeset("a-b", &profiles, true, 0)), (Words{"自訂", "甲乙", "甲一", "家姨"}));
    EXPECT_EQ(words(tsi.getWordsByFullCodeset("c-d", &profiles, true, 2)), Words{"丙丁"});
    const int read = statements.count();
    EXPECT_EQ(read, 4) << "three look-ups and the table's longest code set";

    cache.stored.clear();
    // The first look-up showed only three phrase rows beside the custom word, yet four are needed
    // now without a new statement. The remembered rows must therefore be the full set, not just
    // those that fitted.
    EXPECT_EQ(words(tsi.getWordsByFullCodeset("a-b", &profiles, false, 0)), (Words{"甲乙", "甲一", "家姨", "假意"}));
    EXPECT_EQ(words(tsi.getWordsByFullCodeset("a-b", &profiles, true, 0)), (Words{"甲乙", "甲一", "家姨"}));
    storeProfiles("c-d", {{"學習", false}});
    EXPECT_EQ(words(tsi.getWordsByFullCodeset("c-d", &profiles, true, 2)), (Words{"學習", "丙丁"}));
    EXPECT_EQ(statements.count(), read);
    // Three look-ups before the store was cleared and three after it: profiles are never answered
    // from memory.
    EXPECT_EQ(cache.fetched.size(), 6u);
    // Another length filter is another look-up.
    EXPECT_EQ(words(tsi.getWordsByFullCodeset("c-d", &profiles, true, 3)), Words{"學習"});
    // The filter 3 removes 丙丁 but leaves the two-character 學習, so profiles are not filtered by
    // length. The new filter costs one statement even though it finds no row.
    EXPECT_EQ(statements.count(), read + 1);
}

// A code set longer than every code set of the table has no rows: no statement asks, and the
// learned words of it still come.
TEST_F(TsiDBTest, ACodeSetLongerThanEveryPhraseAsksNoStatement)
{
    TsiDB tsi(&main.db, "BoPoMoFo");
    storeProfiles("a-b-c", {{"自訂詞", true}});
    // This look-up also makes the object read the length of the table's longest code set, so that
    // statement falls before the counter starts.
    EXPECT_EQ(words(tsi.getWordsByFullCodeset("c-d", &profiles, true, 0)), Words{"丙丁"});
    TablesTest::StatementCounter statements(main.db.handle);
    // The longest code set in the table has three characters, as in a-b. This one has five, so
    // only the store is asked.
    EXPECT_EQ(words(tsi.getWordsByFullCodeset("a-b-c", &profiles, true, 0)), Words{"自訂詞"});
    EXPECT_EQ(words(tsi.getWordsByFullCodeset("a-b-c-d-e", &profiles, false, 0)), Words{});
    EXPECT_EQ(statements.count(), 0);
    EXPECT_EQ(words(tsi.getWordsByFullCodeset("a-b", &profiles, true, 0)), (Words{"甲乙", "甲一", "家姨"}));
    EXPECT_EQ(statements.count(), 1) << "a code set as long as the longest is looked up";
    // Two codes like a-b, but four characters against three: the comparison is on the length of
    // the text, not on the number of codes.
    EXPECT_EQ(words(tsi.getWordsByFullCodeset("a-bc", &profiles, true, 0)), Words{});
    EXPECT_EQ(statements.count(), 1);
}

TEST_F(TsiDBTest, LearnedOnlyProfilesAreSkippedWhenNotLimited)
{
    TsiDB tsi(&main.db, "BoPoMoFo");
    storeProfiles("a-b", {{"學習", false}, {"練習", false}});
    // Learned profiles that are left out take up no room, so all four places go to phrase rows.
    EXPECT_EQ(words(tsi.getWordsByFullCodeset("a-b", &profiles, false, 0)), (Words{"甲乙", "甲一", "家姨", "假意"}));
}

TEST_F(TsiDBTest, MissingPhraseTableIsAnIllegalStatement)
{
    try {
        // The table name is checked as early as the constructor, so no look-up is needed to get
        // the error.
        TsiDB tsi(&main.db, "Cangjie");
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        const std::string msg = e.what();
        // A search from position 0 that must return 0 tests for a prefix. Together with the check
        // of the last two characters it leaves the rest of the statement and the message free to
        // change.
        EXPECT_EQ(msg.rfind("illegal SQL statement[SELECT w.word, c.logProb, c.backOff FROM \"Cangjie_char2word_table\" c", 0),
                  0u)
            << msg;
        EXPECT_EQ(msg.substr(msg.size() - 2), "]?");
    }
}

TEST_F(TsiDBTest, TableNamesAreQuotedIdentifiersNotFormats)
{
    // Percent signs would break a name passed through a format string, a lone quote would end the
    // identifier early, and the pair of quotes must be doubled to four rather than taken as
    // already escaped.
    const std::vector<std::string> names = {"my%s%n\"tab", "100%", "a b", "x\"\"y"};
    for (const std::string& name : names) {
        ZeltoTest::TempDir other;
        // The fixture does its own quoting, so the word is found only when the look-up arrives at
        // the very same table name.
        PhraseDb db(other.file("custom.db"), name, {{"k", "字", -1.0}});
        TsiDB tsi(&db.db, name);
        EXPECT_EQ(words(tsi.getWordsByFullCodeset("k", nullptr, false, 0)), Words{"字"}) << name;
    }
}

class MultiTsiDBTest : public TsiDBTest {
protected:
    // Holds a word the installed database also has, with a higher probability, a word repeated
    // within itself and one of four characters, to test merging, duplicates and the length filter.
    PhraseDb extra{dir.file("extra.db"), "BoPoMoFo",
                   {{"a-b", "甲乙", -0.5}, {"a-b", "新詞", -1.0}, {"a-b", "新詞", -1.5}, {"a-b", "很長的詞", -2.0}}};
    PhraseDb second{dir.file("second.db"), "BoPoMoFo", {{"a-b", "第二", -1.0}}};
};

TEST_F(MultiTsiDBTest, ExtraWordsFollowTheInstalledOnesOnce)
{
    MultiTsiDBManager m(&main.db, "BoPoMoFo", {&extra.db, &second.db});
    const std::vector<Vocabulary> got = m.getWordsByFullCodeset("a-b", nullptr, true, 0);
    // The limited look-up of the extra database yields 甲乙, 新詞 and 新詞; the first is already present
    // and the third repeats the second, so one word is left. The merged list may exceed four.
    EXPECT_EQ(words(got), (Words{"甲乙", "甲一", "家姨", "新詞", "第二"}));
    EXPECT_DOUBLE_EQ(got[0].probability, -1.0);  // the installed one's
}

TEST_F(MultiTsiDBTest, OnlyExtraDatabasesAreFilteredByLength)
{
    MultiTsiDBManager m(&main.db, "BoPoMoFo", {&extra.db});
    // The installed words have two characters and pass a filter of 4 all the same, while the extra
    // database gives only its four-character word.
    EXPECT_EQ(words(m.getWordsByFullCodeset("a-b", nullptr, false, 4)), (Words{"甲乙", "甲一", "家姨", "假意", "很長的詞"}));
}

TEST_F(MultiTsiDBTest, RepeatedCustomProfileFromAnExtraDatabaseIsDropped)
{
    storeProfiles("a-b", {{"自訂", true}});
    MultiTsiDBManager m(&main.db, "BoPoMoFo", {&second.db});
    // Each database's look-up puts the custom profile first, so 自訂 arrives twice; only the first
    // is kept, and 第二 still follows.
    EXPECT_EQ(words(m.getWordsByFullCodeset("a-b", &profiles, false, 0)), (Words{"自訂", "甲乙", "甲一", "家姨", "第二"}));
}

TEST_F(MultiTsiDBTest, AConnectionGivenAgainIsNotAddedAgain)
{
    MultiTsiDBManager m(&main.db, "BoPoMoFo", {});
    m.update({});
    EXPECT_EQ(m.extraCount(), 0u);
    // Of these four pointers only the first adds anything: the installed connection, the repeat
    // and the null are passed over, in every round.
    for (int activation = 0; activation < 3; ++activation) m.update({&extra.db, &main.db, &extra.db, nullptr});
    EXPECT_EQ(m.extraCount(), 1u);
    // An update adds to the known connections and does not replace them, so the words of the
    // earlier one still come first.
    m.update({&second.db});
    EXPECT_EQ(m.extraCount(), 2u);
    EXPECT_EQ(words(m.getWordsByFullCodeset("a-b", nullptr, true, 0)), (Words{"甲乙", "甲一", "家姨", "新詞", "第二"}));
}

TEST_F(MultiTsiDBTest, ExtraDatabaseWithoutThePhraseTableIsSkipped)
{
    PhraseDb wrong(dir.file("wrong.db"), "Other", {{"a-b", "別的", -1.0}});
    // Capturing has to begin before the manager is built, because the message is written while its
    // constructor tries the connections.
    testing::internal::CaptureStderr();
    MultiTsiDBManager m(&main.db, "BoPoMoFo", {&wrong.db, &second.db});
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("illegal SQL statement["), std::string::npos) << err;
    // The failing connection is left out and the one after it is still taken, so one bad file does
    // not stop the rest.
    EXPECT_EQ(m.extraCount(), 1u);
    EXPECT_EQ(words(m.getWordsByFullCodeset("a-b", nullptr, true, 0)), (Words{"甲乙", "甲一", "家姨", "第二"}));
    // The installed database has no such excuse.
    EXPECT_THROW(MultiTsiDBManager(&wrong.db, "BoPoMoFo", {}), std::runtime_error);
}

}  // namespace
