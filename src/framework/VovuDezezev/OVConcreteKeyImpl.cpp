// Construction of keys from a code or from the text they produced.
#include "framework/VovuDezezev/OVConcreteKeyImpl.h"

#include <cwctype>

namespace VovuDezezev {

namespace {

// Below 128 the POSIX printable class (fixed, whatever the locale); above it the wide class.
bool isCodePrintable(int code)
{
    if (code < 0) {
        return false;
    }
    if (code < 128) {
        return code >= 0x20 && code < 0x7F;
    }
    return std::iswprint(static_cast<wint_t>(code)) != 0;
}

}  // namespace

OVConcreteKeyImpl::OVConcreteKeyImpl(CommandType type) : m_commandType(type) {}

OVConcreteKeyImpl::OVConcreteKeyImpl(int keyCode, bool alt, bool opt, bool ctrl, bool shift,
                                     bool command, bool capsLock, bool numLock, bool fullWidth,
                                     bool alphanumeric, CommandType type)
    : m_keyCode(keyCode),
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
    if (isCodePrintable(keyCode)) {
        m_receivedString = std::string(1, static_cast<char>(keyCode & 0xFF));
    }
}

OVConcreteKeyImpl::OVConcreteKeyImpl(const std::string& received, bool alt, bool opt, bool ctrl,
                                     bool shift, bool command, bool capsLock, bool numLock,
                                     bool fullWidth, bool alphanumeric, CommandType type)
    : m_keyCode(0),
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
    if (!received.empty() && static_cast<unsigned char>(received[0]) < 0x80) {
        m_keyCode = static_cast<unsigned char>(received[0]);
    }
}

OVKeyImpl* OVConcreteKeyImpl::copy()
{
    return new OVConcreteKeyImpl(*this);
}

}  // namespace VovuDezezev
