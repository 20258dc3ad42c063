// Tests of learning through the profile manager into a real profile store file.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "InstalledBundle.h"
#include "SqlFixture.h"
#include "TableTestTokens.h"
#include "support/TestSupport.h"
#include "tables/Cache.h"
#include "tables/DAOFactory.h"
#include "tables/ProfileManager.h"
#include "util/AVFolder.h"

namespace {

using TablesTest::appendWord;
using TablesTest::single;
using TablesTest::SqlFile;

class ProfileLearningTest : public ::testing::Test {
protected:
    // Plays one sentence that consists of the word 喜歡, with both tokens picked or neither. compose
    // runs on the analysis before addRecord gets the same one.
    void commit(bool picked)
    {
        ZELTO::TokenVector v;
        appendWord(v, {single("喜", "ㄒㄧˇ", picked), single("歡", "ㄏㄨㄢ", picked)});
        Morphologist m(v);
        manager.compose(m);
        manager.addRecord(m);
    }
    // Reads hits and the custom flag through a connection of its own, so it sees what has reached
    // the file. The answer is empty when the word has no row.
    std::string row()
    {
        SqlFile f(dir.file("profile.db"));
        return f.value("SELECT hits || '|' || isCustom FROM profile WHERE keystrokes='ㄒㄧˇ-ㄏㄨㄢ'");
    }

    // The order matters: the cache opens a file in dir and the manager points to the cache, so
    // each must be destroyed before the one above it.
    ZeltoTest::TempDir dir;
    Cache cache{dir.file("profile.db")};
    ProfileManager manager{&cache};
};

// Notes the events in the order they arrive, so a missing, extra or swapped one shows.
struct Events {
    void onAdded(const ProfileManagerEventArg& a) { seen.push_back("added " + a.word); }
    void onDeleted(const ProfileManagerEventArg& a) { seen.push_back("deleted " + a.word); }
    std::vector<std::string> seen;
};

TEST_F(ProfileLearningTest, APickedWordIsRecalledAndBecomesCustomOnItsThirdSighting)
{
    commit(true);
    EXPECT_EQ(row(), "1|0");
    commit(false);  // not picked, but learned before
    EXPECT_EQ(row(), "2|0");
    commit(false);
    EXPECT_EQ(row(), "3|1");

    std::vector<Profile>* stored = manager.fetch("ㄒㄧˇ-ㄏㄨㄢ");
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->front().pattern, "喜歡");
    EXPECT_EQ(stored->front().isCustom, Profile::Custom);

    std::vector<Profile>* log = cache.fetchRec();
    ASSERT_NE(log, nullptr);
    // The log has one entry for each commit, while the profile table counts all three in a single
    // row.
    EXPECT_EQ(log->size(), 3u);
    EXPECT_EQ(log->back().pattern, "喜歡");
}

TEST_F(ProfileLearningTest, AWordNeverLearnedIsNotRecalled)
{
    commit(false);
    EXPECT_EQ(row(), "");
}

// customize works as a switch: the first call adds the word as custom at once and returns true,
// the next effective call deletes it and returns false. The refused call returns false as well, so
// the row and the events are checked to tell the two apart.
TEST_F(ProfileLearningTest, LearningOffKeepsTheFileAsItWas)
{
    Events events;
    manager.customWordAdded.addHandler(createMemberFun(&events, &Events::onAdded));
    manager.customWordDeleted.addHandler(createMemberFun(&events, &Events::onDeleted));
    const Candidate word("喜歡", "ㄒㄧˇ-ㄏㄨㄢ", "vu3 cj0");
    ASSERT_TRUE(manager.customize(word, ""));

    manager.enable(false);
    commit(true);
    EXPECT_FALSE(manager.customize(word, ""));  // refused, not deleted
    EXPECT_EQ(row(), "1|1");
    // The only commit came while learning was off, so the log is still empty. Stored words can be
    // fetched all the same.
    EXPECT_EQ(cache.fetchRec(), nullptr);
    ASSERT_NE(manager.fetch("ㄒㄧˇ-ㄏㄨㄢ"), nullptr);

    manager.enable(true);
    EXPECT_FALSE(manager.customize(word, ""));
    EXPECT_EQ(row(), "");
    EXPECT_EQ(events.seen, (std::vector<std::string>{"added 喜歡", "deleted 喜歡"}));
}

TEST(ProfileLearningDefaultStore, TheModulesManagerLearnsIntoTheUsersProfileDb)
{
    TablesTest::InstalledBundle bundle;
    // The failed attempt must not stick: the manager below is built without dropping the factory
    // again.
    EXPECT_THROW(ProfileManager(), DbLoadingFailure) << "no installed tables yet";

    const std::string tables = bundle.makeTableFolder();
    SqlFile(tables + "/tsi.db").exec("CREATE TABLE word_table (wordId INTEGER, word TEXT);");
    SqlFile(tables + "/imtables.db").exec("CREATE TABLE tablelist (name TEXT);");
    const std::string userData = AVFolder::getInstance()->userDataDir().toU8();
    std::filesystem::create_directories(userData);
    {
        // The inner scope ends the manager before the factory is dropped; only then is the file
        // opened again to read what was stored.
        ProfileManager manager;
        EXPECT_TRUE(manager.isEnabled());
        ASSERT_TRUE(manager.customize(Candidate("喜歡", "ㄒㄧˇ-ㄏㄨㄢ", "vu3 cj0"), ""));
        std::vector<Profile>* stored = manager.fetch("ㄒㄧˇ-ㄏㄨㄢ");
        ASSERT_NE(stored, nullptr);
        EXPECT_EQ(stored->front().pattern, "喜歡");
    }
    DAOFactory::lostInstance();
    SqlFile profile(userData + "/profile.db");
    EXPECT_EQ(profile.rows("SELECT keystrokes, pattern, hits, isCustom FROM profile"),
              std::vector<std::string>{"ㄒㄧˇ-ㄏㄨㄢ|喜歡|1|1"});
}

}  // namespace
