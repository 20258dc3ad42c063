// Key scripts: named keys, modified keys and quoted text turned into the events a keyboard sends.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/InputEvent.h"

namespace ZeltoPlatform {

class InputMethodServer;
class TextFieldClient;

/// A script is keys separated by blanks, each with optional modifier prefixes "S-" (Shift), "C-"
/// (Control), "A-" (Option) and "Cmd-" (Command):
/// - a printable ASCII character as on a US keyboard ("a", "A" and "!" are typed with Shift),
///   or "minus" for "-";
/// - Return, Space, Esc, BS, Tab, Left, Right, Up, Down, PgUp, PgDn, Home, End, Del, F1 to F12,
///   KP0 to KP9, KPDecimal, KPMultiply, KPPlus, KPDivide, KPMinus, KPEquals, KPEnter;
/// - CapsLock (toggles the Caps Lock state, with its modifier change) and Shift (pressed and
///   released alone), both without prefixes;
/// - a double-quoted text (with \" and \\), typed character by character.
/// A modified key is wrapped in the modifier changes of its modifiers (pressed in the order
/// written, released in reverse). With Control a letter gives its control character 1 to 26,
/// "[" 27, "\" 28, "]" 29, "-" 31, "`" 0, and every other key its own character. With Caps Lock on,
/// letters are upper case and every modifier word carries the Caps Lock bit.
class KeyScript {
public:
    KeyScript() = delete;

    /// The events of the script, starting with Caps Lock as capsLockOn says. False, with events
    /// untouched, for an unknown name or an unterminated text; error then names it and its
    /// position (the 1-based character offset in the script).
    static bool parse(const std::string& script, bool capsLockOn, std::vector<Event>& events, std::string& error);
    /// Parses the script (Caps Lock as the hardware state has it), then types each event into the
    /// field through the server, keeping the hardware modifier state in step with the modifier
    /// changes. False, typing nothing, when the script does not parse.
    static bool play(const std::string& script, InputMethodServer& server, TextFieldClient& field, std::string& error);
    /// The key down of one key named as in a script (a printable ASCII character, "minus" or a
    /// key name; no prefixes) with the whole modifier word given: its key code, and its character
    /// as the keyboard sends it (a printable character stands as given, or as its Control
    /// character when the word holds Control). False, with event untouched, for any other name.
    static bool keyDown(const std::string& name, std::uint64_t modifierFlags, Event& event);
};

}  // namespace ZeltoPlatform
