// Key scripts over a US keyboard's key codes and characters.
#include "platform/KeyScript.h"

#include <utf8.h>

#include <iterator>

#include "platform/SystemServices.h"
#include "platform/TextFieldClient.h"

namespace ZeltoPlatform {

namespace {

// Virtual key codes of the modifier keys.
const std::uint16_t kCommandKey = 55, kShiftKey = 56, kCapsLockKey = 57, kOptionKey = 58, kControlKey = 59;

// The printable keys of a US keyboard: the character, its shifted character and the key code.
struct PrintableKey {
    char base;
    char shifted;
    std::uint16_t keyCode;
};
// Each printable ASCII character stands in exactly one row, so the order of the rows does not
// affect the lookup. The keypad's digits and signs are in kNamedKeys instead, because they share
// characters with these keys but have other codes: "1" is code 18, "KP1" is 83.
const PrintableKey kPrintableKeys[] = {
    {'a', 'A', 0},   {'s', 'S', 1},   {'d', 'D', 2},   {'f', 'F', 3},   {'h', 'H', 4},   {'g', 'G', 5},
    {'z', 'Z', 6},   {'x', 'X', 7},   {'c', 'C', 8},   {'v', 'V', 9},   {'b', 'B', 11},  {'q', 'Q', 12},
    {'w', 'W', 13},  {'e', 'E', 14},  {'r', 'R', 15},  {'y', 'Y', 16},  {'t', 'T', 17},  {'1', '!', 18},
    {'2', '@', 19},  {'3', '#', 20},  {'4', '$', 21},  {'6', '^', 22},  {'5', '%', 23},  {'=', '+', 24},
    {'9', '(', 25},  {'7', '&', 26},  {'-', '_', 27},  {'8', '*', 28},  {'0', ')', 29},  {']', '}', 30},
    {'o', 'O', 31},  {'u', 'U', 32},  {'[', '{', 33},  {'i', 'I', 34},  {'p', 'P', 35},  {'l', 'L', 37},
    {'j', 'J', 38},  {'\'', '"', 39}, {'k', 'K', 40},  {';', ':', 41},  {'\\', '|', 42}, {',', '<', 43},
    {'/', '?', 44},  {'n', 'N', 45},  {'m', 'M', 46},  {'.', '>', 47},  {'`', '~', 50},  {' ', ' ', 49},
};

// The other keys by name.
struct NamedKey {
    const char* name;
    char16_t character;
    std::uint16_t keyCode;
};
const NamedKey kNamedKeys[] = {
    {"Return", u'\r', 36},
    {"Space", u' ', 49},
    {"Esc", 0x1B, 53},
    {"BS", kBackspaceCharacter, 51},
    {"Tab", u'\t', 48},
    {"Left", kLeftArrowCharacter, 123},
    {"Right", kRightArrowCharacter, 124},
    {"Up", kUpArrowCharacter, 126},
    {"Down", kDownArrowCharacter, 125},
    {"PgUp", kPageUpCharacter, 116},
    {"PgDn", kPageDownCharacter, 121},
    {"Home", kHomeCharacter, 115},
    {"End", kEndCharacter, 119},
    {"Del", kForwardDeleteCharacter, 117},
    {"F1", kF1Character + 0, 122},
    {"F2", kF1Character + 1, 120},
    {"F3", kF1Character + 2, 99},
    {"F4", kF1Character + 3, 118},
    {"F5", kF1Character + 4, 96},
    {"F6", kF1Character + 5, 97},
    {"F7", kF1Character + 6, 98},
    {"F8", kF1Character + 7, 100},
    {"F9", kF1Character + 8, 101},
    {"F10", kF1Character + 9, 109},
    {"F11", kF1Character + 10, 103},
    {"F12", kF1Character + 11, 111},
    {"KP0", u'0', 82},
    {"KP1", u'1', 83},
    {"KP2", u'2', 84},
    {"KP3", u'3', 85},
    {"KP4", u'4', 86},
    {"KP5", u'5', 87},
    {"KP6", u'6', 88},
    {"KP7", u'7', 89},
    {"KP8", u'8', 91},
    {"KP9", u'9', 92},
    {"KPDecimal", u'.', 65},
    {"KPMultiply", u'*', 67},
    {"KPPlus", u'+', 69},
    {"KPDivide", u'/', 75},
    {"KPMinus", u'-', 78},
    {"KPEquals", u'=', 81},
    {"KPEnter", 0x03, 76},
};

struct Modifier {
    const char* prefix;
    std::uint64_t flag;
    std::uint16_t keyCode;
};
// Shift must stay the first row, since Builder::printable() takes &kModifiers[0] as the implied
// Shift. No prefix is the beginning of another ("C-" and "Cmd-" differ at the second character),
// so matching does not depend on the order.
const Modifier kModifiers[] = {
    {"S-", kShiftModifier, kShiftKey},
    {"C-", kControlModifier, kControlKey},
    {"A-", kOptionModifier, kOptionKey},
    {"Cmd-", kCommandModifier, kCommandKey},
};

// Finds the key that types c. shifted is set only on a hit, so callers initialise it themselves.
// Space has the same character in both columns and is reported unshifted, because the base is
// compared first.
const PrintableKey* printableKey(char c, bool& shifted) {
    for (const PrintableKey& key : kPrintableKeys) {
        if (key.base == c) {
            shifted = false;
            return &key;
        }
        if (key.shifted == c && c != ' ') {
            shifted = true;
            return &key;
        }
    }
    return nullptr;
}

// Works from the unshifted character, so Shift makes no difference: 'c' gives 3 with or without
// it. Keys without a control character, such as the digits, return the value passed as otherwise.
char16_t controlCharacter(char base, char16_t otherwise) {
    if (base >= 'a' && base <= 'z') return static_cast<char16_t>(base - 'a' + 1);
    switch (base) {
    case '[': return 27;
    case '\\': return 28;
    case ']': return 29;
    case '-': return 31;
    case '`': return 0;
    default: return otherwise;
    }
}

// Collects the events of one script in order. The Caps Lock state lives here between keys, as a
// ready mask that is or-ed into the modifier word of each event, so a CapsLock token affects what
// follows it but not what came before.
class Builder {
public:
    explicit Builder(bool capsLockOn) : m_caps(capsLockOn ? kCapsLockModifier : 0) {}

    std::vector<Event> events;

    // A key with its modifiers (in the order written), wrapped in their modifier changes.
    void key(char16_t character, std::uint16_t keyCode, const std::vector<const Modifier*>& modifiers) {
        // held is the set of modifiers down at each moment. For "C-S-Left" the events are Control,
        // Control+Shift, the key down with both, then Control alone and finally no modifier.
        std::uint64_t held = 0;
        for (const Modifier* m : modifiers) {
            held |= m->flag;
            flagsChanged(held, m->keyCode);
        }
        Event down;
        down.type = EventType::KeyDown;
        down.modifierFlags = m_caps | held;
        // Built with an explicit length, so the character 0 of "C-`" still makes a string of one
        // unit rather than an empty one.
        down.characters = std::u16string(1, character);
        down.keyCode = keyCode;
        events.push_back(down);
        for (auto it = modifiers.rbegin(); it != modifiers.rend(); ++it) {
            held &= ~(*it)->flag;
            flagsChanged(held, (*it)->keyCode);
        }
    }

    // A printable key of the table with the modifiers written and whether Shift is implied.
    void printable(const PrintableKey& k, bool impliedShift, std::vector<const Modifier*> modifiers) {
        bool shift = impliedShift;
        bool control = false;
        for (const Modifier* m : modifiers) {
            if (m->flag == kShiftModifier) shift = true;
            if (m->flag == kControlModifier) control = true;
        }
        // A character such as "A" or "!" needs Shift even if the script does not write it. It is
        // pressed first, so "C-A" gives Shift, then Control; with "S-A" the written prefix serves
        // and nothing is added. The list is a by-value copy, so the caller's stays unchanged.
        if (impliedShift) {
            bool written = false;
            for (const Modifier* m : modifiers) written = written || m->flag == kShiftModifier;
            if (!written) modifiers.insert(modifiers.begin(), &kModifiers[0]);
        }
        const bool letter = k.base >= 'a' && k.base <= 'z';
        // The order of these three steps matters. Shift picks the column ("S-1" gives '!'), Caps
        // Lock then forces letters to upper case even with Shift held, and Control comes last
        // because its character replaces either case: "C-a" is 1 with Caps Lock on too.
        char16_t c = static_cast<unsigned char>(shift ? k.shifted : k.base);
        if (letter && m_caps) c = static_cast<unsigned char>(k.shifted);
        if (control) c = controlCharacter(k.base, c);
        key(c, k.keyCode, modifiers);
    }

    void capsLock() {
        // Toggled before the event is made, so the change already reports the new state: the Caps
        // Lock bit when switched on, 0 when switched off.
        m_caps ^= kCapsLockModifier;
        flagsChanged(0, kCapsLockKey);
    }

    void shiftAlone() {
        flagsChanged(kShiftModifier, kShiftKey);
        flagsChanged(0, kShiftKey);
    }

    // A character of a quoted text: its key when it has one, else the character itself.
    void textCharacter(char32_t c) {
        bool shifted = false;
        // The range test comes before the cast, which would otherwise cut a larger code point down
        // to some unrelated char.
        const PrintableKey* k = c < 0x80 ? printableKey(static_cast<char>(c), shifted) : nullptr;
        // With Caps Lock on, printable() would turn a quoted "a" into "A". Letters then skip it
        // and go out below as a single key down with their own case and no Shift changes around
        // them.
        if (k && !(m_caps && k->base >= 'a' && k->base <= 'z')) {
            printable(*k, shifted, {});
            return;
        }
        Event down;
        down.type = EventType::KeyDown;
        down.modifierFlags = m_caps;
        std::string utf8;
        // Going through UTF-8 to UTF-16 gives a code point above U+FFFF its surrogate pair, so one
        // event may carry two units.
        utf8::append(static_cast<std::uint32_t>(c), std::back_inserter(utf8));
        utf8::utf8to16(utf8.begin(), utf8.end(), std::back_inserter(down.characters));
        // k is still set for letters under Caps Lock, which keep their real key code. Characters
        // without a key get 0, which is also the code of the A key, so the code alone does not
        // identify them.
        down.keyCode = k ? k->keyCode : 0;
        // A line break is sent as the Return key, with the same character and code as in
        // kNamedKeys. A tab already has the right character and needs just its code.
        if (c == '\n') {
            down.characters.assign(1, u'\r');
            down.keyCode = 36;
        } else if (c == '\t') {
            down.keyCode = 48;
        }
        events.push_back(down);
    }

private:
    void flagsChanged(std::uint64_t held, std::uint16_t keyCode) {
        Event e;
        e.type = EventType::FlagsChanged;
        e.modifierFlags = m_caps | held;
        e.keyCode = keyCode;
        events.push_back(e);
    }

    std::uint64_t m_caps;
};

std::string unknown(const std::string& what, const std::string& name, std::size_t position) {
    return what + " \"" + name + "\" at position " + std::to_string(position);
}

// One key token (no quoted text) into the builder; false with error when it names no key.
bool addToken(const std::string& token, std::size_t position, Builder& builder, std::string& error) {
    std::string rest = token;
    std::vector<const Modifier*> modifiers;
    // Passes repeat until one strips nothing, because prefixes may come in an order other than the
    // table's: "Cmd-C-x" loses "Cmd-" in the first pass and "C-" in the second. As each is cut
    // from the front, modifiers ends up in the order written.
    for (bool stripped = true; stripped;) {
        stripped = false;
        for (const Modifier& m : kModifiers) {
            const std::string prefix = m.prefix;
            // Something must remain after the prefix. "S--" is thus Shift with the minus key,
            // while a lone "S-" is left whole and ends as an unknown key.
            if (rest.size() > prefix.size() && rest.compare(0, prefix.size(), prefix) == 0) {
                modifiers.push_back(&m);
                rest = rest.substr(prefix.size());
                stripped = true;
            }
        }
    }
    if (rest == "CapsLock" || rest == "Shift") {
        if (!modifiers.empty()) {
            error = unknown("modifiers cannot go with", token, position);
            return false;
        }
        if (rest == "CapsLock") {
            builder.capsLock();
        } else {
            builder.shiftAlone();
        }
        return true;
    }
    if (rest == "minus") rest = "-";
    // The size is in bytes, so a character outside ASCII, which takes several in UTF-8, falls
    // through to the error. Such characters can be typed in quoted text.
    if (rest.size() == 1) {
        bool shifted = false;
        if (const PrintableKey* k = printableKey(rest[0], shifted)) {
            builder.printable(*k, shifted, modifiers);
            return true;
        }
    }
    for (const NamedKey& k : kNamedKeys) {
        if (rest == k.name) {
            // Named keys bypass printable(), so their character is the same under each modifier:
            // "C-Space" still sends a space, with Control in the modifier word.
            builder.key(k.character, k.keyCode, modifiers);
            return true;
        }
    }
    error = unknown("unknown key", token, position);
    return false;
}

}  // namespace

bool KeyScript::parse(const std::string& script, bool capsLockOn, std::vector<Event>& events, std::string& error) {
    Builder builder(capsLockOn);
    std::size_t pos = 0;
    while (pos < script.size()) {
        const char c = script[pos];
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
            ++pos;
            continue;
        }
        const std::size_t start = pos;
        // A quote opens a text only at the start of a token. In S-" it is an ordinary character
        // and names the quote key.
        if (c == '"') {
            std::string text;
            bool closed = false;
            for (++pos; pos < script.size(); ++pos) {
                // Only a quote or a backslash can be escaped. In other pairs the backslash stays,
                // so \n in a script types a backslash and an n, not a line break.
                if (script[pos] == '\\' && pos + 1 < script.size() && (script[pos + 1] == '"' || script[pos + 1] == '\\')) {
                    text += script[++pos];
                } else if (script[pos] == '"') {
                    closed = true;
                    ++pos;
                    break;
                } else {
                    text += script[pos];
                }
            }
            if (!closed) {
                error = unknown("unterminated text", script.substr(start), start + 1);
                return false;
            }
            std::string valid;
            // utf8::next throws on malformed input, so bad sequences are first replaced by U+FFFD.
            utf8::replace_invalid(text.begin(), text.end(), std::back_inserter(valid));
            for (auto it = valid.begin(); it != valid.end();) builder.textCharacter(utf8::next(it, valid.end()));
            // The text ends at its closing quote, so the next token may follow without a blank, as
            // in "ab"Return.
            continue;
        }
        while (pos < script.size() && script[pos] != ' ' && script[pos] != '\t' && script[pos] != '\n' &&
               script[pos] != '\r') {
            ++pos;
        }
        if (!addToken(script.substr(start, pos - start), start + 1, builder, error)) return false;
    }
    // Reached only when the whole script parsed. The swap replaces what the caller had in events
    // rather than adding to it, and an empty script succeeds with no events.
    events.swap(builder.events);
    return true;
}

bool KeyScript::keyDown(const std::string& name, std::uint64_t modifierFlags, Event& event) {
    Event down;
    down.type = EventType::KeyDown;
    down.modifierFlags = modifierFlags;
    const std::string key = name == "minus" ? "-" : name;
    bool shifted = false;
    const PrintableKey* printable = key.size() == 1 ? printableKey(key[0], shifted) : nullptr;
    if (printable) {
        // The character is taken as named, whatever Shift or Caps Lock say in the word: "a" with
        // Shift stays 'a', and the caller passes "A" for the capital. Only Control changes it, so
        // "C" with Control gives 3.
        char16_t c = static_cast<unsigned char>(key[0]);
        if (modifierFlags & kControlModifier) c = controlCharacter(printable->base, c);
        down.characters.assign(1, c);
        down.keyCode = printable->keyCode;
        event = down;
        return true;
    }
    for (const NamedKey& k : kNamedKeys) {
        if (key == k.name) {
            down.characters.assign(1, k.character);
            down.keyCode = k.keyCode;
            event = down;
            return true;
        }
    }
    return false;
}

bool KeyScript::play(const std::string& script, InputMethodServer& server, TextFieldClient& field, std::string& error) {
    std::vector<Event> events;
    const bool capsLockOn = (HardwareState::currentModifierFlags() & kCapsLockModifier) != 0;
    // The script is parsed to its end before the first event is typed, so an error near the end
    // does not leave the field half filled.
    if (!parse(script, capsLockOn, events, error)) return false;
    for (const Event& event : events) {
        // Set before the event is delivered, so code that asks for the hardware modifiers while
        // handling it sees the state the event reports.
        if (event.type == EventType::FlagsChanged) HardwareState::setCurrentModifierFlags(event.modifierFlags);
        field.type(server, event);
    }
    return true;
}

}  // namespace ZeltoPlatform
