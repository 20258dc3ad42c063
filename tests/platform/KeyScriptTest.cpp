// Key scripts: modifier wrapping, control characters, function and keypad keys, Caps Lock, errors.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/InputMethodServer.h"
#include "platform/KeyScript.h"
#include "platform/SystemServices.h"
#include "platform/TextFieldClient.h"

namespace {

using namespace ZeltoPlatform;

// One event as "down <characters as hex> <flags hex> <key code>" or "flags <flags hex> <key code>".
std::string describe(const Event& e)
{
    std::ostringstream out;
    // The hex setting stays on the stream until std::dec, so characters and flags come out in hex
    // and the key code in decimal.
    out << std::hex;
    if (e.type == EventType::FlagsChanged) {
        out << "flags " << e.modifierFlags << " " << std::dec << e.keyCode;
        return out.str();
    }
    // Each UTF-16 unit is written as a number, so a NUL character shows as "down 0 /" and differs
    // from an event without characters.
    out << "down";
    for (char16_t c : e.characters) out << " " << static_cast<unsigned>(c);
    out << " / " << e.modifierFlags << " " << std::dec << e.keyCode;
    return out.str();
}

// Parses a script and describes its events in order. A parse error is reported with EXPECT because
// ASSERT can't be used in a function that returns a value; the caller's comparison then runs on
// whatever was parsed.
std::vector<std::string> events(const std::string& script, bool capsLockOn = false)
{
    std::vector<Event> parsed;
    std::string error;
    EXPECT_TRUE(KeyScript::parse(script, capsLockOn, parsed, error)) << script << ": " << error;
    std::vector<std::string> out;
    for (const Event& e : parsed) out.push_back(describe(e));
    return out;
}

struct ScriptCase {
    // Becomes the suffix of the test name, so it must be unique in the table and hold just
    // letters, digits or underscores.
    const char* name;
    const char* script;
    // State of Caps Lock before the first key. With it on, S-a gives flags 30000, which is 10000
    // for Caps Lock plus 20000 for Shift, and 10000 remains once Shift is released.
    bool capsLockOn;
    std::vector<std::string> expected;
};

// GoogleTest finds this through the namespace of ScriptCase and prints the name and script instead
// of raw bytes when a case fails.
void PrintTo(const ScriptCase& c, std::ostream* os) { *os << c.name << ": " << c.script; }

class KeyScriptCases : public testing::TestWithParam<ScriptCase> {};

// With Control, letters and some symbols keep just their low five bits: a (0x61) gives 1, z (0x7a)
// gives 1a and the backtick (0x60) gives 0. The equals sign stays 3d.
TEST_P(KeyScriptCases, GivesTheEventsOfAKeyboard) {
    EXPECT_EQ(events(GetParam().script, GetParam().capsLockOn), GetParam().expected);
}

// A flags line shows the state after the change, and modifiers are released in the reverse order
// of pressing. For C-S-minus, Control gives 40000, Shift raises it to 60000, the key is sent,
// releasing Shift returns to 40000 and releasing Control to 0. A capital or a shifted symbol
// brings its own Shift events, even inside quoted text.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyScriptCases,
    testing::Values(
        ScriptCase{"PlainLetter", "a", false, {"down 61 / 0 0"}},
        ScriptCase{"ShiftedLetter", "S-a", false, {"flags 20000 56", "down 41 / 20000 0", "flags 0 56"}},
        ScriptCase{"CapitalIsTypedWithShift", "A", false, {"flags 20000 56", "down 41 / 20000 0", "flags 0 56"}},
        ScriptCase{"ShiftedSymbol", "!", false, {"flags 20000 56", "down 21 / 20000 18", "flags 0 56"}},
        ScriptCase{"ControlEquals", "C-=", false, {"flags 40000 59", "down 3d / 40000 24", "flags 0 59"}},
        ScriptCase{"ControlMinus", "C-minus", false, {"flags 40000 59", "down 1f / 40000 27", "flags 0 59"}},
        ScriptCase{"ControlShiftMinus",
                   "C-S-minus",
                   false,
                   {"flags 40000 59", "flags 60000 56", "down 1f / 60000 27", "flags 40000 56", "flags 0 59"}},
        ScriptCase{"ControlLetterBracketsAndBacktick",
                   "C-a C-z C-[ C-\\ C-] C-`",
                   false,
                   {"flags 40000 59", "down 1 / 40000 0", "flags 0 59", "flags 40000 59", "down 1a / 40000 6",
                    "flags 0 59", "flags 40000 59", "down 1b / 40000 33", "flags 0 59", "flags 40000 59",
                    "down 1c / 40000 42", "flags 0 59", "flags 40000 59", "down 1d / 40000 30", "flags 0 59",
                    "flags 40000 59", "down 0 / 40000 50", "flags 0 59"}},
        ScriptCase{"OptionAndCommand",
                   "A-x Cmd-c",
                   false,
                   {"flags 80000 58", "down 78 / 80000 7", "flags 0 58", "flags 100000 55", "down 63 / 100000 8",
                    "flags 0 55"}},
        ScriptCase{"NamedKeys",
                   "Return Space Esc BS Tab Del",
                   false,
                   {"down d / 0 36", "down 20 / 0 49", "down 1b / 0 53", "down 7f / 0 51", "down 9 / 0 48",
                    "down f728 / 0 117"}},
        ScriptCase{"Arrows",
                   "Up Down Left Right",
                   false,
                   {"down f700 / 0 126", "down f701 / 0 125", "down f702 / 0 123", "down f703 / 0 124"}},
        ScriptCase{"PagesHomeEnd",
                   "PgUp PgDn Home End",
                   false,
                   {"down f72c / 0 116", "down f72d / 0 121", "down f729 / 0 115", "down f72b / 0 119"}},
        ScriptCase{"FunctionKeys", "F1 F5 F12", false, {"down f704 / 0 122", "down f708 / 0 96", "down f70f / 0 111"}},
        ScriptCase{"Keypad", "KP0 KP5 KP9 KPEnter", false,
                   {"down 30 / 0 82", "down 35 / 0 87", "down 39 / 0 92", "down 3 / 0 76"}},
        ScriptCase{"KeypadOperators", "KPDecimal KPMultiply KPPlus KPDivide KPMinus KPEquals", false,
                   {"down 2e / 0 65", "down 2a / 0 67", "down 2b / 0 69", "down 2f / 0 75", "down 2d / 0 78",
                    "down 3d / 0 81"}},
        ScriptCase{"ShiftAlone", "Shift", false, {"flags 20000 56", "flags 0 56"}},
        ScriptCase{"CapsLockUpperCasesLettersAndStays",
                   "CapsLock a 1 CapsLock a",
                   false,
                   {"flags 10000 57", "down 41 / 10000 0", "down 31 / 10000 18", "flags 0 57", "down 61 / 0 0"}},
        ScriptCase{"CapsLockAlreadyOn", "S-a", true, {"flags 30000 56", "down 41 / 30000 0", "flags 10000 56"}},
        ScriptCase{"QuotedText",
                   "\"a B\\\"\xE4\xB8\xAD\"",
                   false,
                   {"down 61 / 0 0", "down 20 / 0 49", "flags 20000 56", "down 42 / 20000 11", "flags 0 56",
                    "flags 20000 56", "down 22 / 20000 39", "flags 0 56", "down 4e2d / 0 0"}},
        ScriptCase{"EmptyScript", "  ", false, {}}),
    [](const testing::TestParamInfo<ScriptCase>& info) { return std::string(info.param.name); });

// Positions count from 1 and point at the start of the failing word: in "a b Foo" the F is the
// fifth character. The message names the whole word, modifiers included. A character such as 中 is
// accepted inside quotes but is no key name outside them.
TEST(KeyScript, UnknownNamesAndOpenTextsFailNamingTheirPosition) {
    const struct {
        const char* script;
        const char* error;
    } cases[] = {
        {"a b Foo", "unknown key \"Foo\" at position 5"},
        {"C-Bogus", "unknown key \"C-Bogus\" at position 1"},
        {"S-CapsLock", "modifiers cannot go with \"S-CapsLock\" at position 1"},
        {"a \"open", "unterminated text \"\"open\" at position 3"},
        {"F13", "unknown key \"F13\" at position 1"},
        {"\xE4\xB8\xAD", "unknown key \"\xE4\xB8\xAD\" at position 1"},
    };
    for (const auto& c : cases) {
        // Starts with one event so that both clearing and partial filling would show. "a b Foo"
        // has two good keys before the bad one, and the size must still be 1.
        std::vector<Event> parsed{Event()};
        std::string error;
        EXPECT_FALSE(KeyScript::parse(c.script, false, parsed, error)) << c.script;
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(parsed.size(), 1u) << "left untouched";
    }
}

TEST(KeyScript, PlayTypesThroughTheServerAndKeepsTheHardwareStateInStep) {
    struct Recorder : InputController {
        std::vector<std::uint64_t> hardwareAtEvent;
        bool handleEvent(const Event& event, Client&) override
        {
            // Read while the event is being handled, which shows that play() updates the hardware
            // state before it sends the event.
            hardwareAtEvent.push_back(HardwareState::currentModifierFlags());
            return event.characters == u"q";  // the input method takes "q"
        }
    };
    std::unique_ptr<InputMethodServer> server = InputMethodServer::create("KeyScriptTest", "org.test");
    // Observes the controller owned by the server, so it is valid while the server keeps the field
    // connected.
    Recorder* recorder = nullptr;
    server->setControllerFactory([&recorder](InputMethodServer&, Client&) {
        auto r = std::make_unique<Recorder>();
        recorder = r.get();
        return r;
    });
    TextFieldClient field;
    server->connect(field);
    server->activate(field);
    // This state is static and outlives a test, so it is reset to make the script start with Caps
    // Lock off.
    HardwareState::setCurrentModifierFlags(0);
    std::string error;
    // The h is typed and the q is taken by the controller. Caps Lock turns i into I, giving "hI".
    // Left puts the caret between the two, BS deletes the h, and the quoted "!" goes in before the
    // I.
    ASSERT_TRUE(KeyScript::play("h q CapsLock i CapsLock Left BS \"!\"", *server, field, error)) << error;
    EXPECT_EQ(field.text(), "!I");
    // Caps Lock was switched twice and the Shift used for "!" was released, so no flag is left
    // set.
    EXPECT_EQ(HardwareState::currentModifierFlags(), 0u);
    // Events 0 and 1 are h and q, so index 2 is the first Caps Lock press.
    EXPECT_EQ(recorder->hardwareAtEvent[2], kCapsLockModifier);  // the Caps Lock change itself
    // The a is valid by itself, but the bad name after it stops the whole script.
    EXPECT_FALSE(KeyScript::play("a Nope", *server, field, error));
    EXPECT_EQ(field.text(), "!I");  // nothing typed from a bad script
}

}  // namespace
