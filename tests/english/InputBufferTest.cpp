// The English typing buffer: which typed text leaves at once, what stays, caret moves and the replacement of
// the typed word by a chosen candidate.
#include "english/InputBuffer.h"

#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "english/LearningEventManager.h"
#include "util/Function.h"

namespace {

// Records every text that leaves the buffer, as the front's pushWord would receive it.
struct PushRecorder {
    // Keeps a copy of each text in order of arrival, so tests can check how the text was divided
    // as well as what was sent.
    void onPush(const std::string& text) { pushed.push_back(text); }
    std::vector<std::string> pushed;
};

class Buffer : public testing::Test {
protected:
    // Attached before each test body runs, so that not even the first push is missed.
    void SetUp() override { buffer.wordPushedEvent().addHandler(createMemberFun(&recorder, &PushRecorder::onPush)); }

    // Types each character as the front does, one insert per key.
    void type(const std::string& keys) {
        // Uses the single-character insert, because whether text leaves is decided key by key; the
        // overload for whole strings has its own test below.
        for (const char c : keys) buffer.insert(c);
    }

    InputBuffer buffer;
    PushRecorder recorder;
};

// One typing run: the texts expected to leave, in order, then what the buffer still holds and
// where the caret stands in that remainder.
struct TypingCase {
    const char* name;
    const char* keys;
    std::vector<std::string> pushed;
    const char* left;
    int caret;
};

// The test library calls this to describe a parameter; without it a failure would show the raw
// bytes of the struct.
void PrintTo(const TypingCase& c, std::ostream* os) { *os << c.name; }

class Typing : public Buffer, public testing::WithParamInterface<TypingCase> {};

TEST_P(Typing, PushesFinishedWordsAndKeepsTheRest) {
    const TypingCase& c = GetParam();
    type(c.keys);
    EXPECT_EQ(recorder.pushed, c.pushed);
    EXPECT_EQ(buffer.getComposedStringInBuffer(), c.left);
    EXPECT_EQ(buffer.getCursorPos(), c.caret);
}

// Length and blanks decide together. In "the hous" the fourth letter of the second word sends "the
// ", while "the hou" still waits. In "wonderful da" the blank sends "wonderful" and stays behind,
// then the d sends that blank. After a full stop or question mark, a blank sends even short words,
// but the mark alone sends nothing.
INSTANTIATE_TEST_SUITE_P(
    Buffer, Typing,
    testing::Values(TypingCase{"LongWordAndBlankLeaveAtOnce", "hello ", {"hello"}, " ", 1},
                    TypingCase{"ShortWordWaits", "is ", {}, "is ", 3},
                    TypingCase{"ShortWordsLeaveWhenTheNextWordIsLong", "the hous", {"the "}, "hous", 4},
                    TypingCase{"ShortWordsBeforeAFourthLetterWait", "the hou", {}, "the hou", 7},
                    TypingCase{"LongWordThenItsBlankWhenTheNextWordStarts", "wonderful da", {"wonderful", " "}, "da", 2},
                    TypingCase{"BlankAfterFullStopSendsEverythingBeforeIt", "ok.", {}, "ok.", 3},
                    TypingCase{"BlankAfterShortSentence", "ok. ", {"ok."}, " ", 1},
                    TypingCase{"BlankAfterQuestionMarkWithShortWords", "is it? ", {"is it?"}, " ", 1},
                    TypingCase{"SecondBlankSendsTheFirst", "  ", {" "}, " ", 1}),
    [](const testing::TestParamInfo<TypingCase>& info) { return std::string(info.param.name); });

TEST_F(Buffer, BlankAtCaretOneOfALoneBlankPushesOneAndForgetsThePreviousWord) {
    type(" ");
    ASSERT_EQ(buffer.getComposedStringInBuffer(), " ");
    ASSERT_EQ(buffer.getCursorPos(), 1);
    // Set after the first blank is typed, so the empty value checked at the end can only come from
    // the second blank.
    buffer.setPreviousWord("hello");

    buffer.insert(' ');

    EXPECT_EQ(recorder.pushed, std::vector<std::string>{" "});
    EXPECT_EQ(buffer.getComposedStringInBuffer(), " ");
    EXPECT_EQ(buffer.getCursorPos(), 1);
    EXPECT_EQ(buffer.previousWord(), "");
}

TEST_F(Buffer, BlankAfterFullStopInsideTheTextKeepsWhatFollowsTheCaret) {
    type("hi.yo");
    ASSERT_TRUE(recorder.pushed.empty());
    // Two steps back take the caret from 5 to 3, between the full stop and "yo". The new blank
    // then makes "hi. yo", which is cut just before that blank.
    buffer.backwardCaret();
    buffer.backwardCaret();

    buffer.insert(' ');

    // Only the text before the new blank leaves; "yo" is still being typed.
    EXPECT_EQ(recorder.pushed, std::vector<std::string>{"hi."});
    EXPECT_EQ(buffer.getComposedStringInBuffer(), " yo");
    EXPECT_EQ(buffer.getCursorPos(), 1);
}

TEST_F(Buffer, PunctuationReplacesTheBlankLeftBehindAChosenCandidate) {
    type(" ");
    // A lone blank with this flag set is the state a chosen candidate leaves, built here by hand
    // without choosing one.
    buffer.setPendingBlank(true);

    // True reports that the mark took the place of the blank: the buffer goes from " " to ".",
    // nothing is sent, and a separate flag remembers the replacement.
    EXPECT_TRUE(buffer.insert('.'));

    EXPECT_EQ(buffer.getComposedStringInBuffer(), ".");
    EXPECT_FALSE(buffer.pendingBlank());
    EXPECT_TRUE(buffer.punctuationReplacedBlank());
    EXPECT_TRUE(recorder.pushed.empty());
}

TEST_F(Buffer, ALetterDoesNotReplaceThePendingBlank) {
    type(" ");
    buffer.setPendingBlank(true);

    // False because nothing was replaced. The letter still ends the pending state, so a later mark
    // cannot swallow a blank that has already left.
    EXPECT_FALSE(buffer.insert('a'));

    // The blank leaves as the next word starts.
    EXPECT_EQ(recorder.pushed, std::vector<std::string>{" "});
    EXPECT_EQ(buffer.getComposedStringInBuffer(), "a");
    EXPECT_FALSE(buffer.pendingBlank());
    EXPECT_FALSE(buffer.punctuationReplacedBlank());
}

TEST_F(Buffer, SplitAtPunctuationSendsTheMarkAndKeepsABlankPending) {
    buffer.setSplitAtPunctuation(true);
    type(" ");
    buffer.setPendingBlank(true);

    // In this mode the comma goes out ahead of the blank instead of replacing it. The buffer keeps
    // " " and the flag stays set, and the result is false because the buffer's text did not
    // change.
    EXPECT_FALSE(buffer.insert(','));

    EXPECT_EQ(recorder.pushed, std::vector<std::string>{","});
    EXPECT_EQ(buffer.getComposedStringInBuffer(), " ");
    EXPECT_TRUE(buffer.pendingBlank());
}

TEST_F(Buffer, CaretMovesStopAtTheEnds) {
    type("ab");
    // Typing may have set the flag, so it is cleared to show that a refused move leaves it alone.
    buffer.dirty = false;
    // A move returns the new caret position, or -1 when the caret is already at that end.
    EXPECT_EQ(buffer.forwardCaret(), -1);
    EXPECT_EQ(buffer.getCursorPos(), 2);
    EXPECT_FALSE(buffer.dirty);

    EXPECT_EQ(buffer.backwardCaret(), 1);
    EXPECT_EQ(buffer.backwardCaret(), 0);
    buffer.dirty = false;
    EXPECT_EQ(buffer.backwardCaret(), -1);
    EXPECT_EQ(buffer.getCursorPos(), 0);
    EXPECT_FALSE(buffer.dirty);
    EXPECT_EQ(buffer.getComposedStringInBuffer(), "ab");

    EXPECT_EQ(buffer.tailCaret(), 2);
    EXPECT_EQ(buffer.headCaret(), 0);
}

TEST_F(Buffer, DeletionsAtTheEndsRemoveNothing) {
    type("ab");
    EXPECT_FALSE(buffer.deleteCaret());
    // Capture has to start before the call. The check below looks for the text of the failed
    // condition, so rewording that condition in the buffer breaks this test.
    testing::internal::CaptureStderr();
    buffer.removeAtCaret();  // nothing at the caret: reported, nothing removed
    EXPECT_NE(testing::internal::GetCapturedStderr().find("m_tokenChars.size()>getCursorPos()"), std::string::npos);
    EXPECT_EQ(buffer.getComposedStringInBuffer(), "ab");

    buffer.headCaret();
    EXPECT_FALSE(buffer.removeOneCharBeforeCaret());
    // Removes the a to the right of the caret, which therefore stays at 0; removing before the
    // caret, as done further down, moves it back by one.
    EXPECT_TRUE(buffer.deleteCaret());
    EXPECT_EQ(buffer.getComposedStringInBuffer(), "b");
    EXPECT_EQ(buffer.getCursorPos(), 0);

    buffer.tailCaret();
    EXPECT_TRUE(buffer.removeOneCharBeforeCaret());
    EXPECT_EQ(buffer.getComposedStringInBuffer(), "");
    EXPECT_EQ(buffer.getCursorPos(), 0);
}

TEST_F(Buffer, TheWordBeingTypedIsTheTextBeforeTheCaretAfterItsLastBlank) {
    type("is wo");
    EXPECT_EQ(buffer.getInputSeq(), "wo");
    // This sequence reaches back over the blank, where the input sequence stops at it.
    EXPECT_EQ(buffer.getExpansionSeq(), "is wo");
    EXPECT_FALSE(buffer.isOnlyInputSeq());
    buffer.backwardCaret();
    buffer.backwardCaret();
    // The caret is now at 3, straight after the blank. The "wo" behind it does not count as being
    // typed, so the sequence is empty and starts at the caret itself.
    EXPECT_TRUE(buffer.isInputSeqEmpty());
    EXPECT_EQ(buffer.seqStart(), 3);
    // Trailing blanks are skipped here, unlike in getInputSeq, which is empty straight after a
    // blank.
    EXPECT_EQ(InputBuffer::getLastToken("see you  "), "you");
    EXPECT_EQ(InputBuffer::getLastToken("   "), "");
}

// The caret goes back by caretBack steps after typing; replaced is the text the caller believes
// stands directly before the caret.
struct ReplaceCase {
    const char* name;
    const char* typed;
    int caretBack;
    const char* newText;
    const char* replaced;
    std::vector<std::string> pushed;
    const char* left;
};

void PrintTo(const ReplaceCase& c, std::ostream* os) { *os << c.name; }

class Replacing : public Buffer, public testing::WithParamInterface<ReplaceCase> {};

TEST_P(Replacing, SendsTheTextBeforeTheCaretWithTheReplacement) {
    const ReplaceCase& c = GetParam();
    type(c.typed);
    for (int i = 0; i < c.caretBack; ++i) buffer.backwardCaret();
    // Drops whatever typing itself sent, so that only the replacement's pushes are compared.
    recorder.pushed.clear();

    buffer.changeInputSeqToNewString(c.newText, c.replaced);

    EXPECT_EQ(recorder.pushed, c.pushed);
    EXPECT_EQ(buffer.getComposedStringInBuffer(), c.left);
}

// In "is wo xy" three steps back put the caret at 5, after "wo"; "is world" leaves as one text and
// " xy" stays. If the named text is not before the caret, or the new text is empty, nothing is
// sent and the buffer is unchanged.
INSTANTIATE_TEST_SUITE_P(
    Buffer, Replacing,
    testing::Values(ReplaceCase{"TypedWordAtTheEnd", "is wo", 0, "world", "wo", {"is world"}, ""},
                    ReplaceCase{"TextAfterTheCaretStays", "is wo xy", 3, "world", "wo", {"is world"}, " xy"},
                    ReplaceCase{"EmptyTypedTextInsertsAtTheCaret", "is ", 0, "it", "", {"is it"}, ""},
                    ReplaceCase{"TypedTextNotBeforeTheCaret", "is wo", 0, "world", "zz", {}, "is wo"},
                    ReplaceCase{"EmptyNewText", "is wo", 0, "", "wo", {}, "is wo"}),
    [](const testing::TestParamInfo<ReplaceCase>& info) { return std::string(info.param.name); });

class TextInsert : public Buffer, public testing::WithParamInterface<const char*> {};

TEST_P(TextInsert, KeepsEveryCharacterWhateverBlanksAndMarksItHolds) {
    const std::string text = GetParam();
    buffer.insert(text);
    std::string out;
    for (const std::string& p : recorder.pushed) out += p;
    // Where the text is cut is left open; what was sent plus what remains must give back the input
    // with no character lost, doubled or moved.
    EXPECT_EQ(out + buffer.getComposedStringInBuffer(), text);
    EXPECT_EQ(buffer.getCursorPos(), static_cast<int>(buffer.getComposedStringInBuffer().size()));
}

INSTANTIATE_TEST_SUITE_P(Buffer, TextInsert, testing::Values(". cd", "t, ok", "a  b", "x. y. z", "wonderful. day"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             // Test names allow only letters, digits and underscores, so other
                             // characters become underscores. The index keeps names unique: ". cd"
                             // becomes "__cd_0".
                             std::string name;
                             for (const char* p = info.param; *p; ++p)
                                 name += std::isalpha(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name + "_" + std::to_string(info.index);
                         });

TEST_F(Buffer, ChoosingInsideTheTextKeepsWhatFollowsAFullStopAndABlank) {
    type("ab cd");
    // The caret goes from 5 to 2, the full stop makes "ab. cd", and one more step back puts the
    // caret between "ab" and the mark. The text behind the caret then starts with a full stop and
    // a blank, so the mark leaves too, as a push of its own.
    for (int i = 0; i < 3; ++i) buffer.backwardCaret();
    type(".");
    buffer.backwardCaret();
    recorder.pushed.clear();

    buffer.changeInputSeqToNewString("Arab", "ab");

    EXPECT_EQ(recorder.pushed, (std::vector<std::string>{"Arab", "."}));
    EXPECT_EQ(buffer.getComposedStringInBuffer(), " cd");
}

TEST_F(Buffer, PushAllWordSendsEverythingAndClears) {
    type("is ");
    buffer.setPendingBlank(true);
    buffer.pushAllWord();
    EXPECT_EQ(recorder.pushed, std::vector<std::string>{"is "});
    EXPECT_FALSE(buffer.isStarted());
    EXPECT_FALSE(buffer.pendingBlank());
    // The previous word is kept without the blank that was sent with it.
    EXPECT_EQ(buffer.previousWord(), "is");
}

TEST_F(Buffer, NoAutomaticPushKeepsLongWords) {
    buffer.setNoAutomaticPush(true);
    // By default the blank would send "hello" at once.
    type("hello ");
    EXPECT_TRUE(recorder.pushed.empty());
    EXPECT_EQ(buffer.getComposedStringInBuffer(), "hello ");
}

TEST_F(Buffer, WithoutKeepBlanksABlankSendsEverythingBeforeIt) {
    buffer.setKeepBlanks(false);
    // By default "is " would wait as a short word; here the blank sends it, yet the new blank
    // itself remains.
    type("is ");
    EXPECT_EQ(recorder.pushed, std::vector<std::string>{"is"});
    EXPECT_EQ(buffer.getComposedStringInBuffer(), " ");
}

TEST_F(Buffer, XmlMirrorsTheTypedTextAndAsksForCandidates) {
    type("is w");
    const std::wstring xml = buffer.toSerializeXML();
    EXPECT_NE(xml.find(L"DisplayString=\"is w\""), std::wstring::npos) << std::string(xml.begin(), xml.end());
    EXPECT_NE(xml.find(L"<CursorPos>4</CursorPos>"), std::wstring::npos);
    EXPECT_NE(xml.find(L"<IsAutoCandidateOn>300</IsAutoCandidateOn>"), std::wstring::npos);
    EXPECT_EQ(xml.find(L"WordBoundaries"), std::wstring::npos);
    // Set after the first serialization; the second call must show it, so the XML is built from
    // the current state on each call.
    buffer.isForceUnderline = true;
    EXPECT_NE(buffer.toSerializeXML().find(L"<IsForceUnderline>1</IsForceUnderline>"), std::wstring::npos);
}

TEST_F(Buffer, APushedWordIsLearnedAsTheBufferLeavesIt) {
    LearningEventManager learning;
    std::vector<std::string> learned;
    // The learner stands in for the real store and notes each word it is offered. It is installed
    // before typing, because learning happens during the push.
    learning.setCorpusLearner([&](ZtCandidateInfo& entry, const ZtInputCondition*) {
        learned.push_back(entry.mWord);
        return 0;
    });
    buffer.setLearning(&learning);
    type("hello ");
    buffer.insert(' ');  // a lone blank leaving is not learned
    EXPECT_EQ(learned, std::vector<std::string>{"hello"});
}

}  // namespace
