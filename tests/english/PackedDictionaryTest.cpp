// The packed system dictionary: groups in memory, their cache files, the packed search and demoted words.
#include "english/ZtCorpusDBHelper.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <set>

#include "EnglishDictFixture.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

// Dictionary and cache folder outlive the single store, so each further call of open() acts like a
// restart that finds the files left by the one before.
class PackedDictionary : public testing::Test {
protected:
    void SetUp() override {
        dict = dir.file("DictEn.db");
        EnglishTest::writeSmallDictionary(dict);
        // The trailing slash is required, because file names are appended to the folder without a
        // separator.
        cache = dir.path() + "/cache/";
        fs::create_directories(cache);
    }
    // A store over the fixture with the packed dictionary built (configuration byte 1).
    std::unique_ptr<ZtCorpusDBHelper> open(bool packed = true) {
        auto store = std::make_unique<ZtCorpusDBHelper>();
        ZtCorpusDBHelperConfig config;
        config.mBuildPacked = packed ? 1 : 0;
        // Configuration and cache folder must be in place before AddSystemDict, which prepares the
        // packed groups while attaching the dictionary.
        store->setConfig(config);
        store->mCacheFolder = cache;
        EXPECT_TRUE(store->AddSystemDict(dict));
        return store;
    }
    // Packed and unpacked stores are asked through the same tokens, engine and call, so a
    // difference in the result can only come from the store.
    static std::vector<ZtCandidateInfo> search(ZtCorpusDBHelper& store, std::string keys) {
        ZudoveDudava::ZudoveDudavaEngine<std::string> engine;
        ZudoveDudava::SearchTokens<std::string> tokens;
        tokens.ParseFromString(keys);
        engine.SetMatchToken(tokens);
        std::vector<ZtCandidateInfo> out;
        store.GetSystemCorpus(out, engine, keys);
        return out;
    }
    // A set drops order, repeats and frequencies, so comparing two of them shows only that the
    // same words were found.
    static std::set<std::string> words(const std::vector<ZtCandidateInfo>& list) {
        std::set<std::string> out;
        for (const ZtCandidateInfo& c : list) out.insert(c.mWord);
        return out;
    }
    static int freqOf(const std::vector<ZtCandidateInfo>& list, const std::string& word) {
        for (const ZtCandidateInfo& c : list)
            if (c.mWord == word) return c.mFreq;
        return -1;
    }
    std::string group(int i) const { return cache + std::to_string(i) + ".ecache"; }

    ZeltoTest::TempDir dir;
    std::string dict, cache;
};

TEST_F(PackedDictionary, AtMostTenGroupsStayLoaded) {
    ZtCorpusCacheManager manager;
    manager.setFileCacheFolder(cache);
    manager.initGroup(26);
    EXPECT_EQ(manager.getGroup(0, false).filePath(), cache + "0.ecache");
    // Group 0 is already loaded, so group 10 is the eleventh and pushes out the one used longest
    // ago. The list runs from the latest use to the oldest.
    for (int i = 1; i <= 10; ++i) manager.getGroup(i, false);
    EXPECT_EQ(manager.recency(), (std::deque<int>{10, 9, 8, 7, 6, 5, 4, 3, 2, 1}));
    // A group that is still loaded moves to the front and displaces nothing.
    manager.getGroup(4, false);
    EXPECT_EQ(manager.recency(), (std::deque<int>{4, 10, 9, 8, 7, 6, 5, 3, 2, 1}));
    EXPECT_TRUE(ZtCorpusCacheManager().needGenerateFileCache(1) == false) << "no groups, nothing to build";
}

TEST_F(PackedDictionary, ThePackedSearchFindsWhatTheQueryFinds) {
    auto sql = open(false);
    auto packed = open(true);
    ASSERT_TRUE(packed->isPackedReady());
    // Each of the 26 groups gets a file, even one for which the small dictionary may have no
    // words.
    for (int i = 0; i < 26; ++i) EXPECT_TRUE(fs::exists(group(i))) << i;
    for (const char* keys : {"walk", "walking", "wa", "mak", "dont", "the", "gs", "is"})
        EXPECT_EQ(words(search(*packed, keys)), words(search(*sql, keys))) << keys;
    EXPECT_EQ(freqOf(search(*packed, "walker"), "walker"), 4000);
}

TEST_F(PackedDictionary, OnlyAChangedDictionaryRebuildsTheFiles) {
    open();
    const auto before = fs::last_write_time(group(7));
    open();
    EXPECT_EQ(fs::last_write_time(group(7)), before) << "current files are kept";
    // Only the file time moves, not the content, and that alone must cause a rebuild.
    fs::last_write_time(dict, fs::last_write_time(dict) + std::chrono::seconds(10));
    auto store = open();
    EXPECT_NE(fs::last_write_time(group(7)), before);
    EXPECT_TRUE(store->isPackedReady());
}

TEST_F(PackedDictionary, DamagedCacheFilesAreRebuiltNeverTrusted) {
    open();
    const std::string good = ZeltoTest::readFile(group(22));
    ASSERT_GT(good.size(), 60u);
    // Cutting nine bytes off the end leaves a file that starts correctly but is incomplete. The
    // rebuilt file must equal the first byte for byte, so writing a group has to give the same
    // bytes each time.
    ASSERT_TRUE(ZeltoTest::writeFile(group(22), good.substr(0, good.size() - 9)));
    testing::internal::CaptureStderr();
    auto rebuilt = open();
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(ZeltoTest::readFile(group(22)), good);
    EXPECT_NE(freqOf(search(*rebuilt, "walk"), "walk"), -1);

    // The fixed seed gives the same damage in each run, so a failing round can be repeated.
    std::mt19937 rng(7);
    for (int round = 0; round < 60; ++round) {
        std::string bytes = good;
        const int flips = 1 + static_cast<int>(rng() % 4);
        // The first four bytes are never touched, so the damage falls behind the start of the
        // file. A random byte may equal the old one, so a round can leave the file unchanged.
        for (int f = 0; f < flips; ++f) bytes[4 + rng() % (bytes.size() - 4)] = static_cast<char>(rng());
        ASSERT_TRUE(ZeltoTest::writeFile(group(22), bytes));
        testing::internal::CaptureStderr();
        auto store = open();
        // A file that still checks out is used as it is; a damaged one is rebuilt. Neither is read out of bounds.
        for (const char* keys : {"walk", "wa", "walking"}) search(*store, keys);
        testing::internal::GetCapturedStderr();
    }
}

TEST_F(PackedDictionary, RowsBeyondTheFourBitCountsAreLeftOut) {
    {
        // The inner block closes this connection before the store opens the same dictionary.
        SQLite3 db;
        ASSERT_EQ(db.open(dict.c_str(), false), SQLITE_OK);
        db.execute("UPDATE EnglishDict SET syllable = '1 1[wa][lk][er][xy]' WHERE Word = 'walker'"_sql);
    }
    testing::internal::CaptureStderr();
    auto store = open();
    const std::string said = testing::internal::GetCapturedStderr();
    // The row is skipped with a message naming the word, while the rest of its group stays usable.
    EXPECT_NE(said.find("walker"), std::string::npos) << said;
    EXPECT_EQ(freqOf(search(*store, "walker"), "walker"), -1);
    EXPECT_NE(freqOf(search(*store, "walk"), "walk"), -1);
}

TEST_F(PackedDictionary, ADemotedWordKeepsATenthOfItsFrequency) {
    {
        auto store = open();
        ASSERT_TRUE(store->SetUserDict(dir.file("SearchTypingDataENG2.db")));
        EXPECT_TRUE(store->addLowSystemWord("walker"));
        // A tenth of 4000, visible at once in the store that is already open.
        EXPECT_EQ(freqOf(search(*store, "walker"), "walker"), 400);
        EXPECT_FALSE(store->addLowSystemWord("nosuchword"));
    }
    // Reopening must not apply the reduction again; if it did, 400 would shrink to 40 and then to
    // 4.
    for (int restart = 0; restart < 3; ++restart) {
        auto store = open();
        ASSERT_TRUE(store->SetUserDict(dir.file("SearchTypingDataENG2.db")));
        EXPECT_EQ(freqOf(search(*store, "walker"), "walker"), 400) << restart;
    }
    auto store = open();
    ASSERT_TRUE(store->SetUserDict(dir.file("SearchTypingDataENG2.db")));
    // Forgetting the demotions brings back the full frequency in the running store, without
    // another restart.
    store->deleteSystemDictLowFreqInfo();
    EXPECT_EQ(freqOf(search(*store, "walker"), "walker"), 4000);
}

}  // namespace
