// The translator's lessons: what word boundaries, fixed stretches and nailed words teach the learning store.
#include <gtest/gtest.h>

#include <sstream>

#include "TranslatorFixture.h"
#include "phonetic/superBase.h"

namespace TranslatorTest {
namespace {

// The kSourceLearned bit is what switches lessons on; the tests for learning turned off use the
// same mask without it.
constexpr short kLearning = translator::kSourceMain | translator::kSourceCustom | translator::kSourceLearned;

// Every test starts from the syllables ㄅㄚ, ㄆㄚ, ㄇㄚ and ㄈㄚ, whose principal characters are 八, 趴, 媽
// and 發. Words and classes have to be added to the tables before a line is made, because making
// the line loads them.
class Lessons : public ::testing::Test {
protected:
    Lessons() {
        t.addSyllables(4);
    }
    // A line of the syllables (space-separated, "|" marks a word boundary), converted, learning on.
    std::unique_ptr<Line> converted(const std::string& syllables) {
        auto line = std::make_unique<Line>(t.load());
        line->setSourceWord(kLearning);
        std::istringstream in(syllables);
        std::string s;
        while (in >> s) {
            // The mark has to stand alone between spaces here. Inside a single call of type the
            // same sign separates the readings of one syllable.
            if (s == "|")
                line->mark();
            else
                line->type(s);
        }
        line->translate();
        // The translation itself can teach words, so what it taught is dropped and a test sees
        // just the lessons it causes.
        line->lessons.clear();
        return line;
    }
    Tables t;
};

// The units are 0 ㄅㄚ, 1 the letter run, 2 ㄆㄚ, 3 ㄇㄚ, 4 the comma and 5 ㄈㄚ. The bound is found by
// looking left of the given unit: from the comma it is still 2, while from 5 the comma itself
// stops it at once.
TEST_F(Lessons, LeftBoundStopsAtRunsAndSymbols) {
    auto line = std::make_unique<Line>(t.load());
    line->type("ㄅㄚ");
    line->letters("x");
    line->typeAll("ㄆㄚ ㄇㄚ #, ㄈㄚ");
    EXPECT_EQ(0, line->learnLB(0));
    EXPECT_EQ(0, line->learnLB(1));
    EXPECT_EQ(2, line->learnLB(3));
    EXPECT_EQ(2, line->learnLB(4));
    EXPECT_EQ(5, line->learnLB(5));

    line->translate();
    learnRecord r;
    // The 2 counts syllables and not units: the record starts at unit 0, passes over the letter
    // run and takes 趴 from unit 2.
    line->setLearnRecord(r, 0, 2, 5);
    EXPECT_EQ(2, r.length());
    EXPECT_EQ(5, r.score);
    EXPECT_FALSE(r.isTentative());
    EXPECT_EQ(big5Of("八"), r.chars[0]);
    EXPECT_EQ(big5Of("趴"), r.chars[1]);
    EXPECT_EQ(t.index("ㄅㄚ"), static_cast<short>(r.codes[0]));
    EXPECT_EQ(t.index("ㄆㄚ"), static_cast<short>(r.codes[1]));
}

// With two readings the unit's code points to a block of readings, so the record has to hold the
// index of the reading that the winning word uses. 爬 is not the principal character of ㄆㄚ, so its
// presence shows that the word 爬媽 was chosen.
TEST_F(Lessons, RecordsTheChosenReading) {
    t.word("ㄆㄚ ㄇㄚ", "爬媽", 5, 5);
    auto line = std::make_unique<Line>(t.load());
    line->type("ㄅㄚ|ㄆㄚ");
    line->type("ㄇㄚ");
    line->translate();
    learnRecord r;
    line->setLearnRecord(r, 0, 2, 1);
    EXPECT_EQ(t.index("ㄆㄚ"), static_cast<short>(r.codes[0]));
    EXPECT_EQ(big5Of("爬"), r.chars[0]);
}

TEST_F(Lessons, DisconnectTeachesTheWordsAtTheMark) {
    t.word("ㄅㄚ ㄆㄚ", "八趴", 5, 5);
    t.word("ㄇㄚ ㄈㄚ", "媽發", 5, 5);
    auto line = converted("ㄅㄚ ㄆㄚ | ㄇㄚ ㄈㄚ");
    // The mark is unit 2 but has no bytes, so the attributes of the two words touch.
    ASSERT_EQ("[--][--]", line->marks());
    // Called with the unit of the mark, it teaches the word that ends there and the word that
    // starts after it, not the two joined.
    line->learnDisconnect(2, 2);
    EXPECT_EQ((std::vector<Lesson>{{"八趴", 2, false}, {"媽發", 2, false}}), line->lessons);

    line->lessons.clear();
    // The score is handed on as given, so a negative one weakens the same two words.
    line->learnDisconnect(2, -2);
    EXPECT_EQ((std::vector<Lesson>{{"八趴", -2, false}, {"媽發", -2, false}}), line->lessons);
}

TEST_F(Lessons, DisconnectSkipsSingleCharacters) {
    t.word("ㄅㄚ ㄆㄚ", "八趴", 5, 5);
    auto line = converted("ㄅㄚ ㄆㄚ ㄇㄚ | ㄈㄚ");
    // The mark is unit 3, with the single characters 媽 and 發 on either side. 八趴 ends one unit too
    // early to be at the mark, so it is not taught.
    line->learnDisconnect(3, 2);
    EXPECT_TRUE(line->lessons.empty());
}

TEST_F(Lessons, NothingIsTaughtWithLearningOff) {
    t.word("ㄅㄚ ㄆㄚ", "八趴", 5, 5);
    auto line = converted("ㄅㄚ ㄆㄚ | ㄇㄚ");
    // Learning is switched off after the conversion, so the line still holds words that could be
    // taught.
    line->setSourceWord(translator::kSourceMain | translator::kSourceCustom);
    EXPECT_EQ(0, line->learnDisconnect(2, 2));
    EXPECT_EQ(0, line->learnInclude(1, 0, -2));
    line->setPendingLesson(1, 0, 2);
    line->markUpdate(0);
    line->translate();
    EXPECT_TRUE(line->lessons.empty());
    // A pending lesson is used up by the translation even when learning is off; it does not wait
    // for learning to be switched on.
    EXPECT_EQ(0, line->pendingLessonScore());
}

TEST_F(Lessons, PendingLessonIsTaughtAfterTheNextAnalysis) {
    t.word("ㄅㄚ ㄆㄚ", "八趴", 5, 5);
    t.word("ㄇㄚ ㄈㄚ", "媽發", 5, 5);
    auto line = converted("ㄅㄚ ㄆㄚ | ㄇㄚ ㄈㄚ");
    // A count of -1 gives what learnDisconnect teaches at that unit, here the mark at unit 2. The
    // count of 0 further down gives what learnInclude teaches for a boundary at unit 1, which lies
    // inside 八趴.
    line->setPendingLesson(2, -1, 2);
    // The line has not changed since it was converted, so it is marked for update to have
    // translate analyse it again.
    line->markUpdate(0);
    line->translate();
    EXPECT_EQ((std::vector<Lesson>{{"八趴", 2, false}, {"媽發", 2, false}}), line->lessons);
    // A score of 0 means that no lesson is pending, so a later translation does not teach it
    // again.
    EXPECT_EQ(0, line->pendingLessonScore());

    line->lessons.clear();
    line->setPendingLesson(1, 0, -2);
    line->markUpdate(0);
    line->translate();
    EXPECT_EQ((std::vector<Lesson>{{"八趴", -2, false}}), line->lessons);
}

// learnInclude: the words and concatenations that reach past pos, from its left bound on.
struct IncludeCase {
    // Also used as the name of the test instance, so it has to be unique and made of letters and
    // digits.
    const char* name;
    std::vector<std::pair<const char*, const char*>> words;  // syllables, characters
    std::vector<std::uint8_t> baClasses;                     // inline classes of 八, shown at ㄅㄚ
    const char* line;
    // With count 0, pos is a boundary and words that cross it are taught. A positive count
    // describes a stretch of that many syllables from pos on, for which joined words are taught
    // too.
    short pos, count, score;
    // Compared in order: a word comes before the longer concatenation that begins with it.
    std::vector<Lesson> lessons;
    // Stands last and has a default, so that cases can leave it out.
    std::vector<std::uint8_t> otherClasses = {};  // inline classes of 巴, not shown
};

std::ostream& operator<<(std::ostream& out, const IncludeCase& c) { return out << c.name; }

// Lessons is already a test class, so the parameter interface is added by itself; TestWithParam
// would bring in a second test base.
class Include : public Lessons, public ::testing::WithParamInterface<IncludeCase> {};

TEST_P(Include, TeachesTheStatedLessons) {
    const IncludeCase& c = GetParam();
    // Words and classes are entered first because converted writes and loads the tables.
    for (const auto& w : c.words) t.word(w.first, w.second, 5, 5);
    if (!c.baClasses.empty()) t.charClasses("八", c.baClasses);
    if (!c.otherClasses.empty()) t.charClasses("巴", c.otherClasses);
    auto line = converted(c.line);
    // Taking BoundaryInsideAWord: pos 1 has its left bound at 0, and 八趴媽 runs from unit 0 past
    // unit 1, so it is taught -2. In BoundaryBetweenWordsTeachesNothing 八趴 ends exactly at pos 2
    // and does not reach past it.
    line->learnInclude(c.pos, c.count, c.score);
    EXPECT_EQ(c.lessons, line->lessons);
}

const std::pair<const char*, const char*> kBaPa{"ㄅㄚ ㄆㄚ", "八趴"};
const std::pair<const char*, const char*> kMaFa{"ㄇㄚ ㄈㄚ", "媽發"};

// Four syllables are joined only as two words of two: 八趴媽發 is taught when 媽發 is a word too,
// otherwise just 八趴媽. For one character the classes decide: steady also teaches the character
// itself, loose makes the concatenation tentative, and with both the single 八 stays non-tentative.
// A stretch of two ignores these classes. A mark or a sentence break ends joining, so 八趴 alone is
// taught there.
INSTANTIATE_TEST_SUITE_P(
    Cases, Include,
    ::testing::Values(
        IncludeCase{"BoundaryInsideAWord", {{"ㄅㄚ ㄆㄚ ㄇㄚ", "八趴媽"}}, {}, "ㄅㄚ ㄆㄚ ㄇㄚ", 1, 0, -2, {{"八趴媽", -2, false}}},
        IncludeCase{"BoundaryBetweenWordsTeachesNothing", {kBaPa, kMaFa}, {}, "ㄅㄚ ㄆㄚ ㄇㄚ ㄈㄚ", 2, 0, 2, {}},
        IncludeCase{"BoundaryTeachesNoConcatenation", {kBaPa, kMaFa}, {}, "ㄅㄚ ㄆㄚ ㄇㄚ ㄈㄚ", 1, 0, 2, {{"八趴", 2, false}}},
        IncludeCase{"StretchTeachesConcatenations", {kBaPa, kMaFa}, {}, "ㄅㄚ ㄆㄚ ㄇㄚ ㄈㄚ", 0, 2, 2,
                    {{"八趴", 2, false}, {"八趴媽發", 2, false}}},
        IncludeCase{"ConcatenationStopsAtAMark", {kBaPa, kMaFa}, {}, "ㄅㄚ ㄆㄚ | ㄇㄚ ㄈㄚ", 0, 2, 2, {{"八趴", 2, false}}},
        IncludeCase{"FourSyllablesNeedWordsAtBothEnds", {kBaPa}, {}, "ㄅㄚ ㄆㄚ ㄇㄚ ㄈㄚ", 0, 2, 2,
                    {{"八趴", 2, false}, {"八趴媽", 2, false}}},
        IncludeCase{"OneAndThreeNeverFormFour", {{"ㄆㄚ ㄇㄚ ㄈㄚ", "趴媽發"}}, {}, "ㄅㄚ ㄆㄚ ㄇㄚ ㄈㄚ", 0, 2, 2,
                    {{"趴媽發", 2, false}}},
        IncludeCase{"OneCharacterWithoutTags", {}, {}, "ㄅㄚ ㄇㄚ", 0, 1, 2, {{"八媽", 2, false}}},
        IncludeCase{"OneCharacterOfTheSteadyClass", {}, {kSteady}, "ㄅㄚ ㄇㄚ", 0, 1, 2, {{"八", 2, false}, {"八媽", 2, false}}},
        IncludeCase{"OneCharacterOfTheLooseClass", {}, {kLoose}, "ㄅㄚ ㄇㄚ", 0, 1, -2, {{"八媽", -2, true}}},
        IncludeCase{"SingleCharacterLessonIsNeverTentative", {}, {kSteady, kLoose}, "ㄅㄚ ㄇㄚ", 0, 1, 2,
                    {{"八", 2, false}, {"八媽", 2, true}}},
        IncludeCase{"OnlyTheShownCharacterCounts", {}, {}, "ㄅㄚ ㄇㄚ", 0, 1, 2, {{"八媽", 2, false}}, {kLoose}},
        IncludeCase{"StretchIgnoresCharacterClasses", {}, {kLoose}, "ㄅㄚ ㄇㄚ", 0, 2, 2, {{"八媽", 2, false}}},
        IncludeCase{"ConcatenationStopsAtABreak", {kBaPa, kMaFa}, {}, "ㄅㄚ ㄆㄚ #! ㄇㄚ ㄈㄚ", 0, 2, 2, {{"八趴", 2, false}}}),
    [](const ::testing::TestParamInfo<IncludeCase>& i) { return std::string(i.param.name); });

// Words the analysis nails teach too: a learned word +1 once, rule-made rivals -1 once each.
class NailLessons : public Lessons {
protected:
    // Stores a learned word of two syllables with the given score.
    void learned(WindowsBase& base, const std::string& syllable1, const std::string& syllable2,
                 const std::string& word, int score) {
        // Starts zeroed, so the code and character places after the second syllable hold no
        // leftovers.
        learnRecord r{};
        r.score = static_cast<std::int8_t>(score);
        r.flags = 2;
        // Syllables are stored by their index, so the tables have to be loaded before this is
        // called.
        r.codes[0] = static_cast<std::uint16_t>(t.index(syllable1));
        r.codes[1] = static_cast<std::uint16_t>(t.index(syllable2));
        r.chars[0] = big5Of(word);
        // Each of these characters takes three bytes in UTF-8, so the second one starts at byte 3.
        r.chars[1] = big5Of(word.substr(3));
        base.learn(&r, 1);
    }
    // A word of the rules (source 3) at unit, with the first reading of each syllable.
    static vocaIndexInfo ruleWord(const std::string& word) {
        vocaIndexInfo v{};
        // Again three bytes per character: 巴爬 has six bytes and gives a length of 2.
        const short n = static_cast<short>(word.size() / 3);
        for (short i = 0; i < n; ++i) v.chars[i] = taggedVocWord{big5Of(word.substr(3 * i, 3)), 0};
        // One byte holds both the length and the word source, which is shifted above the length.
        v.wordByte = static_cast<std::uint8_t>(n | (kWordSourceRules << kWordSourceShift));
        v.baseA = v.baseB = 1;
        v.tagSource = -1;
        return v;
    }
};

TEST_F(NailLessons, LearnedWinnerGainsOnceAndRivalsLoseOnce) {
    WindowsBase& base = t.load();
    learned(base, "ㄅㄚ", "ㄆㄚ", "八趴", 2);
    Line line(base);
    line.setSourceWord(kLearning);
    line.typeAll("ㄅㄚ ㄆㄚ");
    // Together with 爬 at unit 1 there are five rivals to the learned word. They are inserted after
    // typing, when the units they belong to exist.
    const vocaIndexInfo rivals[] = {ruleWord("巴爬"), ruleWord("八爬"), ruleWord("巴趴"), ruleWord("巴")};
    ASSERT_EQ(1, line.insert(0, rivals, 4));
    const vocaIndexInfo late = ruleWord("爬");
    ASSERT_EQ(1, line.insert(1, &late, 1));
    line.translate();
    EXPECT_EQ("八趴", line.shown());
    // The rivals come first, in the order they were inserted, and the winner's gain comes last.
    // The fifth rival is missing from this round.
    EXPECT_EQ((std::vector<Lesson>{{"巴爬", -1, false}, {"八爬", -1, false}, {"巴趴", -1, false}, {"巴", -1, false},
                                   {"八趴", 1, false}}),
              line.lessons);

    // Each record teaches once: only the rival beyond the first four is left to record.
    line.lessons.clear();
    // Marking the line forces a second analysis. The lessons are captured without reaching the
    // store, so the stored score of 八趴 has not changed, and its absence here comes from its record
    // having taught already.
    line.markUpdate(0);
    line.translate();
    EXPECT_EQ((std::vector<Lesson>{{"爬", -1, false}}), line.lessons);
}

// A rebuilt line: the words that lie wholly in its settled part were learned from before.
TEST_F(NailLessons, WordsInTheSettledPartTeachNothingAgain) {
    WindowsBase& base = t.load();
    learned(base, "ㄅㄚ", "ㄆㄚ", "八趴", 2);
    Line settled(base);
    settled.setSourceWord(kLearning);
    settled.typeAll("ㄅㄚ ㄆㄚ");
    const vocaIndexInfo rival = ruleWord("巴爬");
    ASSERT_EQ(1, settled.insert(0, &rival, 1));
    // 八趴 and its rival both cover units 0 and 1 and so end within the two settled units. The
    // winner is still shown, but neither word is taught.
    settled.setSettledUnits(2);
    settled.translate();
    EXPECT_EQ("八趴", settled.shown());
    EXPECT_TRUE(settled.lessons.empty());

    // A word reaching past the settled part is new.
    Line reaching(base);
    reaching.setSourceWord(kLearning);
    reaching.typeAll("ㄅㄚ ㄆㄚ");
    ASSERT_EQ(1, reaching.insert(0, &rival, 1));
    // With one settled unit both words reach into unit 1, so the gain and the loss are taught
    // again. The same base can be reused because the first line passed nothing to the store.
    reaching.setSettledUnits(1);
    reaching.translate();
    EXPECT_EQ((std::vector<Lesson>{{"巴爬", -1, false}, {"八趴", 1, false}}), reaching.lessons);
}

TEST_F(NailLessons, NoLessonsWithLearningOff) {
    WindowsBase& base = t.load();
    learned(base, "ㄅㄚ", "ㄆㄚ", "八趴", 2);
    Line line(base);
    // The same learned word and rival as in the tests above, where they do teach, so the missing
    // kSourceLearned bit is what makes the difference.
    line.setSourceWord(translator::kSourceMain | translator::kSourceCustom);
    line.typeAll("ㄅㄚ ㄆㄚ");
    const vocaIndexInfo rival = ruleWord("巴爬");
    line.insert(0, &rival, 1);
    line.translate();
    EXPECT_TRUE(line.lessons.empty());
}

TEST_F(NailLessons, LearnedWordReachingFourBecomesAUserWord) {
    WindowsBase& base = t.load();
    // One below the limit: the gain of 1 for winning takes the score from 3 to 4.
    learned(base, "ㄅㄚ", "ㄆㄚ", "八趴", 3);
    const std::int16_t syllables[] = {t.index("ㄅㄚ"), t.index("ㄆㄚ")};
    const std::uint16_t word[] = {big5Of("八"), big5Of("趴")};
    // Checked beforehand so that the later checks show a move: the word starts among the learned
    // words and is not yet a user word.
    ASSERT_TRUE(base.existHeurVoc(syllables, word, 2));
    ASSERT_EQ(0, base.existCustVoc(syllables, word, 2, 0));
    {
        Line line(base);
        line.setSourceWord(kLearning);
        // Without this the lesson would only be captured, the stored score would stay at 3 and the
        // word would not change its place.
        line.passLessons = true;
        line.translateAll("ㄅㄚ ㄆㄚ");
        EXPECT_EQ("八趴", line.shown());
    }
    EXPECT_NE(0, base.existCustVoc(syllables, word, 2, 0));
    // The word is moved and not copied, so it is gone from the learned words.
    EXPECT_FALSE(base.existHeurVoc(syllables, word, 2));

    // The user word is now offered by the custom words.
    Line next(base);
    // Learned words are left out of this mask, so the word has to come from the custom words.
    next.setSourceWord(translator::kSourceMain | translator::kSourceCustom);
    next.translateAll("ㄅㄚ ㄆㄚ");
    EXPECT_EQ("八趴", next.shown());
    // The text alone would prove little, because 八 and 趴 are also the principal characters of
    // their syllables. The joined marks show that one two-syllable word was used.
    EXPECT_EQ("[--]", next.marks());
}

}  // namespace
}  // namespace TranslatorTest
