// The marked text joined from the composing and reading buffers: text, clauses and caret.
#include "framework/VovuDezezev/OVTextBufferCombinator.h"
#include "framework/VovuDezezev/OVTextBufferImpl.h"
#include "platform/AttributedString.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using VovuDezezev::OVTextBuffer;
using VovuDezezev::OVTextBufferCombinator;
using VovuDezezev::OVTextBufferImpl;

namespace {

const std::string kZhong = "\xE4\xB8\xAD";      // 中
const std::string kWen = "\xE6\x96\x87";        // 文
const std::string kBo = "\xE3\x84\x85";         // ㄅ
const std::string kPo = "\xE3\x84\x86";         // ㄆ
const std::string kSmile = "\xF0\x9F\x98\x80";  // U+1F600, two UTF-16 units

// A half-open range in UTF-16 units of the marked text, easier to read in the tables than the
// location and length it is computed from.
struct Clause {
    std::size_t from;
    std::size_t to;
    bool operator==(const Clause& other) const { return from == other.from && to == other.to; }
};

// Lives in the same namespace as Clause so that GoogleTest finds it and prints readable ranges on
// failure.
std::ostream& operator<<(std::ostream& out, const Clause& c)
{
    return out << "[" << c.from << ", " << c.to << ")";
}

// The inputs count code points, and their ranges are (start, length). The expected values count
// UTF-16 units in the joined text, and clauses are (from, to). So {2, 2} is a two-character word
// as a segment but an empty range as a clause.
struct Layout {
    const char* name;
    std::string composing;
    std::size_t cursor;
    OVTextBuffer::RangePair highlight;
    std::vector<OVTextBuffer::RangePair> segments;
    std::string reading;
    std::size_t readingCursor;
    // expected
    std::string marked;
    std::vector<Clause> clauses;  // in index order
    std::size_t selection;
};

void check(const Layout& layout)
{
    SCOPED_TRACE(layout.name);
    OVTextBufferImpl composing;
    // The text has to be set first: setting it moves the cursor to the end, a cursor beyond the
    // text is ignored, and ranges are clamped to the text present at that moment.
    composing.setText(layout.composing);
    composing.setCursorPosition(layout.cursor);
    composing.setHighlightMark(layout.highlight);
    composing.setWordSegments(layout.segments);
    OVTextBufferImpl reading;
    reading.setText(layout.reading);
    reading.setCursorPosition(layout.readingCursor);

    const OVTextBufferCombinator combinator(&composing, &reading);
    const ZeltoPlatform::AttributedString& marked = combinator.combinedAttributedString();
    EXPECT_EQ(marked.utf8String(), layout.marked);
    std::vector<Clause> clauses;
    for (std::size_t i = 0; i < marked.clauses().size(); ++i) {
        const ZeltoPlatform::ClauseAttributes& attributes = marked.clauses()[i];
        EXPECT_EQ(attributes.clauseSegment, static_cast<int>(i)) << "clauses numbered in order";
        EXPECT_EQ(attributes.underlineStyle, 1);
        clauses.push_back({attributes.range.location,
                           attributes.range.location + attributes.range.length});
    }
    EXPECT_EQ(clauses, layout.clauses);
    // The selection is a bare caret, so its length is zero in each layout.
    EXPECT_EQ(combinator.selectionRange(), (ZeltoPlatform::TextRange{layout.selection, 0}));
}

TEST(TextBufferCombinator, ClausesAndCaretOfTheBasicLayouts)
{
    // A highlight cuts the word it lies in: {1, 2} inside the word [0, 4) gives [0, 1), [1, 3) and
    // [3, 4). Where its edge meets a word boundary within the text, the cut leaves an empty
    // clause, such as [2, 2) for a highlight on the second word. No empty clause appears at the
    // very start or end of the text.
    const std::vector<Layout> layouts = {
        {"two words, no highlight", "abcd", 4, {0, 0}, {{0, 2}, {2, 2}}, "", 0,
         "abcd", {{0, 2}, {2, 4}}, 4},
        {"highlight on the second word", "abcd", 4, {2, 2}, {{0, 2}, {2, 2}}, "", 0,
         "abcd", {{0, 2}, {2, 2}, {2, 4}}, 4},
        {"reading text after the composing text", kZhong + kWen, 2, {0, 0}, {}, kBo + kPo, 2,
         kZhong + kWen + kBo + kPo, {}, 4},
        {"highlight from the start", "abcd", 4, {0, 2}, {{0, 2}, {2, 2}}, "", 0,
         "abcd", {{0, 2}, {2, 2}, {2, 4}}, 4},
        {"empty buffers", "", 0, {0, 0}, {}, "", 0, "", {}, 0},
        {"highlight inside one word", "abcdef", 6, {1, 2}, {{0, 4}, {4, 2}}, "", 0,
         "abcdef", {{0, 1}, {1, 3}, {3, 4}, {4, 6}}, 6},
        {"cursor inside the text", "abcd", 1, {0, 0}, {}, "", 0, "abcd", {}, 1},
    };
    for (const Layout& layout : layouts) {
        check(layout);
    }
}

TEST(TextBufferCombinator, WordsAfterTheCursorFollowTheReadingText)
{
    // The reading text goes in at the composing cursor and gets no clause of its own. With "xy" at
    // position 2, the word {2, 2} moves to [4, 6), and the caret is 2 plus the reading cursor: 4,
    // or 3 when that cursor is 1. A word that starts at the cursor is moved, while one that the
    // cursor lies inside grows, so {0, 4} with "x" becomes [0, 5).
    const std::vector<Layout> layouts = {
        {"typing between two words", "abcd", 2, {0, 0}, {{0, 2}, {2, 2}}, "xy", 2,
         "abxycd", {{0, 2}, {4, 6}}, 4},
        {"reading cursor inside the reading", "abcd", 2, {0, 0}, {{0, 2}, {2, 2}}, "xy", 1,
         "abxycd", {{0, 2}, {4, 6}}, 3},
        {"typing at the start", "abcd", 0, {0, 0}, {{0, 4}}, "x", 1,
         "xabcd", {{1, 5}}, 1},
        {"a word around the cursor takes in the reading", "abcd", 2, {0, 0}, {{0, 4}}, "x", 1,
         "abxcd", {{0, 5}}, 3},
        {"typing inside the highlight", "abcd", 2, {1, 2}, {{0, 1}, {1, 2}, {3, 1}}, "x", 1,
         "abxcd", {{0, 1}, {1, 1}, {1, 4}, {4, 4}, {4, 5}}, 3},
        {"highlight starting at the cursor", "abcd", 2, {2, 1}, {{0, 2}, {2, 2}}, "x", 1,
         "abxcd", {{0, 2}, {3, 3}, {3, 4}, {4, 5}}, 3},
    };
    for (const Layout& layout : layouts) {
        check(layout);
    }
}

TEST(TextBufferCombinator, ReadingLengthensOnlyAHighlightItLiesIn)
{
    // Only a cursor strictly inside the highlight lengthens it: {1, 2} with the cursor at 2 and
    // "xy" becomes [1, 5). A highlight that ends exactly at the cursor keeps its length. Without
    // word segments the highlight is the only clause.
    const std::vector<Layout> layouts = {
        {"highlight ended before the cursor", "abcd", 3, {0, 1}, {}, "x", 1,
         "abcxd", {{0, 1}}, 4},
        {"highlight ends at the cursor", "abcd", 2, {0, 2}, {}, "x", 1,
         "abxcd", {{0, 2}}, 3},
        {"cursor inside the highlight", "abcd", 2, {1, 2}, {}, "xy", 2,
         "abxycd", {{1, 5}}, 4},
    };
    for (const Layout& layout : layouts) {
        check(layout);
    }
}

TEST(TextBufferCombinator, PositionsCountUTF16Units)
{
    // U+1F600 is one code point but two units, so in the first layout the word {1, 2} becomes [2,
    // 4) and cursor 3 becomes caret 4. The same holds for the reading: a one-symbol reading moves
    // the later word "b" by two, from 1 to 3. The cut sequence counts as one code point in the
    // buffer and becomes one U+FFFD, so both counts agree there.
    const std::vector<Layout> layouts = {
        {"character outside the basic plane", kSmile + "a" + kZhong, 3, {0, 0}, {{0, 1}, {1, 2}},
         "", 0, kSmile + "a" + kZhong, {{0, 2}, {2, 4}}, 4},
        {"highlight after a wide character", kSmile + "ab", 3, {1, 1}, {{0, 1}, {1, 2}}, "", 0,
         kSmile + "ab", {{0, 2}, {2, 2}, {2, 3}, {3, 4}}, 4},
        {"wide reading symbol before later words", "ab", 1, {0, 0}, {{0, 1}, {1, 1}}, kSmile, 1,
         "a" + kSmile + "b", {{0, 1}, {3, 4}}, 3},
        {"malformed code point stands as one unit", "a\xE4\xB8", 2, {0, 0}, {{0, 2}}, "", 0,
         "a\xEF\xBF\xBD", {{0, 2}}, 2},
    };
    for (const Layout& layout : layouts) {
        check(layout);
    }
}

TEST(TextBufferCombinator, NullBuffersGiveAnEmptyMarkedText)
{
    const OVTextBufferCombinator combinator(nullptr, nullptr);
    EXPECT_EQ(combinator.combinedAttributedString().length(), 0u);
    EXPECT_TRUE(combinator.combinedAttributedString().clauses().empty());
    EXPECT_EQ(combinator.selectionRange(), (ZeltoPlatform::TextRange{0, 0}));
}

TEST(AttributedString, AppendsUTF16AndRefusesRangesBeyondTheText)
{
    ZeltoPlatform::AttributedString text;
    EXPECT_EQ(text.appendUTF8("a"), 1u);
    EXPECT_EQ(text.appendUTF8(kZhong), 1u);
    EXPECT_EQ(text.appendUTF8(kSmile), 2u);
    EXPECT_EQ(text.appendUTF8("\xC3"), 1u) << "a malformed sequence is one replacement";
    EXPECT_EQ(text.appendUTF8(""), 0u);
    // The emoji is stored as a surrogate pair, which makes the length 1 + 1 + 2 + 1 = 5; the
    // ranges below are measured against that.
    EXPECT_EQ(text.string(), (std::u16string{u'a', u'\u4E2D', 0xD83D, 0xDE00, 0xFFFD}));

    // An empty range at the very end is accepted, since a clause may be empty there.
    EXPECT_TRUE(text.setAttributes({5, 0}, 1, 0));
    EXPECT_TRUE(text.setAttributes({0, 5}, 1, 1));
    EXPECT_FALSE(text.setAttributes({6, 0}, 1, 2));
    EXPECT_FALSE(text.setAttributes({4, 2}, 1, 2));
    // Location plus length wraps to 0 here, so a bounds check that simply adds the two would
    // accept the range.
    EXPECT_FALSE(text.setAttributes({1, SIZE_MAX}, 1, 2));
    // Refused ranges must leave no clause behind. The check is an ASSERT because the lines after
    // it index the list.
    ASSERT_EQ(text.clauses().size(), 2u);
    EXPECT_EQ(text.clauses()[1].range, (ZeltoPlatform::TextRange{0, 5}));
    EXPECT_EQ(text.clauses()[1].clauseSegment, 1);
}

}  // namespace
