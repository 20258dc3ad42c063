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
        t.syllable("ㄅㄚ", "八巴");
        t.syllable("ㄆㄚ", "趴爬");
        t.syllable("ㄇㄚ", "媽麻");
        t.syllable("ㄈㄚ", "發罰");
    }
    Tables t;
};

TEST_F(Analysis, UpdateRangeCoversOnlyItsSentence) {
    t.word("ㄅㄚ ㄆㄚ", "巴爬", 10, 10);
    t.word("ㄇㄚ ㄈㄚ", "麻罰", 10, 10);
    Line line(t.load());
    line.typeAll("ㄅㄚ ㄆㄚ #! ㄇㄚ ㄈㄚ");
    line.translate();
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

TEST_F(Analysis, LineWithoutBreaksIsOneSentence) {
    t.word("ㄅㄚ ㄆㄚ", "巴爬", 10, 10);
    t.word("ㄇㄚ ㄈㄚ", "麻罰", 10, 10);
    Line line(t.load());
    line.typeAll("ㄅㄚ ㄆㄚ ㄇㄚ ㄈㄚ");
    line.translate();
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
    line.typeAll("ㄅㄚ ㄆㄚ");
    line.translate();
    EXPECT_EQ("巴爬", line.shown());
}

// What a rule's outcome does to the tag of the better-scored word 巴爬 (against 八爬).
struct OutcomeCase {
    const char* name;
    bool clusterClass1;
    bool veto;          // the rule vetoes when 媽 follows
    const char* fixed;  // character fixed at unit 1
    const char* shown;
};

std::ostream& operator<<(std::ostream& out, const OutcomeCase& c) { return out << c.name; }

class RuleOutcome : public ::testing::TestWithParam<OutcomeCase> {};

TEST_P(RuleOutcome, KeepsOrInvalidatesTheTag) {
    const OutcomeCase& c = GetParam();
    Tables t;
    t.syllable("ㄅㄚ", "八巴");
    t.syllable("ㄆㄚ", "趴爬");
    t.syllable("ㄇㄚ", "媽麻");
    t.word("ㄅㄚ ㄆㄚ", "八爬", 1, 1);
    MainDictionaryWord& w = t.word("ㄅㄚ ㄆㄚ", "巴爬", 50, 50);
    // A right context that never matches (發 is not in the line), or one that vetoes on 媽.
    RuleTest::Set next;
    next.alternatives = {RuleTest::charUnit(big5Of("發"))};
    if (c.veto) next.exclusions = {RuleTest::charUnit(big5Of("媽"))};
    RuleTest::Section s;
    s.right = {RuleTest::normalSet(next)};
    w.tagCount = 1;
    w.ruleData = tagData(kThing, c.clusterClass1, cluster({section(s)}));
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
                      OutcomeCase{"VetoDropsDespiteAgreement", true, true, "爬", "八爬媽"}),
    [](const ::testing::TestParamInfo<OutcomeCase>& i) { return std::string(i.param.name); });

TEST_F(Analysis, EnvironmentRulesApplyOnlyInTheUsersEnvironment) {
    t.word("ㄅㄚ ㄆㄚ", "八趴", 10, 10);
    MainDictionaryWord& w = t.word("ㄅㄚ ㄆㄚ", "巴爬", 5, 5);
    w.tagCount = 1;
    w.ruleData = tagData(kThing, false, flatCluster(3, {1}));  // environment "time" and below
    Line line(t.load());
    line.typeAll("ㄅㄚ ㄆㄚ");
    line.translate();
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
                               "[" + kPersonMark + kNameMark + "]    ", 3}),
    [](const ::testing::TestParamInfo<NameCase>& i) { return std::string(i.param.name); });

// --- look-up, linking and a full store ---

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
    Line line(t.load(), /*records=*/9, /*growth=*/false);
    line.setSourceWord(translator::kSourceMain | translator::kSourceLearned);
    line.typeAll("ㄅㄚ ㄅㄚ ㄆㄚ");
    line.setPendingLesson(0, 0, 2);
    line.translate();
    EXPECT_EQ("八", line.committed());
    EXPECT_TRUE(line.lessons.empty());
}

TEST_F(Overflow, RoomyStoreKeepsTheLine) {
    Line line(t.load());
    line.typeAll("ㄅㄚ ㄅㄚ ㄆㄚ");
    line.translate();
    EXPECT_EQ("", line.committed());
    EXPECT_EQ("八八趴", line.shown());
    EXPECT_EQ(0, line.overflowFlags());
}

}  // namespace
}  // namespace TranslatorTest
