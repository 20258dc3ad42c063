// The translator's phrases: building them, monopoly phrases, nailing, and the competition of phrase chains.
#include <gtest/gtest.h>

#include "TranslatorFixture.h"

namespace TranslatorTest {
namespace {

using RuleTest::cluster;
using RuleTest::section;

// Eight syllables, one principal character each, and two-syllable words over them.
class Phrases : public ::testing::Test {
protected:
    Phrases() { t.addSyllables(8); }
    static constexpr const char* kLine = "ㄅㄚ ㄆㄚ ㄇㄚ ㄈㄚ ㄉㄚ ㄊㄚ ㄋㄚ ㄌㄚ";

    // The general rules of kind NP: the one section s.
    void nounPhraseRules(const RuleTest::Section& s) {
        t.gnrule.ruleArea = section(s);
        t.gnrule.phraseRules = {GnPhraseRule{GnRuleList{0, 1}, kNP, 0}};
    }
    // A line of the eight syllables, ready for phrases over the whole of it.
    std::unique_ptr<Line> typed() {
        auto line = std::make_unique<Line>(t.load());
        line->typeAll(kLine);
        line->setUpdate(0, line->unitCount());
        return line;
    }
    static short phrase(Line& line, std::vector<short> stops, short level = 0, std::uint8_t semClass = 0,
                        bool monopoly = false, std::uint8_t kind = kNP) {
        return line.newPhraseNode(kind, semClass, level, monopoly ? 1 : 0, stops.data(),
                                  static_cast<short>(stops.size() - 1));
    }
    static bool valid(const Line& line, short unit, const std::string& word) {
        const short r = line.recordOf(unit, word);
        EXPECT_NE(0, r) << word;
        return r != 0 && line.voc(r).isValid();
    }
    static short phraseAt(const Line& line, short unit) {
        for (short r = line.unit(unit).first; r > 0; r = line.voc(r).next)
            if (line.voc(r).isPhrase()) return r;
        return 0;
    }
    Tables t;
};

// Two disjoint phrases A [0,4) and B [4,8) against C [1,6) over both: the chain with the greater
// sum of scores and lengths wins, the first found (A, B) on a tie. The word over [2,4) fits a part
// of A only, the word over [3,5) a part of C only.
struct ChainCase {
    const char* name;
    short levelA, levelB, levelC;
    bool pairWins;
};

std::ostream& operator<<(std::ostream& out, const ChainCase& c) { return out << c.name; }

class PhraseChains : public Phrases, public ::testing::WithParamInterface<ChainCase> {};

TEST_P(PhraseChains, BestChainIsNailed) {
    const ChainCase& c = GetParam();
    t.word("ㄅㄚ ㄆㄚ", "八趴", 1, 1);
    t.word("ㄇㄚ ㄈㄚ", "媽發", 1, 1);
    t.word("ㄈㄚ ㄉㄚ", "發搭", 1, 1);
    auto line = typed();
    EXPECT_EQ(2, phrase(*line, {0, 2, 4}, c.levelA));
    EXPECT_EQ(2, phrase(*line, {4, 6, 8}, c.levelB));
    EXPECT_EQ(2, phrase(*line, {1, 3, 6}, c.levelC));
    line->concludePhraseUnits(0, 8, 0, 0);
    EXPECT_EQ(c.pairWins, valid(*line, 2, "媽發"));
    EXPECT_EQ(!c.pairWins, valid(*line, 3, "發搭"));
    // Nailing C rules out B, which starts inside it.
    EXPECT_EQ(c.pairWins, line->voc(phraseAt(*line, 4)).isValid());
}

INSTANTIATE_TEST_SUITE_P(Cases, PhraseChains,
                         ::testing::Values(ChainCase{"PairHigher", 1, 1, 2, true}, ChainCase{"OverlapHigher", 1, 1, 4, false},
                                           ChainCase{"TieGoesToTheFirstChain", 1, 1, 3, true}),
                         [](const ::testing::TestParamInfo<ChainCase>& i) { return std::string(i.param.name); });

// The chain walk as it reads: every chain depth first, the first of strictly greatest score wins.
void walkChains(const std::vector<competingPhrase>& list, int score, std::size_t first, std::vector<short>& path,
                int& best, std::vector<short>& champion) {
    if (first >= list.size()) {
        if (score > best) {
            best = score;
            champion = path;
        }
        return;
    }
    for (std::size_t i = first; i < list.size(); ++i) {
        std::size_t next = i + 1;
        while (next < list.size() && list[next].start < list[i].start + list[i].length) ++next;
        path.push_back(static_cast<short>(i));
        walkChains(list, score + list[i].score + list[i].length, next, path, best, champion);
        path.pop_back();
    }
}

TEST(PhraseChampion, AgreesWithWalkingEveryChain) {
    std::uint32_t seed = 12345;
    auto random = [&seed](int n) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 16) % static_cast<std::uint32_t>(n));
    };
    for (int round = 0; round < 400; ++round) {
        std::vector<competingPhrase> list(static_cast<std::size_t>(1 + random(12)));
        int start = 0;
        for (competingPhrase& p : list) {
            start += random(3);
            p.start = static_cast<std::uint8_t>(start);
            p.length = static_cast<std::uint8_t>(1 + random(4));
            p.score = static_cast<std::int16_t>(random(16) - 6);
            p.record = 1;
        }
        int best = 0;
        std::vector<short> expected, path;
        walkChains(list, 0, 0, path, best, expected);
        short score = 0;
        const std::vector<short> chain = Line::champion(list, score);
        ASSERT_EQ(best, score) << round;
        ASSERT_EQ(expected, chain) << round;
    }
}

TEST_F(Phrases, TieGoesToTheChainFoundFirstInListOrder) {
    // C [0,3) comes before A [1,4) in the list: on equal scores C wins. B [4,6) is decided after.
    t.word("ㄆㄚ ㄇㄚ", "趴媽", 1, 1);
    t.word("ㄇㄚ ㄈㄚ", "媽發", 1, 1);
    for (short levelA : {1, 2}) {
        auto line = typed();
        phrase(*line, {0, 1, 3}, 1);       // C
        phrase(*line, {1, 2, 4}, levelA);  // A
        phrase(*line, {4, 5, 6}, 1);       // B
        line->concludePhraseUnits(0, 8, 0, 0);
        const bool cWins = levelA == 1;
        EXPECT_EQ(cWins, valid(*line, 1, "趴媽")) << levelA;
        EXPECT_EQ(!cWins, valid(*line, 2, "媽發")) << levelA;
    }
}

TEST_F(Phrases, ChainWithoutScoreNailsNothing) {
    t.word("ㄆㄚ ㄇㄚ", "趴媽", 1, 1);
    auto line = typed();
    phrase(*line, {0, 2, 4});
    line->concludePhraseUnits(0, 8, 0, 0);
    EXPECT_TRUE(valid(*line, 1, "趴媽"));
}

TEST_F(Phrases, PhrasesInsideANailedPartAreNailedToo) {
    t.word("ㄆㄚ ㄇㄚ", "趴媽", 1, 1);
    for (short outerLevel : {0, 1}) {
        auto line = typed();
        phrase(*line, {0, 4, 8}, outerLevel);  // outer: parts [0,4) [4,8)
        phrase(*line, {0, 2, 4});              // inner, without any score of its own
        line->concludePhraseUnits(0, 8, 0, 0);
        // The inner phrase is nailed only under a nailed outer one; it cuts the word over [1,3).
        EXPECT_EQ(outerLevel == 0, valid(*line, 1, "趴媽")) << outerLevel;
    }
}

TEST_F(Phrases, CoincidingStopsBuildNothing) {
    auto line = typed();
    EXPECT_EQ(0, phrase(*line, {2, 2, 2}));
    EXPECT_EQ(0, phraseAt(*line, 2));
    EXPECT_EQ(0, phrase(*line, {3}));
}

TEST_F(Phrases, SamePhraseGainsOneTagPerNewClass) {
    auto line = typed();
    EXPECT_EQ(3, phrase(*line, {0, 1, 3}, 0, kPerson));
    const short r = phraseAt(*line, 0);
    ASSERT_NE(0, r);
    EXPECT_EQ(0, phrase(*line, {0, 1, 3}, 0, kSurname));  // inside person
    EXPECT_EQ(0, phrase(*line, {0, 1, 3}, 2, 0));         // no class: only the level rises
    EXPECT_EQ(2, line->phrase(r).monopoly);
    EXPECT_EQ(1, phrase(*line, {0, 1, 3}, 0, kAct));
    EXPECT_EQ(0, phrase(*line, {0, 1, 3}, 0, kAct));
    EXPECT_EQ(2, line->phrase(r).tagCount());
    EXPECT_EQ(kAct, line->readTag(r, 1).semClass);
    EXPECT_TRUE(line->readTag(r, 1).isValid());
    EXPECT_EQ(3, phrase(*line, {0, 2, 3}, 0, kAct));  // other parts: another phrase
    EXPECT_EQ(r, line->voc(phraseAt(*line, 0)).next);
}

TEST_F(Phrases, KindZeroOnlySegments) {
    t.word("ㄅㄚ ㄆㄚ", "八趴", 1, 1);
    t.word("ㄆㄚ ㄇㄚ", "趴媽", 1, 1);
    t.word("ㄇㄚ ㄈㄚ", "媽發", 1, 1);
    auto line = typed();
    EXPECT_EQ(2, phrase(*line, {0, 1, 2}, 3, 0, false, 0));
    EXPECT_FALSE(valid(*line, 0, "八趴"));  // covers both parts
    EXPECT_FALSE(valid(*line, 1, "趴媽"));  // crosses the end
    EXPECT_TRUE(valid(*line, 2, "媽發"));
    EXPECT_TRUE(valid(*line, 0, "八"));
    const short r = phraseAt(*line, 0);
    ASSERT_NE(0, r);
    EXPECT_FALSE(line->voc(r).isValid());
    EXPECT_EQ(0, phrase(*line, {0, 1, 2}, 3, 0, false, 0));
    EXPECT_EQ(0, phrase(*line, {0, 1, 2}, 3, kPerson, true, 0));  // neither a tag nor a registration
    EXPECT_EQ(0, line->voc(r).tagCount());
    EXPECT_EQ(0, line->registryCount());
    competingPhrase list[translator::kMaxCompetingPhrases];
    EXPECT_EQ(0, line->getPhraseClosure(list, 0, 8, translator::kMaxCompetingPhrases));
}

TEST_F(Phrases, OneUnitPhraseKeepsItsCharacters) {
    t.word("ㄅㄚ ㄆㄚ", "八趴", 1, 1);
    t.word("ㄆㄚ ㄇㄚ", "趴媽", 1, 1);
    auto line = typed();
    EXPECT_EQ(2, phrase(*line, {1, 2}, 0, 0, false, 0));
    EXPECT_TRUE(valid(*line, 1, "趴"));
    EXPECT_TRUE(valid(*line, 1, "爬"));
    EXPECT_FALSE(valid(*line, 0, "八趴"));
    EXPECT_FALSE(valid(*line, 1, "趴媽"));
}

// The competing phrases of a stretch: phrases inside another are left out, one that holds
// others replaces them, and the scan ends at the furthest end reached.
struct ClosureCase {
    const char* name;
    std::vector<std::vector<short>> phrases;  // stops of each, built in this order
    short from, to;
    std::vector<std::pair<int, int>> spans;   // start and length of the entries, in list order
};

std::ostream& operator<<(std::ostream& out, const ClosureCase& c) { return out << c.name; }

class PhraseClosure : public Phrases, public ::testing::WithParamInterface<ClosureCase> {};

TEST_P(PhraseClosure, CollectsTheCompetingPhrases) {
    const ClosureCase& c = GetParam();
    auto line = typed();
    for (const std::vector<short>& stops : c.phrases) ASSERT_EQ(2, phrase(*line, stops));
    competingPhrase list[translator::kMaxCompetingPhrases];
    const short n = line->getPhraseClosure(list, c.from, c.to, translator::kMaxCompetingPhrases);
    std::vector<std::pair<int, int>> spans;
    for (short i = 0; i < n; ++i) spans.emplace_back(list[i].start, list[i].length);
    EXPECT_EQ(c.spans, spans);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PhraseClosure,
    ::testing::Values(
        ClosureCase{"OnePartOverTheWholeStretchIsLeftOut", {{0, 8}, {0, 2, 4}}, 0, 8, {{0, 4}}},
        ClosureCase{"OnePartElsewhereCompetes", {{0, 8}, {0, 2, 4}}, 0, 6, {{0, 4}}},
        ClosureCase{"SeveralPartsOverTheWholeStretchCompete", {{0, 4, 8}}, 0, 8, {{0, 8}}},
        ClosureCase{"InsidePhrasesAreLeftOut", {{2, 4, 6}, {1, 2, 3}, {0, 3, 6}}, 0, 8, {{0, 6}}},
        ClosureCase{"LongerPhraseAtTheSameStartReplaces", {{0, 3, 6}, {0, 1, 3}}, 0, 8, {{0, 6}}},
        ClosureCase{"PartialOverlapsCoexist", {{2, 3, 6}, {0, 2, 4}}, 0, 8, {{0, 4}, {2, 4}}},
        ClosureCase{"ScanEndsAtTheFurthestEnd", {{5, 6, 8}, {0, 2, 4}}, 0, 8, {{0, 4}}},
        ClosureCase{"PhrasesPastTheEndAreLeftOut", {{2, 4, 6}, {0, 1, 2}}, 0, 4, {{0, 2}}}),
    [](const ::testing::TestParamInfo<ClosureCase>& i) { return std::string(i.param.name); });

// The general rules of a phrase's kind, run after the phrases are built: points go to its rule
// score (or to the tag they ran for), with the outcome bits; a veto rules the phrase out.
struct PhraseRuleCase {
    const char* name;
    int points;
    int context;  // 0 none, 1 八 to the left, 2 媽 to the left (no match), 3 a veto on 八 to the left
    std::uint8_t semClass;
    int ruleScore;
    bool noContext, leftContext, valid;
};

std::ostream& operator<<(std::ostream& out, const PhraseRuleCase& c) { return out << c.name; }

class PhraseRules : public Phrases, public ::testing::WithParamInterface<PhraseRuleCase> {};

TEST_P(PhraseRules, ScoreOrRuleOutThePhrase) {
    const PhraseRuleCase& c = GetParam();
    RuleTest::Section s;
    s.points = c.points;
    if (c.context != 0) {
        RuleTest::Set before;
        before.alternatives = {RuleTest::charUnit(big5Of(c.context == 2 ? "媽" : "八"))};
        if (c.context == 3) before.exclusions = before.alternatives;
        s.left = {RuleTest::normalSet(before)};
    }
    nounPhraseRules(s);
    auto line = typed();
    ASSERT_LT(0, phrase(*line, {1, 2, 3}, 0, c.semClass));
    line->runRulesOfPhrases(1);
    const phraseInfo& ph = line->phrase(phraseAt(*line, 1));
    std::uint16_t flags = ph.flags;
    int score = ph.ruleScore;
    if (c.semClass != 0) {
        const ruleInfo tag = line->readTag(phraseAt(*line, 1), 0);
        flags = static_cast<std::uint16_t>(((tag.tagFlags & kTagNoContextMatched) ? kRecNoContextMatched : 0) |
                                           ((tag.tagFlags & kTagLeftContextMatched) ? kRecLeftContextMatched : 0) |
                                           (tag.isValid() ? kRecValid : 0));
        score = tag.score;
        EXPECT_EQ(0, ph.ruleScore);
    }
    EXPECT_EQ(c.ruleScore, score);
    EXPECT_EQ(c.noContext, (flags & kRecNoContextMatched) != 0);
    EXPECT_EQ(c.leftContext, (flags & kRecLeftContextMatched) != 0);
    EXPECT_EQ(c.valid, (flags & kRecValid) != 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PhraseRules,
    ::testing::Values(PhraseRuleCase{"PointsWithoutContext", 2, 0, 0, 2, true, false, true},
                      PhraseRuleCase{"PointsWithLeftContext", 1, 1, 0, 1, false, true, true},
                      PhraseRuleCase{"NoMatchLeavesThePhrase", 1, 2, 0, 0, false, false, true},
                      PhraseRuleCase{"VetoRulesThePhraseOut", 1, 3, 0, 0, false, false, false},
                      PhraseRuleCase{"TagOfThePhraseScores", 2, 0, kPerson, 2, true, false, true},
                      PhraseRuleCase{"VetoRulesTheTagOut", 1, 3, kPerson, 0, false, false, false}),
    [](const ::testing::TestParamInfo<PhraseRuleCase>& i) { return std::string(i.param.name); });

TEST_F(Phrases, NailingInvalidatesWhatCrossesParts) {
    t.word("ㄅㄚ ㄆㄚ", "八趴", 1, 1);
    t.word("ㄆㄚ ㄇㄚ", "趴媽", 1, 1);
    t.word("ㄇㄚ ㄈㄚ", "媽發", 1, 1);
    t.word("ㄈㄚ ㄉㄚ", "發搭", 1, 1);
    t.word("ㄉㄚ ㄊㄚ", "搭他", 1, 1);
    t.word("ㄆㄚ ㄇㄚ ㄈㄚ ㄉㄚ", "趴媽發搭", 1, 1);
    auto line = typed();
    phrase(*line, {1, 3, 5});  // parts [1,3) [3,5)
    const short outer = phraseAt(*line, 1);
    phrase(*line, {0, 2, 6});  // a phrase over it whose boundary 2 lies inside it
    phrase(*line, {0, 1, 6});  // one whose boundaries stay outside
    const short crossing = phraseAt(*line, 0);
    line->nailPhrase(1, outer, 0);
    EXPECT_TRUE(valid(*line, 0, "八"));
    EXPECT_FALSE(valid(*line, 0, "八趴"));      // reaches into the first part from before
    EXPECT_TRUE(valid(*line, 1, "趴媽"));       // the first part itself
    EXPECT_FALSE(valid(*line, 2, "媽發"));      // crosses between the parts
    EXPECT_TRUE(valid(*line, 3, "發搭"));       // the second part
    EXPECT_FALSE(valid(*line, 4, "搭他"));      // crosses the end
    EXPECT_FALSE(valid(*line, 1, "趴媽發搭"));  // a word over the whole phrase
    EXPECT_TRUE(line->voc(crossing).isValid());  // boundaries 1 and 6: outside the nailed phrase
    EXPECT_FALSE(line->voc(line->voc(crossing).next).isValid());
}

TEST_F(Phrases, MonopolyPhrasesConstrainLaterOnes) {
    t.word("ㄇㄚ ㄈㄚ", "媽發", 1, 1);
    auto line = typed();
    EXPECT_EQ(2, phrase(*line, {0, 2, 4}, 1, 0, true));  // M: parts [0,2) [2,4)
    EXPECT_EQ(1, line->registryCount());
    EXPECT_TRUE(valid(*line, 2, "媽發"));
    struct {
        std::vector<short> stops;
        short result;
    } cases[] = {
        {{0, 1, 2}, 2},  // inside one part of M
        {{1, 2, 3}, 6},  // inside M across its boundary
        {{0, 4, 6}, 2},  // M inside one part
        {{0, 2, 6}, 6},  // M across a part
        {{3, 5, 6}, 6},  // partly over M
        {{5, 6, 7}, 2},  // away from M
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.result, phrase(*line, c.stops)) << c.stops[0] << "-" << c.stops.back();
        const short r = phraseAt(*line, c.stops[0]);
        EXPECT_EQ(c.result == 2, line->voc(r).isValid());
    }
    // A monopoly phrase that fails is not registered.
    EXPECT_EQ(6, phrase(*line, {1, 3}, 1, 0, true));
    EXPECT_EQ(1, line->registryCount());
}

TEST_F(Phrases, InsideAMonopolyPhraseTheCheckEnds) {
    auto line = typed();
    EXPECT_EQ(2, phrase(*line, {0, 2, 4}, 1, 0, true));  // M1: parts [0,2) [2,4)
    EXPECT_EQ(2, phrase(*line, {0, 1, 2}, 1, 0, true));  // M2 inside M1's first part
    EXPECT_EQ(2, line->registryCount());
    // Inside one part of M1, the new phrase is not held against M2, registered after M1.
    EXPECT_EQ(2, phrase(*line, {0, 2}));
}

TEST_F(Phrases, FullRegistryStillNails) {
    t.word("ㄆㄚ ㄇㄚ", "趴媽", 1, 1);
    auto line = typed();
    line->registryGrows = false;
    // Eight monopoly phrases that leave the word over [1,3) alone fill the registry.
    const std::vector<std::vector<short>> away = {{0, 1}, {3, 4}, {4, 5}, {5, 6}, {6, 7}, {7, 8}, {3, 5}, {5, 7}};
    for (const auto& stops : away) EXPECT_EQ(2, phrase(*line, stops, 1, 0, true));
    phrase(*line, {7, 8}, 2, 0, true);  // the same phrase again: already registered
    EXPECT_EQ(8, line->registryCount());
    EXPECT_TRUE(valid(*line, 1, "趴媽"));
    EXPECT_EQ(2, phrase(*line, {1, 2}, 1, 0, true));
    EXPECT_EQ(8, line->registryCount());
    EXPECT_FALSE(valid(*line, 1, "趴媽"));
    const short r = phraseAt(*line, 1);
    EXPECT_EQ(-1, line->registerMonopolyPhrase(1, r));

    line->registryGrows = true;
    EXPECT_EQ(0, line->registerMonopolyPhrase(1, r));
    EXPECT_EQ(9, line->registryCount());
}

// Rules build phrases during the analysis and their nailing steers the words.
class RulePhrases : public Phrases {
protected:
    void ruleOnBa(const RuleTest::PhraseDef& def, const RuleTest::Bytes& rightUnit) {
        RuleTest::Set next;
        next.alternatives = {rightUnit};
        RuleTest::Section s;
        s.right = {RuleTest::normalSet(next)};
        s.phrases = {def};
        t.charTags("八", 1, tagData(kThing, false, cluster({section(s)})));
    }
    // The word 趴媽, and a rule on 八 that builds a phrase of kind NP at level over 八 and 趴媽.
    void nounPhraseOnBa(int level = 0) {
        t.word("ㄆㄚ ㄇㄚ", "趴媽", 1, 1);
        RuleTest::PhraseDef np;
        np.kind = kNP;
        np.level = level;
        np.last = 1;
        ruleOnBa(np, RuleTest::wordUnit({big5Of("趴"), big5Of("媽")}));
    }
};

TEST_F(RulePhrases, SegmentationRuleSplitsAWord) {
    t.word("ㄅㄚ ㄆㄚ", "八趴", 9, 9);
    RuleTest::PhraseDef cut;
    cut.kind = 0;
    cut.last = 1;
    ruleOnBa(cut, RuleTest::charUnit(big5Of("趴")));
    Line line(t.load());
    line.translateAll("ㄅㄚ ㄆㄚ");
    EXPECT_EQ("八趴", line.shown());
    EXPECT_EQ("    ", line.marks());
}

// Phrases are built by the first clusters of every tag and by the second clusters of single
// characters' tags: a segmentation over the word 八趴 then splits it.
struct BuildCase {
    const char* name;
    short length;  // the rule belongs to 八 (1) or to the word 八趴 (2)
    bool clusterClass1;
    bool second;
    bool builds;
};

std::ostream& operator<<(std::ostream& out, const BuildCase& c) { return out << c.name; }

class PhraseBuilding : public Phrases, public ::testing::WithParamInterface<BuildCase> {};

TEST_P(PhraseBuilding, RunsTheClustersOfItsPhase) {
    const BuildCase& c = GetParam();
    RuleTest::PhraseDef cut;
    cut.kind = 0;
    RuleTest::Section s;
    s.points = 1;  // the scoring runs, which drop the phrase, keep the tag
    if (c.length == 1) {
        RuleTest::Set next;
        next.alternatives = {RuleTest::charUnit(big5Of("趴"))};
        s.right = {RuleTest::normalSet(next)};
        cut.last = 1;
    }
    s.phrases = {cut};
    const RuleTest::Bytes rules = cluster({section(s)});
    const std::vector<std::uint8_t> data = tagDataWith(kThing, c.clusterClass1, c.second, rules);
    if (c.length == 1) {
        t.word("ㄅㄚ ㄆㄚ", "八趴", 9, 9);
        t.charTags("八", 1, data);
    } else {
        MainDictionaryWord& w = t.word("ㄅㄚ ㄆㄚ", "八趴", 9, 9);
        w.tagCount = 1;
        w.ruleData = data;
    }
    Line line(t.load());
    line.translateAll("ㄅㄚ ㄆㄚ");
    EXPECT_EQ("八趴", line.shown());
    EXPECT_EQ(c.builds ? "    " : "[--]", line.marks());
}

INSTANTIATE_TEST_SUITE_P(Cases, PhraseBuilding,
                         ::testing::Values(BuildCase{"CharacterClass0First", 1, false, false, true},
                                           BuildCase{"CharacterClass1First", 1, true, false, true},
                                           BuildCase{"CharacterClass0Second", 1, false, true, true},
                                           BuildCase{"CharacterClass1Second", 1, true, true, true},
                                           BuildCase{"WordClass0First", 2, false, false, true},
                                           BuildCase{"WordClass1First", 2, true, false, true},
                                           BuildCase{"WordClass0SecondBuildsNothing", 2, false, true, false},
                                           BuildCase{"WordClass1SecondBuildsNothing", 2, true, true, false}),
                         [](const ::testing::TestParamInfo<BuildCase>& i) { return std::string(i.param.name); });

TEST_F(RulePhrases, PhraseRulesScoreAndNailPhrases) {
    t.word("ㄅㄚ ㄆㄚ", "八趴", 50, 50);
    nounPhraseOnBa();
    // The general rules of kind NP give a phrase of that kind 2 points, and so a rule score.
    RuleTest::Section s;
    s.points = 2;
    nounPhraseRules(s);
    Line line(t.load());
    line.translateAll("ㄅㄚ ㄆㄚ ㄇㄚ");
    EXPECT_EQ("  [--]", line.marks());
}

TEST_F(RulePhrases, PhraseRulesBuildPhrasesToo) {
    // A rule on 八 builds a phrase of kind NP over 八趴媽; the rules of that kind cut it as a whole,
    // which rules the word 八趴媽 out for 趴媽.
    t.word("ㄅㄚ ㄆㄚ ㄇㄚ", "八趴媽", 9, 9);
    nounPhraseOnBa();
    RuleTest::Section s;
    s.phrases = {RuleTest::PhraseDef{}};
    nounPhraseRules(s);
    Line line(t.load());
    line.translateAll("ㄅㄚ ㄆㄚ ㄇㄚ");
    EXPECT_EQ("  [--]", line.marks());
}

TEST_F(RulePhrases, PhraseWithoutScoreLeavesTheWords) {
    t.word("ㄅㄚ ㄆㄚ", "八趴", 50, 50);
    nounPhraseOnBa();
    Line line(t.load());
    line.translateAll("ㄅㄚ ㄆㄚ ㄇㄚ");
    EXPECT_EQ("[--]  ", line.marks());
}

TEST_F(RulePhrases, WordWithoutTheRuleStaysWhole) {
    t.word("ㄅㄚ ㄆㄚ", "八趴", 9, 9);
    Line line(t.load());
    line.translateAll("ㄅㄚ ㄆㄚ");
    EXPECT_EQ("[--]", line.marks());
}

TEST_F(RulePhrases, NailedPhraseChangesTheWinner) {
    t.word("ㄅㄚ ㄆㄚ", "八趴", 50, 50);
    nounPhraseOnBa(1);
    Line line(t.load());
    line.translateAll("ㄅㄚ ㄆㄚ ㄇㄚ");
    EXPECT_EQ("八趴媽", line.shown());
    EXPECT_EQ("  [--]", line.marks());

    Tables plain;
    plain.addSyllables(3);
    plain.word("ㄅㄚ ㄆㄚ", "八趴", 50, 50);
    plain.word("ㄆㄚ ㄇㄚ", "趴媽", 1, 1);
    Line control(plain.load());
    control.translateAll("ㄅㄚ ㄆㄚ ㄇㄚ");
    EXPECT_EQ("[--]  ", control.marks());
}

}  // namespace
}  // namespace TranslatorTest
