// Tests of the editable line: runs, syllables, the word-boundary mark, cursor moves, commits and reading back.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "EditableLineFixture.h"
#include "phonetic/PhoneticCode.h"
#include "PhoneticFixture.h"
#include "util/AVUtf8.h"

namespace {

using LineTest::EditableLineTest;
using Strings = std::vector<std::string>;

// --- runs of typed keys ---

struct RunCase {
    const char* name;
    std::string steps;
    std::string units;
    std::string shown;
};

// Each case types its script on a fresh line and compares both the unit grouping and the text,
// since a wrong split could leave the text unchanged.
class TypedRuns : public EditableLineTest, public ::testing::WithParamInterface<RunCase> {};

TEST_P(TypedRuns, GroupKeysIntoRuns) {
    const RunCase& c = GetParam();
    script(c.steps);
    EXPECT_EQ(units(), c.units);
    EXPECT_EQ(shown(), c.shown);
}

// In "12La" the cursor steps back between 1 and 2, so the letter cuts the digit run in two and
// gives "1a2". In "1SL2" it steps back over the syllable to a unit boundary, and the 2 joins the
// digit run that ends there.
INSTANTIATE_TEST_SUITE_P(
    Keys, TypedRuns,
    ::testing::Values(RunCase{"LettersThenDigit", "ab1", "L2 D1", "ab1"},
                      RunCase{"DigitJoinsTheDigitRun", "ab11", "L2 D2", "ab11"},
                      RunCase{"OtherCharacterSplitsLetters", "a,b", "L1 O1 L1", "a,b"},
                      RunCase{"DigitBeforeASyllableJoinsThePreviousRun", "1SL2", "D2 S", "12八"},
                      RunCase{"LetterInsideDigitsSplitsTheRun", "12La", "D1 L1 D1", "1a2"},
                      RunCase{"LetterAtTheStartOfALetterRunJoinsIt", "abLLc", "L3", "cab"},
                      RunCase{"SyllableInsideARunSplitsIt", "abLS", "L1 S L1", "a八b"}),
    [](const ::testing::TestParamInfo<RunCase>& info) { return std::string(info.param.name); });

TEST_F(EditableLineTest, TypedKeysKeepTheirHighByteAndBlankMarks) {
    // The low byte 0x61 is the letter 'a'; the high byte 0x1E is kept beside it in the fixed
    // buffer, so a commit can send the key unchanged.
    line << static_cast<KEYIN>(0x1E61);
    line << static_cast<KEYIN>('7');
    EXPECT_EQ(marks(), "  ");
    EXPECT_EQ(line.fixedBuffer()[0], 0x1E);
    EXPECT_EQ(line.unit(0).runClass, base->specialClass(1));
    EXPECT_EQ(line.unit(1).runClass, base->specialClass(4));
}

TEST_F(EditableLineTest, Big5CharactersFormOneBracketedRun) {
    line.insBig5(kBig5Space);
    EXPECT_EQ(marks(), "<>");
    // The second character extends the run instead of opening another. The unit length counts
    // characters (2), while the marks have one byte for each text byte (4).
    line.insBig5(PhoneticTest::b5char("好"));
    EXPECT_EQ(units(), "B2");
    EXPECT_EQ(marks(), "<-->");
    EXPECT_EQ(shown(), "　好");
}

// --- syllables ---

TEST_F(EditableLineTest, SyllablesConvertAsAWord) {
    EXPECT_EQ(type("ㄋㄧˇ"), PhoneticTest::b5char("你"));
    type("ㄏㄠˇ");
    EXPECT_EQ(line.cursorUnit(), 2);
    line.translate();
    EXPECT_EQ(shown(), "你好");
    EXPECT_EQ(marks(), "[--]");
}

TEST_F(EditableLineTest, FixedCharacterSurvivesTheConversion) {
    // The fixed 擬 must not give way to 你, although the table holds the word 你好 for these two
    // syllables; with no word formed, all four marks stay blank.
    line.stableInsert(index("ㄋㄧˇ"), PhoneticTest::b5char("擬"));
    type("ㄏㄠˇ");
    line.translate();
    EXPECT_EQ(shown(), "擬好");
    EXPECT_EQ(marks(), "    ");
}

TEST_F(EditableLineTest, SeveralReadingsAreKeptAscending) {
    // Nothing is assumed about which index is larger; the expectations use min and max, so the
    // test holds for either table order.
    const short readings[] = {index("ㄕˋ"), index("ㄓˋ")};
    line.insert(readings, 2);
    ASSERT_EQ(line.unit(0).readings(), 2);
    const std::int16_t* kept = line.auPcodeBuf(0);
    EXPECT_EQ(kept[0], std::min(readings[0], readings[1]));
    EXPECT_EQ(kept[1], std::max(readings[0], readings[1]));
}

// --- the word-boundary mark ---

TEST_F(EditableLineTest, TogglingTheMarkTwiceLeavesTheLineAsItWas) {
    type("ㄋㄧˇ ㄏㄠˇ");
    line.translate();
    const std::string text = shown(), attrs = marks();
    // Puts the cursor at the start of the second syllable, the boundary where the mark will go.
    line.proceed(-1);
    line.toggleDisconnect();
    EXPECT_EQ(units(), "S M S");
    // The inserted mark becomes unit 1, so the cursor moves from 1 to 2 and still stands before
    // the second syllable.
    EXPECT_EQ(line.cursorUnit(), 2);
    // Splitting the word teaches a negative score at once, before any translate, and also leaves a
    // pending lesson at the boundary.
    EXPECT_EQ(line.lessons, (Strings{"你好 -2"}));
    EXPECT_EQ(line.pendingLessonPosition(), 1);
    EXPECT_EQ(line.pendingLessonCount(), -1);
    line.translate();
    EXPECT_EQ(marks(), "    ");

    // Cleared so that the later check sees just what the second toggle and its translate teach,
    // without the -2 from the first.
    line.lessons.clear();
    line.toggleDisconnect();
    EXPECT_EQ(units(), "S S");
    EXPECT_EQ(line.cursorUnit(), 1);
    // The second toggle's pending lesson replaces the first's.
    EXPECT_EQ(line.pendingLessonPosition(), 1);
    EXPECT_EQ(line.pendingLessonCount(), 0);
    // The score of 2 offsets the earlier -2; it reaches the lessons through the next translate,
    // after which the text and marks match those saved at the start.
    EXPECT_EQ(line.pendingLessonScore(), 2);
    line.translate();
    EXPECT_EQ(line.lessons, (Strings{"你好 2"}));
    EXPECT_EQ(shown(), text);
    EXPECT_EQ(marks(), attrs);
}

TEST_F(EditableLineTest, RestoringTheMarkTeachesNothing) {
    type("ㄋㄧˇ");
    // The mark is set at the end of the line, so the next syllable lands behind it; unlike a
    // toggle, this leaves no pending score and no lesson.
    line.restoreDisconnect();
    type("ㄏㄠˇ");
    EXPECT_EQ(units(), "S M S");
    EXPECT_EQ(line.pendingLessonScore(), 0);
    line.translate();
    EXPECT_TRUE(line.lessons.empty());
    EXPECT_EQ(marks(), "    ");

    // A second restore where the mark stands changes nothing; a toggle there takes it away.
    line.proceed(-1);
    line.restoreDisconnect();
    EXPECT_EQ(units(), "S M S");
    line.toggleDisconnect();
    EXPECT_EQ(units(), "S S");
    line.goHome();
    line.restoreDisconnect();
    EXPECT_EQ(units(), "S S") << "no mark before the head";
}

TEST_F(EditableLineTest, SettledPartIsWhatStandsBeforeTheCursorUntilTheLineIsEmptied) {
    type("ㄋㄧˇ ㄏㄠˇ");
    line.proceed(-1);
    // Stepping back once leaves one syllable before the cursor, so one unit is settled; reset must
    // clear that count along with the line.
    line.settleBeforeCursor();
    EXPECT_EQ(line.settledUnits(), 1);
    line.reset();
    EXPECT_EQ(line.settledUnits(), 0);
}

TEST_F(EditableLineTest, MarkActsOnlyAtTheStartOfAUnitAfterTheHead) {
    type("ㄋㄧˇ");
    line.goHome();
    // No unit stands before the head, so there is no boundary to mark and the toggle leaves the
    // line alone.
    line.toggleDisconnect();
    EXPECT_EQ(units(), "S");
    line.goEnd();
    script("ab");
    line.proceed(-1);  // inside the run
    line.toggleDisconnect();
    EXPECT_EQ(units(), "S L2");
}

TEST_F(EditableLineTest, RemovingTheMarkBetweenRunsMergesThem) {
    // The mark keeps "cd" from joining "ab"; the two steps left then stop at the start of "cd",
    // directly behind the mark.
    script("abTcdLL");
    EXPECT_EQ(units(), "L2 M L2");
    line.toggleDisconnect();
    EXPECT_EQ(units(), "L4");
    // After the merge, the old boundary is character 2 of unit 0, so the cursor keeps its place in
    // the text and x lands between b and c.
    EXPECT_EQ(line.cursorUnit(), 0);
    EXPECT_EQ(line.cursorOffset(), 2);
    script("x");
    EXPECT_EQ(shown(), "abxcd");
}

// --- cursor ---

TEST_F(EditableLineTest, CursorStopsAtBothEnds) {
    type("ㄋㄧˇ ㄏㄠˇ");
    line.proceed(+1);
    // Unit 2 is one past the last syllable: the end of the line, at byte 4 because each syllable
    // shows a two-byte character.
    EXPECT_EQ(line.cursorUnit(), 2);
    EXPECT_EQ(line.cursorBytePosition(), 4);
    line.goHome();
    line.proceed(-1);
    EXPECT_EQ(line.cursorUnit(), 0);
    EXPECT_EQ(line.cursorOffset(), -1);
    EXPECT_EQ(line.cursorBytePosition(), 0);
}

TEST_F(EditableLineTest, CursorStepsThroughRunsByCharacter) {
    script("Sab");
    EXPECT_EQ(line.goEnd(), 4);
    struct Step {
        short unit, offset, byte;
    };
    // From byte 4, the two letters are passed one byte at a time and the syllable in a single step
    // of two bytes. Offset -1 means the cursor is not inside a run; the last step repeats the
    // third because the cursor is already home.
    const Step expected[] = {{1, 1, 3}, {1, 0, 2}, {0, -1, 0}, {0, -1, 0}};
    for (const Step& s : expected) {
        line.proceed(-1);
        EXPECT_EQ(line.cursorUnit(), s.unit);
        EXPECT_EQ(line.cursorOffset(), s.offset);
        EXPECT_EQ(line.cursorBytePosition(), s.byte);
    }
}

TEST_F(EditableLineTest, CursorSkipsTheMark) {
    // The script steps back over the second syllable and marks the boundary there, so the cursor
    // starts at unit 2; moving left and right must go to 0 and back to 2, never stopping on the
    // mark at unit 1.
    script("SSLT");
    EXPECT_EQ(units(), "S M S");
    line.proceed(-1);
    EXPECT_EQ(line.cursorUnit(), 0);
    line.proceed(+1);
    EXPECT_EQ(line.cursorUnit(), 2);
}

// --- committing ---

TEST_F(EditableLineTest, TwentyFifthSyllableCommitsTheHeadAtLimit48) {
    ASSERT_EQ(line.lineLimit(), 48);
    // 24 syllables of two bytes fill the limit of 48 exactly, which is still allowed; the 25th
    // would make 50 and pushes out the head.
    for (int i = 0; i < 24; ++i) type("ㄅㄚ");
    EXPECT_TRUE(app.keys.empty());
    EXPECT_EQ(line.getTotal(), 48);
    type("ㄅㄚ");
    EXPECT_EQ(app.text(), "八");
    EXPECT_EQ(app.commits(), 1);
    ASSERT_EQ(app.keys.size(), 3u);
    const std::string ba = PhoneticTest::b5("八");
    // A syllable is sent as its two Big5 bytes, each in a key of its own, followed by a closing
    // key with flag 1; that makes the three keys. The first carries the byte with 0x1D00 added and
    // the syllable index as its code.
    EXPECT_EQ(app.keys[0][0], static_cast<short>(static_cast<unsigned char>(ba[0]) | 0x1D00));
    EXPECT_EQ(app.keys[0][1], index("ㄅㄚ"));
    EXPECT_EQ(app.keys[2][2], 1);
    // The committed unit remains in the arrays for now; the head index moves past it, and the
    // total counts from the head on.
    EXPECT_EQ(line.headUnit(), 1);
    EXPECT_EQ(line.getTotal(), 48);
}

TEST_F(EditableLineTest, LongTypingDropsCommittedUnitsFromTheArrays) {
    for (int i = 0; i < 40; ++i) type("ㄅㄚ");
    line.translate();
    // 40 syllables less the 24 that fit leave 16, each committed separately.
    EXPECT_EQ(app.commits(), 16);
    EXPECT_LE(line.getTotal(), 48);
    EXPECT_LT(line.endPosition(), line.bufferSize());
    EXPECT_EQ(line.unitCount() - line.headUnit(), 24);
}

TEST_F(EditableLineTest, CommittedRunsKeepTheirKeys) {
    line << static_cast<KEYIN>(0x1E61);
    line.insBig5(PhoneticTest::b5char("好"));
    // A limit of 0 forces out the whole line: two keys for the letter run, then three for the Big5
    // run. The last closing key carries the end-of-line code because nothing remains behind it.
    line.adjustSize(0);
    const std::string hao = PhoneticTest::b5("好");
    ASSERT_EQ(app.keys.size(), 5u);
    EXPECT_EQ(app.keys[0], (std::array<short, 3>{0x1E61, 0, 0}));
    EXPECT_EQ(app.keys[1][2], 1);
    EXPECT_EQ(app.keys[2][0], static_cast<short>(static_cast<unsigned char>(hao[0]) | 0x1D00));
    EXPECT_EQ(app.keys[3][0], static_cast<short>(static_cast<unsigned char>(hao[1]) | 0x1D00));
    EXPECT_EQ(app.keys[4], (std::array<short, 3>{0, kAuEndOfLine, 1}));
}

TEST_F(EditableLineTest, NothingToDropOnAnEmptyLine) {
    EXPECT_EQ(line.delOneVocaFromHead(), 0);
    EXPECT_TRUE(app.keys.empty());
}

// --- reading back ---

TEST_F(EditableLineTest, DisplayBufferFromTheHead) {
    char text[64], attrs[64];
    // An empty line must still write both terminators, or the comparisons below would read
    // uninitialised arrays.
    EXPECT_EQ(line.getDispBufToPos(line.endPosition(), text, attrs, sizeof text), 0);
    EXPECT_STREQ(text, "");
    EXPECT_STREQ(attrs, "");
    type("ㄋㄧˇ ㄏㄠˇ");
    line.translate();
    EXPECT_EQ(line.getDispBufToPos(line.endPosition(), text, attrs, sizeof text), 4);
    EXPECT_EQ(B5ToU8(text), "你好");
    EXPECT_STREQ(attrs, "[--]");
    // Three bytes hold one two-byte character and the terminator, so the return value is 2.
    EXPECT_EQ(line.getDispBufToPos(line.endPosition(), text, attrs, 3), 2);
    EXPECT_EQ(line.getDispBufToPos(0, text, attrs, sizeof text), 0);
}

TEST_F(EditableLineTest, FocusWordsStartAtTheFocusSyllable) {
    type("ㄋㄧˇ ㄏㄠˇ");
    line.translate();
    char words[900] = {}, kinds[101] = {};
    short code = -1;
    line.goHome();
    ASSERT_EQ(line.getFocusVocs(code, words, sizeof words, kinds, 100), 1);
    EXPECT_EQ(code, index("ㄋㄧˇ"));
    EXPECT_EQ(B5ToU8(words), "你好");
    line.goEnd();
    // At the end of the line the focus is the last syllable, although the cursor unit is already
    // 2. No word starts there, so the count is 0, yet the code is still filled in.
    EXPECT_EQ(line.focusPos(), 1);
    EXPECT_EQ(line.getFocusVocs(code, words, sizeof words, kinds, 100), 0);
    EXPECT_EQ(code, index("ㄏㄠˇ"));
    script("a");
    // The focus is now a letter run; -1 tells this apart from a syllable that has no words.
    EXPECT_EQ(line.getFocusVocs(code, words, sizeof words, kinds, 100), -1);
    EXPECT_EQ(line.focusPcode(), -1);
}

TEST_F(EditableLineTest, FocusWordsStopAtTheCapacity) {
    type("ㄋㄧˇ ㄏㄠˇ");
    char words[900] = {}, kinds[101] = {};
    short code = -1;
    line.goHome();
    EXPECT_EQ(line.getFocusVocs(code, words, 4, kinds, 100), 0);  // "你好" needs 5 bytes
    // The limit on kinds counts by itself: with room for none, no word is returned even though the
    // word buffer is large enough.
    EXPECT_EQ(line.getFocusVocs(code, words, sizeof words, kinds, 0), 0);
}

}  // namespace
