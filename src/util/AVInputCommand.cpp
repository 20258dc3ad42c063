// Key command: modifier queries and the letter case of the key code.
#include "util/AVInputCommand.h"

namespace {

// Holds one key code with a set of modifier bits and answers questions about them. The
// constructors funnel into the one taking a modifier set, which also decides once whether the code
// is a digit. The code is stored as typed; letter case is worked out from the bits on each
// request, and the queries change nothing.
bool isAsciiDigit(std::uint32_t code) { return code >= '0' && code <= '9'; }

// Only ASCII letters change case: the key code may be any 32-bit value.
std::uint32_t asciiLower(std::uint32_t code) { return (code >= 'A' && code <= 'Z') ? code + ('a' - 'A') : code; }
// The two cases lie 32 apart: "a" (97) becomes "A" (65), while "1" (49) falls outside the range
// and is returned as it is.
std::uint32_t asciiUpper(std::uint32_t code) { return (code >= 'a' && code <= 'z') ? code - ('a' - 'A') : code; }

}  // namespace

AVInputCommand::AVInputCommand(unsigned int code, CommandType type) : AVInputCommand(code, AVKeyModifiers(0), type) {}

AVInputCommand::AVInputCommand(unsigned int code, AVKeyModifiers modifiers, CommandType type)
    : m_code(code), m_modifiers(modifiers), m_isDigit(isAsciiDigit(code)), m_commandType(type) {}

// Alphanumeric and metro together give 128 + 1024 = 1152. The bits are joined as int, hence the
// cast back to 16 bits. Shift and Caps Lock cannot be set this way, so code() of such a command
// gives letters in lower case.
AVInputCommand::AVInputCommand(unsigned int code, unsigned char* text, unsigned int length, bool alphanumeric,
                               bool fullWidth, bool capslockSwitch, bool metro, CommandType type)
    : AVInputCommand(code,
                     static_cast<AVKeyModifiers>((alphanumeric ? AVKeyModifierAlphanumeric : 0) |
                                                 (fullWidth ? AVKeyModifierFullWidth : 0) |
                                                 (capslockSwitch ? AVKeyModifierCapsLockSwitch : 0) |
                                                 (metro ? AVKeyModifierMetro : 0)),
                     type) {
    (void)text;
    (void)length;
}

AVInputCommand::~AVInputCommand() = default;

AVInputCommand AVInputCommand::createAVInputCommand(unsigned int code, CommandType type, bool alphanumeric) {
    return AVInputCommand(code, static_cast<AVKeyModifiers>(alphanumeric ? AVKeyModifierAlphanumeric : 0), type);
}

int AVInputCommand::originalCode() const { return static_cast<int>(m_code); }

int AVInputCommand::lowerCode() const { return static_cast<int>(asciiLower(m_code)); }

// The case of the stored letter is ignored: "A" (65) without Shift or Caps Lock comes out as "a"
// (97).
int AVInputCommand::code() const {
    const bool shift = has(AVKeyModifierShift);
    const bool capsLock = has(AVKeyModifierCapsLock);
    const bool capsLockSwitches = has(AVKeyModifierCapsLockSwitch);
    bool upper;
    if (shift && capsLock) {
        // With both keys on, the capslockSwitch bit decides: "a" (97) becomes "A" (65) when it is
        // set and stays 97 when it is not.
        upper = capsLockSwitches;
    } else if (capsLock) {
        // Caps Lock alone gives capitals only in alphanumeric mode and with the capslockSwitch bit
        // off; otherwise the letter is lower case.
        upper = has(AVKeyModifierAlphanumeric) && !capsLockSwitches;
    } else {
        upper = shift;
    }
    return static_cast<int>(upper ? asciiUpper(m_code) : asciiLower(m_code));
}

bool AVInputCommand::withShift() const { return has(AVKeyModifierShift); }
bool AVInputCommand::withCapsLock() const { return has(AVKeyModifierCapsLock); }
bool AVInputCommand::withCtrl() const { return has(AVKeyModifierCtrl); }
bool AVInputCommand::withAlt() const { return has(AVKeyModifierAlt); }

// Shift and Caps Lock do not count here, since they take part in choosing the letter case in
// code().
bool AVInputCommand::isCombinedFunctionKey() const {
    return withCtrl() || withAlt() || withOption() || withCommand();
}

bool AVInputCommand::withOption() const { return has(AVKeyModifierOption); }
bool AVInputCommand::withCommand() const { return has(AVKeyModifierCommand); }
bool AVInputCommand::isNumPadKey() const { return has(AVKeyModifierNumPad); }
bool AVInputCommand::isAlphanumericMode() const { return has(AVKeyModifierAlphanumeric); }
bool AVInputCommand::isFullWidthMode() const { return has(AVKeyModifierFullWidth); }
bool AVInputCommand::isDigit() const { return m_isDigit; }
bool AVInputCommand::isMetroMode() const { return has(AVKeyModifierMetro); }
// This and the two grid positions read public fields that start at 0 and that no constructor sets
// from its arguments; whoever builds a command for a click fills them in afterwards.
int AVInputCommand::sourceType() const { return m_sourceType; }
int AVInputCommand::candi2DRowIndex() const { return m_candi2DRowIndex; }
int AVInputCommand::candi2DColIndex() const { return m_candi2DColIndex; }

// Option, Command and the number pad bit are not looked at, so "5" from the number pad still
// counts.
bool AVInputCommand::isPureDigit() const {
    if (withCtrl() || withShift() || withAlt()) return false;
    return isDigit();
}
