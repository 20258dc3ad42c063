// The comparators and scores of the English ranking: each rule of CmpAll, the prefix and syllable scores,
// the word search's order.
#include "RankingFixture.h"

namespace {

// The kinds are bit flags, so one candidate can be a user row and a word at the same time.
constexpr std::uint32_t kUserWord = kZtTypeUserRow | kZtTypeWord;
constexpr std::uint32_t kUserPhrase = kZtTypeUserRow | kZtTypePhrase;
constexpr std::uint32_t kWord = kZtTypeWord;

// One pair for CmpAll: a is expected first and b must not come before it.
struct OrderCase {
    const char* name;
    const char* keys;
    ZtCandidateInfo first;
    ZtCandidateInfo second;
};

// RankingTest is already a GoogleTest fixture, so only the parameter interface is added.
// TestWithParam would bring in a second testing::Test base.
class CmpAllRule : public RankingTest, public testing::WithParamInterface<OrderCase> {};

TEST_P(CmpAllRule, PutsTheFirstBeforeTheSecond) {
    OrderCase c = GetParam();
    // CmpAll takes no keys as an argument but reads them from this global, so it has to be set
    // before any comparison.
    g_CurrentUserKeyStroke = c.keys;
    EXPECT_TRUE(CmpAll(c.first, c.second));
    // Asking both ways shows that a rule really decides the pair. A comparator that answered true
    // both ways would break a sort.
    EXPECT_FALSE(CmpAll(c.second, c.first));
    EXPECT_EQ(CmpAll4qsort(&c.first, &c.second), -1);
    EXPECT_EQ(CmpAll4qsort(&c.second, &c.first), 1);
}

ZtCandidateInfo withUserKeys(ZtCandidateInfo c, const char* keys) {
    c.mUserKeystroke = keys;
    return c;
}

// Most pairs give the loser an advantage under a later rule, so they also fix the order of the
// rules. Frequencies above 15000 form the high tier and those above 12000 the middle one: 15001
// beats 15000, and 12001 beats 12000 even for the longer word. A user row with frequency 1 still
// precedes a word with 30000. With up to three keys length outranks frequency, so for "a" the word
// "about" at 1 precedes "ab" at 9; with four keys frequency wins. On a full tie the greater word
// comes first, "abcdf" before "abcde".
INSTANTIATE_TEST_SUITE_P(
    Rules, CmpAllRule,
    testing::Values(
        OrderCase{"HighTierBeforeMiddle", "abcdef", rankCandidate("abcd", kWord, 15001), rankCandidate("abcdefgh", kWord, 20000 - 5000)},
        OrderCase{"MiddleTierBeforeLowEvenIfLonger", "ab", rankCandidate("abstraction", kWord, 12001), rankCandidate("abc", kWord, 12000)},
        OrderCase{"TiersIgnoredForAUserRow", "abcdef", rankCandidate("abc", kUserWord, 1), rankCandidate("abd", kWord, 30000)},
        OrderCase{"UserKeysEqualToTheTyped", "hw", withUserKeys(rankCandidate("how", kUserWord, 1), "hw"),
                  withUserKeys(rankCandidate("hw", kUserWord, 9), "h")},
        OrderCase{"ExactKeystrokeFirst", "abcdef", rankCandidate("abcde", kWord | kZtTypeNoCapital, 5),
                  rankCandidate("abcdf", kWord, 9)},
        OrderCase{"LengthForOneKey", "a", rankCandidate("about", kWord, 1), rankCandidate("ab", kWord, 9)},
        OrderCase{"LengthForTwoKeys", "ab", rankCandidate("aboard", kWord, 1), rankCandidate("abbreviate", kWord, 9)},
        OrderCase{"LengthForThreeKeys", "abc", rankCandidate("abscond", kWord, 1), rankCandidate("abc", kWord, 9)},
        OrderCase{"NoLengthRuleForFourKeys", "abcd", rankCandidate("abcdefghijkl", kWord, 9), rankCandidate("abcde", kWord, 1)},
        OrderCase{"UserRowBeforeOthers", "abcd", rankCandidate("abcde", kUserWord, 1), rankCandidate("abcdf", kWord, 9)},
        OrderCase{"LearnedLast", "abcd", rankCandidate("abcdef", kWord, 1), rankCandidate("abcdeg", kWord | kZtTypeLearned, 9)},
        OrderCase{"ShorterUserWord", "abcd", rankCandidate("abcde", kUserWord, 1), rankCandidate("abcdef", kUserWord, 9)},
        OrderCase{"UserPhraseWithFewerWords", "s y", rankCandidate("seeing yourself", kUserPhrase, 1),
                  rankCandidate("see you a", kUserPhrase, 9)},
        OrderCase{"UserPhraseOfEqualWordsShorter", "s y", rankCandidate("see you", kUserPhrase, 1),
                  rankCandidate("see yours", kUserPhrase, 9)},
        OrderCase{"HigherFrequency", "abcd", rankCandidate("abcde", kWord, 9), rankCandidate("abcdf", kWord, 1)},
        OrderCase{"GreaterWordFirst", "abcd", rankCandidate("abcdf", kWord, 1), rankCandidate("abcde", kWord, 1)}),
    [](const testing::TestParamInfo<OrderCase>& info) { return std::string(info.param.name); });

TEST_F(RankingTest, PredictedWordsComeFirstInPredictionOrder) {
    std::vector<ZtCandidateInfo> predictions{rankCandidate("later", kWord), rankCandidate("soon", kWord),
                                             rankCandidate("later", kWord)};
    SetPredictIndexMap(predictions);
    EXPECT_EQ(g_PredictIndexMap.at("later"), 0) << "a word listed twice keeps its first position";
    g_CurrentUserKeyStroke = "abcd";
    // Frequencies and flags run against the expected order: later at position 0 has frequency 1,
    // soon at position 1 has 9, and the user row that was not predicted has 99 and still comes
    // last.
    const ZtCandidateInfo later = rankCandidate("later", kWord, 1), soon = rankCandidate("soon", kWord, 9),
                          other = rankCandidate("zzz", kUserWord | kZtTypeNoCapital, 99);
    EXPECT_TRUE(CmpAll(soon, other));
    EXPECT_TRUE(CmpAll(later, soon));
    EXPECT_FALSE(CmpAll(soon, later));
}

TEST_F(RankingTest, RelatedWordsAtTheHigherPositionComeFirst) {
    char w0[] = "apple", w1[] = "pie", w2[] = "tart";
    // The list only points at these local arrays, and the global set below points at the list, so
    // the comparisons have to happen while this test is still running.
    char* details[] = {w0, w1, w2};
    ZtDetailListOfMaster list;
    list.mDetails = details;
    list.mDetailCount = 3;
    g_pRelatedWordList = &list;
    g_CurrentUserKeyStroke = "abcd";
    // The positions are apple 0, pie 1 and tart 2, so tart precedes pie. This is the reverse of
    // predictions, where the lower position wins. A word outside the list loses to a listed one,
    // even with an exact keystroke and frequency 9 against 1.
    const ZtCandidateInfo pie = rankCandidate("pie", kWord, 1), tart = rankCandidate("tart", kWord, 1),
                          unlisted = rankCandidate("pear", kWord | kZtTypeNoCapital, 9), tartAgain = rankCandidate("tart", kWord, 9);
    EXPECT_TRUE(CmpAll(tart, pie));
    EXPECT_FALSE(CmpAll(pie, tart));
    EXPECT_TRUE(CmpAll(pie, unlisted));
    EXPECT_FALSE(CmpAll(unlisted, pie));
    // Neither comes first although the frequencies are 1 and 9: when both words are listed, the
    // position alone decides and no later rule is asked.
    EXPECT_FALSE(CmpAll(tart, tartAgain)) << "the same position tells nothing apart";
    EXPECT_FALSE(CmpAll(tartAgain, tart));
    EXPECT_EQ(list.index("nothing"), -1);
    EXPECT_EQ(list.index(nullptr), -1);
}

TEST_F(RankingTest, AUserRowLearnedWithinTheLastHourComesFirst) {
    AVClock::set(1'000'000);
    // Despite its name, this holds the moment one hour ago, the limit for a recent row. With the
    // clock at 1000000 the limit is 996400; the old row is stamped 992800 and the recent one
    // 999940, so the recent row wins with frequency 2 against 50.
    g_lCurrentTime = AVClock::now() - 3600;
    g_CurrentUserKeyStroke = "hello";
    // Both rows carry the same user keys, "hlo", which differ from the typed "hello", so the rule
    // for matching user keys cannot decide between them.
    ZtCandidateInfo old = withUserKeys(rankCandidate("hello", kUserWord, 50), "hlo");
    ZtCandidateInfo recent = withUserKeys(rankCandidate("hallo", kUserWord, 2), "hlo");
    old.mTimestamp = AVClock::now() - 7200;
    recent.mTimestamp = AVClock::now() - 60;
    EXPECT_TRUE(CmpAll(recent, old));
    EXPECT_FALSE(CmpAll(old, recent));
    // The stamp is now 996399, one second before the limit. Neither row counts as recent any more,
    // and 50 beats 2.
    recent.mTimestamp = AVClock::now() - 3601;
    EXPECT_TRUE(CmpAll(old, recent)) << "both older than an hour: the higher frequency";
}

struct ScoreCase {
    const char* name;
    const char* word;
    // Zero-based positions in the word of the letters that were typed; in "computer", 0, 2 and 3
    // are c, m and p.
    std::vector<std::uint64_t> highlights;
    int prefixScore;
    int syllableScore;
};

class CandidateScore : public RankingTest, public testing::WithParamInterface<ScoreCase> {};

TEST_P(CandidateScore, PrefixAndSyllableScores) {
    const ScoreCase& c = GetParam();
    ZtCandidateInfo candidate = rankCandidate(c.word, kWord);
    for (std::uint64_t p : c.highlights) candidate.mHighlight.push_back(p);
    EXPECT_EQ(GetPrefixScore(candidate), c.prefixScore);
    EXPECT_EQ(GetAEIOUScore(candidate), c.syllableScore);
}

// The prefix score is the length of the unbroken run from position 0, and a run shorter than three
// scores 0: positions 0, 1, 2, 3, 5 give 4, while 0, 1 give nothing. It depends on the positions
// alone, so even an empty word scores 3. The syllable score looks at what was skipped: "dislike"
// with 0 and 2 scores 1 because "sl" stands before a vowel, but "disband" scores 0 because "sb" is
// no cluster. In "button" the doubled t is allowed for. A position past the end of the word scores
// 0.
INSTANTIATE_TEST_SUITE_P(
    Words, CandidateScore,
    testing::Values(ScoreCase{"ComPrefixOfComputer", "computer", {0, 1, 2}, 3, 0},
                    ScoreCase{"CmpIsNoPrefix", "computer", {0, 2, 3}, 0, 1},
                    ScoreCase{"TwoLettersAreNoPrefix", "computer", {0, 1}, 0, 0},
                    ScoreCase{"PrefixRunThenAGap", "computer", {0, 1, 2, 3, 5}, 4, 2},
                    ScoreCase{"VowelDroppedWord", "computer", {0, 2, 3, 5, 7}, 0, 3},
                    ScoreCase{"LastLetterTyped", "cat", {0, 2}, 0, 1},
                    ScoreCase{"DoubledLetterSkipped", "button", {0, 2}, 0, 1},
                    ScoreCase{"ClusterBeforeAVowel", "dislike", {0, 2}, 0, 1},
                    ScoreCase{"ThreeLetterCluster", "destroy", {0, 2}, 0, 1},
                    ScoreCase{"NoClusterNoScore", "disband", {0, 2}, 0, 0},
                    ScoreCase{"GapTooShort", "desk", {0, 2}, 0, 0},
                    ScoreCase{"FourthLetterAfterAConsonant", "shrimp", {0, 3}, 0, 0},
                    ScoreCase{"ThirdLetterBeforeAVowel", "shrimp", {0, 2}, 0, 1},
                    ScoreCase{"OneHighlight", "computer", {0}, 0, 0},
                    ScoreCase{"HighlightPastTheWord", "cat", {0, 9}, 0, 0},
                    ScoreCase{"EmptyWord", "", {0, 1, 2}, 3, 0}),
    [](const testing::TestParamInfo<ScoreCase>& info) { return std::string(info.param.name); });

TEST_F(RankingTest, AnExactKeystrokeEntryScoresItsCommonStartWithTheKeys) {
    ZtCandidateInfo entry = rankCandidate("Computer", kWord | kZtTypeExactOnly);
    // The keys are compared with this keystroke and not with the word, and case matters: "Comp"
    // scores 0 although the word begins with it. "cxmp" stops after one letter, and "computers"
    // scores 8, the full length of the keystroke.
    entry.mKeystroke = "computer";
    const std::pair<const char*, int> cases[] = {{"comp", 4}, {"cxmp", 1}, {"computers", 8}, {"", 0}, {"Comp", 0}};
    for (const auto& c : cases) {
        g_CurrentUserKeyStroke = c.first;
        EXPECT_EQ(GetPrefixScore(entry), c.second) << c.first;
    }
}

TEST(CandidateRanking, TokenSizeCountsWordsAndIsAtLeastOne) {
    // Spaces at either end add no word, so "see you" with two trailing spaces is still 2. Text
    // without a word gives 1, so the result can be used as a divisor or a count without a zero
    // case.
    const std::pair<const char*, int> cases[] = {{"", 1},      {"a", 1},        {"see you", 2},
                                                 {"see you  ", 2}, {"   ", 1}, {" a b c", 3}};
    for (const auto& c : cases) EXPECT_EQ(GetTokenSize(c.first), c.second) << '"' << c.first << '"';
}

TEST(CandidateRanking, VowelsAreLowerCaseAeiouAndY) {
    for (char c : std::string("aeiouy")) EXPECT_TRUE(isVowel(c)) << c;
    for (char c : std::string("AEbcxzY ")) EXPECT_FALSE(isVowel(c)) << c;
}

TEST(CandidateRanking, ConsonantClustersAreStoredOnceUnderTheirFirstLetter) {
    // The score itself is dropped. The call makes sure the cluster table has been filled before it
    // is read, whichever test ran earlier.
    GetAEIOUScore(rankCandidate("computer", kWord, 0, {0, 2}));
    std::size_t total = 0;
    for (char first = 'a'; first <= 'z'; ++first) {
        const auto* clusters = g_consonantMDV.find(first);
        // A letter that starts no cluster has no inner map, and find() then gives null, so the
        // pointer has to be checked before use.
        if (!clusters) continue;
        for (const auto& cluster : *clusters) {
            EXPECT_EQ(cluster.first[0], first);
            EXPECT_TRUE(cluster.first.size() == 2 || cluster.first.size() == 3) << cluster.first;
        }
        total += clusters->size();
    }
    EXPECT_EQ(total, 38u) << "39 table entries, sp twice";
    ASSERT_NE(g_consonantMDV.find('s'), nullptr);
    EXPECT_EQ(g_consonantMDV.find('s')->count("scr"), 1u);
    EXPECT_EQ(g_consonantMDV.find('a'), nullptr);
}

TEST(CandidateRanking, MasterDetailValueReplacesOnlyWhenAsked) {
    MasterDetailValue<char, std::string, int> map;
    EXPECT_TRUE(map.empty());
    EXPECT_TRUE(map.Insert('s', "st", 1, false));
    // Without permission to replace, a second insert under the same pair of keys returns false and
    // the stored 1 stays. With permission it returns true and the value becomes 3.
    EXPECT_FALSE(map.Insert('s', "st", 2, false));
    EXPECT_EQ(map.find('s')->at("st"), 1);
    EXPECT_TRUE(map.Insert('s', "st", 3, true));
    EXPECT_EQ(map.find('s')->at("st"), 3);
    EXPECT_EQ(map.find('t'), nullptr);
}

struct WordTypeCase {
    const char* name;
    ZtCandidateInfo first;
    ZtCandidateInfo second;
    // The listed pairs set this to false throughout, so each of them must be ordered one way only.
    bool secondAlsoFirst;  // the Part's rule answers true both ways for this pair
};

class WordSearchOrder : public testing::TestWithParam<WordTypeCase> {};

TEST_P(WordSearchOrder, PutsThePreferredFirst) {
    WordTypeCase c = GetParam();
    EXPECT_TRUE(CmpWordType(c.first, c.second));
    EXPECT_EQ(CmpWordType(c.second, c.first), c.secondAlsoFirst);
    EXPECT_EQ(CmpWordType4qsort(&c.first, &c.second), -1);
}

// The word is compared before anything else, greater first: "zoo" precedes "apple" although that
// is a user row with frequency 9, and "apple" precedes its own beginning "app". Flags count only
// between equal words. There a user row comes first, then an exact keystroke, then a generated
// entry, then the rest. Frequency separates two user rows, 9 before 2, but does not lift a row of
// a lower kind.
INSTANTIATE_TEST_SUITE_P(
    Pairs, WordSearchOrder,
    testing::Values(
        WordTypeCase{"GreaterWordFirst", rankCandidate("zoo", kWord), rankCandidate("apple", kUserWord, 9), false},
        WordTypeCase{"LongerOfACommonStartFirst", rankCandidate("apple", kWord), rankCandidate("app", kUserWord), false},
        WordTypeCase{"UserRowsByFrequency", rankCandidate("hello", kUserWord, 9), rankCandidate("hello", kUserWord, 2), false},
        WordTypeCase{"UserRowFirst", rankCandidate("hello", kUserWord, 1), rankCandidate("hello", kWord | kZtTypeExactOnly, 9), false},
        WordTypeCase{"ExactKeystrokeBeforeANonUserRow", rankCandidate("hello", kWord | kZtTypeNoCapital),
                     rankCandidate("hello", kWord), false},
        WordTypeCase{"GeneratedBeforeNotGenerated", rankCandidate("hello", kWord | kZtTypeNGram), rankCandidate("hello", kWord), false},
        WordTypeCase{"ExactBeforeGenerated", rankCandidate("hello", kWord | kZtTypeNoCapital),
                     rankCandidate("hello", kWord | kZtTypeNGram), false},
        WordTypeCase{"UserRowBeforeGenerated", rankCandidate("hello", kUserWord, 1),
                     rankCandidate("hello", kWord | kZtTypeNGram, 9), false}),
    [](const testing::TestParamInfo<WordTypeCase>& info) { return std::string(info.param.name); });

TEST(CandidateRanking, WordSearchOrderIsAStrictWeakOrder) {
    // Six flag combinations with two frequencies each give 12 candidates for one word, and "help"
    // adds a thirteenth with another word. The loops below try each ordered triple of them.
    std::vector<ZtCandidateInfo> all;
    for (const std::uint32_t type : {kWord, kUserWord, kWord | kZtTypeNoCapital, kWord | kZtTypeNGram,
                                     kUserWord | kZtTypeNGram, kWord | kZtTypeNoCapital | kZtTypeNGram})
        for (const int freq : {1, 9}) all.push_back(rankCandidate("hello", type, freq));
    all.push_back(rankCandidate("help", kWord));
    // Not after: a is not before b.
    const auto equivalent = [](const ZtCandidateInfo& a, const ZtCandidateInfo& b) {
        return !CmpWordType(a, b) && !CmpWordType(b, a);
    };
    for (std::size_t i = 0; i < all.size(); ++i) {
        // The standard sort requires these properties and has undefined behaviour without them.
        // First, no candidate may come before itself.
        EXPECT_FALSE(CmpWordType(all[i], all[i])) << i;
        for (std::size_t j = 0; j < all.size(); ++j) {
            EXPECT_FALSE(CmpWordType(all[i], all[j]) && CmpWordType(all[j], all[i])) << i << " and " << j;
            for (std::size_t k = 0; k < all.size(); ++k) {
                // If i comes before j and j before k, then i must come before k.
                if (CmpWordType(all[i], all[j]) && CmpWordType(all[j], all[k])) {
                    EXPECT_TRUE(CmpWordType(all[i], all[k])) << i << " " << j << " " << k;
                }
                // Being tied must carry over as well. A rule that applied to some pairs of equal
                // words only could tie i with j and j with k, yet still order i against k.
                if (equivalent(all[i], all[j]) && equivalent(all[j], all[k])) {
                    EXPECT_TRUE(equivalent(all[i], all[k])) << i << " " << j << " " << k;
                }
            }
        }
    }
}

TEST(CandidateRanking, SmallComparators) {
    const ZtCandidateInfo userHi = rankCandidate("see", kUserWord, 9), userLo = rankCandidate("sea", kUserWord, 1),
                          sysLo = rankCandidate("sew", kWord, 1), sysHi = rankCandidate("sex", kWord, 5);
    // Only the length counts here: 2 comes before 3, and two words of length 3 are tied whatever
    // their letters.
    EXPECT_TRUE(CmpWordLength(rankCandidate("ab", kWord), rankCandidate("abc", kWord)));
    EXPECT_FALSE(CmpWordLength(rankCandidate("abc", kWord), rankCandidate("abd", kWord)));
    EXPECT_TRUE(CmpWordTypeFreq(userHi, userLo));
    // Rows of the same kind are ordered by frequency, 5 before 1; between different kinds the
    // frequency is not used.
    EXPECT_TRUE(CmpWordTypeFreq(sysHi, sysLo));
    EXPECT_TRUE(CmpWordTypeFreq(sysLo, userHi)) << "no user row first, whatever the frequency";
    EXPECT_FALSE(CmpWordTypeFreq(userHi, sysLo));
    EXPECT_TRUE(CmpWord4p(rankCandidate("a", kWord), rankCandidate("a", kUserWord)));
    EXPECT_FALSE(CmpWord4p(rankCandidate("a", kWord), rankCandidate("A", kWord)));
    ZtCandidateInfo m1 = rankCandidate("see you", kWord, 0, {0, 4}), m2 = m1;
    m1.mMatchCode = m2.mMatchCode = "s y";
    EXPECT_TRUE(EqWordAndMatchToken(m1, m2));
    // The word and match code are still equal, so the additional highlight alone makes the two
    // differ.
    m2.mHighlight.push_back(5);
    EXPECT_FALSE(EqWordAndMatchToken(m1, m2));
    // The greater word wins first, so "b" precedes "a" even against a user row. The user row
    // decides only when the words are equal.
    EXPECT_TRUE(CmpWordUserType(rankCandidate("b", kWord), rankCandidate("a", kUserWord)));
    EXPECT_TRUE(CmpWordUserType(rankCandidate("a", kUserWord), rankCandidate("a", kWord)));
    EXPECT_FALSE(CmpWordUserType(rankCandidate("a", kWord), rankCandidate("a", kUserWord)));
}

}  // namespace
