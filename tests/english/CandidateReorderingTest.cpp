// The reorderings of the English word list, and random lists through every ranking step (the comparators are
// no strict weak orderings, so only a position-stable sort keeps this defined).
#include <algorithm>
#include <random>
#include <set>

#include "RankingFixture.h"
#include "util/SortByPosition.h"

namespace {

// kUserWord differs from kWord by the user row bit alone, so a case that pairs the two shows what
// that bit changes in the ranking.
constexpr std::uint32_t kUserWord = kZtTypeUserRow | kZtTypeWord;
constexpr std::uint32_t kWord = kZtTypeWord;

// One case: list is the input in its starting order, kept is what must be left of it, in order.
// The name becomes part of the generated test name.
struct LowerCaseCase {
    const char* name;
    std::vector<ZtCandidateInfo> list;
    std::vector<std::string> kept;
};

class LowerCaseFirst : public RankingTest, public testing::WithParamInterface<LowerCaseCase> {};

TEST_P(LowerCaseFirst, DropsCapitalisedUserDuplicates) {
    // The parameter is const, so the case works on a copy. The refs point into that copy, which
    // therefore has to live until the words have been compared.
    std::vector<ZtCandidateInfo> list = GetParam().list;
    ZtCandidateRefs refs = refsOf(list);
    showLowerCaseCandidateFirst(refs);
    EXPECT_EQ(wordsOf(refs), GetParam().kept);
}

// A user row goes only if lowering its first letter gives a word that is also in the list. "Zebra"
// as a user row yields to "zebra", while the same word with the plain word type stays. "ZEBRA"
// becomes "zEBRA", which matches nothing. The twin may stand before or after the capitalised row
// and may be a user row itself, as "apple" is. An empty word has no first letter to lower and must
// pass through unharmed.
INSTANTIATE_TEST_SUITE_P(
    Lists, LowerCaseFirst,
    testing::Values(
        LowerCaseCase{"ZebraGoesForZebra", {rankCandidate("Zebra", kUserWord), rankCandidate("zebra", kWord)}, {"zebra"}},
        LowerCaseCase{"AppleGoesForApple",
                      {rankCandidate("apple", kUserWord), rankCandidate("Apple", kUserWord), rankCandidate("Banana", kUserWord)},
                      {"apple", "Banana"}},
        LowerCaseCase{"NoLowerTwin", {rankCandidate("Zebra", kUserWord), rankCandidate("zebras", kWord)}, {"Zebra", "zebras"}},
        LowerCaseCase{"DictionaryCapitalStays", {rankCandidate("Zebra", kWord), rankCandidate("zebra", kWord)}, {"Zebra", "zebra"}},
        LowerCaseCase{"OnlyTheFirstLetterLowered", {rankCandidate("ZEBRA", kUserWord), rankCandidate("zebra", kWord)},
                      {"ZEBRA", "zebra"}},
        LowerCaseCase{"EmptyWordsStay", {rankCandidate("", kUserWord), rankCandidate("Ox", kUserWord), rankCandidate("ox", kWord)},
                      {"", "ox"}}),
    [](const testing::TestParamInfo<LowerCaseCase>& info) { return std::string(info.param.name); });

// The same two records under two and three keys. With "ab" the answer is false and frequency
// decides, 9 before 1, so "abroad" leads. With "abo" the highlights 0, 1, 2 of "abode" run
// unbroken from the start while 0, 2, 4 of "abroad" do not, so "abode" leads despite its frequency
// of 1.
TEST_F(RankingTest, TwoKeysSortByCmpAllWithoutPrefixGroups) {
    std::vector<ZtCandidateInfo> list{rankCandidate("abode", kWord, 1, {0, 1, 2}), rankCandidate("abroad", kWord, 9, {0, 2, 4})};
    for (const auto& c : {std::make_pair("ab", false), std::make_pair("abo", true)}) {
        g_CurrentUserKeyStroke = c.first;
        ZtCandidateRefs refs = refsOf(list);
        EXPECT_EQ(applyPrefixOrder(refs), c.second) << c.first;
        EXPECT_EQ(wordsOf(refs), c.second ? std::vector<std::string>({"abode", "abroad"})
                                          : std::vector<std::string>({"abroad", "abode"}))
            << c.first;
        // The comparison sort starts from fresh refs, not from the ones already sorted, because
        // the sort depends on the starting positions.
        ZtCandidateRefs sorted = refsOf(list);
        if (!c.second) {
            SortByCmpAll(sorted);
            EXPECT_EQ(refs, sorted);
        }
    }
    // Both flags are globals that the comparators read. If a call left one set, the next sort
    // anywhere would rank by other rules.
    EXPECT_FALSE(g_enablePrefixSort);
    EXPECT_FALSE(g_is2ndSort);
}

TEST_F(RankingTest, PrefixGroupsComeFirstByTierAndPrefixScore) {
    g_CurrentUserKeyStroke = "comp";
    std::vector<ZtCandidateInfo> list{
        rankCandidate("compost", kWord, 10, {0, 1, 2}),        // prefix, low
        rankCandidate("camp", kWord, 20000, {0, 2, 3}),         // other, high
        rankCandidate("cmpx", kUserWord, 1, {0, 1, 3}),         // other, user row
        rankCandidate("company", kWord, 13000, {0, 1, 2, 3}),   // prefix, middle
        rankCandidate("compass", kWord, 5, {0, 1, 2, 3}),       // prefix, low, longer prefix
        rankCandidate("cheap", kWord, 14000, {0, 3}),           // other, middle
        rankCandidate("compute", kUserWord, 1, {0, 1, 2, 3}),   // prefix, user row
    };
    // Each half is ordered by tier first. Among the prefixes the user row "compute" comes before
    // "company" with 13000. "compass" with frequency 5 passes "compost" with 10 because its
    // unbroken highlight run is four letters against three. Among the others 20000 beats the user
    // row, and the user row beats 14000.
    ZtCandidateRefs refs = refsOf(list);
    EXPECT_TRUE(applyPrefixOrder(refs));
    EXPECT_EQ(wordsOf(refs),
              std::vector<std::string>({"compute", "company", "compass", "compost", "camp", "cmpx", "cheap"}));
    EXPECT_FALSE(g_enablePrefixSort);
}

// Fillers of the highest frequency push the second candidate in or out of the twenty that are sorted again.
TEST_F(RankingTest, TheSecondSortReordersOnlyTheFirstTwenty) {
    g_CurrentUserKeyStroke = "cmpt";
    // With 18 fillers the list has 20 entries: frequency puts "computer" last, at place 20, still
    // inside the part that is sorted again, and it rises to the front. With 19 fillers it falls to
    // place 21 and stays there.
    for (const auto& c : {std::make_pair(18, true), std::make_pair(19, false)}) {
        std::vector<ZtCandidateInfo> list;
        // Both words have eight letters and the same highlights, and the rival has the higher
        // frequency. So frequency cannot be what brings "computer" to the front.
        list.push_back(rankCandidate("computer", kWord, 20000, {0, 2, 3, 5}));
        list.push_back(rankCandidate("cxmpxtxx", kWord, 30000, {0, 2, 3, 5}));
        for (int i = 0; i < c.first; ++i) list.push_back(rankCandidate("filler" + std::to_string(i), kWord, 40000 + i));
        ZtCandidateRefs refs = refsOf(list);
        EXPECT_FALSE(applyPrefixOrder(refs));
        // This must hold before front and back are read, and it shows that sorting a part of the
        // list loses nothing from the rest.
        ASSERT_EQ(refs.size(), list.size());
        const std::vector<std::string> words = wordsOf(refs);
        EXPECT_EQ(words.front() == "computer", c.second) << c.first << " fillers";
        EXPECT_EQ(words.back() == "computer", !c.second) << c.first << " fillers";
    }
    EXPECT_FALSE(g_is2ndSort);
}

// One case for fineTuneSameBaseWord: keys is the typed text, list the ranking before the tuning
// and expected the order after it.
struct TuneCase {
    const char* name;
    const char* keys;
    std::vector<ZtCandidateInfo> list;
    std::vector<std::string> expected;
};

class SameBaseTuning : public RankingTest, public testing::WithParamInterface<TuneCase> {};

TEST_P(SameBaseTuning, Arranges) {
    std::vector<ZtCandidateInfo> list = GetParam().list;
    // The tuning takes only the refs and reads the typed keys from this global, so it has to be
    // set before the call.
    g_CurrentUserKeyStroke = GetParam().keys;
    ZtCandidateRefs refs = refsOf(list);
    fineTuneSameBaseWord(refs);
    EXPECT_EQ(wordsOf(refs), GetParam().expected);
}

// Two things are tuned. From two keys on, the first two entries stay and user rows then alternate
// with the others: s1, s2, u1, s3, u2, s4. Words sharing the letters up to their last highlight
// form a base, and one of them takes the first place of that base: "helped" with 20 replaces
// "helping", but the user row "help" wins over it with only 3. A word without highlights, or one
// as long as "hexagonal" behind its last highlight, joins no group, yet "hex" still passes "heat".
INSTANTIATE_TEST_SUITE_P(
    Lists, SameBaseTuning,
    testing::Values(
        TuneCase{"OneKeyInterleavesNothing", "c",
                 {rankCandidate("s1", kWord), rankCandidate("s2", kWord), rankCandidate("s3", kWord),
                  rankCandidate("u1", kUserWord), rankCandidate("s4", kWord), rankCandidate("u2", kUserWord)},
                 {"s1", "s2", "s3", "u1", "s4", "u2"}},
        TuneCase{"UserRowsInterleavedFromTheThird", "co",
                 {rankCandidate("s1", kWord), rankCandidate("s2", kWord), rankCandidate("s3", kWord),
                  rankCandidate("u1", kUserWord), rankCandidate("s4", kWord), rankCandidate("u2", kUserWord)},
                 {"s1", "s2", "u1", "s3", "u2", "s4"}},
        TuneCase{"HighestFrequencyHeadsItsBase", "hel",
                 {rankCandidate("helping", kWord, 1, {0, 1, 3}), rankCandidate("hello", kWord, 2, {0, 1, 4}),
                  rankCandidate("helper", kWord, 9, {0, 1, 3}), rankCandidate("help", kWord, 3, {0, 1, 3}),
                  rankCandidate("helped", kWord, 20, {0, 1, 3})},
                 {"helped", "hello", "helping", "helper", "help"}},
        TuneCase{"ShortestUserRowKeepsTheHead", "hel",
                 {rankCandidate("helping", kWord, 1, {0, 1, 3}), rankCandidate("hello", kWord, 2, {0, 1, 4}),
                  rankCandidate("helper", kWord, 9, {0, 1, 3}), rankCandidate("help", kUserWord, 3, {0, 1, 3}),
                  rankCandidate("helped", kWord, 20, {0, 1, 3})},
                 {"help", "hello", "helping", "helper", "helped"}},
        TuneCase{"WithoutHighlightsNeverGrouped", "hel",
                 {rankCandidate("helping", kWord, 1, {0, 1, 3}), rankCandidate("hold", kWord, 5),
                  rankCandidate("helped", kWord, 20, {0, 1, 3})},
                 {"helped", "hold", "helping"}},
        TuneCase{"FarFromTheLastLetterNotGrouped", "he",
                 {rankCandidate("hexagonal", kWord, 1, {0, 1}), rankCandidate("heat", kWord, 5, {0, 1}),
                  rankCandidate("hex", kWord, 20, {0, 1})},
                 {"hexagonal", "hex", "heat"}}),
    [](const testing::TestParamInfo<TuneCase>& info) { return std::string(info.param.name); });

// The base is the word up to and including its last highlighted letter. For "helper" with
// highlights 0, 1, 3 that is the first four letters, "help", and the tuning writes it into
// mAuxText of the record itself, not of a copy.
TEST_F(RankingTest, FineTuningNotesEachBaseAndMarksThePlacedHead) {
    g_CurrentUserKeyStroke = "hel";
    std::vector<ZtCandidateInfo> list{rankCandidate("helper", kWord, 1, {0, 1, 3}), rankCandidate("helped", kWord, 9, {0, 1, 3})};
    list[1].mKeyLength = 99999999;  // a mark left by an earlier tuning must not hide the head
    ZtCandidateRefs refs = refsOf(list);
    fineTuneSameBaseWord(refs);
    EXPECT_EQ(wordsOf(refs), std::vector<std::string>({"helped", "helper"}));
    EXPECT_EQ(list[0].mAuxText, "help");
    EXPECT_EQ(list[1].mKeyLength, 99999999u);
}

// Random records with every type bit, tier boundary and highlight shape, through each ranking step.
ZtCandidateInfo randomCandidate(std::mt19937& rng) {
    // The table holds capital and lower case twins, phrases and an empty word, so the lower case
    // step finds pairs to drop and the others meet words without letters.
    static const char* const kWords[] = {"a", "ab", "abc", "Abc", "abcd", "abcdefgh", "ab cd", "ab cd ef", "", "Zebra", "zebra",
                                         "b", "bcd", "abd"};
    static const std::uint32_t kBits[] = {1, 2, 4, 8, 16, 32, 64, 128, 16384};
    // 12000 and 12001, and 15000 and 15001, lie on the two sides of a limit, so an off-by-one in a
    // comparison gets exercised.
    static const std::int32_t kFreqs[] = {0, 1, 12000, 12001, 15000, 15001, 99999};
    // Gives an index from 0 to n - 1, so n must not be zero.
    auto pick = [&](std::size_t n) { return static_cast<std::size_t>(rng() % n); };
    ZtCandidateInfo c;
    c.mWord = kWords[pick(std::size(kWords))];
    c.mKeystroke = kWords[pick(std::size(kWords))];
    c.mUserKeystroke = pick(2) ? "abc" : "ab";
    for (std::uint32_t bit : kBits)
        if (pick(3) == 0) c.mType |= bit;
    c.mFreq = kFreqs[pick(std::size(kFreqs))];
    // The times run from 0 to 4000 while the test sets the current time to 2000, so records lie
    // before, at and after it.
    c.mTimestamp = static_cast<std::int64_t>(pick(5)) * 1000;
    const std::size_t highlights = pick(6);
    // Two times in three the highlight equals its index, which builds runs from the start of the
    // word. Otherwise it is anything from 0 to 19, so it can repeat, go backwards or lie beyond
    // the end of the word.
    for (std::size_t i = 0; i < highlights; ++i) c.mHighlight.push_back(pick(3) == 0 ? pick(20) : i);
    if (pick(4) == 0) c.mAuxText = kWords[pick(std::size(kWords))];
    return c;
}

TEST_F(RankingTest, RandomListsSortWithoutACrash) {
    char w0[] = "abc", w1[] = "b", w2[] = "abc";
    char* details[] = {w0, w1, w2};
    ZtDetailListOfMaster related;
    related.mDetails = details;
    related.mDetailCount = 3;
    // The fixed seed makes each run build the same lists, so the round number in a failure message
    // is enough to find the list again.
    std::mt19937 rng(20261219);
    for (int round = 0; round < 200; ++round) {
        std::vector<ZtCandidateInfo> list;
        const int size = static_cast<int>(rng() % 60);
        for (int i = 0; i < size; ++i) list.push_back(randomCandidate(rng));
        // The length is 0 to 5, so the keys range from empty to all of "abcde", on both sides of
        // the three keys that prefix groups need.
        g_CurrentUserKeyStroke = std::string("abcde").substr(0, rng() % 6);
        g_lCurrentTime = 2000;
        g_pRelatedWordList = rng() % 2 ? &related : nullptr;
        std::vector<ZtCandidateInfo> predictions;
        // The first prediction copies an entry of the list so that the index map can match
        // something. An empty list has no first entry, and a default record takes its place.
        if (rng() % 2) predictions = {list.empty() ? ZtCandidateInfo() : list[0], randomCandidate(rng)};
        SetPredictIndexMap(predictions);

        const ZtCandidateRefs original = refsOf(list);
        const std::set<ZtCandidateInfo*> all(original.begin(), original.end());
        auto sameEntries = [&](const ZtCandidateRefs& refs) {
            // Entries are compared by address, since random lists repeat words. The set alone
            // would miss an entry listed twice, and the size alone would miss one swapped for
            // another.
            return std::set<ZtCandidateInfo*>(refs.begin(), refs.end()) == all && refs.size() == original.size();
        };

        ZtCandidateRefs refs = original;
        // Both flags are drawn once and serve both sorts below, or the two results could not be
        // compared. They are cleared before the later steps, which expect to start with them off.
        g_enablePrefixSort = rng() % 2;
        g_is2ndSort = rng() % 2;
        SortByCmpAll(refs);
        EXPECT_TRUE(sameEntries(refs)) << round;
        ZtCandidateRefs again = original;
        SortByCmpAll(again);
        EXPECT_EQ(refs, again) << "the same list sorts the same way, round " << round;
        g_enablePrefixSort = g_is2ndSort = false;

        refs = original;
        showLowerCaseCandidateFirst(refs);
        // The refs are pointers into one vector, so addresses rise with the position in the list.
        // Sorted pointers therefore mean that entries were dropped but none changed places.
        EXPECT_TRUE(std::is_sorted(refs.begin(), refs.end())) << "entries keep their order, round " << round;
        refs = original;
        applyPrefixOrder(refs);
        EXPECT_TRUE(sameEntries(refs)) << round;
        // The tuning works on the order applyPrefixOrder has just produced. It may shorten the
        // list, so the checks ask for no more entries than before, no repeats and no strangers.
        fineTuneSameBaseWord(refs);
        EXPECT_LE(refs.size(), original.size());
        EXPECT_EQ(std::set<ZtCandidateInfo*>(refs.begin(), refs.end()).size(), refs.size()) << "no entry twice";
        for (ZtCandidateInfo* c : refs) EXPECT_TRUE(all.count(c));

        // This sort moves whole records instead of pointers, so it gets a copy and leaves the list
        // untouched. CmpWordType puts the greater word first, hence the descending check.
        std::vector<ZtCandidateInfo> words = list;
        sortByPosition(words, CmpWordType);
        EXPECT_EQ(words.size(), list.size());
        for (std::size_t i = 1; i < words.size(); ++i) EXPECT_GE(words[i - 1].mWord, words[i].mWord) << round;
    }
}

}  // namespace
