// Swipe matching on a synthetic three-row keyboard: key levels, readings of words, the ideal path and the search
// over a packed dictionary.
#include "english/SlideMatcher.h"
#include "english/ZtCorpusDBHelper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "EnglishDictFixture.h"
#include "support/TestSupport.h"

namespace {

// Keys are square, so one step sideways and one step down cover the same distance in all the
// numbers below.
constexpr int kKey = 30;

// Key centres lie at 15 + 30 * column and 15 + 30 * row, without the stagger of a real keyboard: s
// in column 1 of row 1 is at (45, 45), k in column 7 at (225, 45). The tests rely on this grid,
// with w straight above s and q straight above a.
std::vector<KeyInfo> keyboard() {
    std::vector<KeyInfo> keys;
    const char* rows[] = {"qwertyuiop", "asdfghjkl", "zxcvbnm"};
    for (int r = 0; r < 3; ++r)
        for (int i = 0; rows[r][i]; ++i) keys.push_back(KeyInfo{kKey / 2 + kKey * i, kKey / 2 + kKey * r, rows[r][i]});
    return keys;
}

// Draws the path the matcher itself considers ideal for the word, with the index of each point as
// the third argument. Points are added to those already there, so clear the matcher before drawing
// a second word.
void swipe(SlideMatcher& matcher, const std::string& word) {
    std::vector<PointInfo> path;
    matcher.generateCorpusPath(path, word);
    for (std::size_t i = 0; i < path.size(); ++i) matcher.setSlidePoint(path[i].x, path[i].y, static_cast<int>(i));
}

TEST(SlideMatcher, LevelsOfTheKeysNearAPoint) {
    SlideMatcher m;
    ASSERT_TRUE(m.init(kKey, kKey, keyboard()));
    EXPECT_EQ(m.getPossibleHeadCode(), "");
    EXPECT_EQ(m.getPossibleTailCode(), "");
    // Levels grow with the distance in keys: s itself has 0, a beside it and w above it have 1,
    // and q, one column and one row away, has 2. g is three columns away and gets no feature at
    // all.
    m.setSlidePoint(kKey / 2 + kKey, kKey / 2 + kKey, 0);  // the centre of s
    ASSERT_EQ(m.features('s' - 'a').size(), 1u);
    EXPECT_EQ(m.features('s' - 'a')[0]->levelSum, 0);
    EXPECT_EQ(m.features('a' - 'a')[0]->levelSum, 1);
    EXPECT_EQ(m.features('w' - 'a')[0]->levelSum, 1);
    EXPECT_EQ(m.features('q' - 'a')[0]->levelSum, 2);
    EXPECT_TRUE(m.features('g' - 'a').empty());
    // Only the presence of s is checked, because near keys may be possible heads too.
    EXPECT_NE(m.getPossibleHeadCode().find('s'), std::string::npos);
    m.clear();
    EXPECT_TRUE(m.points().empty());
    EXPECT_TRUE(m.features('s' - 'a').empty());
}

TEST(SlideMatcher, TheIdealPathReadsAsItsWord) {
    SlideMatcher m;
    ASSERT_TRUE(m.init(kKey, kKey, keyboard()));
    std::vector<PointInfo> path;
    // The first point, then six points for each of the three moves w to a, a to l and l to k: 19
    // in all.
    EXPECT_EQ(m.generateCorpusPath(path, "walk"), 1 + 6 * 3);
    EXPECT_EQ(path.back().x, kKey / 2 + kKey * 7) << "the centre of k";
    EXPECT_EQ(path.back().y, kKey / 2 + kKey);
    swipe(m, "walk");
    KeyFeature f;
    m.match(f, "walk", true);
    EXPECT_EQ(f.levelSum, 0);
    EXPECT_EQ(f.seqPath.size(), 4u);
    // The same path passes k, a and w, but no a follows once k has been reached, so the order
    // fails and levelSum is -1. The same f serves every call, so a match has to overwrite the
    // result of the one before.
    m.match(f, "kaw", false);
    EXPECT_EQ(f.levelSum, -1);
    SlideMatcher corner;
    corner.init(kKey, kKey, keyboard());
    swipe(corner, "qw");
    corner.match(f, "mn", false);
    EXPECT_EQ(f.levelSum, -1) << "the path never nears m";
    m.match(f, "w", false);
    EXPECT_EQ(f.levelSum, -1);
    m.match(f, "wal-", false);
    EXPECT_GE(f.levelSum, 0) << "a final non-letter is skipped alone";
}

TEST(SlideMatcher, StraightRowsAndTheInfoFile) {
    SlideMatcher m;
    ASSERT_TRUE(m.init(kKey, kKey, keyboard()));
    // q, w and e lie on one straight row, so leaving out w does not change the line that is drawn.
    // With s in the middle the line would dip to the row below, which makes it another path.
    EXPECT_TRUE(m.isSamePath("qwe", "qe"));
    EXPECT_EQ(m.removeSamePathChar("qwe"), "qe");
    EXPECT_FALSE(m.isSamePath("qwe", "qse"));
    EXPECT_EQ(m.removeSamePathChar("ewq"), "eq");
    // w is dropped as a point on the way, but e has to stay: it is where the finger turns back to
    // q.
    EXPECT_EQ(m.removeSamePathChar("qweq"), "qeq") << "a reversal is a turn";
    m.setSlidePoint(1, 2, 0);
    m.setSlidePoint(3, 4, 1);
    ZeltoTest::TempDir dir;
    ASSERT_TRUE(m.saveSlideMatchInfo(dir.file("slide.txt")));
    const std::string text = ZeltoTest::readFile(dir.file("slide.txt"));
    EXPECT_EQ(text.substr(0, 3), "v2\n");
    // Key width, key height and number of keys, then the first key as character code and centre: q
    // is 113 and sits at (15, 15).
    EXPECT_NE(text.find("\n30\n30\n26\n113,15,15\n"), std::string::npos) << text;
    // The points follow in the same manner, their number first and then one x,y pair on each line.
    EXPECT_NE(text.find("\n2\n1,2\n3,4\n"), std::string::npos) << text;
    EXPECT_FALSE(m.saveSlideMatchInfo(dir.file("no/such/dir/x.txt")));
}

TEST(SlideMatcher, PackedDictionaryWordsAlongAPath) {
    ZeltoTest::TempDir dir;
    // dont is the keystroke of don't; dot lies along the same path and has no apostrophe.
    EnglishDictWriter writer = EnglishTest::smallDictionary();
    writer.add(EnglishTest::word("dot", 0, "", 2000));
    std::string error;
    ASSERT_TRUE(writer.write(dir.file("DictEn.db"), error)) << error;
    std::filesystem::create_directories(dir.path() + "/cache");
    ZtCorpusDBHelper store;
    ZtCorpusDBHelperConfig config;
    // Packing is switched on and the cache folder exists and is set before AddSystemDict, the call
    // that hands the store its dictionary.
    config.mBuildPacked = 1;
    store.setConfig(config);
    store.mCacheFolder = dir.path() + "/cache/";
    ASSERT_TRUE(store.AddSystemDict(dir.file("DictEn.db")));
    ASSERT_TRUE(store.slideMatcher().init(kKey, kKey, keyboard()));
    swipe(store.slideMatcher(), "dont");
    std::vector<ZtCandidateInfoSlide> results;
    store.getSlideCandidate(results, true);
    const auto offered = [&results](const std::string& word) {
        return std::any_of(results.begin(), results.end(), [&](const ZtCandidateInfoSlide& c) { return c.mWord == word; });
    };
    EXPECT_TRUE(offered("dot"));
    EXPECT_FALSE(offered("don't"));
    for (const ZtCandidateInfoSlide& c : results) EXPECT_EQ(c.mWord.find('\''), std::string::npos) << c.mWord;
    results.clear();
    // Without this the points of "dont" would stay in front of those of "walk" and the two would
    // be read as one long swipe.
    store.slideMatcher().clear();
    swipe(store.slideMatcher(), "walk");
    store.getSlideCandidate(results, false);
    const auto walk = std::find_if(results.begin(), results.end(), [](const ZtCandidateInfoSlide& c) { return c.mWord == "walk"; });
    // An assertion and not an expectation, because the lines after it dereference the iterator.
    ASSERT_NE(walk, results.end());
    EXPECT_EQ(walk->mAuxValue, 10);
    EXPECT_EQ(walk->mFreq, 5000);
    EXPECT_EQ(walk->mLeftDiff + walk->mRightDiff, 0) << "the word's moves are the path's";
}

}  // namespace
