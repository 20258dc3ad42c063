// The translator's analysis: sentences, fixed characters, fallback characters, rule scores, names, look-ups and overflow.
#include <gtest/gtest.h>

#include <sstream>

#include "TranslatorFixture.h"
#include "phonetic/PhoneticCode.h"
#include "util/AVUtf8.h"

namespace TranslatorTest {
namespace {

using RuleTest::cluster;
using RuleTest::section;

// A first cluster of one section without pattern sets: it always matches for its points.
std::vector<std::uint8_t> flatCluster(int points, const std::vector<std::uint8_t>& environment = {}) {
    RuleTest::Section s;
    s.points = points;
    s.environment = environment;
    return cluster({section(s)});
}

class Analysis : public ::testing::Test {
protected:
    Analysis() {
        t.addSyllables(4);
    }
    Tables t;
};

TEST_F(Analysis, UpdateRangeCoversOnlyItsSentence) {
    t.word("ㄅㄚ ㄆㄚ", "巴爬", 10, 10);
    t.word("ㄇㄚ ㄈㄚ", "麻罰", 10, 10);
    Line line(t.load());
    line.translateAll("ㄅㄚ ㄆㄚ #! ㄇㄚ ㄈㄚ");
    EXPECT_EQ("巴爬！麻罰", line.shown());
    EXPECT_EQ("[--]  [--]", line.marks());

    // Fixing characters in both sentences but touching only the second reanalyses only the second.
    line.fix(0, "八");
    line.fix(3, "媽");
    line.markUpdate(4);
    line.translate();
    EXPECT_EQ("巴爬！媽發", line.shown());
    EXPECT_EQ("[--]      ", line.marks());

    line.markUpdate(1);
    line.translate();
    EXPECT_EQ("八趴！媽發", line.shown());
    EXPECT_EQ(kAuEndOfLine, line.auCode(line.unitCount()));
}

TEST_F(Analysis, UpdateAtABreakReanalysesBothSentences) {
    t.word("ㄅㄚ ㄆㄚ", "巴爬", 10, 10);
    t.word("ㄇㄚ ㄈㄚ", "麻罰", 10, 10);
    Line line(t.load());
    line.translateAll("ㄅㄚ ㄆㄚ #! ㄇㄚ ㄈㄚ");
    line.fix(0, "八");
    line.fix(3, "媽");
    line.markUpdate(2);
    line.translate();
    EXPECT_EQ("八趴！媽發", line.shown());
}

TEST_F(Analysis, SentencesAreAnalysedApart) {
    // 爬 scores when 八 stands within two units before it, but not across a sentence break.
    RuleTest::Set afterBa;
    afterBa.alternatives = {RuleTest::charUnit(big5Of("八"))};
    afterBa.gap = 1;
    RuleTest::Section s;
    s.points = 2;
    s.left = {RuleTest::normalSet(afterBa)};
    t.charTags("爬", 1, tagData(kThing, false, cluster({section(s)})));
    Line line(t.load());
    line.translateAll("ㄅㄚ ㄆㄚ");
    EXPECT_EQ("八爬", line.shown());

    Line split(t.base());
    split.translateAll("ㄅㄚ #! ㄆㄚ");
    EXPECT_EQ("八！趴", split.shown());
}

TEST_F(Analysis, RulesOfTheBreakBeforeASentenceRunInIt) {
    // The break's own tag votes a point for the tag of 爬 right after it.
    RuleTest::Set next;
    next.alternatives = {RuleTest::classUnit(kThing, 1, 1)};
    RuleTest::Section s;
    s.right = {RuleTest::normalSet(next)};
    t.charTags("！", 1, tagData(kThing, false, cluster({section(s)})));
    t.charClasses("爬", {kThing});
    Line line(t.load());
    line.translateAll("ㄅㄚ #! ㄆㄚ");
    EXPECT_EQ("八！爬", line.shown());
}

TEST_F(Analysis, ScoresOfTheFourSyllablePassAreReset) {
    // The rule of the four-syllable word votes a point for the tag of 搭他; the vote is gone when
    // the shorter words compete, so 達塔 keeps the better base scores.
    t.syllable("ㄉㄚ", "搭達");
    t.syllable("ㄊㄚ", "他塔");
    RuleTest::Set next;
    next.alternatives = {RuleTest::classUnit(kThing, 1)};
    RuleTest::Section s;
    s.right = {RuleTest::normalSet(next)};
    MainDictionaryWord& four = t.word("ㄅㄚ ㄆㄚ ㄇㄚ ㄈㄚ", "八趴媽發", 1, 1);
    four.tagCount = 1;
    four.ruleData = tagData(kThing, false, cluster({section(s)}));
    t.word("ㄉㄚ ㄊㄚ", "搭他", 5, 5).classes = {kThing};
    t.word("ㄉㄚ ㄊㄚ", "達塔", 6, 6);
    Line line(t.load());
    line.translateAll("ㄅㄚ ㄆㄚ ㄇㄚ ㄈㄚ ㄉㄚ ㄊㄚ");
    EXPECT_EQ("八趴媽發達塔", line.shown());
}

TEST_F(Analysis, LineWithoutBreaksIsOneSentence) {
    t.word("ㄅㄚ ㄆㄚ", "巴爬", 10, 10);
    t.word("ㄇㄚ ㄈㄚ", "麻罰", 10, 10);
    Line line(t.load());
    line.translateAll("ㄅㄚ ㄆㄚ ㄇㄚ ㄈㄚ");
    line.fix(0, "八");
    line.fix(3, "發");
    line.markUpdate(2);
    line.translate();
    EXPECT_EQ("八趴媽發", line.shown());
    EXPECT_EQ(line.updateStart(), translator::kIdleStart);
    EXPECT_EQ(0, line.translate());
}

struct FixedCase {
    const char* name;
    const char* fixedAt1;
    const char* shown;
    const char* marks;
};

std::ostream& operator<<(std::ostream& out, const FixedCase& c) { return out << c.name; }

class FixedCharacter : public ::testing::TestWithParam<FixedCase> {};

TEST_P(FixedCharacter, InvalidatesDisagreeingWords) {
    const FixedCase& c = GetParam();
    Tables t;
    t.syllable("ㄅㄚ", "八巴");
    t.syllable("ㄆㄚ", "趴爬琶");
    t.syllable("ㄇㄚ", "媽麻");
    t.word("ㄅㄚ ㄆㄚ", "巴爬", 50, 50);
    t.word("ㄅㄚ ㄆㄚ", "八趴", 1, 1);
    Line line(t.load());
    line.type("ㄅㄚ");
    line.type("ㄆㄚ", c.fixedAt1);
    line.translate();
    EXPECT_EQ(c.shown, line.shown());
    EXPECT_EQ(c.marks, line.marks());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FixedCharacter,
    ::testing::Values(FixedCase{"NoneBestWordWins", "", "巴爬", "[--]"},
                      FixedCase{"AgreeingWordBeatsBetterScored", "趴", "八趴", "[--]"},
                      FixedCase{"ListedCharacterAlone", "琶", "八琶", "    "},
                      FixedCase{"UnlistedCharacterAlone", "媽", "八媽", "    "}),
    [](const ::testing::TestParamInfo<FixedCase>& i) { return std::string(i.param.name); });

TEST_F(Analysis, UncoveredSyllableShowsFirstCharacterOfFirstReading) {
    // Every character of both readings carries a tag of cluster class 1 whose rule never matches,
    // so no single character survives the analysis.
    RuleTest::Set needsMa;
    needsMa.alternatives = {RuleTest::charUnit(big5Of("媽"))};
    RuleTest::Section s;
    s.right = {RuleTest::normalSet(needsMa)};
    const std::vector<std::uint8_t> data = tagData(kThing, true, cluster({section(s)}));
    for (const char* c : {"八", "巴", "趴", "爬"}) t.charTags(c, 1, data);
    Line line(t.load());
    line.type("ㄆㄚ|ㄅㄚ");
    line.translate();
    const bool baFirst = t.index("ㄅㄚ") < t.index("ㄆㄚ");
    EXPECT_EQ(baFirst ? "八" : "趴", line.shown());
    EXPECT_EQ("  ", line.marks());
    EXPECT_EQ(0, line.unit(0).chosenReading());
}

TEST_F(Analysis, SyllableWithoutCharactersKeepsItsPlace) {
    t.syllable("ㄉㄚ", "");
    Line line(t.load());
    EXPECT_EQ(big5Of("八"), static_cast<std::uint16_t>(line.type("ㄅㄚ")));
    EXPECT_EQ(kBig5Space, static_cast<std::uint16_t>(line.type("ㄉㄚ")));
    line.type("ㄆㄚ");
    line.translate();
    EXPECT_EQ(3, line.unitCount());
    EXPECT_EQ("", line.committed());
    EXPECT_EQ("八　趴", line.shown());
}

TEST_F(Analysis, ReadingsOfOneUnitFindWordsOfEither) {
    t.word("ㄆㄚ ㄇㄚ", "爬媽", 5, 5);
    Line line(t.load());
    line.type("ㄅㄚ|ㄆㄚ");
    line.type("ㄇㄚ");
    line.translate();
    EXPECT_EQ("爬媽", line.shown());
    EXPECT_EQ("[--]", line.marks());
    EXPECT_EQ(t.index("ㄆㄚ"), line.auPcode(0, line.unit(0).chosenReading()));
    EXPECT_EQ(2, line.unit(0).readings());
}

TEST_F(Analysis, RuleScoresFeedTheCompetition) {
    t.word("ㄅㄚ ㄆㄚ", "八趴", 10, 10);
    MainDictionaryWord& w = t.word("ㄅㄚ ㄆㄚ", "巴爬", 5, 5);
    w.tagCount = 1;
    // Three points with no context: tag score 3, shown as 3 * 3 - 2 = 7 on both A and B.
    w.ruleData = tagData(kThing, false, flatCluster(3));
    Line line(t.load());
    line.translateAll("ㄅㄚ ㄆㄚ");
    EXPECT_EQ("巴爬", line.shown());
}

// What a rule's outcome does to the tag of the better-scored word 巴爬 (against 八爬).
struct OutcomeCase {
    const char* name;
    bool clusterClass1;
    bool veto;          // the rule vetoes when 媽 follows
    const char* fixed;  // character fixed at unit 1
    const char* shown;
    bool hasRule = true;  // false: the tag carries no rule cluster at all
};

std::ostream& operator<<(std::ostream& out, const OutcomeCase& c) { return out << c.name; }

class RuleOutcome : public ::testing::TestWithParam<OutcomeCase> {};

TEST_P(RuleOutcome, KeepsOrInvalidatesTheTag) {
    const OutcomeCase& c = GetParam();
    Tables t;
    t.addSyllables(3);
    t.word("ㄅㄚ ㄆㄚ", "八爬", 1, 1);
    MainDictionaryWord& w = t.word("ㄅㄚ ㄆㄚ", "巴爬", 50, 50);
    // A right context that never matches (發 is not in the line), or one that vetoes on 媽.
    RuleTest::Set next;
    next.alternatives = {RuleTest::charUnit(big5Of("發"))};
    if (c.veto) next.exclusions = {RuleTest::charUnit(big5Of("媽"))};
    RuleTest::Section s;
    s.right = {RuleTest::normalSet(next)};
    w.tagCount = 1;
    w.ruleData = c.hasRule ? tagData(kThing, c.clusterClass1, cluster({section(s)})) : tagData(kThing, c.clusterClass1);
    Line line(t.load());
    line.typeAll("ㄅㄚ");
    line.type("ㄆㄚ", c.fixed);
    line.type("ㄇㄚ");
    line.translate();
    EXPECT_EQ(c.shown, line.shown());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RuleOutcome,
    ::testing::Values(OutcomeCase{"NoMatchKeepsClassZero", false, false, "", "巴爬媽"},
                      OutcomeCase{"NoMatchDropsClassOne", true, false, "", "八爬媽"},
                      OutcomeCase{"FixedAgreementKeepsClassOne", true, false, "爬", "巴爬媽"},
                      OutcomeCase{"VetoDropsClassZero", false, true, "", "八爬媽"},
                      OutcomeCase{"VetoDropsDespiteAgreement", true, true, "爬", "八爬媽"},
                      OutcomeCase{"NoRulesKeepClassOne", true, false, "", "巴爬媽", false}),
    [](const ::testing::TestParamInfo<OutcomeCase>& i) { return std::string(i.param.name); });

// The rule phases: which cluster of which tag has run, with its points, by the time words of its
// length compete. The word W of each length beats its rival only with those points.
struct PhaseCase {
    const char* name;
    short length;
    bool clusterClass1;
    bool second;  // the points are in the tag's second cluster, else in its first
    bool counts;
};

std::ostream& operator<<(std::ostream& out, const PhaseCase& c) { return out << c.name; }

class RulePhase : public ::testing::TestWithParam<PhaseCase> {};

TEST_P(RulePhase, PointsCountWhenTheirClusterRunsInTime) {
    const PhaseCase& c = GetParam();
    Tables t;
    t.addSyllables(4);
    const std::string syllables = std::string("ㄅㄚ ㄆㄚ ㄇㄚ ㄈㄚ").substr(0, static_cast<std::size_t>(c.length) * 7 - 1);
    const std::string rival = std::string("八趴媽發").substr(0, static_cast<std::size_t>(c.length) * 3);
    const std::string winner = std::string("巴爬麻罰").substr(0, static_cast<std::size_t>(c.length) * 3);
    // Points p give a tag score p with no context, 3p - 2 in the competition: a single character
    // (A 0, B 0) needs 2 points to beat the principal one, a word (5, 5) needs 3 against (10, 10).
    RuleTest::Section s;
    s.points = c.length == 1 ? 2 : 3;
    const RuleTest::Bytes rules = cluster({section(s)});
    const std::vector<std::uint8_t> data = tagDataWith(kThing, c.clusterClass1, c.second, rules);
    if (c.length == 1) {
        t.charTags("巴", 1, data);
    } else {
        t.word(syllables, rival, 10, 10);
        MainDictionaryWord& w = t.word(syllables, winner, 5, 5);
        w.tagCount = 1;
        w.ruleData = data;
    }
    Line line(t.load());
    line.translateAll(syllables);
    EXPECT_EQ(c.counts ? winner : rival, line.shown());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RulePhase,
    ::testing::Values(PhaseCase{"CharacterClass0First", 1, false, false, true},
                      PhaseCase{"CharacterClass0Second", 1, false, true, true},
                      PhaseCase{"CharacterClass1First", 1, true, false, true},
                      PhaseCase{"CharacterClass1Second", 1, true, true, true},
                      PhaseCase{"TwoSyllablesClass0First", 2, false, false, true},
                      PhaseCase{"TwoSyllablesClass1First", 2, true, false, true},
                      PhaseCase{"TwoSyllablesClass0SecondNeverRuns", 2, false, true, false},
                      PhaseCase{"TwoSyllablesClass1SecondNeverRuns", 2, true, true, false},
                      PhaseCase{"ThreeSyllablesClass0First", 3, false, false, true},
                      PhaseCase{"ThreeSyllablesClass1First", 3, true, false, true},
                      PhaseCase{"FourSyllablesClass0First", 4, false, false, true},
                      PhaseCase{"FourSyllablesClass1First", 4, true, false, true},
                      PhaseCase{"FourSyllablesClass0SecondNeverRuns", 4, false, true, false},
                      PhaseCase{"FourSyllablesClass1SecondNeverRuns", 4, true, true, false}),
    [](const ::testing::TestParamInfo<PhaseCase>& i) { return std::string(i.param.name); });

// The general rules a tag's cluster brings along: list 1 with a single character's first cluster,
// list 2 with a longer word's, list 0 with the second cluster (which only single characters run).
struct ListCase {
    const char* name;
    short length;
    int list;
    bool counts;
};

std::ostream& operator<<(std::ostream& out, const ListCase& c) { return out << c.name; }

class GeneralRuleList : public ::testing::TestWithParam<ListCase> {};

TEST_P(GeneralRuleList, RunsWithTheClusterItBelongsTo) {
    const ListCase& c = GetParam();
    Tables t;
    t.addSyllables(2);
    RuleTest::Section s;
    s.points = c.length == 1 ? 2 : 3;
    t.gnrule.ruleArea = section(s);
    t.gnrule.classRules.resize(kThing + 1);
    t.gnrule.classRules[kThing][static_cast<std::size_t>(c.list)] = GnRuleList{0, 1};
    std::string line, rival, winner;
    if (c.length == 1) {
        t.charClasses("巴", {kThing});
        line = "ㄅㄚ", rival = "八", winner = "巴";
    } else {
        t.word("ㄅㄚ ㄆㄚ", "八趴", 10, 10);
        t.word("ㄅㄚ ㄆㄚ", "巴爬", 5, 5).classes = {kThing};
        line = "ㄅㄚ ㄆㄚ", rival = "八趴", winner = "巴爬";
    }
    Line l(t.load());
    l.translateAll(line);
    EXPECT_EQ(c.counts ? winner : rival, l.shown());
}

INSTANTIATE_TEST_SUITE_P(Cases, GeneralRuleList,
                         ::testing::Values(ListCase{"CharacterList0", 1, 0, true}, ListCase{"CharacterList1", 1, 1, true},
                                           ListCase{"CharacterList2", 1, 2, false}, ListCase{"WordList0", 2, 0, false},
                                           ListCase{"WordList1", 2, 1, false}, ListCase{"WordList2", 2, 2, true}),
                         [](const ::testing::TestParamInfo<ListCase>& i) { return std::string(i.param.name); });

// A matched rule's worth in the competition: 3 per point, -2 without context, +1 with left context.
// 巴爬 (A + B given) against 八趴 (10, 10) over units 1-2, after 媽.
struct WorthCase {
    const char* name;
    bool leftContext;
    int points;
    int a, b;
    bool wins;
};

std::ostream& operator<<(std::ostream& out, const WorthCase& c) { return out << c.name; }

class RuleWorth : public ::testing::TestWithParam<WorthCase> {};

TEST_P(RuleWorth, DecidesTheCompetition) {
    const WorthCase& c = GetParam();
    Tables t;
    t.addSyllables(3);
    RuleTest::Section s;
    s.points = c.points;
    if (c.leftContext) {
        RuleTest::Set before;
        before.alternatives = {RuleTest::charUnit(big5Of("媽"))};
        s.left = {RuleTest::normalSet(before)};
    }
    t.word("ㄅㄚ ㄆㄚ", "八趴", 10, 10);
    MainDictionaryWord& w = t.word("ㄅㄚ ㄆㄚ", "巴爬", static_cast<std::uint8_t>(c.a), static_cast<std::uint8_t>(c.b));
    w.tagCount = 1;
    w.ruleData = tagData(kThing, false, cluster({section(s)}));
    Line line(t.load());
    line.translateAll("ㄇㄚ ㄅㄚ ㄆㄚ");
    EXPECT_EQ(c.wins ? "媽巴爬" : "媽八趴", line.shown());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RuleWorth,
    ::testing::Values(WorthCase{"NoContextFallsShort", false, 2, 6, 5, false},   // 8 + 11 + 2 * 4 = 27 < 28
                      WorthCase{"NoContextJustWins", false, 2, 7, 6, true},      // 8 + 13 + 2 * 4 = 29
                      WorthCase{"LeftContextJustWins", true, 2, 4, 3, true},     // 8 + 7 + 2 * 7 = 29
                      WorthCase{"LeftContextFallsShort", true, 2, 3, 2, false}),  // 8 + 5 + 2 * 7 = 27
    [](const ::testing::TestParamInfo<WorthCase>& i) { return std::string(i.param.name); });

TEST_F(Analysis, RuleScoreOfACharacterCountsOnlyOnA) {
    // 巴 with one point of no context is worth 1, on A only: 4 + 1 + 0 ties 八's 4 + 0 + 1, and the
    // first listed keeps it; with two points (worth 4) 巴 wins.
    for (int points : {1, 2}) {
        Tables t;
        t.syllable("ㄅㄚ", "八巴");
        RuleTest::Section s;
        s.points = points;
        t.charTags("巴", 1, tagData(kThing, false, cluster({section(s)})));
        Line line(t.load());
        line.type("ㄅㄚ");
        line.translate();
        EXPECT_EQ(points == 1 ? "八" : "巴", line.shown()) << points;
    }
}

TEST_F(Analysis, SecondClusterWithoutAMatchKeepsOnlyATagWithAFirstCluster) {
    // 巴's tag (cluster class 1) has a second cluster that never matches; its first cluster's
    // general rules (list 1) give 2 points. Without a first cluster of its own the miss of the
    // second cluster rules the tag, and so 巴, out before those points.
    RuleTest::Set never;
    never.alternatives = {RuleTest::charUnit(big5Of("媽"))};
    RuleTest::Section miss;
    miss.right = {RuleTest::normalSet(never)};
    const RuleTest::Bytes missing = cluster({section(miss)});
    for (bool ownFirst : {true, false}) {
        Tables t;
        t.syllable("ㄅㄚ", "八巴");
        RuleTest::Section flat;
        flat.points = 2;
        t.gnrule.ruleArea = section(flat);
        t.gnrule.classRules.resize(kThing + 1);
        t.gnrule.classRules[kThing][1] = GnRuleList{0, 1};
        t.charTags("巴", 1, tagData(kThing, true, ownFirst ? missing : RuleTest::Bytes{}, missing));
        Line line(t.load());
        line.type("ㄅㄚ");
        line.translate();
        EXPECT_EQ(ownFirst ? "巴" : "八", line.shown()) << ownFirst;
    }
}

TEST_F(Analysis, EnvironmentRulesApplyOnlyInTheUsersEnvironment) {
    t.word("ㄅㄚ ㄆㄚ", "八趴", 10, 10);
    MainDictionaryWord& w = t.word("ㄅㄚ ㄆㄚ", "巴爬", 5, 5);
    w.tagCount = 1;
    w.ruleData = tagData(kThing, false, flatCluster(3, {1}));  // environment "time" and below
    Line line(t.load());
    line.translateAll("ㄅㄚ ㄆㄚ");
    EXPECT_EQ("八趴", line.shown());

    EXPECT_EQ(0, line.setUserEnv(2));  // "day", under "time"
    line.markUpdate(0);
    line.translate();
    EXPECT_EQ("巴爬", line.shown());

    EXPECT_EQ(0, line.removeUserEnv(2));
    line.markUpdate(0);
    line.translate();
    EXPECT_EQ("八趴", line.shown());
}

TEST_F(Analysis, UserEnvironmentHoldsFourCodes) {
    Line line(t.load());
    for (std::uint8_t code : {3, 1, 2, 5}) EXPECT_EQ(0, line.setUserEnv(code));
    EXPECT_EQ(0, line.setUserEnv(2));  // already present
    EXPECT_EQ(-1, line.setUserEnv(6));
    EXPECT_TRUE(line.checkUserEnv(5));
    EXPECT_EQ(0, line.removeUserEnv(3));
    EXPECT_FALSE(line.checkUserEnv(3));
    EXPECT_EQ(-1, line.removeUserEnv(3));
    EXPECT_EQ(0, line.setUserEnv(6));
    EXPECT_TRUE(line.checkUserEnv(1) && line.checkUserEnv(2) && line.checkUserEnv(5) && line.checkUserEnv(6));

    Line dayOnly(t.base());
    dayOnly.setUserEnv(2);
    EXPECT_TRUE(dayOnly.checkUserAncient(1));
    EXPECT_TRUE(dayOnly.checkUserAncient(2));
    EXPECT_FALSE(dayOnly.checkUserAncient(3));
}

// --- names ---

struct NameCase {
    const char* name;
    const char* line;
    const char* fixed;  // characters fixed at units 1 and 2 ("" none)
    std::string marks;
    short nameLength;   // of unit 0
};

std::ostream& operator<<(std::ostream& out, const NameCase& c) { return out << c.name; }

class Names : public ::testing::TestWithParam<NameCase> {};

const std::string kPersonMark = U8ToB5("人");
const std::string kNameMark = U8ToB5("名");

TEST_P(Names, MarksSurnameWithGivenNames) {
    const NameCase& c = GetParam();
    Tables t;
    t.syllable("ㄌㄧㄣˊ", "林");
    t.syllable("ㄇㄧㄥˊ", "明");
    t.syllable("ㄏㄨㄚˊ", "華");
    t.syllable("ㄅㄚ", "八巴");
    t.charClasses("林", {kSurname});
    t.charClasses("明", {kGiven});
    t.charClasses("華", {kGiven});
    Line line(t.load());
    std::istringstream in(c.line);
    std::string s;
    std::string fixed = c.fixed;
    for (short u = 0; in >> s; ++u) {
        std::string f;
        if ((u == 1 || u == 2) && !fixed.empty()) {
            f = B5ToU8(U8ToB5(fixed).substr(0, 2));
            fixed = B5ToU8(U8ToB5(fixed).substr(2));
        }
        line.type(s, f);
    }
    line.translate();
    EXPECT_EQ(c.marks, line.marks());
    EXPECT_EQ(c.nameLength, line.unit(0).nameLength());
    EXPECT_EQ(std::max<short>(c.nameLength, 1), line.maxPosLength(0));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Names,
    ::testing::Values(NameCase{"SurnameAndTwoGivenNames", "ㄌㄧㄣˊ ㄇㄧㄥˊ ㄏㄨㄚˊ", "", "[" + kPersonMark + kNameMark + "]", 3},
                      NameCase{"SurnameAndOneGivenName", "ㄌㄧㄣˊ ㄇㄧㄥˊ ㄅㄚ", "", "[" + kNameMark + "]  ", 2},
                      NameCase{"NameAtTheEndOfTheLine", "ㄌㄧㄣˊ ㄇㄧㄥˊ", "", "[" + kNameMark + "]", 2},
                      NameCase{"SurnameAlone", "ㄌㄧㄣˊ ㄅㄚ ㄇㄧㄥˊ", "", "      ", 0},
                      NameCase{"GivenNameAlone", "ㄇㄧㄥˊ ㄅㄚ", "", "    ", 0},
                      NameCase{"FixedCharactersJoinAName", "ㄌㄧㄣˊ ㄅㄚ ㄅㄚ", "巴拔", "[" + kPersonMark + kNameMark + "]", 3},
                      NameCase{"ThirdGivenNameStartsOver", "ㄌㄧㄣˊ ㄇㄧㄥˊ ㄏㄨㄚˊ ㄇㄧㄥˊ ㄅㄚ", "",
                               "[" + kPersonMark + kNameMark + "]    ", 3},
                      NameCase{"SecondSurnameKeepsTheNameOpen", "ㄌㄧㄣˊ ㄌㄧㄣˊ ㄇㄧㄥˊ", "", "[" + kPersonMark + kNameMark + "]", 3}),
    [](const ::testing::TestParamInfo<NameCase>& i) { return std::string(i.param.name); });

TEST(NameMarks, ChosenTagIsTheFirstOfEqualScores) {
    // 林 with two tags of equal score: the first decides whether it is a surname.
    for (bool surnameFirst : {true, false}) {
        Tables t;
        t.syllable("ㄌㄧㄣˊ", "林");
        t.syllable("ㄇㄧㄥˊ", "明");
        t.charClasses("林", surnameFirst ? std::vector<std::uint8_t>{kSurname, kThing} : std::vector<std::uint8_t>{kThing, kSurname});
        t.charClasses("明", {kGiven});
        Line line(t.load());
        line.translateAll("ㄌㄧㄣˊ ㄇㄧㄥˊ");
        EXPECT_EQ(surnameFirst ? "[" + kNameMark + "]" : std::string("    "), line.marks()) << surnameFirst;
        EXPECT_EQ(surnameFirst ? kSurname : kThing, line.unit(0).semantic) << surnameFirst;
    }
}

TEST(NameMarks, NameIsForgottenWhenItGoes) {
    Tables t;
    t.syllable("ㄌㄧㄣˊ", "林");
    t.syllable("ㄇㄧㄥˊ", "明");
    t.syllable("ㄏㄨㄚˊ", "華");
    t.charClasses("林", {kSurname});
    t.charClasses("明", {kGiven});
    t.charClasses("華", {kGiven});
    Line line(t.load());
    line.translateAll("ㄌㄧㄣˊ ㄇㄧㄥˊ ㄏㄨㄚˊ");
    ASSERT_EQ(3, line.unit(0).nameLength());
    // Fixed to another character, unit 0 is no surname any more.
    line.fix(0, "八");
    line.markUpdate(0);
    line.translate();
    EXPECT_EQ("      ", line.marks());
    EXPECT_EQ(0, line.unit(0).nameLength());
    EXPECT_EQ(1, line.maxPosLength(0));
}

// --- look-up, linking and a full store ---

TEST_F(Analysis, WordsDoNotReachBackOverABreak) {
    t.word("ㄅㄚ #! ㄆㄚ", "八！趴", 5, 5);
    Line line(t.load());
    line.typeAll("ㄅㄚ #! ㄆㄚ");
    EXPECT_EQ((std::vector<std::string>{"八", "巴"}), line.wordsAt(0));
    // Linked from unit 0 itself, the word stays when the units after the break change.
    EXPECT_EQ(1, line.getVocLink(0, 3));
    EXPECT_EQ((std::vector<std::string>{"八！趴", "八", "巴"}), line.wordsAt(0));
    line.pruneAdjacentLink(2);
    EXPECT_EQ((std::vector<std::string>{"八！趴", "八", "巴"}), line.wordsAt(0));
}

TEST_F(Analysis, WordsLinkBeforeCharactersAndStopAtRuns) {
    t.word("ㄅㄚ ㄆㄚ", "八趴", 5, 5);
    t.word("ㄅㄚ ㄆㄚ ㄇㄚ", "八趴媽", 5, 5);
    Line line(t.load());
    line.typeAll("ㄅㄚ ㄆㄚ ㄇㄚ");
    EXPECT_EQ((std::vector<std::string>{"八趴媽", "八趴", "八", "巴"}), line.wordsAt(0));
    line.pruneAdjacentLink(2);
    EXPECT_EQ((std::vector<std::string>{"八趴", "八", "巴"}), line.wordsAt(0));
    EXPECT_EQ(1, line.getAdjacentLink(2));
    EXPECT_EQ((std::vector<std::string>{"八趴媽", "八趴", "八", "巴"}), line.wordsAt(0));

    Line split(t.base());
    split.type("ㄅㄚ");
    split.letters("ab");
    split.type("ㄆㄚ");
    EXPECT_EQ((std::vector<std::string>{"八", "巴"}), split.wordsAt(0));
    split.translate();
    EXPECT_EQ("八ab趴", split.shown());
    EXPECT_EQ("      ", split.marks());
}

TEST_F(Analysis, FullStoreCommitsHeadWordsWhileTyping) {
    t.word("ㄅㄚ ㄆㄚ", "八趴", 5, 5);
    Line line(t.load(), /*records=*/9, /*growth=*/false);
    line.typeAll("ㄅㄚ ㄆㄚ ㄇㄚ");
    EXPECT_EQ("", line.committed());
    // The fourth syllable finds no room until the word at the head leaves the line.
    EXPECT_EQ(big5Of("發"), static_cast<std::uint16_t>(line.type("ㄈㄚ")));
    EXPECT_FALSE(line.committed().empty());
    // What the failed attempts linked is gone: each candidate once.
    EXPECT_EQ((std::vector<std::string>{"發", "罰"}), line.wordsAt(static_cast<short>(line.unitCount() - 1)));
    line.translate();
    EXPECT_EQ("八趴媽發", line.committed() + line.shown());
}

// A rule on 巴 builds a phrase over it: with little room the analysis overflows.
class Overflow : public Analysis {
protected:
    Overflow() {
        RuleTest::Section s;
        RuleTest::PhraseDef def;
        def.kind = kNP;
        s.phrases = {def};
        t.charTags("巴", 1, tagData(kThing, false, cluster({section(s)})));
        t.word("ㄅㄚ ㄆㄚ", "八趴", 5, 5);
    }
};

TEST_F(Overflow, CommitsTheFirstWordAndShiftsThePendingLesson) {
    Line line(t.load(), /*records=*/9, /*growth=*/false);
    line.setSourceWord(translator::kSourceMain | translator::kSourceLearned);
    line.typeAll("ㄅㄚ ㄅㄚ ㄆㄚ");
    ASSERT_EQ("", line.committed());
    line.setPendingLesson(2, 0, 2);
    line.translate();
    EXPECT_EQ("八", line.committed());
    EXPECT_EQ("八趴", line.shown());
    EXPECT_EQ("[--]", line.marks());
    EXPECT_EQ((std::vector<Lesson>{{"八趴", 2, false}}), line.lessons);
    EXPECT_EQ(0, line.pendingLessonScore());
}

TEST_F(Overflow, DropsALessonInsideTheCommittedWord) {
    t.load();
    // Kept at its old position, the lesson over one unit would teach 八趴.
    for (short count : {0, 1}) {
        Line line(t.base(), /*records=*/9, /*growth=*/false);
        line.setSourceWord(translator::kSourceMain | translator::kSourceLearned);
        line.typeAll("ㄅㄚ ㄅㄚ ㄆㄚ");
        line.setPendingLesson(0, count, 2);
        line.translate();
        EXPECT_EQ("八", line.committed()) << count;
        EXPECT_TRUE(line.lessons.empty()) << count;
    }
}

TEST_F(Analysis, OverflowReanalysesTheShiftedRange) {
    // Only the second sentence is analysed; its segmentation of 八趴 finds no room until the word
    // 媽發 at the head of the line is committed, and then applies where that sentence now stands.
    t.word("ㄇㄚ ㄈㄚ", "媽發", 5, 5);
    t.word("ㄅㄚ ㄆㄚ", "八趴", 5, 5);
    RuleTest::Set next;
    next.alternatives = {RuleTest::charUnit(big5Of("趴"))};
    RuleTest::PhraseDef cut;
    cut.last = 1;
    RuleTest::Section s;
    s.right = {RuleTest::normalSet(next)};
    s.phrases = {cut};
    t.charTags("八", 1, tagData(kThing, false, cluster({section(s)})));
    Line line(t.load(), /*records=*/12, /*growth=*/false);
    line.translateAll("ㄇㄚ ㄈㄚ #!");
    line.typeAll("ㄅㄚ ㄆㄚ");
    ASSERT_EQ("", line.committed());
    line.translate();
    EXPECT_EQ("媽發", line.committed());
    EXPECT_EQ("！八趴", line.shown());
    EXPECT_EQ("      ", line.marks());
}

TEST_F(Overflow, RoomyStoreKeepsTheLine) {
    Line line(t.load());
    line.translateAll("ㄅㄚ ㄅㄚ ㄆㄚ");
    EXPECT_EQ("", line.committed());
    EXPECT_EQ("八八趴", line.shown());
    EXPECT_EQ(0, line.overflowFlags());
}

}  // namespace
}  // namespace TranslatorTest
