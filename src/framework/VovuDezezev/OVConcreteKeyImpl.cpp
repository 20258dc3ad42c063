// Construction of keys from a code or from the text they produced.
#include "framework/VovuDezezev/OVConcreteKeyImpl.h"

#include <string>

namespace VovuDezezev {

namespace {

// The text a key code produced: the character itself for printable ASCII. A code of 128 or more
// gets none: its low byte would not be UTF-8, and the host sends such keys in the text form.
std::string textOfCode(int code)
{
    return code >= 0x20 && code < 0x7F ? std::string(1, static_cast<char>(code)) : std::string();
}

// The key code of a produced text: its first byte when that is ASCII, else 0.
int codeOfText(const std::string& text)
{
    if (text.empty() || static_cast<unsigned char>(text[0]) >= 0x80) {
        return 0;
    }
    return static_cast<unsigned char>(text[0]);
}

}  // namespace

OVConcreteKeyImpl::OVConcreteKeyImpl(CommandType type) : m_commandType(type) {}

OVConcreteKeyImpl::OVConcreteKeyImpl(int keyCode, bool alt, bool opt, bool ctrl, bool shift,
                                     bool command, bool capsLock, bool numLock, bool fullWidth,
                                     bool alphanumeric, CommandType type)
    : OVConcreteKeyImpl(keyCode, textOfCode(keyCode), alt, opt, ctrl, shift, command, capsLock,
                        numLock, fullWidth, alphanumeric, type)
{
}

OVConcreteKeyImpl::OVConcreteKeyImpl(const std::string& received, bool alt, bool opt, bool ctrl,
                                     bool shift, bool command, bool capsLock, bool numLock,
                                     bool fullWidth, bool alphanumeric, CommandType type)
    : OVConcreteKeyImpl(codeOfText(received), received, alt, opt, ctrl, shift, command, capsLock,
                        numLock, fullWidth, alphanumeric, type)
{
}

OVConcreteKeyImpl::OVConcreteKeyImpl(int keyCode, const std::string& received, bool alt, bool opt,
                                     bool ctrl, bool shift, bool command, bool capsLock,
                                     bool numLock, bool fullWidth, bool alphanumeric,
                                     CommandType type)
    : m_keyCode(keyCode),
      m_receivedString(received),
      m_altOrOpt(alt || opt),
      m_ctrl(ctrl),
      m_shift(shift),
      m_command(command),
      m_numLock(numLock),
      m_capsLock(capsLock),
      m_fullWidth(fullWidth),
      m_alphanumeric(alphanumeric),
      m_commandType(type)
{
}

OVKeyImpl* OVConcreteKeyImpl::copy()
{
    return new OVConcreteKeyImpl(*this);
}

}  // namespace VovuDezezev
