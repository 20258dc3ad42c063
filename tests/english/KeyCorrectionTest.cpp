// Typo-tolerant key correction: the keyboard-aware distance and the lists of a candidate set.
#include "english/ZtCorpusDBHelper.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "EnglishDictFixture.h"
#include "english/ZtCorpusCollection.h"
#include "english/ZtCorpusComparators.h"
#include "support/TestSupport.h"

namespace {

// The first entry with the word decides: if its kind differs the answer is false, even if a later
// entry for the same word would match.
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
    // 0 is an exact match, 10 is one neighbouring key (y for t, w for e), and 99 means no match.
    // With so few keys, swapped letters as in "teh" and a missing letter as in "th" both give 99.
    for (const Case& c : {Case{"the", "the", 0}, Case{"yhe", "the", 10}, Case{"teh", "the", 99},
                          Case{"th", "the", 99}, Case{"walk", "walks", 99}, Case{"thw", "the", 10}}) {
        const std::string typed = c.typed;
        EXPECT_EQ(store.getKeyCorrectScore(c.word, -1, typed.c_str(), static_cast<int>(typed.size())), c.score)
            << c.typed << " / " << c.word;
    }
    // From six keys on a letter may be missing or extra.
    EXPECT_EQ(store.getKeyCorrectScore("computer", -1, "computr", 7), 40);
    // Nine keys against eight letters: the extra t costs 40, the same as the missing e above. Five
    // keys for the same word are too far off and give 99.
    EXPECT_EQ(store.getKeyCorrectScore("computer", -1, "computter", 9), 40);
    EXPECT_EQ(store.getKeyCorrectScore("computer", -1, "cmptr", 5), 99);
}

TEST(KeyCorrection, LongKeysAndWordsAreRefused) {
    ZtCorpusDBHelper store;
    // Thirty is the longest length accepted. A word of 31 letters is refused even against
    // identical keys, and also when only 30 keys are typed.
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
    // The brackets mark "th" as a cluster that its first letter can stand for. So "te" costs 0,
    // spelling the cluster out costs 5, and "ye" costs 10 for the neighbouring key.
    ASSERT_TRUE(s.setNoParseSyllableText("[th]e", "thee", "ee", pools.mSyllableChars, pools.mStrings, pools.mChars));
    EXPECT_EQ(store.getKeyCorrectScore(s, "te", 2), 0);
    EXPECT_EQ(store.getKeyCorrectScore(s, "the", 3), 5);
    EXPECT_EQ(store.getKeyCorrectScore(s, "ye", 2), 10);
}

TEST(KeyCorrection, TokenSetsOfTheTail) {
    ZtCorpusDBHelper store;
    AVArray<ZudoveDudava::SearchTokens<std::string>> sets(8);
    // The first four characters are left out and the tail "thre" is split in two ways: letter by
    // letter, and with "th" as one token. The array has room for 8, and count is cut to the 2 sets
    // in use.
    store.generateSyllableTokenArray(sets, "abcdthre");
    ASSERT_EQ(sets.count, 2u);
    EXPECT_EQ(sets.data[0].mTokens, (std::vector<std::string>{"t", "h", "r", "e"}));
    EXPECT_EQ(sets.data[1].mTokens, (std::vector<std::string>{"th", "r", "e"}));
    AVArray<ZudoveDudava::SearchTokens<std::string>> none(8);
    // Four characters leave no tail, so the count drops to 0.
    store.generateSyllableTokenArray(none, "abcd");
    EXPECT_EQ(none.count, 0u);
}

class CandidateSet : public testing::Test {
protected:
    void SetUp() override {
        EnglishTest::writeSmallDictionary(dir.file("DictEn.db"));
        // The cache folder must exist before a store is pointed at it.
        std::filesystem::create_directories(dir.path() + "/cache");
    }
    // The store over the fixture with the packed dictionary built.
    void openPacked(ZtCorpusDBHelper& store) {
        // Configuration and cache folder are set before the dictionary is added, since the packed
        // form must be ready as soon as that call returns. A failed assertion here leaves only
        // this helper, so callers have to check for it themselves.
        ZtCorpusDBHelperConfig config;
        config.mBuildPacked = 1;
        store.setConfig(config);
        store.mCacheFolder = dir.path() + "/cache/";
        ASSERT_TRUE(store.AddSystemDict(dir.file("DictEn.db")));
        ASSERT_TRUE(store.isPackedReady());
    }
    ZeltoTest::TempDir dir;
};

TEST_F(CandidateSet, DictionaryWordsForMistypedKeys) {
    ZtCorpusDBHelper store;
    ASSERT_TRUE(store.AddSystemDict(dir.file("DictEn.db")));
    IndexVector<ZtCandidateInfo> words;
    ZtCandidateResultSet set;
    // Only the word list is supplied, and this works without a packed dictionary.
    set.mKeyCorrectedWords = &words;
    store.getCandidateSet(set, "thw");
    EXPECT_TRUE(holds(words, "the", ZtCandidateResultSet::kKeyCorrectedWord));
    // "then" has four letters against three keys, and at this length a missing letter is not
    // forgiven.
    EXPECT_FALSE(holds(words, "then", ZtCandidateResultSet::kKeyCorrectedWord));
    // Emptied first, so that a count of 0 shows the digit key found nothing.
    words.clear();
    store.getCandidateSet(set, "1he");
    EXPECT_EQ(words.size(), 0u);
}

TEST_F(CandidateSet, SyllableListsWithoutAPackedDictionaryFindNothing) {
    ZtCorpusDBHelper store;
    ASSERT_TRUE(store.AddSystemDict(dir.file("DictEn.db")));
    ASSERT_FALSE(store.isPackedReady());
    IndexVector<ZtCandidateInfo> words, syllables, prefix, prefixSyllables;
    // With all four lists supplied, even the word list stays empty for "thw", which does find
    // "the" when that list is given alone. Asking for the syllable lists makes the search depend
    // on the packed dictionary.
    ZtCandidateResultSet set{&words, &syllables, &prefix, &prefixSyllables};
    for (const char* typed : {"wslker", "thw", "w"}) {
        store.getCandidateSet(set, typed);
        EXPECT_EQ(words.size() + syllables.size() + prefix.size() + prefixSyllables.size(), 0u) << typed;
    }
    // The last keys are the single "w", which gives 10. The threshold is set even though the
    // search finds nothing; four keys, as in "wslk", give 40.
    EXPECT_EQ(store.mKeyCorrectThreshold, 10) << "the threshold of the last keys stays set";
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
    // One neighbouring key, s for a, separates this from "walk".
    store.getCandidateSet(set, "wslk");
    EXPECT_TRUE(holds(corrected, "walk", ZtCandidateResultSet::kKeyCorrectedWord));
    EXPECT_EQ(store.mKeyCorrectThreshold, 40);
    corrected.clear();
    store.getCandidateSet(set, "walki");
    // The whole of "walki" must begin the word: "walking" fits, while "walker" and "walks" share
    // only "walk".
    EXPECT_TRUE(holds(prefix, "walking", ZtCandidateResultSet::kPrefixWord));
    EXPECT_FALSE(holds(prefix, "walker", ZtCandidateResultSet::kPrefixWord));
    EXPECT_TRUE(holds(prefix, "walks", ZtCandidateResultSet::kPrefixWord) == false);
}

// The cut of a key-corrected list: the running sum of the histogram first passing 32.
struct CutCase {
    const char* name;
    std::vector<std::pair<int, int>> buckets;  // distance, count
    int threshold;
    int cut;
};

class KeyCorrectCutTest : public testing::TestWithParam<CutCase> {};

TEST_P(KeyCorrectCutTest, KeepsTheBestDistances) {
    // One bucket for each distance, indexed by the distance itself and zero unless the case fills
    // it.
    std::vector<int> histogram(120);
    for (const auto& [distance, count] : GetParam().buckets) histogram[static_cast<std::size_t>(distance)] = count;
    EXPECT_EQ(ZtCorpusDBHelper::keyCorrectCut(histogram, GetParam().threshold), GetParam().cut);
}

// A sum of exactly 32 does not cut, so 12 + 20 gives the threshold plus one, 41. With 10 at
// distance 0 and 30 at 20 the sum reaches 40, and the cut steps back to 19. It does not step back
// at distance 2, nor when no earlier bucket holds anything, as with 40 entries at 15.
INSTANTIATE_TEST_SUITE_P(
    Histograms, KeyCorrectCutTest,
    testing::Values(CutCase{"EmptyKeepsUpToThreshold", {}, 40, 41},
                    CutCase{"ExactlyThirtyTwoNeverCuts", {{0, 12}, {10, 20}}, 40, 41},
                    CutCase{"FirstBucketOverflowsAlone", {{0, 33}}, 40, 0},
                    CutCase{"OverflowAfterOthersStepsBack", {{0, 10}, {20, 30}}, 40, 19},
                    CutCase{"OverflowAtTwoStaysAtTwo", {{0, 10}, {2, 30}}, 40, 2},
                    CutCase{"OverflowWithNothingBeforeStays", {{15, 40}}, 40, 15},
                    CutCase{"BucketsPastThresholdIgnored", {{0, 5}, {11, 100}}, 10, 11}),
    [](const testing::TestParamInfo<CutCase>& info) { return std::string(info.param.name); });

TEST(KeyCorrection, ListsAreCutByTheirHistogram) {
    // Typed "sfgh": one exact word, 8 at distance 10 (close neighbours), 20 at 20 (far neighbours), 10 at 40
    // (a key off the keyboard's neighbourhood). 29 fit under 32, the 40s would pass it: the cut is 39.
    const std::vector<std::string> kept = {"sfgh", "afgh", "dfgh", "sdgh", "sggh", "sffh", "sfhh", "sfgg", "sfgj",
                                           "sfgt", "sfgy", "sfgu", "sfgn", "sfgb", "sfgv", "sfth", "sfyh", "sfbh",
                                           "sfvh", "sfch", "srgh", "stgh", "svgh", "scgh", "sxgh", "wfgh", "efgh",
                                           "xfgh", "zfgh"};
    // Ten words that differ from the keys only in the last letter, each by a key that is no
    // neighbour of h. Together with the 29 above they make 39, which passes 32.
    const std::vector<std::string> cut = {"sfga", "sfgc", "sfgd", "sfge", "sfgi",
                                          "sfgk", "sfgl", "sfgm", "sfgo", "sfgp"};
    ZeltoTest::TempDir dir;
    std::filesystem::create_directories(dir.path() + "/cache");
    EnglishDictWriter writer;
    // Both lists go into one dictionary with the same settings, so only the distance can separate
    // them.
    for (const auto* list : {&kept, &cut})
        for (const std::string& w : *list) writer.add(EnglishTest::word(w, 0, "", 1000));
    std::string error;
    ASSERT_TRUE(writer.write(dir.file("DictEn.db"), error)) << error;
    ZtCorpusDBHelper store;
    ZtCorpusDBHelperConfig config;
    config.mBuildPacked = 1;
    store.setConfig(config);
    store.mCacheFolder = dir.path() + "/cache/";
    ASSERT_TRUE(store.AddSystemDict(dir.file("DictEn.db")));
    ASSERT_TRUE(store.isPackedReady());
    IndexVector<ZtCandidateInfo> corrected;
    // Lists left null are not wanted; only the corrected words are collected.
    ZtCandidateResultSet set{&corrected, nullptr, nullptr, nullptr};
    store.getKeyCorrectCandidate(set, "sfgh");
    for (const std::string& w : kept) EXPECT_TRUE(holds(corrected, w, ZtCandidateResultSet::kKeyCorrectedWord)) << w;
    for (const std::string& w : cut) EXPECT_FALSE(holds(corrected, w, ZtCandidateResultSet::kKeyCorrectedWord)) << w;
}

// The prefix lists of a packed group, bisected, against a scan of the whole group in its own order.
std::vector<std::string> scanPrefixWords(const ZtCorpusCache& group, const std::string& prefix) {
    // Walks the texts by index, not by sorted keystroke. The caller compares whole vectors, so the
    // search must return its matches in this same order.
    std::vector<std::string> words;
    for (std::uint64_t t = 0; t < group.textCount(); ++t)
        if (std::string(group.string(group.text(t).keystroke)).compare(0, prefix.size(), prefix) == 0)
            words.push_back(group.string(group.text(t).word));
    return words;
}

std::vector<std::string> scanPrefixSyllables(const ZtCorpusCache& group, const std::string& prefix) {
    std::vector<std::string> variants;
    // The same scan for syllable variants, where the stored text serves both as the key and as the
    // result.
    for (std::uint64_t v = 0; v < group.syllableTextCount(); ++v)
        if (std::string(group.string(group.syllableText(v).offset)).compare(0, prefix.size(), prefix) == 0)
            variants.push_back(group.string(group.syllableText(v).offset));
    return variants;
}

TEST_F(CandidateSet, PrefixSearchBisectsToTheGroupsRun) {
    ZtCorpusDBHelper store;
    openPacked(store);
    // An assertion that fails inside the helper does not end this test, so it is checked here
    // before the store is used.
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(store.isPackedReady());
    const ZtCorpusCache& group = store.packedDictionary().getGroup('w' - 'a', true);
    ASSERT_GT(group.textCount(), 2u);
    // keystrokeOrder turns a sorted position into a text index. The first and last positions are
    // used because a bisection most easily goes wrong at its ends.
    const std::string first = group.string(group.text(group.keystrokeOrder(0)).keystroke);
    const std::string last = group.string(group.text(group.keystrokeOrder(group.textCount() - 1)).keystroke);
    ASSERT_GE(first.size(), 3u);
    ASSERT_GE(last.size(), 3u);
    struct Case {
        const char* name;
        std::string typed;
        bool found;
    };
    // "waaa" sorts before the group's words and "wzzz" after them, so the search also has to stop
    // cleanly when it runs off either end.
    for (const Case& c : {Case{"start of group", first.substr(0, 4), true}, Case{"end of group", last.substr(0, 4), true},
                          Case{"none", "wzzz", false}, Case{"none before all", "waaa", false}}) {
        SCOPED_TRACE(c.name);
        IndexVector<ZtCandidateInfo> words, variants;
        ZtCandidateResultSet set{nullptr, nullptr, &words, &variants};
        store.getPrefixCandidate(set, c.typed);
        std::vector<std::string> gotWords, gotVariants;
        for (std::size_t i = 0; i < words.size(); ++i) gotWords.push_back(words[i].mWord);
        // A variant's matching text is carried in the user keystroke, not in the word.
        for (std::size_t i = 0; i < variants.size(); ++i) gotVariants.push_back(variants[i].mUserKeystroke);
        EXPECT_EQ(gotWords, scanPrefixWords(group, c.typed));
        EXPECT_EQ(gotVariants, scanPrefixSyllables(group, c.typed));
        // Two empty lists would also compare equal, so this makes sure the matching cases really
        // found something.
        EXPECT_EQ(!gotWords.empty(), c.found);
    }
}

TEST_F(CandidateSet, ComparatorsReadTheGroupSetForThem) {
    ZtCorpusDBHelper store;
    openPacked(store);
    ASSERT_FALSE(HasFatalFailure());
    const ZtCorpusCache& group = store.packedDictionary().getGroup('w' - 'a', true);
    ASSERT_GT(group.textCount(), 1u);
    // The comparators take pointers to text indexes, as the standard sort and search functions
    // pass them, so the sorted positions are resolved to indexes first.
    const std::uint64_t low = group.keystrokeOrder(0), high = group.keystrokeOrder(group.textCount() - 1);
    const std::string lowKeys = group.string(group.text(low).keystroke);
    EXPECT_LT(CmpKeystrokePrefix(lowKeys.c_str(), &low), 0) << "no group set: nothing matches";
    // The comparators have no parameter for a group, so they read it from shared state that must
    // be set before any sort or search. Until then the prefix comparison above gives a negative
    // result even for a keystroke the group holds.
    ZtSetSearchGroup(&group);
    EXPECT_EQ(CmpKeystrokePrefix(lowKeys.substr(0, 2).c_str(), &low), 0);
    EXPECT_EQ(CmpKeystroke4bSearch(lowKeys.c_str(), &low), 0);
    EXPECT_NE(CmpKeystroke4bSearch(lowKeys.substr(0, 2).c_str(), &low), 0) << "whole keystrokes only";
    // The sign steers the bisection: "wzzz" sorts after the last keystroke, so the result is
    // positive.
    EXPECT_GT(CmpKeystrokePrefix("wzzz", &high), 0);
    EXPECT_LT(CmpKeystroke(&low, &high), 0);
    EXPECT_GT(CmpKeystroke(&high, &low), 0);
    EXPECT_EQ(CmpKeystroke(&low, &low), 0);
    EXPECT_EQ(cmpint(&low, &high), 0);
    // A group may have no syllable variants, and then there is no first position to read.
    if (group.syllableTextCount() > 0) {
        const std::uint64_t v = group.syllableOrder(0);
        const std::string text = group.string(group.syllableText(v).offset);
        EXPECT_EQ(CmpSystemKeystrokePrefix(text.c_str(), &v), 0);
        EXPECT_EQ(CmpCorpusSyllable(&v, &v), 0);
    }
    // The group belongs to this test's store, so the shared pointer is cleared before the store is
    // destroyed and cannot dangle into later tests.
    ZtSetSearchGroup(nullptr);
}

TEST(ZtCorpusCollectionTest, CleanEmptiesEverything) {
    ZtCorpusCollection collection;
    collection.entries.resize(3);
    collection.texts.resize(4);
    collection.syllables.resize(5);
    collection.arena.assign({'a', '\0'});
    collection.count = 3;
    collection.clean();
    EXPECT_TRUE(collection.entries.empty() && collection.texts.empty() && collection.syllables.empty());
    // Clearing a vector keeps its memory; a capacity of 0 shows the memory was given back as well.
    EXPECT_EQ(collection.entries.capacity(), 0u);
    EXPECT_TRUE(collection.arena.empty());
    EXPECT_EQ(collection.count, 0u);
}

TEST(IndexVectorTest, ErasingRebuildsTheIndexOnly) {
    IndexVector<int> list;
    for (int i = 0; i < 5; ++i) list.push_back(i * 10);
    // A true flag removes the item at its position: 0 and 20 go, and 10, 30 and 40 move up in
    // their old order.
    list.eraseItem({true, false, true, false, false}, 5);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0], 10);
    EXPECT_EQ(list[2], 40);
    // With a count of 1 only the first flag is looked at, and it is false; the true behind it
    // would otherwise have removed 30.
    list.eraseItem({false, true}, 1);
    EXPECT_EQ(list.size(), 3u) << "flags past the count are not read";
}

}  // namespace
