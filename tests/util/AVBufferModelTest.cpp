// Tests of the composing-buffer model and its buffer XML.
#include "util/AVBufferModel.h"

#include "util/AVUtf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const std::string kZhong = "\xE4\xB8\xAD";  // 中
const std::string kWen = "\xE6\x96\x87";    // 文

// Takes the model by non-const reference because serializing also corrects its cursor and marks.
// The result is UTF-16 and is turned into UTF-8 for comparison.
std::string xmlOf(AVBufferModel& m) { return U16ToU8(m.toSerializeXML()); }

// The fields a new, a cleared and an unreadable model share; dirty and isAutoCandidateOn differ among them.
void expectBlank(const AVBufferModel& m) {
    // -1 stands for not set in the marks and the code-set start, while the cursor rests at 0.
    EXPECT_EQ(m.markFrom, -1);
    EXPECT_EQ(m.markTo, -1);
    EXPECT_EQ(m.cursorPos, 0);
    EXPECT_EQ(m.codeSetStart, -1);
    EXPECT_EQ(m.displayString, "");
    EXPECT_EQ(m.wordBoundaries, "");
    EXPECT_EQ(m.codeSet, "");
    EXPECT_FALSE(m.isForceUnderline);
}

TEST(AVBufferModel, ConstructionAndClear) {
    AVBufferModel m;
    expectBlank(m);
    EXPECT_FALSE(m.dirty);
    EXPECT_EQ(m.isAutoCandidateOn, -1);
    EXPECT_TRUE(m.isStarted());

    m.displayString = "abc";
    m.wordBoundaries = "3";
    m.codeSet = "x";
    m.codeSetStart = 1;
    m.markFrom = 0;
    m.markTo = 1;
    m.cursorPos = 2;
    m.isForceUnderline = true;
    // 0 differs from the initial -1, so the check after end() proves that this setting survives
    // the clearing.
    m.isAutoCandidateOn = 0;
    AVBufferModel copy(m);
    EXPECT_EQ(copy.displayString, "abc");
    EXPECT_EQ(copy.cursorPos, 2);
    // The copy was checked before this call. end() blanks the text fields and positions and sets
    // dirty, which a new model does not have.
    m.end();
    expectBlank(m);
    EXPECT_TRUE(m.dirty);
    EXPECT_EQ(m.isAutoCandidateOn, 0);
}

TEST(AVBufferModel, GoldenXml) {
    AVBufferModel m;
    m.displayString = kZhong + kWen;
    m.wordBoundaries = "2";
    m.cursorPos = 2;
    m.isAutoCandidateOn = 0;
    // Without a code set there is no CodeSet element; in the empty model further down,
    // WordBoundaries is missing too.
    EXPECT_EQ(xmlOf(m), "<Buffer DisplayString=\"" + kZhong + kWen +
                            "\"><WordBoundaries>2</WordBoundaries><MarkFrom>-1</MarkFrom><MarkTo>-1</MarkTo>"
                            "<CursorPos>2</CursorPos><IsAutoCandidateOn>0</IsAutoCandidateOn></Buffer>");
    m.codeSet = "a&b";
    m.codeSetStart = 1;
    m.markFrom = 0;
    m.markTo = 1;
    // Forced underlining swaps the last element: IsForceUnderline is written in place of
    // IsAutoCandidateOn.
    m.isForceUnderline = true;
    EXPECT_EQ(xmlOf(m), "<Buffer DisplayString=\"" + kZhong + kWen +
                            "\"><WordBoundaries>2</WordBoundaries><CodeSet startPosition ='1'>a&amp;b</CodeSet>"
                            "<MarkFrom>0</MarkFrom><MarkTo>1</MarkTo><CursorPos>2</CursorPos>"
                            "<IsForceUnderline>1</IsForceUnderline></Buffer>");
    AVBufferModel empty;
    EXPECT_EQ(xmlOf(empty), "<Buffer DisplayString=\"\"><MarkFrom>-1</MarkFrom><MarkTo>-1</MarkTo>"
                            "<CursorPos>0</CursorPos><IsAutoCandidateOn>-1</IsAutoCandidateOn></Buffer>");
}

TEST(AVBufferModel, ClampsCursorAndMarks) {
    struct Case {
        int cursor, from, to;
        int cursorOut, fromOut, toOut;
    };
    // The text has 5 characters. A cursor past it, or below -1, goes to the end, but -1 itself is
    // kept. A mark start outside the text becomes 0, so 6 to 5 turns into 0 to 5 and does not
    // count as reversed.
    const Case cases[] = {
        {7, -1, -1, 5, -1, -1},
        {-1, -1, -1, -1, -1, -1},
        {-4, -1, -1, 5, -1, -1},
        {2, 6, 5, 2, 0, 5},
        {2, -2, 5, 2, 0, 5},
        {2, 1, 5, 2, 1, 5},
        // A pair with a missing or reversed end marks nothing.
        {2, 6, -1, 2, -1, -1},
        {2, 3, 1, 2, -1, -1},
        {2, -1, 4, 2, -1, -1},
    };
    for (const Case& c : cases) {
        AVBufferModel m;
        m.displayString = "abcde";
        m.cursorPos = c.cursor;
        m.markFrom = c.from;
        m.markTo = c.to;
        std::string xml = xmlOf(m);
        // The corrected values are written back to the model as well as into the XML, so both are
        // compared.
        EXPECT_EQ(m.cursorPos, c.cursorOut) << c.cursor;
        EXPECT_EQ(m.markFrom, c.fromOut) << c.from;
        EXPECT_EQ(m.markTo, c.toOut) << c.to;
        EXPECT_NE(xml.find("<CursorPos>" + std::to_string(c.cursorOut) + "</CursorPos>"), std::string::npos);
        EXPECT_NE(xml.find("<MarkFrom>" + std::to_string(c.fromOut) + "</MarkFrom>"), std::string::npos);
    }
    AVBufferModel empty;
    // In an empty text the end is 0, so the cursor goes there.
    empty.cursorPos = 1;
    empty.toSerializeXML();
    EXPECT_EQ(empty.cursorPos, 0);
}

TEST(AVBufferModel, RoundTrip) {
    AVBufferModel m;
    // Markup characters, both kinds of quotes, double blanks and a multi-byte character must all
    // come back unchanged, as must the blanks around the code set.
    m.displayString = "a<b & \"c\"  'd' " + kZhong;
    m.wordBoundaries = "1111111111";
    m.codeSet = "  x ";
    m.codeSetStart = 3;
    m.markFrom = 1;
    m.markTo = 4;
    m.cursorPos = 9;
    m.isAutoCandidateOn = 1;
    // dirty is set only to show that it is not carried by the XML: the model read back has it
    // false.
    m.dirty = true;
    AVBufferModel back = AVBufferModel::deserializeFromXML(xmlOf(m));
    EXPECT_EQ(back.displayString, m.displayString);
    EXPECT_EQ(back.wordBoundaries, m.wordBoundaries);
    EXPECT_EQ(back.codeSet, m.codeSet);
    EXPECT_EQ(back.codeSetStart, 3);
    EXPECT_EQ(back.markFrom, 1);
    EXPECT_EQ(back.markTo, 4);
    EXPECT_EQ(back.cursorPos, 9);
    EXPECT_EQ(back.isAutoCandidateOn, 1);
    EXPECT_FALSE(back.isForceUnderline);
    EXPECT_FALSE(back.dirty);

    // Two values get lost on this trip by design of the format: IsAutoCandidateOn gives way to
    // IsForceUnderline, and an empty code set is not written, so its start 3 comes back as -1.
    m.isForceUnderline = true;
    m.codeSet.clear();
    back = AVBufferModel::deserializeFromXML(xmlOf(m));
    EXPECT_TRUE(back.isForceUnderline);
    EXPECT_EQ(back.isAutoCandidateOn, -1);
    EXPECT_EQ(back.codeSet, "");
    EXPECT_EQ(back.codeSetStart, -1);
}

TEST(AVBufferModel, ReadingDefaultsAndDamagedInput) {
    // None of these inputs holds a complete element, and each must give the same blank model as
    // the constructor.
    const std::vector<std::string> inputs = {"", "not xml at all", "<", "<Buffer", "<!-- only a comment -->"};
    for (const std::string& in : inputs) {
        SCOPED_TRACE(in);
        AVBufferModel m = AVBufferModel::deserializeFromXML(in);
        expectBlank(m);
        EXPECT_EQ(m.isAutoCandidateOn, -1);
        EXPECT_FALSE(m.dirty);
    }
    AVBufferModel half =
        AVBufferModel::deserializeFromXML("<B DisplayString=\"x\"><MarkFrom>1</MarkFrom><CursorPos> 3z</CursorPos></B>");
    // The root element may have another name. A mark start without an end is dropped, and " 3z"
    // reads as 3. That cursor lies past the one-character text and stays so, since reading does
    // not clamp it as writing does.
    EXPECT_EQ(half.displayString, "x");
    EXPECT_EQ(half.markFrom, -1);
    EXPECT_EQ(half.markTo, -1);
    EXPECT_EQ(half.cursorPos, 3);
    AVBufferModel reversed = AVBufferModel::deserializeFromXML(
        "<Buffer DisplayString=\"abc\"><MarkFrom>2</MarkFrom><MarkTo>1</MarkTo><CursorPos>x</CursorPos></Buffer>");
    EXPECT_EQ(reversed.markFrom, -1);
    EXPECT_EQ(reversed.markTo, -1);
    // Text that does not begin with a number reads as 0.
    EXPECT_EQ(reversed.cursorPos, 0);
    AVBufferModel noStart = AVBufferModel::deserializeFromXML("<Buffer><CodeSet>q</CodeSet></Buffer>");
    EXPECT_EQ(noStart.codeSet, "q");
    EXPECT_EQ(noStart.codeSetStart, -1);
}

TEST(AVBufferModel, WordBoundaries) {
    AVBufferModel m;
    m.wordBoundaries = "2a03";
    // Each digit is one word length; the letter and the 0 are skipped.
    EXPECT_EQ(m.getWordBoundariesVector(), (std::vector<int>{2, 3}));
    m.wordBoundaries = "";
    EXPECT_TRUE(m.getWordBoundariesVector().empty());
    // A length above 9 is split into nines and a rest: 12 gives 93 and 18 gives 99. A length of 0
    // adds nothing.
    EXPECT_EQ(AVBufferModel::makeWordBoundaries({2, 1, 12, 0, 9, 18}), "2193999");
}

}  // namespace
