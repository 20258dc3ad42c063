// The abstract key that the host hands to an input method.
#pragma once

#include "framework/VovuDezezev/OVBase.h"

#include <cstdint>
#include <string>

namespace VovuDezezev {

class OVKeyInterface : public OVBase {
public:
    /// What kind of key this is: 0 an ordinary key, 1 the host's alphanumeric-mode switch.
    enum CommandType : std::int32_t {
        Ordinary = 0,
        AlphanumericModeSwitch = 1,
    };

    /// The text the key produced (UTF-8); empty when it produced none.
    virtual std::string receivedString() const = 0;
    /// The key code: a character code or one of the framework's codes for control keys.
    virtual int keyCode() const = 0;
    virtual bool isAltPressed() const = 0;
    virtual bool isOptPressed() const = 0;
    virtual bool isCtrlPressed() const = 0;
    virtual bool isShiftPressed() const = 0;
    virtual bool isCommandPressed() const = 0;
    virtual bool isNumLockOn() const = 0;
    virtual bool isCapsLockOn() const = 0;
    virtual bool isFullWidthMode() const = 0;
    virtual bool isAlphanumericMode() const = 0;
    virtual CommandType commandType() const = 0;
    virtual bool isDirectTextKey() const = 0;
};

}  // namespace VovuDezezev
