// Running compiled rule sections over a test line: windows, sets, vetoes, votes, variables and phrase definitions.
#include <gtest/gtest.h>

#include <cstring>

#include "PhoneticFixture.h"
#include "RuleTestLine.h"
#include "phonetic/patternSetForRead.h"
#include "phonetic/ruleSectionForRead.h"

using namespace RuleTest;
using PhoneticTest::b5char;

namespace {

// The tests name these characters by index. lineOf(n) places the first n on units 0 to n-1, so a
// higher index serves as a character that is absent from the line: kChars[7] on a line of three
// can never match.
const std::uint16_t kChars[] = {b5char("八"), b5char("巴"), b5char("吧"), b5char("你"), b5char("好"), b5char("是"),
                                b5char("四"), b5char("媽")};

class RuleEngineTest : public ::testing::Test {
protected:
    // Each TestLine keeps a reference to these tables, so they must outlive the lines a test
    // builds. The fixture owns them for the length of one test.
    RuleTables trees;
    // n syllables, each with one single-character word kChars[i] (tag classes optional), then the end.
    std::unique_ptr<TestLine> lineOf(int n, const std::vector<std::uint8_t>& classes = {}) {
        auto line = std::make_unique<TestLine>(trees.tables());
        for (int i = 0; i < n; ++i) {
            // Readings 10, 11, 12 and so on differ from unit to unit, so no two places share a
            // sound by accident.
            short u = line->addSyllable({static_cast<short>(10 + i)});
            line->addWord(u, {kChars[i]}, classes);
        }
        // The end unit gets index n, which is the value the tests then pass as sentenceEnd.
        line->end();
        return line;
    }
    // 八 巴 四 on syllables read 7, 8 and lastReadings, then the end: 四 on reading 7 sounds like 八.
    std::unique_ptr<TestLine> echoLine(std::vector<short> lastReadings) {
        auto line = std::make_unique<TestLine>(trees.tables());
        line->addSyllable({7});
        line->addSyllable({8});
        line->addSyllable(std::move(lastReadings));
        line->end();
        // Words may be added after end() because they are linked to a unit by its index and add no
        // units themselves.
        line->addWord(0, {kChars[0]});
        line->addWord(1, {kChars[1]});
        line->addWord(2, {kChars[6]});
        return line;
    }
    // The three-point variable A on both sides of the word.
    static Section sameVariableAround() {
        // Both sides use the same set, so they name the same letter A. That makes the engine
        // compare the two places instead of filling two independent variables.
        Set a;
        a.alternatives = {varUnit("A", 0, 3)};
        Section s;
        s.left = {normalSet(a)};
        s.right = {normalSet(a)};
        return s;
    }
    static Bytes one(const Section& s) { return cluster({section(s)}); }
    // Used for right sets as well, despite the name: a set carries no side of its own, and the
    // Section list it is put in decides that. With the default gap of 0 the character must touch
    // the edge.
    static Bytes leftChar(std::uint16_t c, int gap = 0, bool skip = false, bool optional = false) {
        Set set;
        set.alternatives = {charUnit(c)};
        set.gap = gap;
        set.skip = skip;
        set.optional = optional;
        return normalSet(set);
    }
};

TEST_F(RuleEngineTest, SectionWithoutSetsMatchesWithItsPointsAndBit13) {
    auto line = lineOf(2);
    // The points field is three bits wide, so 0 to 7 covers its whole range. Zero points still
    // give a nonzero result, because the no-context bit marks the match.
    for (int points = 0; points < 8; ++points) {
        Section s;
        s.points = points;
        EXPECT_EQ(kRuleNoContext | points, line->runCluster(one(s), 0, 0, 1, 2, 2)) << points;
    }
    // A cluster without sections returns plain 0, which differs from a matching section that is
    // worth 0 points.
    EXPECT_EQ(0, line->runCluster(cluster({}), 0, 0, 1, 2, 2));
}

// The word stands at 5, so the cases pin how far left each gap reaches: gap 0 sees unit 4, gap 1
// goes down to 2, gap 2 down to 1 and gap 3 at least to 0. The reach does not grow by the same
// step for each gap: the first adds two units, the second one.
TEST_F(RuleEngineTest, LeftWindowWidensWithTheGap) {
    struct Case {
        int gap;
        int neighbour;
        bool matches;
    } cases[] = {{0, 4, true}, {0, 3, false}, {1, 4, true}, {1, 2, true}, {1, 1, false},
                 {2, 1, true}, {2, 0, false}, {3, 0, true}};
    for (const Case& c : cases) {
        auto line = lineOf(6);
        Section s;
        s.left = {leftChar(kChars[c.neighbour], c.gap)};
        const std::uint16_t r = line->runCluster(one(s), 0, 0, 5, 6, 6);
        EXPECT_EQ(c.matches ? kRuleLeftContext : 0, r) << "gap " << c.gap << " neighbour " << c.neighbour;
        if (c.matches) {
            // Slot 15 belongs to the nearest left set and holds the unit where its match begins.
            // The array is static, so it has to be read before another run overwrites it.
            EXPECT_EQ(c.neighbour, ruleSectionForRead::psetStop[15]);
        }
    }
}

TEST_F(RuleEngineTest, BoundaryMarkTakesNoRoomInTheWindow) {
    for (bool mark : {true, false}) {
        TestLine line(trees.tables());
        // addSyllable returns the index of the new unit, which is at once the place where the word
        // is linked.
        for (int i = 0; i < 3; ++i) line.addWord(line.addSyllable(), {kChars[i]});
        if (mark)
            line.addMark();
        else
            line.addWord(line.addSyllable(), {kChars[3]});
        line.addWord(line.addSyllable(), {kChars[4]});
        line.end();
        Section s;
        s.left = {leftChar(kChars[0], 1)};
        // Gap 1 gives room for three units left of the word at 4. With the mark at 3 taking no
        // length they are 2, 1 and 0, so 八 is found; with a syllable there they are 3, 2 and 1,
        // and 八 is one too far.
        EXPECT_EQ(mark ? kRuleLeftContext : 0, line.runCluster(one(s), 0, 0, 4, 5, 5)) << mark;
    }
}

TEST_F(RuleEngineTest, SkipKeepsTheMatchOneUnitAwayFromTheWord) {
    auto line = lineOf(5);
    Section s;
    // 你 at 3 touches the word at 4. It lies in the gap 1 window, but skip refuses the adjacent
    // unit, so the section yields 0.
    s.left = {leftChar(kChars[3], 1, true)};
    EXPECT_EQ(0, line->runCluster(one(s), 0, 0, 4, 5, 5));
    // 吧 at 2 leaves one unit between itself and the word, which satisfies skip and is still in
    // reach of gap 1.
    s.left = {leftChar(kChars[2], 1, true)};
    EXPECT_EQ(kRuleLeftContext, line->runCluster(one(s), 0, 0, 4, 5, 5));
}

TEST_F(RuleEngineTest, OptionalSetThatFindsNothingStillMatchesWithItsStopAtTheEdge) {
    auto line = lineOf(3);
    Section s;
    // 媽 is not on this line, so the set can match solely through its optional flag.
    s.left = {leftChar(kChars[7], 0, false, true)};
    EXPECT_EQ(kRuleLeftContext, line->runCluster(one(s), 0, 0, 2, 3, 3));
    // With nothing consumed the stop stays at wordStart, 2. A farther set or a phrase definition
    // therefore continues from the word itself.
    EXPECT_EQ(2, ruleSectionForRead::psetStop[15]);
    s.left = {leftChar(kChars[7])};
    EXPECT_EQ(0, line->runCluster(one(s), 0, 0, 2, 3, 3));
}

TEST_F(RuleEngineTest, SetWithoutAlternativesWidensTheNextSetsWindow) {
    auto line = lineOf(5);
    Set gapOnly;
    gapOnly.gap = 1;
    Section s;
    // The nearer set (no alternatives) passes its gap on: the farther set reaches two units further.
    s.left = {normalSet(gapOnly), leftChar(kChars[1])};
    // Left sets are listed from the word outwards. 巴 stands at 1 and the word at 4: the farther
    // set has gap 0 and alone would see unit 3, but the gap of 1 handed on opens 3, 2 and 1.
    EXPECT_EQ(kRuleLeftContext, line->runCluster(one(s), 0, 0, 4, 5, 5));
    s.left = {leftChar(kChars[1])};
    EXPECT_EQ(0, line->runCluster(one(s), 0, 0, 4, 5, 5));
}

TEST_F(RuleEngineTest, ExclusionIsAVetoAndStopsTheCluster) {
    auto line = lineOf(3);
    Set veto;
    veto.exclusions = {charUnit(kChars[1])};
    // 媽 cannot match here, so without the exclusion the section would give 0. The failed bit shows
    // that the veto is a different outcome from a plain mismatch.
    veto.alternatives = {charUnit(kChars[7])};
    Section vetoing;
    vetoing.left = {normalSet(veto)};
    Section plain;
    plain.points = 2;
    EXPECT_EQ(kRuleFailed, line->runCluster(one(vetoing), 0, 0, 2, 3, 3));
    // The veto comes first, so the plain section is not reached and neither its 2 points nor its
    // no-context bit appears.
    EXPECT_EQ(kRuleFailed, line->runCluster(cluster({section(vetoing), section(plain)}), 0, 0, 2, 3, 3));
    // What was summed before the veto stays in the result beside the failed bit. A caller must
    // test that bit and not take nonzero points as success.
    EXPECT_EQ(kRuleFailed | kRuleNoContext | 2, line->runCluster(cluster({section(plain), section(vetoing)}), 0, 0, 2, 3, 3));
    // An exclusion that does not match leaves the alternatives to decide.
    veto.exclusions = {charUnit(kChars[5])};
    veto.alternatives = {charUnit(kChars[1])};
    vetoing.left = {normalSet(veto)};
    EXPECT_EQ(kRuleLeftContext, line->runCluster(one(vetoing), 0, 0, 2, 3, 3));
}

TEST_F(RuleEngineTest, ClusterSumsThePointsOfItsMatchingSections) {
    auto line = lineOf(3);
    Section a, b, c;
    a.points = 3;
    b.points = 4;
    b.left = {leftChar(kChars[1])};
    c.points = 5;
    c.left = {leftChar(kChars[7])};  // no match: adds nothing
    // The points add up to 3 + 4 = 7 while the context bits are combined: the section without sets
    // brings the no-context bit, the one with a left set the left-context bit.
    EXPECT_EQ(kRuleNoContext | kRuleLeftContext | 7, line->runCluster(cluster({section(a), section(b), section(c)}), 0, 0, 2, 3, 3));
}

TEST_F(RuleEngineTest, RightSetsMatchFromTheWordEndAndLogTheMatchEnd) {
    TestLine line(trees.tables());
    for (int i = 0; i < 5; ++i) line.addSyllable({static_cast<short>(i)});
    line.end();
    line.addWord(0, {kChars[0]});
    line.addWord(1, {kChars[1]});
    // This word covers units 2 and 3, so a match that starts at 2 ends at 4.
    line.addWord(2, {kChars[2], kChars[3]});
    line.addWord(3, {kChars[3]});
    line.addWord(4, {kChars[4]});
    Set right;
    right.alternatives = {wordUnit({kChars[2], kChars[3]})};
    Section s;
    s.points = 1;
    s.right = {normalSet(right)};
    // The result is the bare point: a section with right sets alone sets neither the left-context
    // nor the no-context bit.
    EXPECT_EQ(1, line.runCluster(one(s), 0, 0, 1, 2, 5));
    EXPECT_EQ(4, ruleSectionForRead::psetStop[18]) << "the stop is the end of the matched word";
    // For the word on 0 to 1 the right edge is 1, while 吧你 starts at 2.
    EXPECT_EQ(0, line.runCluster(one(s), 0, 0, 0, 1, 5)) << "gap 0: the word must start at the edge";
    // A second right set continues from the end of the first one's match.
    s.right = {normalSet(right), leftChar(kChars[4])};
    EXPECT_EQ(1, line.runCluster(one(s), 0, 0, 1, 2, 5));
    // Slot 19 is the second right set. 好 starts at 4, where the first match ended, and itself ends
    // at 5.
    EXPECT_EQ(5, ruleSectionForRead::psetStop[19]);
    // 你 does stand at 3 as a word of its own, but that unit lies inside the first match. The
    // second set looks at 4 and finds 好, so the section fails.
    s.right = {normalSet(right), leftChar(kChars[3])};
    EXPECT_EQ(0, line.runCluster(one(s), 0, 0, 1, 2, 5));
}

TEST_F(RuleEngineTest, LeftAndRightSetsMustBothMatch) {
    auto line = lineOf(4);
    Section s;
    s.points = 1;
    s.left = {leftChar(kChars[0])};
    s.right = {leftChar(kChars[2])};
    EXPECT_EQ(kRuleLeftContext | 1, line->runCluster(one(s), 0, 0, 1, 2, 4));
    // 你 is at 3, one unit beyond the right edge at 2. The left set still matches, yet neither its
    // context bit nor the section's point survives the failure on the right.
    s.right = {leftChar(kChars[3])};
    EXPECT_EQ(0, line->runCluster(one(s), 0, 0, 1, 2, 4));
}

TEST_F(RuleEngineTest, VotesPayTagsAndRecordsAndTheSectionTakesTheLastPayingVote) {
    TestLine line(trees.tables());
    for (int i = 0; i < 3; ++i) line.addSyllable({static_cast<short>(i)});
    line.end();
    const short neighbour = line.addWord(0, {kChars[0]}, {kGiven, kActClass});
    line.addWord(1, {kChars[1]});
    const short name = line.addPhrase(2, kNAME, {0, 1});
    Section s;
    s.points = 2;
    Set left;
    // The unit names kPerson and the word carries kGiven, which lies below it. A vote for a class
    // therefore reaches the tags of its whole branch, and the unrelated second tag keeps 0.
    left.alternatives = {classUnit(kPerson, 3)};
    s.left = {normalSet(left)};
    // Tag votes pay the tag in the branch; the section keeps its own points.
    EXPECT_EQ(kRuleLeftContext | 2, line.runCluster(one(s), 0, 0, 1, 2, 3));
    EXPECT_EQ(3, line.readTag(neighbour, 0).score);
    EXPECT_EQ(0, line.readTag(neighbour, 1).score);
    // A phrase vote pays the phrase record and becomes the section's points.
    Set right;
    // The record is a NAME and the unit asks for NP, so phrase kinds match down their branch just
    // as classes do.
    right.alternatives = {phraseUnit(kNP, 0, 5)};
    s.left.clear();
    s.right = {normalSet(right)};
    // The phrase vote of 5 is added to the section's own 2. The left sets were cleared above, so
    // no context bit is mixed into the 7.
    EXPECT_EQ(5 + 2, line.runCluster(one(s), 0, 0, 1, 2, 3));
    EXPECT_EQ(5, line.phrase(name).ruleScore);
    // Outside the branch nothing matches.
    right.alternatives = {phraseUnit(kVP, 0, 5)};
    s.right = {normalSet(right)};
    EXPECT_EQ(0, line.runCluster(one(s), 0, 0, 1, 2, 3));
}

TEST_F(RuleEngineTest, SemanticUnitsHonourTheLengthRuleAndValidity) {
    struct Case {
        // The cases fix the meaning: rule 0 takes the one-character word, rule 1 takes one
        // character and refuses two, rule 2 does the opposite.
        int lengthRule;
        bool twoCharacters;
        bool valid;
        std::uint8_t unitClass;
        bool matches;
    } cases[] = {
        {0, false, true, kPerson, true},   {1, false, true, kPerson, true},  {2, false, true, kPerson, false},
        {1, true, true, kPerson, false},   {2, true, true, kPerson, true},   {0, false, true, kAct, false},
        {0, false, false, kPerson, false},  // an invalid candidate counts only for given-name classes
        {0, false, false, kGiven, true},
    };
    for (const Case& c : cases) {
        TestLine line(trees.tables());
        line.addSyllable();
        line.addSyllable();
        line.addSyllable();
        line.end();
        // Both shapes end at unit 2, where the tested word begins. The two-character word has to
        // start at 0 for that, otherwise the gap and not the length would decide the case.
        if (c.twoCharacters)
            line.addWord(0, {kChars[0], kChars[1]}, {kGiven}, c.valid);
        else
            line.addWord(1, {kChars[1]}, {kGiven}, c.valid);
        Set left;
        left.alternatives = {classUnit(c.unitClass, 1, c.lengthRule)};
        Section s;
        s.left = {normalSet(left)};
        EXPECT_EQ(c.matches ? kRuleLeftContext : 0, line.runCluster(one(s), 0, 0, 2, 3, 3))
            << "rule " << c.lengthRule << " two " << c.twoCharacters << " valid " << c.valid << " class " << int(c.unitClass);
    }
}

TEST_F(RuleEngineTest, RunsMatchAsOneUnitWordsOfTheirClass) {
    TestLine line(trees.tables());
    // The run has a class but no word record, so it can match a class unit through the class of
    // the unit itself, while a character unit finds nothing to compare.
    line.addRun(kThing);
    line.addWord(line.addSyllable(), {kChars[1]});
    line.end();
    Section s;
    Set left;
    left.alternatives = {classUnit(kThing)};
    s.left = {normalSet(left)};
    EXPECT_EQ(kRuleLeftContext, line.runCluster(one(s), 0, 0, 1, 2, 2));
    left.alternatives = {classUnit(kAct)};
    s.left = {normalSet(left)};
    EXPECT_EQ(0, line.runCluster(one(s), 0, 0, 1, 2, 2));
    s.left = {leftChar(kChars[0])};
    EXPECT_EQ(0, line.runCluster(one(s), 0, 0, 1, 2, 2));
}

TEST_F(RuleEngineTest, StopUnitsMatchOnlyAtTheSentenceEdge) {
    auto line = lineOf(3);
    Set edge;
    edge.alternatives = {stopUnit()};
    Section s;
    s.points = 1;
    s.left = {normalSet(edge)};
    // The word starts at sentenceStart, so the left side is the edge. One unit further in, the
    // same set gives 0.
    EXPECT_EQ(kRuleLeftContext | 1, line->runCluster(one(s), 0, 0, 0, 1, 3));
    EXPECT_EQ(0, line->runCluster(one(s), 0, 0, 1, 2, 3));
    s.left.clear();
    s.right = {normalSet(edge)};
    EXPECT_EQ(1, line->runCluster(one(s), 0, 0, 2, 3, 3));
    EXPECT_EQ(0, line->runCluster(one(s), 0, 0, 1, 2, 3));
    // Inside a longer line the sentence edge is a punctuation unit: its own record is matched there.
    line->units[2].isBreak = true;
    Set punctuation;
    punctuation.alternatives = {charUnit(kChars[2])};
    s.right = {normalSet(punctuation)};
    EXPECT_EQ(1, line->runCluster(one(s), 0, 0, 1, 2, 2));
}

TEST_F(RuleEngineTest, EnvironmentBytesNeedAUserEnvironmentInTheirBranch) {
    auto line = lineOf(2);
    Section s;
    s.points = 1;
    s.environment = {1};
    // With no user environments the condition cannot hold, and a section that would otherwise
    // match gives 0.
    EXPECT_EQ(0, line->runCluster(one(s), 0, 0, 1, 2, 2));
    line->userEnvironments = {3};  // night, under time
    // An environment is a condition, not context: once it holds, the section still reports the
    // no-context bit.
    EXPECT_EQ(kRuleNoContext | 1, line->runCluster(one(s), 0, 0, 1, 2, 2));
    s.environment = {2};
    EXPECT_EQ(0, line->runCluster(one(s), 0, 0, 1, 2, 2));
}

TEST_F(RuleEngineTest, RightSetCountsOnlyTheFirstMatchedLength) {
    TestLine line(trees.tables());
    for (int i = 0; i < 4; ++i) line.addSyllable({static_cast<short>(i)});
    line.end();
    line.addWord(0, {kChars[0]});
    // Both candidates start at 1 and carry a tag below kPerson, so either could be paid. The pair
    // is added first and heads the unit's chain.
    const short pair = line.addWord(1, {kChars[1], kChars[2]}, {kGiven});
    const short single = line.addWord(1, {kChars[1]}, {kGiven});
    Set right;
    right.alternatives = {classUnit(kPerson, 2)};
    Section s;
    s.right = {normalSet(right)};
    // This run needs only to be free of a veto. What was matched is read from the tags and the
    // stop below.
    EXPECT_EQ(0, line.runCluster(one(s), 0, 0, 0, 1, 4) & kRuleFailed);
    EXPECT_EQ(2, line.readTag(pair, 0).score);
    EXPECT_EQ(0, line.readTag(single, 0).score);
    // The stop is the end of the pair, 1 + 2 = 3, which agrees with the pair being the record that
    // was paid.
    EXPECT_EQ(3, ruleSectionForRead::psetStop[18]);
}

TEST_F(RuleEngineTest, DeeperSetFailureRetriesTheSamePositionWithOtherLengths) {
    TestLine line(trees.tables());
    for (int i = 0; i < 4; ++i) line.addSyllable({static_cast<short>(i)});
    line.end();
    line.addWord(0, {kChars[0]});
    line.addWord(1, {kChars[1], kChars[2]}, {kGiven});
    line.addWord(1, {kChars[1]}, {kGiven});
    line.addWord(2, {kChars[5]});
    Set first;
    first.alternatives = {classUnit(kPerson)};
    Section s;
    s.points = 1;
    // After the two-character word nothing follows at 3 that is 是; after the single one, 是 at 2 does.
    s.right = {normalSet(first), leftChar(kChars[5])};
    // The first set's two-character match ends at 3, where the second set finds no word. The
    // engine returns to unit 1, takes the one-character word ending at 2, and there 是 follows.
    EXPECT_EQ(1, line.runCluster(one(s), 0, 0, 0, 1, 4));
    // The stops are those of the retry: 2 for the shorter word and 3 for 是. The abandoned end, 3
    // for the first set, must not remain in slot 18.
    EXPECT_EQ(2, ruleSectionForRead::psetStop[18]);
    EXPECT_EQ(3, ruleSectionForRead::psetStop[19]);
}

TEST_F(RuleEngineTest, EqualVariablesDemandEqualCharactersAndMakeTheMissingWord) {
    // 看看-like reduplication: the variable A left and right of the word must be one character.
    auto line = echoLine({7, 9});
    // The record numbers are taken before the run, because the run appends a new word to the chain
    // at unit 0.
    const short left = line->recordsAt(0).at(0);
    const short right = line->recordsAt(2).at(0);  // a homophone of 八 on reading 7
    const Section s = sameVariableAround();
    // The variable's 3 points go to the records. The section has none of its own, so the context
    // bit stands alone.
    EXPECT_EQ(kRuleLeftContext, line->runCluster(one(s), 0, 0, 1, 2, 3));
    EXPECT_EQ(3, line->voc(right).ruleScore);
    // The left variable's unit gets the right word's character as a word made by the rule.
    std::vector<short> at0 = line->recordsAt(0);
    // This has to stop the test on failure, since at0[1] is read next. The made word is appended,
    // so the word that was there first keeps its place.
    ASSERT_EQ(2u, at0.size());
    EXPECT_EQ(left, at0[0]);
    const vocaInfo& made = line->voc(at0[1]);
    EXPECT_EQ(kChars[6], made.chars[0].big5);
    EXPECT_EQ(0, made.chars[0].reading);
    EXPECT_EQ(kWordSourceRules, made.source());
    EXPECT_TRUE(made.isValid());
    EXPECT_EQ(3, made.ruleScore);
    // The made word starts with 8 in baseB and 0 in baseA, and its rule points are kept apart from
    // both in ruleScore.
    EXPECT_EQ(10 - 2, made.baseB);
    EXPECT_EQ(0, made.baseA);
    // A character that cannot be read at the other place rejects the variable, and the set fails.
    auto other = echoLine({9});
    EXPECT_EQ(0, other->runCluster(one(s), 0, 0, 1, 2, 3));
    // The rejected variable leaves no trace: unit 0 still has just its own word.
    EXPECT_EQ(1u, other->recordsAt(0).size());
}

TEST_F(RuleEngineTest, FixedCharacterKeepsTheRuleFromMakingAWord) {
    auto line = echoLine({7});
    // Both places offer reading 7, so the sound would not prevent a made word here. The fixed
    // character is what stops it.
    line->units[0].fixed = kChars[0];
    // 八 is fixed at 0 and differs from 四: the variables cannot share their letter.
    EXPECT_EQ(0, line->runCluster(one(sameVariableAround()), 0, 0, 1, 2, 3));
    EXPECT_EQ(1u, line->recordsAt(0).size());
}

TEST_F(RuleEngineTest, TenPointVariableGivesTheSectionTenPoints) {
    auto line = lineOf(3);
    Set a;
    // The last argument is a code and not always the points: 3 gives 3, but 7 gives 10.
    a.alternatives = {varUnit("A", 0, 7)};
    Section s;
    s.left = {normalSet(a)};
    // The section's own points are 0, so the 10 comes from the variable. It is more than the
    // three-bit points field could hold, and it goes to the record as well.
    EXPECT_EQ(kRuleLeftContext | 10, line->runCluster(one(s), 0, 0, 1, 2, 3));
    EXPECT_EQ(10, line->voc(line->recordsAt(0)[0]).ruleScore);
}

TEST_F(RuleEngineTest, OverlappingVariablesAreRejected) {
    TestLine line(trees.tables());
    for (int i = 0; i < 3; ++i) line.addSyllable({static_cast<short>(i)});
    line.end();
    line.addWord(0, {kChars[0], kChars[1]});
    line.addWord(1, {kChars[1]});
    line.addWord(2, {kChars[2]});
    ruleVariable first;
    // The letters are copied without a terminator; length says how many of them count.
    std::memcpy(first.letters, "AB", 2);
    first.length = 2;
    first.start = 0;
    first.record = line.recordsAt(0)[0];
    ruleVariable second;
    second.letters[0] = 'C';
    second.length = 1;
    second.start = 1;
    second.record = line.recordsAt(1)[0];
    // This comes before the first variable is logged, so that numbering starts at 0.
    patternSetForRead::prepare2run();
    EXPECT_EQ(0, patternSetForRead::logVarCandidates(line, first));
    // AB covers units 0 and 1, and C would take unit 1 again, so it is refused with -1. Moved to
    // unit 2 it gets number 1, which shows that the refused attempt used up no number.
    EXPECT_EQ(-1, patternSetForRead::logVarCandidates(line, second));
    second.start = 2;
    second.record = line.recordsAt(2)[0];
    EXPECT_EQ(1, patternSetForRead::logVarCandidates(line, second));
}

TEST_F(RuleEngineTest, PhraseDefinitionsBuildPhrasesOverTheStopsLastFirst) {
    TestLine line(trees.tables());
    for (int i = 0; i < 4; ++i) line.addSyllable({static_cast<short>(i)});
    line.end();
    line.addWord(0, {kChars[0]}, {kSurname});
    line.addWord(1, {kChars[1]}, {kGiven});
    line.addWord(2, {kChars[2], kChars[3]}, {kActClass});
    Set left;
    left.alternatives = {classUnit(kPerson)};
    Set right;
    right.alternatives = {classUnit(kAct)};
    Section s;
    s.left = {normalSet(left)};
    s.right = {normalSet(right)};
    PhraseDef np;
    np.kind = kNP;
    // Part 0 is the running word, -1 the nearest left set and 1 the first right set. From -1 to 0
    // thus spans 0 to 2 on this line, and from 0 to 1 spans 1 to 4.
    np.first = -1;
    np.last = 0;
    np.semClass = kPerson;
    np.level = 2;
    PhraseDef vp;
    vp.kind = kVP;
    vp.first = 0;
    vp.last = 1;
    vp.classFromTags = true;  // class 0: the running tag's class
    vp.monopoly = true;
    PhraseDef fromStop;
    fromStop.kind = kNAME;
    fromStop.first = -1;
    fromStop.last = 0;
    fromStop.classFromTags = true;
    // The same number as the nearest left set's slot in psetStop. With classFromTags it selects a
    // slot instead of naming a class, and the surname found there becomes the phrase's class.
    fromStop.semClass = 15;  // the nearest left set's tag votes
    s.phrases = {np, vp, fromStop};
    // kGiven is the class of the running tag, and the second definition takes it over because its
    // own class is 0.
    const std::uint16_t r = line.runCluster(one(s), kGiven, 0, 1, 2, 4);
    EXPECT_EQ(kRuleLeftContext, r);
    // The calls arrive in the reverse of the order in s.phrases, so index 0 below is fromStop and
    // index 2 is np.
    ASSERT_EQ(3u, line.phraseCalls.size());
    const PhraseCall& last = line.phraseCalls[0];
    EXPECT_EQ(kNAME, last.kind);
    EXPECT_EQ(kSurname, last.semClass);
    EXPECT_EQ((std::vector<short>{0, 1, 2}), last.stops);
    const PhraseCall& verb = line.phraseCalls[1];
    EXPECT_EQ(kVP, verb.kind);
    EXPECT_EQ(kGiven, verb.semClass);
    EXPECT_EQ(1, verb.monopoly);
    // Two parts need three stops. The last part is the two-character word, hence the step from 2
    // to 4.
    EXPECT_EQ((std::vector<short>{1, 2, 4}), verb.stops);
    const PhraseCall& noun = line.phraseCalls[2];
    EXPECT_EQ(kNP, noun.kind);
    EXPECT_EQ(kPerson, noun.semClass);
    EXPECT_EQ(2, noun.level);
    EXPECT_EQ((std::vector<short>{0, 1, 2}), noun.stops);
}

TEST_F(RuleEngineTest, PhraseDefinitionOutsideTheLoggedStopsIsIgnored) {
    auto line = lineOf(3);
    PhraseDef wide;
    wide.kind = kNP;
    wide.first = -2;  // there is only one left set
    Section s;
    s.left = {leftChar(kChars[0])};
    s.phrases = {wide};
    // Dropping the definition does not undo the match: the section still reports its left context.
    EXPECT_EQ(kRuleLeftContext, line->runCluster(one(s), 0, 0, 1, 2, 3));
    EXPECT_TRUE(line->phraseCalls.empty());
}

}  // namespace
