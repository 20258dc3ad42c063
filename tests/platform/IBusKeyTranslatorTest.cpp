// IBus key events as platform events: printable, named, keypad, Control and text keys, releases,
// and the modifier word that Shift and Caps Lock presses and releases leave.
#include <gtest/gtest.h>
#include <ibus.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/IBusKeyTranslator.h"

namespace {

using namespace ZeltoPlatform;

// "down <characters as hex> / <flags hex> <key code>", "flags <flags hex>" or "none".
std::string describe(const std::optional<Event>& e)
{
    if (!e) return "none";
    std::ostringstream out;
    out << std::hex;
    // Modifier changes are handled first and return early, as their text has no characters or key
    // code.
    if (e->type == EventType::FlagsChanged) {
        out << "flags " << e->modifierFlags;
        return out.str();
    }
    out << "down";
    // The cast makes each UTF-16 unit print as a number, so control characters and the
    // function-key range stay readable in a failure.
    for (char16_t c : e->characters) out << " " << static_cast<unsigned>(c);
    // The switch to std::dec matters because std::hex stays in force on the stream; the expected
    // key codes are decimal.
    out << " / " << e->modifierFlags << " " << std::dec << e->keyCode;
    return out.str();
}

// One row of the table: the name becomes part of the test's name, so it must be unique and free of
// spaces, and expected is written in the form describe returns.
struct KeyCase {
    const char* name;
    unsigned keyval;
    unsigned state;
    const char* expected;
};

// GoogleTest finds this by argument type and prints the row's name in failures instead of the raw
// bytes of the struct.
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class IBusKeyCases : public testing::TestWithParam<KeyCase> {};

TEST_P(IBusKeyCases, BecomeThePlatformsEvent)
{
    // One translator takes the same event twice and must answer alike. For the Caps Lock rows this
    // means a press is judged by the state passed with it, not by flipping a remembered value.
    IBusKeyTranslator keys;
    // The keycode is never read: 0 and a real one give the same.
    EXPECT_EQ(describe(keys.translate(GetParam().keyval, 0, GetParam().state)), GetParam().expected);
    EXPECT_EQ(describe(keys.translate(GetParam().keyval, 38, GetParam().state)), GetParam().expected);
}

// The state describes the keyboard before the event, so a modifier key's own bit is added on a
// press and removed on a release: Shift_R released with Shift set gives 0, and Control pressed
// with Shift held gives 20000 + 40000 = 60000. With Control, a character keeps its low five bits:
// ']' is 5d and becomes 1d, 'c' is 63 and becomes 3, and the grave accent, 60, becomes 0. Num
// Lock, in the Keypad5 row, adds no flag.
INSTANTIATE_TEST_SUITE_P(
    Keys, IBusKeyCases,
    testing::Values(KeyCase{"Letter", 'j', 0, "down 6a / 0 38"},
                    KeyCase{"ShiftedLetter", 'J', IBUS_SHIFT_MASK, "down 4a / 20000 38"},
                    KeyCase{"CapsLockLetter", 'J', IBUS_LOCK_MASK, "down 4a / 10000 38"},
                    KeyCase{"Digit", '5', 0, "down 35 / 0 23"},
                    KeyCase{"Space", IBUS_KEY_space, 0, "down 20 / 0 49"},
                    KeyCase{"ShiftedPunctuation", IBUS_KEY_question, IBUS_SHIFT_MASK, "down 3f / 20000 44"},
                    KeyCase{"Return", IBUS_KEY_Return, 0, "down d / 0 36"},
                    KeyCase{"KeypadEnter", IBUS_KEY_KP_Enter, 0, "down 3 / 0 76"},
                    KeyCase{"BackSpace", IBUS_KEY_BackSpace, 0, "down 7f / 0 51"},
                    KeyCase{"Escape", IBUS_KEY_Escape, 0, "down 1b / 0 53"},
                    KeyCase{"ForwardDelete", IBUS_KEY_Delete, 0, "down f728 / 0 117"},
                    KeyCase{"LeftArrow", IBUS_KEY_Left, 0, "down f702 / 0 123"},
                    KeyCase{"DownArrow", IBUS_KEY_Down, 0, "down f701 / 0 125"},
                    KeyCase{"PageDown", IBUS_KEY_Page_Down, 0, "down f72d / 0 121"},
                    KeyCase{"KeypadArrowWithoutNumLock", IBUS_KEY_KP_Up, 0, "down f700 / 0 126"},
                    KeyCase{"F5", IBUS_KEY_F5, 0, "down f708 / 0 96"},
                    KeyCase{"Keypad5", IBUS_KEY_KP_5, IBUS_MOD2_MASK, "down 35 / 0 87"},
                    KeyCase{"KeypadPlus", IBUS_KEY_KP_Add, 0, "down 2b / 0 69"},
                    KeyCase{"ControlBracket", IBUS_KEY_bracketright, IBUS_CONTROL_MASK, "down 1d / 40000 30"},
                    KeyCase{"ControlLetter", 'c', IBUS_CONTROL_MASK, "down 3 / 40000 8"},
                    KeyCase{"ControlShiftUnderscore", IBUS_KEY_underscore, IBUS_CONTROL_MASK | IBUS_SHIFT_MASK,
                            "down 1f / 60000 27"},
                    KeyCase{"ControlGrave", IBUS_KEY_grave, IBUS_CONTROL_MASK, "down 0 / 40000 50"},
                    KeyCase{"AltAsOption", 'x', IBUS_MOD1_MASK, "down 78 / 80000 7"},
                    KeyCase{"SuperAsCommand", 'c', IBUS_SUPER_MASK, "down 63 / 100000 8"},
                    KeyCase{"TextWithoutAKey", IBUS_KEY_eacute, 0, "down e9 / 0 0"},
                    KeyCase{"Release", 'j', IBUS_RELEASE_MASK, "none"},
                    KeyCase{"NoCharacter", IBUS_KEY_Insert, 0, "none"},
                    KeyCase{"ShiftPressed", IBUS_KEY_Shift_L, 0, "flags 20000"},
                    KeyCase{"ShiftReleased", IBUS_KEY_Shift_R, IBUS_SHIFT_MASK | IBUS_RELEASE_MASK, "flags 0"},
                    KeyCase{"ControlPressedWithShiftHeld", IBUS_KEY_Control_L, IBUS_SHIFT_MASK, "flags 60000"},
                    KeyCase{"CapsLockPressedWhileOff", IBUS_KEY_Caps_Lock, 0, "flags 10000"},
                    KeyCase{"CapsLockPressedWhileOn", IBUS_KEY_Caps_Lock, IBUS_LOCK_MASK, "flags 0"}),
    [](const testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

// Caps Lock on and off again, with the states a keyboard reports before each event.
TEST(IBusKeyTranslator, CapsLockKeepsItsNewStateOnItsRelease)
{
    IBusKeyTranslator keys;
    std::vector<std::string> seen;
    seen.push_back(describe(keys.translate(IBUS_KEY_Caps_Lock, 66, 0)));
    // This release and the later one arrive with identical states but must give 10000 and 0. The
    // state can't settle it, so the translator has to remember what the last press decided.
    seen.push_back(describe(keys.translate(IBUS_KEY_Caps_Lock, 66, IBUS_LOCK_MASK | IBUS_RELEASE_MASK)));
    seen.push_back(describe(keys.translate('A', 38, IBUS_LOCK_MASK)));
    // A press while the lock is on switches it off at once, though the state still reports it as
    // set.
    seen.push_back(describe(keys.translate(IBUS_KEY_Caps_Lock, 66, IBUS_LOCK_MASK)));
    // Still locked while the key goes up: the system unlocks on the release.
    seen.push_back(describe(keys.translate(IBUS_KEY_Caps_Lock, 66, IBUS_LOCK_MASK | IBUS_RELEASE_MASK)));
    seen.push_back(describe(keys.translate('a', 38, 0)));
    // The two letters confirm the flag from the state of ordinary keys. Their key code of 0 is a
    // real key's code here, while the table also gives 0 to text that has no key.
    EXPECT_EQ(seen, (std::vector<std::string>{"flags 10000", "flags 10000", "down 41 / 10000 0", "flags 0", "flags 0",
                                              "down 61 / 0 0"}));
    // The stored word must agree with the last event, with nothing left over from the lock.
    EXPECT_EQ(keys.modifierFlags(), 0u);
}

TEST(IBusKeyTranslator, ShiftAloneGivesAPressAndAReleaseOfTheModifierWord)
{
    IBusKeyTranslator keys;
    EXPECT_EQ(describe(keys.translate(IBUS_KEY_Shift_L, 50, 0)), "flags 20000");
    // The word can be read between events and already includes the key just pressed.
    EXPECT_EQ(keys.modifierFlags(), 0x20000u);
    // Shift's bit is still set in this state, as it was held until now; the release itself takes
    // it out.
    EXPECT_EQ(describe(keys.translate(IBUS_KEY_Shift_L, 50, IBUS_SHIFT_MASK | IBUS_RELEASE_MASK)), "flags 0");
    EXPECT_EQ(keys.modifierFlags(), 0u);
}

}  // namespace
