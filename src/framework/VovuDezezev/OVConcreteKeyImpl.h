// The one key implementation: a key code, the text it produced, modifier flags and a command type.
#pragma once

#include "framework/VovuDezezev/OVKeyImpl.h"

#include <string>

namespace VovuDezezev {

class OVConcreteKeyImpl : public OVKeyImpl {
public:
    /// A key of the given command type with code 0, no text and no flags.
    explicit OVConcreteKeyImpl(CommandType type);
    /// A key from its code; a printable ASCII code also becomes the received text, any other
    /// code (controls, 128 and above) gets none.
    OVConcreteKeyImpl(int keyCode, bool alt, bool opt, bool ctrl, bool shift, bool command,
                      bool capsLock, bool numLock, bool fullWidth, bool alphanumeric,
                      CommandType type);
    /// A key from the UTF-8 text it produced; the code is the first byte when that is ASCII, else 0.
    OVConcreteKeyImpl(const std::string& received, bool alt, bool opt, bool ctrl, bool shift,
                      bool command, bool capsLock, bool numLock, bool fullWidth,
                      bool alphanumeric, CommandType type);

    std::string receivedString() const override { return m_receivedString; }
    int keyCode() const override { return m_keyCode; }
    bool isAltPressed() const override { return m_altOrOpt; }
    bool isOptPressed() const override { return m_altOrOpt; }
    bool isCtrlPressed() const override { return m_ctrl; }
    bool isShiftPressed() const override { return m_shift; }
    bool isCommandPressed() const override { return m_command; }
    bool isNumLockOn() const override { return m_numLock; }
    bool isCapsLockOn() const override { return m_capsLock; }
    bool isFullWidthMode() const override { return m_fullWidth; }
    bool isAlphanumericMode() const override { return m_alphanumeric; }
    CommandType commandType() const override { return m_commandType; }
    bool isDirectTextKey() const override { return false; }
    bool shouldDelete() const override { return true; }
    OVKeyImpl* copy() override;

private:
    OVConcreteKeyImpl(const OVConcreteKeyImpl&) = default;
    /// What both public forms store once they have the code and the text.
    OVConcreteKeyImpl(int keyCode, const std::string& received, bool alt, bool opt, bool ctrl,
                      bool shift, bool command, bool capsLock, bool numLock, bool fullWidth,
                      bool alphanumeric, CommandType type);

    int m_keyCode = 0;
    std::string m_receivedString;
    bool m_altOrOpt = false;  // one flag answers both Alt and Option
    bool m_ctrl = false;
    bool m_shift = false;
    bool m_command = false;
    bool m_numLock = false;
    bool m_capsLock = false;
    bool m_fullWidth = false;
    bool m_alphanumeric = false;
    CommandType m_commandType = Ordinary;
};

}  // namespace VovuDezezev
