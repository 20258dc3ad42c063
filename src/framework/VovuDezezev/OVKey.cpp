// The key handle: forwarding, copying, equality and ordering of keys.
#include "framework/VovuDezezev/OVKey.h"

namespace VovuDezezev {

// Answers key queries by forwarding them to the held implementation, with empty text, 0, false or
// Ordinary when there is none. The comparisons and character tests build on these forwarding
// methods instead of touching the pointer, so they also work on a handle that holds nothing. Two
// such handles compare equal.
OVKey::OVKey(OVKeyImpl* impl) : m_impl(impl) {}

// The defaulted copy goes through OVOwnedImpl, which asks the implementation for its copy()
// instead of sharing the pointer.
OVKey::OVKey(const OVKey& other) = default;

OVKey& OVKey::operator=(const OVKey& other) = default;

OVKey::~OVKey() = default;

std::string OVKey::receivedString() const { return m_impl ? m_impl->receivedString() : std::string(); }
int OVKey::keyCode() const { return m_impl ? m_impl->keyCode() : 0; }
bool OVKey::isAltPressed() const { return m_impl && m_impl->isAltPressed(); }
bool OVKey::isOptPressed() const { return m_impl && m_impl->isOptPressed(); }
bool OVKey::isCtrlPressed() const { return m_impl && m_impl->isCtrlPressed(); }
bool OVKey::isShiftPressed() const { return m_impl && m_impl->isShiftPressed(); }
bool OVKey::isCommandPressed() const { return m_impl && m_impl->isCommandPressed(); }
bool OVKey::isNumLockOn() const { return m_impl && m_impl->isNumLockOn(); }
bool OVKey::isCapsLockOn() const { return m_impl && m_impl->isCapsLockOn(); }
bool OVKey::isFullWidthMode() const { return m_impl && m_impl->isFullWidthMode(); }
bool OVKey::isAlphanumericMode() const { return m_impl && m_impl->isAlphanumericMode(); }
bool OVKey::isDirectTextKey() const { return m_impl && m_impl->isDirectTextKey(); }

OVKeyInterface::CommandType OVKey::commandType() const
{
    return m_impl ? m_impl->commandType() : Ordinary;
}

bool OVKey::operator==(const OVKey& other) const
{
    if (isAltPressed() != other.isAltPressed() || isOptPressed() != other.isOptPressed() ||
        isCtrlPressed() != other.isCtrlPressed() || isShiftPressed() != other.isShiftPressed() ||
        isCommandPressed() != other.isCommandPressed() ||
        isFullWidthMode() != other.isFullWidthMode()) {
        return false;
    }
    // Text decides only when neither key has a code. If one code is 0 and the other is 65, the
    // code comparison below already tells them apart.
    if (keyCode() == 0 && other.keyCode() == 0) {
        return receivedString() == other.receivedString();
    }
    return keyCode() == other.keyCode();
}

bool OVKey::operator<(const OVKey& other) const
{
    // As unsigned values, negative codes sort after all non-negative ones: with a 32-bit int, -1
    // becomes 4294967295.
    const unsigned int code = static_cast<unsigned int>(keyCode());
    const unsigned int otherCode = static_cast<unsigned int>(other.keyCode());
    if (code != otherCode) {
        return code < otherCode;
    }
    // The codes are equal at this point, so testing one of them for 0 covers both.
    if (code == 0) {
        const std::string text = receivedString();
        const std::string otherText = other.receivedString();
        if (text != otherText) {
            return text < otherText;
        }
    }
    using Query = bool (OVKey::*)() const;
    static const Query modifiers[] = {
        &OVKey::isAltPressed,     &OVKey::isOptPressed, &OVKey::isCtrlPressed,
        &OVKey::isShiftPressed,   &OVKey::isCommandPressed, &OVKey::isNumLockOn,
        &OVKey::isCapsLockOn,     &OVKey::isFullWidthMode,
    };
    // The first modifier that differs decides, so the table order is the sort priority. With the
    // same code, a key with only Shift sorts before one with only Alt, because Alt is compared
    // first. Num Lock and Caps Lock count here, unlike in operator==.
    for (Query query : modifiers) {
        const bool mine = (this->*query)();
        const bool theirs = (other.*query)();
        if (mine != theirs) {
            return !mine;
        }
    }
    // Keys that tie on everything must answer false, since sorted containers need a strict
    // ordering.
    return false;
}

bool OVKey::isKeyCodePrintable() const
{
    const unsigned int code = static_cast<unsigned int>(keyCode());
    return code >= 32 && code < 127;
}

bool OVKey::isKeyCodeNumeric() const
{
    const int code = keyCode();
    return code >= '0' && code <= '9';
}

bool OVKey::isKeyCodeAlpha() const
{
    const int code = keyCode();
    return (code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z');
}

bool OVKey::isCombinedFunctionKey() const
{
    // Shift is left out, so a shifted letter does not count as a combined key.
    return isCtrlPressed() || isAltPressed() || isOptPressed() || isCommandPressed();
}

bool OVKey::isPrintable() const
{
    const std::string text = receivedString();
    if (text.empty()) {
        return false;
    }
    // The size is in bytes, so a single non-ASCII character in UTF-8 passes here without its code
    // being looked at.
    if (text.size() > 1) {
        return true;
    }
    const int code = keyCode();
    if (code < 0) {
        return false;
    }
    // For one-byte text the code decides: 27 is refused, 65 accepted, 127 and 128 refused, 129
    // accepted.
    if (code < 128) {
        return code >= 0x20 && code < 0x7F;  // the POSIX printable class
    }
    return code > 128;
}

}  // namespace VovuDezezev
