// Typo-tolerant key correction: the keyboard-aware distance and the lists of a candidate set.
#include "english/ZtCorpusDBHelper.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "EnglishDictFixture.h"
#include "support/TestSupport.h"

namespace {

bool holds(const IndexVector<ZtCandidateInfo>& list, const std::string& word, int kind) {
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].mWord == word) return list[i].mAuxValue == kind;
    return false;
}

TEST(KeyCorrection, PlainDistances) {
    ZtCorpusDBHelper store;
    struct Case {
        const char* typed;
        const char* word;
        int score;
    };
    for (const Case& c : {Case{"the", "the", 0}, Case{"yhe", "the", 10}, Case{"teh", "the", 99},
                          Case{"th", "the", 99}, Case{"walk", "walks", 99}, Case{"thw", "the", 10}}) {
        const std::string typed = c.typed;
        EXPECT_EQ(store.getKeyCorrectScore(c.word, -1, typed.c_str(), static_cast<int>(typed.size())), c.score)
            << c.typed << " / " << c.word;
    }
    // From six keys on a letter may be missing or extra.
    EXPECT_EQ(store.getKeyCorrectScore("computer", -1, "computr", 7), 40);
    EXPECT_EQ(store.getKeyCorrectScore("computer", -1, "computter", 9), 40);
    EXPECT_EQ(store.getKeyCorrectScore("computer", -1, "cmptr", 5), 99);
}

TEST(KeyCorrection, LongKeysAndWordsAreRefused) {
    ZtCorpusDBHelper store;
    const std::string thirtyOne(31, 'a'), thirty(30, 'a');
    EXPECT_EQ(store.getKeyCorrectScore(thirtyOne.c_str(), -1, thirtyOne.c_str(), 31), 99);
    EXPECT_EQ(store.getKeyCorrectScore(thirtyOne.c_str(), -1, thirty.c_str(), 30), 99);
    EXPECT_EQ(store.getKeyCorrectScore(thirty.c_str(), -1, thirty.c_str(), 30), 0);
    // The matrix is reused: a short word after a long one scores as on a fresh store.
    EXPECT_EQ(store.getKeyCorrectScore("the", -1, "yhe", 3), 10);
}

TEST(KeyCorrection, ClustersMayBeTypedShort) {
    ZtCorpusDBHelper store;
    DictAllocate pools;
    SyllableInfo s;
    ASSERT_TRUE(s.setNoParseSyllableText("[th]e", "thee", "ee", pools.mSyllableChars, pools.mStrings, pools.mChars));
    EXPECT_EQ(store.getKeyCorrectScore(s, "te", 2), 0);
    EXPECT_EQ(store.getKeyCorrectScore(s, "the", 3), 5);
    EXPECT_EQ(store.getKeyCorrectScore(s, "ye", 2), 10);
}

TEST(KeyCorrection, TokenSetsOfTheTail) {
    ZtCorpusDBHelper store;
    AVArray<ZudoveDudava::SearchTokens<std::string>> sets(8);
    store.generateSyllableTokenArray(sets, "abcdthre");
    ASSERT_EQ(sets.count, 2u);
    EXPECT_EQ(sets.data[0].mTokens, (std::vector<std::string>{"t", "h", "r", "e"}));
    EXPECT_EQ(sets.data[1].mTokens, (std::vector<std::string>{"th", "r", "e"}));
    AVArray<ZudoveDudava::SearchTokens<std::string>> none(8);
    store.generateSyllableTokenArray(none, "abcd");
    EXPECT_EQ(none.count, 0u);
}

class CandidateSet : public testing::Test {
protected:
    void SetUp() override {
        EnglishTest::writeSmallDictionary(dir.file("DictEn.db"));
        std::filesystem::create_directories(dir.path() + "/cache");
    }
    ZeltoTest::TempDir dir;
};

TEST_F(CandidateSet, DictionaryWordsForMistypedKeys) {
    ZtCorpusDBHelper store;
    ASSERT_TRUE(store.AddSystemDict(dir.file("DictEn.db")));
    IndexVector<ZtCandidateInfo> words;
    ZtCandidateResultSet set;
    set.mKeyCorrectedWords = &words;
    store.getCandidateSet(set, "thw");
    EXPECT_TRUE(holds(words, "the", ZtCandidateResultSet::kKeyCorrectedWord));
    EXPECT_FALSE(holds(words, "then", ZtCandidateResultSet::kKeyCorrectedWord));
    words.clear();
    store.getCandidateSet(set, "1he");
    EXPECT_EQ(words.size(), 0u);
}

TEST_F(CandidateSet, PackedListsOfEveryKind) {
    ZtCorpusDBHelper store;
    ZtCorpusDBHelperConfig config;
    config.mBuildPacked = 1;
    store.setConfig(config);
    store.mCacheFolder = dir.path() + "/cache/";
    ASSERT_TRUE(store.AddSystemDict(dir.file("DictEn.db")));
    ASSERT_TRUE(store.isPackedReady());
    IndexVector<ZtCandidateInfo> corrected, syllables, prefix, prefixSyllables;
    ZtCandidateResultSet set{&corrected, &syllables, &prefix, &prefixSyllables};
    store.getCandidateSet(set, "wslk");
    EXPECT_TRUE(holds(corrected, "walk", ZtCandidateResultSet::kKeyCorrectedWord));
    EXPECT_EQ(store.mKeyCorrectThreshold, 40);
    corrected.clear();
    store.getCandidateSet(set, "walki");
    EXPECT_TRUE(holds(prefix, "walking", ZtCandidateResultSet::kPrefixWord));
    EXPECT_FALSE(holds(prefix, "walker", ZtCandidateResultSet::kPrefixWord));
    EXPECT_TRUE(holds(prefix, "walks", ZtCandidateResultSet::kPrefixWord) == false);
}

TEST(IndexVectorTest, ErasingRebuildsTheIndexOnly) {
    IndexVector<int> list;
    for (int i = 0; i < 5; ++i) list.push_back(i * 10);
    list.eraseItem({true, false, true, false, false}, 5);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0], 10);
    EXPECT_EQ(list[2], 40);
    list.eraseItem({false, true}, 1);
    EXPECT_EQ(list.size(), 3u) << "flags past the count are not read";
}

}  // namespace
