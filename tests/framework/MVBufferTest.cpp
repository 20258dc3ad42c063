// The buffer adapter: positions and buffer XML onto the host's composing text, commits, requests.
#include "HostDoubles.h"

#include "framework/MVBuffer.h"
#include "framework/VovuDezezev/OVTextBufferImpl.h"
#include "util/AVBufferModel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using VovuDezezev::OVTextBufferImpl;
using Range = VovuDezezev::OVTextBuffer::RangePair;

namespace {

class BufferAdapter : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The adapter only borrows the host objects; both are declared before it in the fixture,
        // so they are destroyed after it.
        adapter.composingBuffer = &composing;
        adapter.candidateService = &candidates;
    }

    OVTextBufferImpl composing;
    FrameworkTest::RecordingCandidateService candidates;
    MVBuffer adapter;
};

TEST_F(BufferAdapter, PositionFormShowsDisplayTextWithWordsAndHighlight)
{
    adapter.appendDisplayBuffer("abc")->appendDisplayBuffer("def");
    // The arguments are the words, the cursor, then the two marks. Each digit of "213" is a word
    // length, and each word starts where the last one ended: 0, 2 and 3. Marks 0 and 1 become a
    // range of start 0 and length 1.
    adapter.update("213", 1, 0, 1);
    EXPECT_EQ(composing.composedText(), "abcdef");
    EXPECT_EQ(composing.cursorPosition(), 1u);
    EXPECT_EQ(composing.highlightMark(), Range(0, 1));
    EXPECT_EQ(composing.wordSegments(), (std::vector<Range>{{0, 2}, {2, 1}, {3, 3}}));
    EXPECT_TRUE(composing.shouldUpdate());
}

TEST_F(BufferAdapter, PositionFormsEdgeValues)
{
    struct Case {
        const char* name;
        const char* words;  // null: the short forms
        int cursor, markFrom, markTo;
        std::size_t expectedCursor;
        Range expectedMark;
        std::vector<Range> expectedWords;
    };
    // Marks are turned into a start and a length, both kept inside the four characters: 1 to 3
    // gives {1, 2}, 2 to 99 gives {2, 2}, reversed 3 to 1 gives {3, 1}, and -1 to -1 gives an
    // empty range at the end. For words "99", the first takes all four characters and the second
    // is left empty at 4. In "1a03" the letter is skipped and the 0 adds no range. A negative
    // cursor leaves the cursor at the end of the text.
    const std::vector<Case> cases = {
        {"no words", "", 2, 1, 3, 2, {1, 2}, {}},
        {"negative cursor is ignored", "", -1, 0, 0, 4, {0, 0}, {}},
        {"cleared marks give no highlight", "", 0, -1, -1, 0, {4, 0}, {}},
        {"inverted marks stay inside the text", "", 0, 3, 1, 0, {3, 1}, {}},
        {"mark running past the end", "", 0, 2, 99, 0, {2, 2}, {}},
        {"words beyond the text are clamped", "99", 0, 0, 0, 0, {0, 0}, {{0, 4}, {4, 0}}},
        {"other characters in the word text are skipped", "1a03", 4, 0, 0, 4, {0, 0},
         {{0, 1}, {1, 3}}},
        {"null word text", nullptr, 1, 0, 0, 1, {0, 0}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh target for each row, so a value the update ignores cannot come from the row
        // before.
        OVTextBufferImpl target;
        MVBuffer fresh;
        fresh.composingBuffer = &target;
        fresh.appendDisplayBuffer("wxyz");
        fresh.update(c.words, c.cursor, c.markFrom, c.markTo);
        EXPECT_EQ(target.cursorPosition(), c.expectedCursor);
        EXPECT_EQ(target.highlightMark(), c.expectedMark);
        EXPECT_EQ(target.wordSegments(), c.expectedWords);
    }
}

TEST_F(BufferAdapter, ShortFormsUseZeroPositionsAndNoWords)
{
    composing.setText("old");
    // Old text and an old word are set first, so the checks show that the short form replaces both
    // instead of leaving them.
    composing.setWordSegments({{0, 3}});
    adapter.appendDisplayBuffer("new text");
    adapter.update();
    EXPECT_EQ(composing.composedText(), "new text");
    EXPECT_EQ(composing.cursorPosition(), 0u);
    EXPECT_EQ(composing.highlightMark(), Range(0, 0));
    EXPECT_TRUE(composing.wordSegments().empty());

    // The three-number form takes the cursor, then the marks: 1 to 2 is a range of length 1. The
    // display text is still the one appended above.
    adapter.update(3, 1, 2);
    EXPECT_EQ(composing.cursorPosition(), 3u);
    EXPECT_EQ(composing.highlightMark(), Range(1, 1));
}

// Builds the document with the model's own serializer. The model is local because serializing
// writes the clamped positions back into it.
std::wstring bufferXml(const std::string& display, const std::string& words, int cursor,
                       int markFrom, int markTo, int autoCandidate, bool forceUnderline = false)
{
    AVBufferModel model;
    model.displayString = display;
    model.wordBoundaries = words;
    model.cursorPos = cursor;
    model.markFrom = markFrom;
    model.markTo = markTo;
    model.isAutoCandidateOn = autoCandidate;
    model.isForceUnderline = forceUnderline;
    return model.toSerializeXML();
}

TEST_F(BufferAdapter, SerializedFormShowsTheSnapshot)
{
    const std::string zhongWen = "\xE4\xB8\xAD\xE6\x96\x87\xE5\xAD\x97";  // 中文字
    // Positions count characters, not bytes: the text has three characters in nine bytes, the
    // cursor stands after the second, and "21" splits it after the same one.
    adapter.updateWithSerializedData(bufferXml(zhongWen, "21", 2, 0, 2, -1));
    EXPECT_EQ(composing.composedText(), zhongWen);
    EXPECT_EQ(composing.cursorPosition(), 2u);
    EXPECT_EQ(composing.highlightMark(), Range(0, 2));
    EXPECT_EQ(composing.wordSegments(), (std::vector<Range>{{0, 2}, {2, 1}}));
    EXPECT_TRUE(composing.shouldUpdate());
    EXPECT_FALSE(adapter.candidateRequested);
}

TEST_F(BufferAdapter, AutomaticCandidateValueDecidesTheRequest)
{
    struct Case {
        const char* name;
        std::wstring xml;
        bool requested;
    };
    // A value of 0 or more requests candidates and a negative one does not. A document without the
    // value, an empty one and an unreadable one all count as no request.
    const std::vector<Case> cases = {
        {"-1", bufferXml("ab", "", 1, -1, -1, -1), false},
        {"0", bufferXml("ab", "", 1, -1, -1, 0), true},
        {"300", bufferXml("ab", "", 1, -1, -1, 300), true},
        {"forced underline leaves the value out", bufferXml("ab", "", 1, -1, -1, 5, true), false},
        {"no element", L"<Buffer DisplayString=\"ab\"><CursorPos>1</CursorPos></Buffer>", false},
        {"empty document", L"", false},
        {"unreadable document", L"<Buffer", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts from the opposite of the expected answer, so each row fails unless the update
        // really writes the flag, to false as well as to true.
        adapter.candidateRequested = !c.requested;
        adapter.updateWithSerializedData(c.xml);
        EXPECT_EQ(adapter.candidateRequested, c.requested);
    }
}

// The model itself is shown as its document would be: the same text, positions, words and request.
TEST(BufferAdapterModel, ShowsAModelAsItsDocument)
{
    struct Case {
        const char* name;
        std::string display, words;
        int cursor, markFrom, markTo, autoCandidate;
        bool forceUnderline;
    };
    // The rows hold values that a trip through XML could change: markup, white space, control
    // characters, text that looks like an entity, a character of four bytes, and positions outside
    // the text. The words "93" cover all twelve letters.
    const std::vector<Case> cases = {
        {"plain", "\xE4\xB8\xAD\xE6\x96\x87\xE5\xAD\x97", "21", 2, 0, 2, -1, false},
        {"empty", "", "", 0, -1, -1, -1, false},
        {"markup characters", "a<b>&c\"d'e", "11111111111", 3, 1, 4, 0, false},
        {"white space and controls", " a  b\t\nc\r", "", 2, -1, -1, 2, false},
        {"a character beyond the first plane", "\xF0\xA0\x80\x80x", "2", 1, 0, 1, -1, false},
        {"entity-like text", "&amp;&#20013;", "", 1, 0, 0, -1, false},
        {"cursor past the end", "ab", "", 9, 0, 1, -1, false},
        {"no cursor", "ab", "", -1, -1, -1, -1, false},
        {"marks out of range", "ab", "", 1, 5, 9, -1, false},
        {"reversed marks", "abc", "", 1, 2, 1, -1, false},
        {"one mark missing", "abc", "", 1, -1, 2, -1, false},
        {"automatic candidates", "ab", "2", 1, -1, -1, 300, false},
        {"forced underline", "ab", "11", 1, 0, 2, 5, true},
        {"long words", "abcdefghijkl", "93", 12, 0, 12, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AVBufferModel model;
        model.displayString = c.display;
        model.wordBoundaries = c.words;
        model.cursorPos = c.cursor;
        model.markFrom = c.markFrom;
        model.markTo = c.markTo;
        model.isAutoCandidateOn = c.autoCandidate;
        model.isForceUnderline = c.forceUnderline;
        // Taken before serializing changes the model, so the clamping here and the clamping inside
        // toSerializeXML can be compared at the end.
        AVBufferModel clamped = model;
        clamped.clampPositions();

        // Each path writes to its own composing buffer, and the results are compared with each
        // other rather than with fixed values.
        OVTextBufferImpl throughXml, direct;
        FrameworkTest::RecordingCandidateService candidates;
        MVBuffer xmlAdapter, modelAdapter;
        xmlAdapter.composingBuffer = &throughXml;
        modelAdapter.composingBuffer = &direct;
        xmlAdapter.candidateService = modelAdapter.candidateService = &candidates;
        // Without forced underline the flag starts opposite to the expected result: -1 starts at
        // true and 300 at false. With forced underline it starts at false.
        xmlAdapter.candidateRequested = modelAdapter.candidateRequested = !c.forceUnderline && c.autoCandidate < 0;
        xmlAdapter.updateWithSerializedData(model.toSerializeXML());
        modelAdapter.updateWithModel(clamped);

        EXPECT_EQ(direct.composedText(), throughXml.composedText());
        EXPECT_EQ(direct.cursorPosition(), throughXml.cursorPosition());
        EXPECT_EQ(direct.highlightMark(), throughXml.highlightMark());
        EXPECT_EQ(direct.wordSegments(), throughXml.wordSegments());
        EXPECT_EQ(direct.shouldUpdate(), throughXml.shouldUpdate());
        EXPECT_EQ(modelAdapter.candidateRequested, xmlAdapter.candidateRequested);
        EXPECT_EQ(clamped.cursorPos, model.cursorPos) << "toSerializeXML stores the clamped cursor back";
        EXPECT_EQ(clamped.markFrom, model.markFrom);
        EXPECT_EQ(clamped.markTo, model.markTo);
    }
}

// A buffer of another kind is shown the model's document.
TEST(BufferAdapterModel, OtherBuffersGetTheModelsDocument)
{
    class DocumentBuffer : public MVBuffer {
    public:
        MVBuffer* updateWithSerializedData(const std::wstring& bufferXml) override
        {
            documents.push_back(bufferXml);
            return this;
        }
        std::vector<std::wstring> documents;
    } buffer;
    AVBufferModel model;
    model.displayString = "ab";
    // The cursor lies past the two characters, so the document holds a clamped value; the expected
    // one is made from a copy to leave this model unclamped for the call.
    model.cursorPos = 7;
    AVBufferModel expected = model;
    const std::wstring document = expected.toSerializeXML();
    // The qualified name calls the base version and skips any override in MVBuffer. Inside it, the
    // call for the serialized form is still virtual and reaches the recorder.
    static_cast<OVBuffer&>(buffer).OVBuffer::updateWithModel(model);
    EXPECT_EQ(buffer.documents, std::vector<std::wstring>{document});
}

TEST_F(BufferAdapter, EmptyDocumentShowsAnEmptyComposition)
{
    // Text, mark and words are all filled first, so the checks prove that an empty document clears
    // them instead of being ignored.
    composing.setText("abc");
    composing.setHighlightMark({0, 2});
    composing.setWordSegments({{0, 3}});
    adapter.updateWithSerializedData(L"");
    EXPECT_TRUE(composing.isEmpty());
    EXPECT_EQ(composing.cursorPosition(), 0u);
    EXPECT_EQ(composing.highlightMark(), Range(0, 0));
    EXPECT_TRUE(composing.wordSegments().empty());
}

TEST_F(BufferAdapter, SendCommitsTheOutputEachTimeAndHidesTheCandidates)
{
    candidates.current->show();
    adapter.appendOutputBuffer("ab");
    adapter.send();
    // The second send commits the same output again, since the first did not clear it. Both land
    // in one committed segment, "abab", and each send hides the panel once.
    adapter.send();
    EXPECT_EQ(composing.composedCommittedText(), "abab");
    EXPECT_EQ(composing.composedCommittedTextSegments(), (std::vector<std::string>{"abab"}));
    EXPECT_TRUE(composing.isCommitted());
    EXPECT_EQ(adapter.outputBuffer, "ab") << "send leaves the output text";
    EXPECT_EQ(adapter.lastSentText, "ab");
    EXPECT_FALSE(candidates.current->isVisible());
    EXPECT_EQ(candidates.current->hides, 2);
}

TEST_F(BufferAdapter, OwnTexts)
{
    EXPECT_TRUE(adapter.isEmpty());
    adapter.appendDisplayBuffer("x");
    EXPECT_FALSE(adapter.isEmpty());
    // Appending display text does not by itself mark the buffer as dirty.
    EXPECT_FALSE(adapter.isDirty());
    adapter.appendOutputBuffer("y");
    adapter.send();
    // Each clearing call has its own reach: this one leaves the output, clearOutputBuffer() leaves
    // the last sent text, and clear() empties all three.
    adapter.clearDisplayBuffer();
    EXPECT_TRUE(adapter.isEmpty());
    EXPECT_EQ(adapter.outputBuffer, "y");
    adapter.clearOutputBuffer();
    EXPECT_EQ(adapter.outputBuffer, "");
    EXPECT_EQ(adapter.lastSentText, "y");
    adapter.appendDisplayBuffer("a")->appendOutputBuffer("b");
    adapter.clear();
    EXPECT_TRUE(adapter.displayBuffer.empty() && adapter.outputBuffer.empty() &&
                adapter.lastSentText.empty());

    // The default length limit is still in force after clear().
    EXPECT_EQ(adapter.maxLength(), 24u);
    adapter.setMaxLength(5);
    EXPECT_EQ(adapter.maxLength(), 5u);
}

TEST(BufferAdapterDetached, DoesNothingWithoutHostObjects)
{
    // No host objects are set, so each update form and send() must check for them before use.
    MVBuffer adapter;
    adapter.appendDisplayBuffer("abc")->appendOutputBuffer("out");
    adapter.update("3", 1, 0, 1);
    adapter.update();
    adapter.candidateRequested = false;
    // The value 0 would normally raise the request, so the flag staying false shows that the
    // update stopped for lack of a composing buffer.
    adapter.updateWithSerializedData(bufferXml("abc", "", 0, -1, -1, 0));
    EXPECT_FALSE(adapter.candidateRequested) << "the request needs a composing buffer";
    adapter.send();
    EXPECT_EQ(adapter.lastSentText, "out") << "its own texts still change";
}

}  // namespace
