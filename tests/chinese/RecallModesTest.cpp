// The acronym and sub-sequence modes over an engine of their own, the installed dictionary and a fresh store.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ContextHarness.h"
#include "SqlFixture.h"
#include "chinese/AcronymMode.h"
#include "chinese/SubSeqMode.h"
#include "search_typing/SearchTypingDLLCh.h"
#include "support/TestSupport.h"
#include "util/AVUtf8.h"

namespace {

// Every entry a mode learns is stored with this name, so the expected rows below end in it.
const char* const kIme = "ZIROZozeziz-bpmf_punctuation";

std::vector<std::string> texts(const std::vector<CandidateInfo>& candidates)
{
    std::vector<std::string> out;
    for (const CandidateInfo& c : candidates) out.push_back(c.value);
    return out;
}

class RecallModesTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(contents.empty()) << "no installed bundle beside the test program"; }
    // Opens the user database separately from the modes, so it sees what they have written to the
    // file. It returns one value, which is why the queries fold rows with count or group_concat.
    std::string rows(const std::string& sql)
    {
        TablesTest::SqlFile db(config.userDbPath);
        return db.value(sql);
    }

    std::string contents = ChineseTest::ContextHarness::contentsFolder();
    ZeltoTest::TempDir home;
    // Members are initialised in the order they are declared, so contents and home must stand
    // above this line. The user store lies in the temporary home, which gives each test an empty
    // one.
    SpecialModeConfig config = SpecialMode::createChineseConfig(kIme, 50000, AVPath(contents), AVPath(home.path()));
    SearchTypingDLLCh engine;
};

TEST_F(RecallModesTest, TheTwinsDifferInNameQueryAndCustomWords)
{
    // Both modes work on one engine and one user store, so each must see only the entries meant
    // for it.
    AcronymMode acronym(config, &engine);
    SubSeqMode subSeq(config, &engine);
    ASSERT_TRUE(acronym.isReady());
    ASSERT_TRUE(subSeq.isReady());
    EXPECT_EQ(B5ToU8(acronym.name()), "記憶快打");
    EXPECT_EQ(B5ToU8(subSeq.name()), "成語快打");
    EXPECT_TRUE(acronym.isAcronym());
    EXPECT_FALSE(acronym.isSubSeq());
    EXPECT_TRUE(subSeq.isSubSeq());
    EXPECT_FALSE(subSeq.isAcronym());
    EXPECT_EQ(acronym.KeystrokesRepresentation("g1", "ㄕㄅ"), "ㄕㄅ");

    // A custom word: a cached sentence for the acronym query, a learned entry for the sub-sequence one.
    const ProfileManagerEventArg word{"你好", "su3 cl3"};
    acronym.commitCustomWordToDB(word);
    subSeq.commitCustomWordToDB(word);
    EXPECT_EQ(rows("SELECT group_concat(sentence || '|' || keystroke) FROM CachedSentences"), "你好|su3 cl3");
    EXPECT_EQ(rows("SELECT group_concat(text || '|' || keystroke || '|' || ime) FROM ChineseSeq"),
              std::string("你好|su3 cl3|") + kIme);
    // The query takes the first key of each syllable: su3 and cl3 give s and c.
    EXPECT_EQ(texts(acronym.updateSpecialMode("sc")), std::vector<std::string>{"你好"});
    const std::vector<CandidateInfo> found = subSeq.updateSpecialMode("sc");
    ASSERT_FALSE(found.empty());
    EXPECT_EQ(found.front().value, "你好");
    EXPECT_EQ(found.front().keystroke, "sc");
    EXPECT_EQ(found.front().source, CandidateSourceSpecialMode);
    // One key is no query.
    EXPECT_TRUE(subSeq.updateSpecialMode("s").empty());

    // Removes only the learned entry. The cached sentence with the same text has to survive, as
    // the two counts show.
    subSeq.deleteCustomWordFromDB(word);
    EXPECT_EQ(rows("SELECT count(*) FROM ChineseSeq"), "0");
    EXPECT_EQ(rows("SELECT count(*) FROM CachedSentences"), "1");
}

TEST_F(RecallModesTest, AChoiceIsLearnedUnlessKeysAndTextDisagree)
{
    SubSeqMode subSeq(config, &engine);
    EXPECT_EQ(subSeq.selectCandidate("你好", "su3 cl3"), 101);
    // Three characters against two groups of keys do not match, so the result is 4 instead of 101
    // and no row is added.
    EXPECT_EQ(subSeq.selectCandidate("你好嗎", "su3 cl3"), 4);
    EXPECT_EQ(rows("SELECT count(*) FROM ChineseSeq"), "1");
    EXPECT_EQ(subSeq.deleteWordFromDB("你好"), 101);
    EXPECT_EQ(rows("SELECT count(*) FROM ChineseSeq"), "0");
}

TEST_F(RecallModesTest, AStoreThatCannotBeReadStopsTheSearch)
{
    // The folder does not exist, so the database cannot be created there. The path must be changed
    // before the mode is built from config.
    config.userDbPath = home.file("no-folder/SearchTypingDataZH.db");
    AcronymMode acronym(config, &engine);
    EXPECT_FALSE(acronym.isReady());
    // True here means that the search ends before any query, which is why the update below gives
    // an empty list.
    EXPECT_TRUE(acronym.preSearch());
    EXPECT_TRUE(acronym.updateSpecialMode("sc").empty());
    EXPECT_EQ(acronym.selectCandidate("你好", "su3 cl3"), -1);
}

}  // namespace
