// The text-field client: marked text, insertion, the caret's line rectangle, unconsumed keys.
#include <gtest/gtest.h>

#include <string>

#include "platform/TextFieldClient.h"

namespace {

using namespace ZeltoPlatform;

// Key events and input-method calls go into a TextFieldClient, and the tests read back its text,
// caret, marked text and call log. Committed text and marked text are kept apart: text() holds
// only what was inserted, while displayedText() shows the marked text at the caret as well.
// Positions count UTF-16 units, but the tests write and compare text as UTF-8. The helpers here
// and below build the attributed strings and key-down events that the cases feed in.
AttributedString attributed(const std::string& utf8)
{
    AttributedString text;
    text.appendUTF8(utf8);
    return text;
}

Event key(std::u16string characters, std::uint64_t flags = 0)
{
    Event e;
    e.type = EventType::KeyDown;
    e.characters = std::move(characters);
    e.modifierFlags = flags;
    return e;
}

TEST(TextFieldClient, MarkedTextSitsAtTheCaretUntilTextIsInserted) {
    TextFieldClient field;
    field.insertText("ab", TextRange::notFound());
    // Moves the caret from 2 to 1, between "a" and "b", so that marked text placed at the end by
    // mistake would show.
    field.applyKey(key(std::u16string(1, kLeftArrowCharacter)));
    field.setMarkedText(attributed("ㄅㄆ"), TextRange{2, 0}, TextRange::notFound());
    EXPECT_EQ(field.displayedText(), "aㄅㄆb");
    EXPECT_EQ(field.text(), "ab");
    EXPECT_EQ(field.markedSelection(), (TextRange{2, 0}));
    // The inserted character takes the place of the marked text and ends it; the caret goes from 1
    // to 2.
    field.insertText("中", TextRange::notFound());
    EXPECT_EQ(field.text(), "a中b");
    EXPECT_EQ(field.caret(), 2u);
    EXPECT_EQ(field.markedText().length(), 0u);
    field.setMarkedText(attributed("x"), TextRange{9, 9}, TextRange::notFound());
    EXPECT_EQ(field.markedSelection(), (TextRange{1, 0}));  // clamped into the marked text
    field.setMarkedText(AttributedString(), TextRange{0, 0}, TextRange::notFound());
    EXPECT_EQ(field.displayedText(), "a中b");
    // The log keeps the arguments as they were passed, so the selection reads 9+9 although the
    // field clamped it to 1+0. The arrow key leaves no entry, as applyKey is not one of the logged
    // calls here.
    EXPECT_EQ(field.calls(), (std::vector<std::string>{
                                 "insertText \"ab\" replacement none",
                                 "setMarkedText \"ㄅㄆ\" selection 2+0 replacement none",
                                 "insertText \"中\" replacement none",
                                 "setMarkedText \"x\" selection 9+9 replacement none",
                                 "setMarkedText \"\" selection 0+0 replacement none",
                             }));
}

TEST(TextFieldClient, ReplacementRangesReplaceCommittedText) {
    TextFieldClient field;
    field.insertText("hello", TextRange::notFound());
    field.insertText("J", TextRange{0, 1});
    EXPECT_EQ(field.text(), "Jello");
    EXPECT_EQ(field.caret(), 1u);
    // The caret is at 1 after "J", so an insertion at the caret would give "J!ello"; the end
    // position shows that the range was used and clamped.
    field.insertText("!", TextRange{99, 3});  // past the end: appended
    EXPECT_EQ(field.text(), "Jello!");
}

TEST(TextFieldClient, LineRectanglesCountWideCharactersAsTwoCells) {
    TextFieldClient field;
    field.setWindowOrigin(Point{100, 700});
    field.setCellSize(Size{8, 16});
    field.insertText("a中", TextRange::notFound());
    // The committed "a中" fills 3 cells of 8, so the marked text starts at 100 + 24 = 124. The
    // line's rectangle lies one cell height below the origin, 700 - 16 = 684. Each wide character
    // then moves x by 16: 140 for index 1, 156 for index 2.
    field.setMarkedText(attributed("ㄅ中x"), TextRange{3, 0}, TextRange::notFound());
    const struct {
        std::size_t index;
        bool found;
        Rect rect;
    } cases[] = {
        {0, true, Rect(124, 684, 16, 16)},  // after "a" (1 cell) and "中" (2 cells)
        {1, true, Rect(140, 684, 16, 16)},
        {2, true, Rect(156, 684, 8, 16)},
        {3, false, Rect(0, 0, 16, 16)},  // past the marked text: untouched
        {9, false, Rect(0, 0, 16, 16)},
    };
    for (const auto& c : cases) {
        // Filled with a known value before each call, so that a failed lookup which still wrote to
        // the rectangle would be noticed.
        Rect rect(0, 0, 16, 16);
        EXPECT_EQ(field.attributesAt(c.index, rect), c.found) << c.index;
        EXPECT_EQ(rect, c.rect) << c.index;
    }
    // A second line starts at the left, one line lower; with nothing marked index 0 is the caret.
    field.insertText("\n\xF0\x9F\x98\x80", TextRange::notFound());  // a wide emoji, two UTF-16 units
    Rect rect;
    ASSERT_TRUE(field.attributesAt(0, rect));
    // The emoji is two cells wide, so the caret is at 100 + 16 = 116, and the second line lies at
    // 700 - 2 * 16 = 668. The caret's own rectangle is one cell wide.
    EXPECT_EQ(rect, Rect(116, 668, 8, 16));
}

TEST(TextFieldClient, UnconsumedKeysEditTheField) {
    TextFieldClient field;
    // The steps share one field, so their order matters: "b" lands before the é only because the
    // left arrow came first. The first right arrow moves past the é to the end; the second has
    // nowhere to go and is reported as not applied. Refused keys must leave the text as it was.
    const struct {
        Event event;
        bool applied;
        const char* text;
    } steps[] = {
        {key(u"a"), true, "a"},
        {key(u"\xE9"), true, "a\xC3\xA9"},
        {key(u"\r"), true, "a\xC3\xA9\n"},
        {key(std::u16string(1, kBackspaceCharacter)), true, "a\xC3\xA9"},
        {key(std::u16string(1, kLeftArrowCharacter)), true, "a\xC3\xA9"},
        {key(u"b"), true, "ab\xC3\xA9"},
        {key(std::u16string(1, kRightArrowCharacter)), true, "ab\xC3\xA9"},
        {key(std::u16string(1, kRightArrowCharacter)), false, "ab\xC3\xA9"},
        {key(u"c", kCommandModifier), false, "ab\xC3\xA9"},
        {key(u"\x01", kControlModifier), false, "ab\xC3\xA9"},
        {key(u"\t"), false, "ab\xC3\xA9"},
        {key(u"\x1B"), false, "ab\xC3\xA9"},
        {key(std::u16string(1, kF1Character + 4)), false, "ab\xC3\xA9"},
        {key(std::u16string(1, kUpArrowCharacter)), false, "ab\xC3\xA9"},
    };
    int i = 0;
    for (const auto& s : steps) {
        EXPECT_EQ(field.applyKey(s.event), s.applied) << "step " << i;
        EXPECT_EQ(field.text(), s.text) << "step " << i;
        ++i;
    }
    Event modifierChange;
    modifierChange.type = EventType::FlagsChanged;
    EXPECT_FALSE(field.applyKey(modifierChange));
}

TEST(TextFieldClient, BackspaceAndArrowsStepOverSurrogatePairs) {
    TextFieldClient field;
    field.insertText("a\xF0\x9F\x98\x80", TextRange::notFound());
    // One unit for "a" and two for the emoji. An arrow or backspace that moved by a single unit
    // would stop at 2 and split the pair.
    EXPECT_EQ(field.caret(), 3u);
    field.applyKey(key(std::u16string(1, kLeftArrowCharacter)));
    EXPECT_EQ(field.caret(), 1u);
    field.applyKey(key(std::u16string(1, kRightArrowCharacter)));
    EXPECT_EQ(field.caret(), 3u);
    field.applyKey(key(std::u16string(1, kBackspaceCharacter)));
    EXPECT_EQ(field.text(), "a");
}

TEST(TextFieldClient, IdentityAndKeyboardAreTheClientsOwn) {
    TextFieldClient field("com.apple.Terminal", "NSTextInputContext");
    EXPECT_EQ(field.bundleIdentifier(), "com.apple.Terminal");
    EXPECT_EQ(field.className(), "NSTextInputContext");
    field.setBundleIdentifier("com.microsoft.Excel");
    field.setClassName("IPMDServerClientWrapper");
    EXPECT_EQ(field.bundleIdentifier(), "com.microsoft.Excel");
    EXPECT_EQ(field.className(), "IPMDServerClientWrapper");
    field.overrideKeyboard("com.apple.keylayout.US");
    EXPECT_EQ(field.keyboardLayout(), "com.apple.keylayout.US");
    // A keyboard override is logged like the text calls, with the layout name after the call's
    // name.
    EXPECT_EQ(field.calls().back(), "overrideKeyboard com.apple.keylayout.US");
}

}  // namespace
