// Key command: letter case from the modifiers, digits, the flag constructor and modifier queries.
#include <gtest/gtest.h>

#include "util/AVInputCommand.h"

namespace {

using Type = AVInputCommand::CommandType;

// One row: the key and modifiers passed in, and the code expected after letter case is applied.
struct CaseCase {
    unsigned int key;
    AVKeyModifiers modifiers;
    int code;
};

// Shift gives upper case. Without the switch bit, Caps Lock cancels Shift, so Shift with Caps Lock
// gives 'a'; Caps Lock by itself raises a letter just in alphanumeric mode. With the switch bit
// set, Caps Lock has no say: Shift still gives 'A', and no Shift gives 'a'. Keys other than ASCII
// letters pass through unchanged.
TEST(AVInputCommand, CodeSetsLetterCaseFromShiftCapsLockAndModes) {
    // The rows combine these bits with |, so the order of the bits does not matter.
    const AVKeyModifiers shift = AVKeyModifierShift, caps = AVKeyModifierCapsLock,
                         alnum = AVKeyModifierAlphanumeric, sw = AVKeyModifierCapsLockSwitch;
    const CaseCase cases[] = {
        {'A', 0, 'a'},
        {'a', 0, 'a'},
        {'a', shift, 'A'},
        {'A', shift, 'A'},
        {'a', caps | alnum, 'A'},
        {'a', caps | alnum | sw, 'a'},
        {'a', caps, 'a'},
        {'a', caps | sw, 'a'},
        {'a', shift | caps | sw, 'A'},
        {'a', shift | caps, 'a'},
        {'a', shift | caps | alnum, 'a'},
        {'1', shift, '1'},
        {0x1C, shift, 0x1C},
        {0x4E2D, shift, 0x4E2D},
        {0xE9, shift, 0xE9},                       // not an ASCII letter
        {0x80000041u, shift, static_cast<int>(0x80000041u)},  // high bits keep the code out of ASCII
    };
    for (const CaseCase& c : cases) {
        AVInputCommand command(c.key, c.modifiers, AVInputCommand::NormalKey);
        // The key 0x80000041 has 0x41, 'A', in its low byte. Testing a truncated value would take
        // it for a letter, so the whole code has to be compared.
        EXPECT_EQ(command.code(), c.code) << std::hex << c.key << " / " << c.modifiers;
        // The original code keeps the key as it was passed, before its case is changed.
        EXPECT_EQ(command.originalCode(), static_cast<int>(c.key));
    }
    EXPECT_EQ(AVInputCommand('A', AVInputCommand::NormalKey).lowerCode(), 'a');
    // 0xC9 is a capital letter in Latin-1, yet it stays 0xC9 and does not become 0xE9: lowering
    // covers ASCII alone.
    EXPECT_EQ(AVInputCommand(0xC9, AVInputCommand::NormalKey).lowerCode(), 0xC9);
}

TEST(AVInputCommand, DigitFlagIsAsciiDigitsOnlyAndPureDigitIgnoresCommand) {
    // Runs past 0xFF so that a digit test on the low byte alone, or a table indexed by one byte,
    // is caught.
    for (unsigned int key = 0; key < 0x200; ++key) {
        AVInputCommand command(key, AVInputCommand::NormalKey);
        EXPECT_EQ(command.isDigit(), key >= '0' && key <= '9') << key;
    }
    EXPECT_FALSE(AVInputCommand(0xFF11, AVInputCommand::NormalKey).isDigit());   // full-width 1
    EXPECT_FALSE(AVInputCommand(0x256, AVInputCommand::NormalKey).isDigit());
    // 0x135 is 0x35 + 0x100, so its low byte is the code of '5'.
    EXPECT_FALSE(AVInputCommand(0x135, AVInputCommand::NormalKey).isDigit());    // '5' + 256

    // Shift leaves the key a digit but not a pure one. The same holds for Ctrl and Alt in these
    // checks, while Command is disregarded and '5' stays pure.
    AVInputCommand shifted('5', AVKeyModifierShift, AVInputCommand::NormalKey);
    EXPECT_TRUE(shifted.isDigit());
    EXPECT_FALSE(shifted.isPureDigit());
    EXPECT_TRUE(AVInputCommand('5', AVKeyModifierCommand, AVInputCommand::NormalKey).isPureDigit());
    EXPECT_FALSE(AVInputCommand('5', AVKeyModifierCtrl, AVInputCommand::NormalKey).isPureDigit());
    EXPECT_FALSE(AVInputCommand('5', AVKeyModifierAlt, AVInputCommand::NormalKey).isPureDigit());
    EXPECT_FALSE(AVInputCommand('x', AVInputCommand::NormalKey).isPureDigit());
}

// Pairs a modifier bit with the member function that should report it.
struct FlagQuery {
    AVKeyModifiers bit;
    bool (AVInputCommand::*query)() const;
};

TEST(AVInputCommand, EachModifierBitAnswersItsOwnQuery) {
    const FlagQuery queries[] = {
        {AVKeyModifierAlt, &AVInputCommand::withAlt},
        {AVKeyModifierCtrl, &AVInputCommand::withCtrl},
        {AVKeyModifierShift, &AVInputCommand::withShift},
        {AVKeyModifierNumPad, &AVInputCommand::isNumPadKey},
        {AVKeyModifierCapsLock, &AVInputCommand::withCapsLock},
        {AVKeyModifierAlphanumeric, &AVInputCommand::isAlphanumericMode},
        {AVKeyModifierFullWidth, &AVInputCommand::isFullWidthMode},
        {AVKeyModifierMetro, &AVInputCommand::isMetroMode},
        {AVKeyModifierCommand, &AVInputCommand::withCommand},
        {AVKeyModifierOption, &AVInputCommand::withOption},
    };
    // Sets one bit at a time and asks all ten queries, a hundred checks in total. Just the query
    // in the same row may answer true, so two modifiers sharing a bit, or a query testing the
    // wrong one, would fail. A new modifier needs a row here to be covered.
    for (const FlagQuery& set : queries) {
        AVInputCommand command('k', set.bit, AVInputCommand::NormalKey);
        for (const FlagQuery& asked : queries) {
            // The outer parentheses are required: a call binds tighter than .*, so without them
            // the member pointer itself would be called.
            EXPECT_EQ((command.*asked.query)(), set.bit == asked.bit) << set.bit << " asked " << asked.bit;
        }
    }
}

// Option, Command, Ctrl and Alt each make a key a combined one by themselves. Shift, Caps Lock and
// the number pad do not, since they go along with ordinary typing.
TEST(AVInputCommand, CombinedFunctionKeys) {
    const struct {
        AVKeyModifiers modifiers;
        bool combined;
    } cases[] = {
        {AVKeyModifierOption, true},    {AVKeyModifierCommand, true},  {AVKeyModifierCtrl, true},
        {AVKeyModifierAlt, true},       {AVKeyModifierShift, false},   {AVKeyModifierCapsLock, false},
        {AVKeyModifierNumPad, false},   {0, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AVInputCommand('a', c.modifiers, AVInputCommand::NormalKey).isCombinedFunctionKey(), c.combined)
            << c.modifiers;
    }
}

TEST(AVInputCommand, FlagConstructorSetsOnlyTheModeBits) {
    unsigned char text[] = "ignored";
    // Four flags are true, but the queries show three modes and no held modifier key. The text and
    // its length of 7 are passed along with them; the second object passes null and 0 instead, so
    // a missing text must be accepted.
    AVInputCommand all('a', text, 7, true, true, true, true, AVInputCommand::PhraseTrigger);
    EXPECT_TRUE(all.isAlphanumericMode());
    EXPECT_TRUE(all.isFullWidthMode());
    EXPECT_TRUE(all.isMetroMode());
    EXPECT_FALSE(all.withShift() || all.withCapsLock() || all.withCtrl() || all.withAlt() || all.isNumPadKey() ||
                 all.withOption() || all.withCommand());
    EXPECT_EQ(all.m_commandType, AVInputCommand::PhraseTrigger);
    AVInputCommand none('a', nullptr, 0, false, false, false, false, AVInputCommand::NormalKey);
    EXPECT_FALSE(none.isAlphanumericMode() || none.isFullWidthMode() || none.isMetroMode());

    // The last argument turns on alphanumeric mode alone; full width and Shift stay off.
    AVInputCommand created = AVInputCommand::createAVInputCommand('q', AVInputCommand::AlphanumericModeSwitch, true);
    EXPECT_TRUE(created.isAlphanumericMode());
    EXPECT_FALSE(created.isFullWidthMode() || created.withShift());
    // Pins the number behind AlphanumericModeSwitch. Reordering the command types would change it.
    EXPECT_EQ(created.m_commandType, 1);
    EXPECT_FALSE(AVInputCommand::createAVInputCommand('q', AVInputCommand::NormalKey, false).isAlphanumericMode());
}

TEST(AVInputCommand, SourceAndGridFieldsStartAtZeroAndAreReadBack) {
    // This constructor takes no source or grid position, so the three fields must be set to zero
    // by the class and not left undefined.
    AVInputCommand click(0, AVInputCommand::NormalKey);
    EXPECT_EQ(click.sourceType(), 0);
    EXPECT_EQ(click.candi2DRowIndex(), 0);
    EXPECT_EQ(click.candi2DColIndex(), 0);
    click.m_sourceType = 2;
    click.m_candi2DRowIndex = 3;
    click.m_candi2DColIndex = 4;
    // Reads through the base class, so the accessors declared there must reach the values stored
    // in the derived object.
    const OVInputCommand& seen = click;
    EXPECT_EQ(seen.sourceType(), 2);
    EXPECT_EQ(seen.candi2DRowIndex(), 3);
    EXPECT_EQ(seen.candi2DColIndex(), 4);
    // These two numbers are fixed as well: an enumerator inserted ahead of them would shift them
    // and fail here.
    EXPECT_EQ(static_cast<int>(AVInputCommand::EndEnglishTyping), 6);
    EXPECT_EQ(static_cast<int>(AVInputCommand::SubSeqTrigger), 3);
}

}  // namespace
