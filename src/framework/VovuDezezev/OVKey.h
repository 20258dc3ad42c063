// The key handle passed to input methods: owns one key implementation and answers through it.
#pragma once

#include "framework/VovuDezezev/OVKeyImpl.h"
#include "framework/VovuDezezev/OVOwnedImpl.h"

#include <string>

namespace VovuDezezev {

class OVKey : public OVKeyInterface {
public:
    /// Wraps an implementation (may be null); deletes it at the end when its shouldDelete() says so.
    explicit OVKey(OVKeyImpl* impl = nullptr);
    /// Holds a copy of the other key's implementation (nothing when it holds none).
    OVKey(const OVKey& other);
    /// Releases the held implementation, then holds a copy of the other key's.
    OVKey& operator=(const OVKey& other);
    ~OVKey() override;

    std::string receivedString() const override;
    int keyCode() const override;
    bool isAltPressed() const override;
    bool isOptPressed() const override;
    bool isCtrlPressed() const override;
    bool isShiftPressed() const override;
    bool isCommandPressed() const override;
    bool isNumLockOn() const override;
    bool isCapsLockOn() const override;
    bool isFullWidthMode() const override;
    bool isAlphanumericMode() const override;
    CommandType commandType() const override;
    bool isDirectTextKey() const override;

    /// Equal modifiers (Num Lock, Caps Lock and alphanumeric mode aside), then equal codes, or equal
    /// received texts when both codes are 0.
    virtual bool operator==(const OVKey& other) const;
    /// Orders by code (unsigned), then by received text when both codes are 0, then by modifiers,
    /// a key without a modifier first.
    virtual bool operator<(const OVKey& other) const;
    /// 32 <= code < 127.
    virtual bool isKeyCodePrintable() const;
    /// '0' <= code <= '9'.
    virtual bool isKeyCodeNumeric() const;
    /// code in 'A'..'Z' or 'a'..'z'.
    virtual bool isKeyCodeAlpha() const;
    /// Control, Alt, Option or Command held.
    virtual bool isCombinedFunctionKey() const;
    /// Whether the received text is something to show: several bytes, or one printable code.
    virtual bool isPrintable() const;

private:
    OVOwnedImpl<OVKeyImpl> m_impl;
};

}  // namespace VovuDezezev
