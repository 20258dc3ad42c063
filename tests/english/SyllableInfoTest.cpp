// Syllable records made from syllable pieces, and the rule-based syllable splitter.
#include "english/DictAllocate.h"
#include "english/EnglishSyllableUtil.h"
#include "english/SyllableInfo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One splitting case: brackets in the piece mark a two-letter cluster, and the variants are listed
// in the order they must come out. The name becomes part of the test's name, so it has to consist
// of letters and digits.
struct PieceCase {
    const char* name;
    const char* piece;
    const char* keystroke;
    std::vector<std::string> variants;
};

class SyllablePiece : public testing::TestWithParam<PieceCase> {};

// Copies the texts out of the pools, so the comparison is by content and not by pointer.
std::vector<std::string> variantsOf(const SyllableInfo& s) {
    std::vector<std::string> out;
    for (std::uint64_t i = 0; i < s.mVariantCount; ++i) out.push_back(s.mVariants[i]);
    return out;
}

TEST_P(SyllablePiece, GivesItsVariants) {
    const PieceCase& c = GetParam();
    // The pools are declared before the record because its characters and variants point into them
    // and must not outlive them.
    DictAllocate pools;
    SyllableInfo s;
    const std::string keys = c.keystroke;
    // The third argument is the last two letters of the keystroke. Every case needs at least two
    // letters there, or the subtraction wraps round and substr throws.
    ASSERT_TRUE(s.setNoParseSyllableText(c.piece, keys, keys.substr(keys.size() - 2), pools.mSyllableChars,
                                         pools.mStrings, pools.mChars));
    EXPECT_EQ(variantsOf(s), c.variants);
}

// A cluster is spelled in full or by one letter: the first one in "tink", but the second one in
// "wih", where the cluster ends the word. A full ending cluster is marked with #. With two
// clusters the first changes fastest: chth#, cth#, chh, ch. After the fifth letter, spaces set the
// remaining units apart.
INSTANTIATE_TEST_SUITE_P(
    Cases, SyllablePiece,
    testing::Values(PieceCase{"ClusterAtTheStart", "[th]ink", "thinking", {"think", "tink"}},
                    PieceCase{"SpacesAfterTheFifth", "stron[gl]y", "strongly", {"stron gl y", "stron g y"}},
                    PieceCase{"EndingCluster", "wi[th]", "with", {"with#", "wih"}},
                    PieceCase{"NoCluster", "abcdefg", "abcdefgh", {"abcde f g"}},
                    PieceCase{"TwoClusters", "[ch][th]", "chth", {"chth#", "cth#", "chh", "ch"}}),
    [](const testing::TestParamInfo<PieceCase>& info) { return std::string(info.param.name); });

TEST(SyllableInfo, RecordsClustersAndTheEndingCover) {
    DictAllocate pools;
    SyllableInfo s;
    ASSERT_TRUE(s.setNoParseSyllableText("wi[th]", "with", "th", pools.mSyllableChars, pools.mStrings, pools.mChars));
    // Three records for four letters, since the cluster takes one. A record holds either a single
    // letter with cluster fields of 0 or a cluster with a letter of 0.
    ASSERT_EQ(s.mCharCount, 3u);
    EXPECT_EQ(s.mChars[0].mLetter, 'w');
    EXPECT_EQ(s.mChars[0].mClusterFirst, 0);
    EXPECT_EQ(s.mChars[2].mLetter, 0);
    EXPECT_EQ(s.mChars[2].mClusterFirst, 't');
    EXPECT_EQ(s.mChars[2].mClusterSecond, 'h');
    // The cover letter is the one that stands for the cluster in the short variant: h at the end
    // of "with" gives "wih", while t at the start of "thinking" gives "tink".
    EXPECT_EQ(s.mChars[2].mCoverLetter, 'h');

    SyllableInfo t;
    ASSERT_TRUE(t.setNoParseSyllableText("[th]ink", "thinking", "ng", pools.mSyllableChars, pools.mStrings, pools.mChars));
    EXPECT_EQ(t.mChars[0].mCoverLetter, 't');
}

TEST(SyllableInfo, RefusesPiecesThatNeedNoRecordOrCannotBeHeld) {
    DictAllocate pools;
    SyllableInfo s;
    // The piece equals its keystroke and has no cluster, so a record would add nothing.
    EXPECT_FALSE(s.setNoParseSyllableText("walk", "walk", "lk", pools.mSyllableChars, pools.mStrings, pools.mChars));
    std::string nine;
    for (int i = 0; i < 9; ++i) nine += "[ab]";
    // Each cluster doubles the variants, so nine would need 512, twice the 256 that the eight
    // clusters below produce.
    EXPECT_FALSE(s.setNoParseSyllableText(nine, "x", "", pools.mSyllableChars, pools.mStrings, pools.mChars));
    EXPECT_FALSE(s.setNoParseSyllableText(std::string(60, 'a'), "x", "", pools.mSyllableChars, pools.mStrings,
                                          pools.mChars));
    // The same record went through all three refusals, so this shows that a refused piece leaves
    // nothing half filled. It can then be used for the accepted one.
    EXPECT_EQ(s.mCharCount, 0u);
    EXPECT_EQ(s.mVariantCount, 0u);
    EXPECT_EQ(s.mChars, nullptr);
    // Eight clusters are still held: 256 variants.
    std::string eight;
    for (int i = 0; i < 8; ++i) eight += "[ab]";
    EXPECT_TRUE(s.setNoParseSyllableText(eight, "x", "", pools.mSyllableChars, pools.mStrings, pools.mChars));
    EXPECT_EQ(s.mVariantCount, 256u);
}

// Onsets put clusters in brackets, and the boundaries are positions in the word. They are written
// here without the -1 that ends the list in the splitter's array.
struct SplitCase {
    const char* word;
    const char* onsets;
    std::vector<int> boundaries;
    int count;
};

class SyllableSplit : public testing::TestWithParam<SplitCase> {};

TEST_P(SyllableSplit, GivesOnsetsBoundariesAndCount) {
    const SplitCase& c = GetParam();
    std::string onsets;
    // The array starts uninitialized: the splitter has to write the -1 itself. The loop below also
    // stops at kMaxBoundaries, as a full array would have no room for one.
    int boundaries[EnglishSyllableUtil::kMaxBoundaries];
    EXPECT_EQ(EnglishSyllableUtil::getWordSyllable(onsets, c.word, boundaries), c.count);
    EXPECT_EQ(onsets, c.onsets);
    std::vector<int> got;
    for (int i = 0; i < EnglishSyllableUtil::kMaxBoundaries && boundaries[i] != -1; ++i) got.push_back(boundaries[i]);
    EXPECT_EQ(got, c.boundaries);
}

// The count can be smaller than the number of boundaries. In "strong" s, [tr] and g start at 0, 1
// and 5, but there is one syllable, since the g only closes it. In "make" the k at 2 is recorded,
// but the final e adds no syllable. "hello" has both: starts at 0 and 3, and a count of 2.
INSTANTIATE_TEST_SUITE_P(Words, SyllableSplit,
                         testing::Values(SplitCase{"hello", "hl", {0, 3}, 2}, SplitCase{"apple", "a[pl]", {0, 2}, 2},
                                         SplitCase{"teach", "t[ch]", {0, 4}, 1}, SplitCase{"help", "hp", {0, 3}, 1},
                                         SplitCase{"ugly", "ul", {0, 2}, 2},
                                         SplitCase{"strong", "s[tr]g", {0, 1, 5}, 1},
                                         SplitCase{"anthem", "a[th]m", {0, 2, 5}, 2},
                                         SplitCase{"panthro", "p[thr]", {0, 3}, 2},
                                         SplitCase{"table", "t[bl]", {0, 2}, 2},
                                         SplitCase{"make", "mk", {0, 2}, 1}),
                         [](const testing::TestParamInfo<SplitCase>& info) { return std::string(info.param.word); });

TEST(EnglishSyllableUtil, WordsOutsideFourToSixteenLettersAreNotSplit) {
    // Three letters, seventeen letters, and five vowels: the last has an allowed length but is
    // still not split. A refusal resets the first boundary to -1 and leaves the onsets as they
    // were, so a caller must go by the count and not by the onsets.
    for (const std::string word : {"cat", "abcdefghijklmnopq", "aeiou"}) {
        std::string onsets = "kept";
        int boundaries[EnglishSyllableUtil::kMaxBoundaries] = {7, 7};
        EXPECT_EQ(EnglishSyllableUtil::getWordSyllable(onsets, word, boundaries), 0) << word;
        EXPECT_EQ(boundaries[0], -1) << word;
        EXPECT_EQ(onsets, "kept") << word;
        EXPECT_EQ(EnglishSyllableUtil::getWordSyllableDBString(word), "") << word;
    }
    std::string onsets;
    int boundaries[EnglishSyllableUtil::kMaxBoundaries];
    // The two ends of the allowed range, four and sixteen letters, are both split.
    EXPECT_GT(EnglishSyllableUtil::getWordSyllable(onsets, "barb", boundaries), 0);
    onsets.clear();
    EXPECT_GT(EnglishSyllableUtil::getWordSyllable(onsets, "bacabacabacabaca", boundaries), 0);
    // The stored form is a count of pieces, a space, then a digit and the piece's text. It is the
    // form that generateSyllableList reads back, as in "1 2wk" for "walk" in the user database
    // tests.
    EXPECT_EQ(EnglishSyllableUtil::getWordSyllableDBString("hello"), "1 2hl");
    EXPECT_EQ(g_dipthongSize, 21);
}

}  // namespace
