// The host's text buffer: code points, cursor, clamped marks, commits and the host's flags.
#include "framework/VovuDezezev/OVTextBufferImpl.h"
#include "framework/VovuDezezev/OVUTF8Helper.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

using VovuDezezev::OVTextBuffer;
using VovuDezezev::OVTextBufferImpl;
using VovuDezezev::OVUTF8Helper;
using Range = OVTextBuffer::RangePair;

namespace {

const std::string kZhong = "\xE4\xB8\xAD";      // 中
const std::string kWen = "\xE6\x96\x87";        // 文
const std::string kSmile = "\xF0\x9F\x98\x80";  // U+1F600
const std::size_t kHuge = SIZE_MAX;

// The lead byte alone decides how many bytes a piece takes; the bytes after it are not checked. So
// "\x80" is taken as a two-byte lead and swallows the "a" behind it, while "\xF8" and "\xFF" start
// nothing and are dropped. A sequence cut short at the end is kept as it is. Some literals are
// split in two because a hex escape would otherwise read the following "a" as another digit.
TEST(UTF8Helper, SplitsByLeadByte)
{
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"empty", "", {}},
        {"letter and Chinese", "a" + kZhong, {"a", kZhong}},
        {"two-byte letter", "\xC3\xA9z", {"\xC3\xA9", "z"}},
        {"four-byte", kSmile + kWen, {kSmile, kWen}},
        {"cut short at the end", "a\xE4\xB8", {"a", "\xE4\xB8"}},
        {"byte no code point starts with is skipped", "\xF8" "a\xFF", {"a"}},
        {"continuation byte read as a two-byte lead", "\x80" "ab", {"\x80" "a", "b"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(OVUTF8Helper::SplitStringByCodePoint(c.text), c.expected);
    }
    // Combining is plain joining, so an empty element adds nothing.
    EXPECT_EQ(OVUTF8Helper::CombineCodePoints({"a", kZhong, "", kSmile}), "a" + kZhong + kSmile);
}

class TextBuffer : public ::testing::Test {
protected:
    // A buffer holding text with the host's flags already taken.
    void settle(const std::string& text)
    {
        // Setting a text raises the update flag and finishUpdate lowers it again, so a later
        // shouldUpdate() reports only the step under test. The cursor is left at the end of the
        // text.
        buffer.setText(text);
        buffer.finishUpdate();
    }

    OVTextBufferImpl buffer;
};

TEST_F(TextBuffer, StartsEmpty)
{
    EXPECT_TRUE(buffer.isEmpty());
    EXPECT_EQ(buffer.codePointCount(), 0u);
    EXPECT_EQ(buffer.cursorPosition(), 0u);
    // The first mark is already (0, 0), which is why setting that same value later does not count
    // as a change.
    EXPECT_EQ(buffer.highlightMark(), Range(0, 0));
    EXPECT_FALSE(buffer.shouldUpdate());
    EXPECT_FALSE(buffer.isCommitted());
    EXPECT_EQ(buffer.composedText(), "");
    EXPECT_EQ(buffer.toolTipText(), "");
    EXPECT_EQ(buffer.defaultReadingTextStyle(), 0);
}

TEST_F(TextBuffer, SetTextCountsCodePointsAndIgnoresTheSameText)
{
    buffer.setText(kZhong + kWen);
    EXPECT_EQ(buffer.codePointCount(), 2u);
    EXPECT_EQ(buffer.cursorPosition(), 2u);
    EXPECT_TRUE(buffer.shouldUpdate());
    EXPECT_EQ(buffer.codePointAt(1), kWen);
    EXPECT_EQ(buffer.codePoints(), (std::vector<std::string>{kZhong, kWen}));

    buffer.finishUpdate();
    // The cursor is moved off the end so that a second setText which did reset it would be
    // noticed.
    buffer.setCursorPosition(0);
    buffer.finishUpdate();
    buffer.setText(kZhong + kWen);
    EXPECT_FALSE(buffer.shouldUpdate());
    EXPECT_EQ(buffer.cursorPosition(), 0u) << "an identical text leaves the cursor";

    buffer.setText("abc");
    EXPECT_EQ(buffer.cursorPosition(), 3u);
    EXPECT_TRUE(buffer.shouldUpdate());
}

TEST_F(TextBuffer, AppendText)
{
    settle("ab");
    buffer.setCursorPosition(1);
    buffer.finishUpdate();
    // Even with the cursor flag true, an empty text returns without moving the cursor from 1 or
    // raising the update flag.
    buffer.appendText("", true);
    EXPECT_FALSE(buffer.shouldUpdate()) << "an empty text changes nothing";

    buffer.appendText(kZhong, false);
    EXPECT_EQ(buffer.composedText(), "ab" + kZhong);
    // With false the cursor stays at its old index and does not follow the text.
    EXPECT_EQ(buffer.cursorPosition(), 1u);
    EXPECT_TRUE(buffer.shouldUpdate());

    buffer.appendText("z", true);
    EXPECT_EQ(buffer.codePointCount(), 4u);
    // With true the cursor goes to the end of the whole text, 4, and not just one step on from 1.
    EXPECT_EQ(buffer.cursorPosition(), 4u);
}

TEST_F(TextBuffer, CursorBeyondTheTextIsIgnored)
{
    settle(kZhong + kWen);
    // A cursor beyond the text is dropped and not clamped, unlike the ranges in the next test.
    // With two code points, 3 is refused, while 2 is valid as the place after the last one.
    buffer.setCursorPosition(3);
    EXPECT_EQ(buffer.cursorPosition(), 2u);
    EXPECT_FALSE(buffer.shouldUpdate());
    buffer.setCursorPosition(static_cast<std::size_t>(-1));
    EXPECT_EQ(buffer.cursorPosition(), 2u);
    buffer.setCursorPosition(1);
    EXPECT_EQ(buffer.cursorPosition(), 1u);
    EXPECT_TRUE(buffer.shouldUpdate());
    buffer.finishUpdate();
    buffer.setCursorPosition(2);
    EXPECT_EQ(buffer.cursorPosition(), 2u);
    EXPECT_TRUE(buffer.shouldUpdate());
}

TEST_F(TextBuffer, RangesAreClampedWithoutWrapping)
{
    settle("abc");
    struct Case {
        const char* name;
        Range given;
        Range expected;
    };
    // The start is limited to the text length first, then the length to what remains after it. For
    // "abc", {5, 4} becomes {3, 0} and {1, 9} becomes {1, 2}. The huge lengths check that start
    // and length are not simply added: 2 + (SIZE_MAX - 1) wraps to 0 and would look like an end
    // inside the text, whereas 3 - 2 = 1 gives the right length.
    const std::vector<Case> cases = {
        {"inside", {1, 1}, {1, 1}},
        {"whole", {0, 3}, {0, 3}},
        {"start beyond the text", {5, 4}, {3, 0}},
        {"length beyond the text", {1, 9}, {1, 2}},
        {"empty at the end", {3, 0}, {3, 0}},
        {"inverted mark: negative length as a size", {2, kHuge - 1}, {2, 1}},
        {"both as sizes from -1", {kHuge, kHuge}, {3, 0}},
        {"length that would wrap to the start", {1, kHuge}, {1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(buffer.clampedRangePair(c.given), c.expected);
        buffer.setHighlightMark(c.given);
        EXPECT_EQ(buffer.highlightMark(), c.expected);
        // Each segment is clamped on its own, and the list keeps its order and overlaps: {0, 1}
        // stays second even when it lies before or inside the first range.
        buffer.setWordSegments({c.given, {0, 1}});
        EXPECT_EQ(buffer.wordSegments(), (std::vector<Range>{c.expected, {0, 1}}));
    }
}

TEST_F(TextBuffer, MarksRaiseTheUpdateFlagOnlyWhenTheyChange)
{
    settle("abcd");
    buffer.setHighlightMark({0, 0});
    EXPECT_FALSE(buffer.shouldUpdate()) << "same as the initial mark";
    buffer.setHighlightMark({1, 2});
    EXPECT_TRUE(buffer.shouldUpdate());
    buffer.finishUpdate();
    // The comparison is made after clamping. {1, 7} becomes {1, 3}, which differs from the stored
    // {1, 2}; giving {1, 3} afterwards is then no change.
    buffer.setHighlightMark({1, 7});
    EXPECT_TRUE(buffer.shouldUpdate()) << "clamps to (1, 3), a change";
    buffer.finishUpdate();
    buffer.setHighlightMark({1, 3});
    EXPECT_FALSE(buffer.shouldUpdate());

    buffer.setWordSegments({});
    EXPECT_FALSE(buffer.shouldUpdate());
    buffer.setWordSegments({{0, 2}, {2, 2}});
    EXPECT_TRUE(buffer.shouldUpdate());
    buffer.finishUpdate();
    // {2, 9} clamps to the stored {2, 2}, so the list counts as unchanged.
    buffer.setWordSegments({{0, 2}, {2, 9}});
    EXPECT_FALSE(buffer.shouldUpdate()) << "clamped list equals the stored one";
    buffer.setWordSegments({{0, 2}});
    EXPECT_TRUE(buffer.shouldUpdate());
    EXPECT_EQ(buffer.wordSegments(), (std::vector<Range>{{0, 2}}));
}

TEST_F(TextBuffer, CommitsJoinTheLastSegmentOrStartANewOne)
{
    settle("ab");
    // Without an argument the composing text itself is committed and the composition is emptied,
    // which raises the update flag as well as the commit flag.
    buffer.commit();
    EXPECT_TRUE(buffer.isCommitted());
    EXPECT_TRUE(buffer.shouldUpdate());
    EXPECT_TRUE(buffer.isEmpty());
    EXPECT_EQ(buffer.composedCommittedText(), "ab");

    // Finishing an update does not drop committed text: "ab" is still there for the next commit to
    // join.
    buffer.finishUpdate();
    buffer.setText("x");
    buffer.finishUpdate();
    // A given text is joined to the last segment, "ab" + "c", and neither touches the composition
    // nor raises the update flag.
    buffer.commit("c");
    EXPECT_EQ(buffer.composedCommittedText(), "abc");
    EXPECT_EQ(buffer.composedCommittedTextSegments(), (std::vector<std::string>{"abc"}));
    EXPECT_EQ(buffer.composedText(), "x") << "committing a text leaves the composition";
    EXPECT_FALSE(buffer.shouldUpdate());

    // The segment form starts a new entry where commit would extend "abc" to "abcd". Unlike commit
    // with a text, it raises the update flag.
    buffer.commitAsTextSegment("d");
    EXPECT_EQ(buffer.composedCommittedText(), "abcd");
    EXPECT_EQ(buffer.composedCommittedTextSegments(), (std::vector<std::string>{"abc", "d"}));
    EXPECT_TRUE(buffer.shouldUpdate());

    buffer.commitAsTextSegment();
    EXPECT_EQ(buffer.composedCommittedTextSegments(), (std::vector<std::string>{"abc", "d", "x"}));
    EXPECT_TRUE(buffer.isEmpty());

    // Ends the cycle by dropping the flag, the joined text and the segments together; a later
    // commit then has no segment to join and starts one.
    buffer.finishCommit();
    EXPECT_FALSE(buffer.isCommitted());
    EXPECT_EQ(buffer.composedCommittedText(), "");
    EXPECT_TRUE(buffer.composedCommittedTextSegments().empty());

    buffer.commit("e");
    EXPECT_EQ(buffer.composedCommittedTextSegments(), (std::vector<std::string>{"e"}))
        << "a first segment when there is none";
}

TEST_F(TextBuffer, ClearKeepsCommittedTextButDropsTheFlag)
{
    settle("ab");
    buffer.setHighlightMark({0, 1});
    buffer.setWordSegments({{0, 2}});
    buffer.showToolTip("tip");
    buffer.setSuggestedReadingTextStyle(OVTextBuffer::Horizontal);
    // This order matters: clear comes after the commit and lowers the commit flag, yet "z" stays
    // readable in both its joined and its segment form. clear also leaves the update flag down, so
    // it does not by itself ask the host to redraw.
    buffer.commit("z");
    buffer.clear();
    EXPECT_TRUE(buffer.isEmpty());
    EXPECT_EQ(buffer.cursorPosition(), 0u);
    EXPECT_EQ(buffer.highlightMark(), Range(0, 0));
    EXPECT_TRUE(buffer.wordSegments().empty());
    EXPECT_EQ(buffer.toolTipText(), "");
    EXPECT_EQ(buffer.defaultReadingTextStyle(), 0);
    EXPECT_FALSE(buffer.isCommitted());
    EXPECT_FALSE(buffer.shouldUpdate());
    EXPECT_EQ(buffer.composedCommittedText(), "z");
    EXPECT_EQ(buffer.composedCommittedTextSegments(), (std::vector<std::string>{"z"}));
}

TEST_F(TextBuffer, ReplacingTheCommittedText)
{
    buffer.commit("a");
    buffer.commitAsTextSegment("b");
    // The segment commit has raised the update flag, so it is lowered here to show that the
    // replacement does not raise it.
    buffer.finishUpdate();
    buffer.setComposedCommittedText(kZhong);
    EXPECT_EQ(buffer.composedCommittedText(), kZhong);
    // Both earlier segments give way to a single one, which keeps the joined text and the segment
    // list in agreement.
    EXPECT_EQ(buffer.composedCommittedTextSegments(), (std::vector<std::string>{kZhong}));
    EXPECT_TRUE(buffer.isCommitted());
    EXPECT_FALSE(buffer.shouldUpdate());
}

TEST_F(TextBuffer, TextAroundTheCursor)
{
    settle("a" + kZhong + "b");
    // An index equal to the count is already past the last code point, and it gives an empty
    // string like a far larger one.
    EXPECT_EQ(buffer.codePointAt(3), "");
    EXPECT_EQ(buffer.codePointAt(kHuge), "");
    buffer.setCursorPosition(0);
    EXPECT_EQ(buffer.composedTextsSeparatedByCursor(), std::make_pair(std::string(), "a" + kZhong + "b"));
    // The cut is made by code points: position 2 lies after "a" and a three-byte character, at
    // byte 4. At either end of the text one half is an empty string.
    buffer.setCursorPosition(2);
    EXPECT_EQ(buffer.composedTextsSeparatedByCursor(), std::make_pair("a" + kZhong, std::string("b")));
    buffer.setCursorPosition(3);
    EXPECT_EQ(buffer.composedTextsSeparatedByCursor(), std::make_pair("a" + kZhong + "b", std::string()));
}

TEST_F(TextBuffer, ToolTipAndReadingStyle)
{
    buffer.showToolTip("notice");
    EXPECT_EQ(buffer.toolTipText(), "notice");
    EXPECT_TRUE(buffer.shouldUpdate());
    buffer.finishUpdate();
    // Showing a tooltip raises the update flag, but clearing it does not; the suggested reading
    // style behaves like clearing. updateDisplay raises the flag without changing the content, for
    // changes that do not raise it themselves.
    buffer.clearToolTip();
    EXPECT_EQ(buffer.toolTipText(), "");
    EXPECT_FALSE(buffer.shouldUpdate());

    buffer.setSuggestedReadingTextStyle(OVTextBuffer::Horizontal);
    EXPECT_EQ(buffer.defaultReadingTextStyle(), OVTextBuffer::Horizontal);
    EXPECT_FALSE(buffer.shouldUpdate());
    buffer.updateDisplay();
    EXPECT_TRUE(buffer.shouldUpdate());
}

}  // namespace
