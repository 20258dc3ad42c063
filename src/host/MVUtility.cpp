// Turning a framework key's flags into the modifier set of an engine key command.
#include "host/MVUtility.h"

#include "framework/VovuDezezev/OVKeyInterface.h"

namespace MVUtility {

// Builds the set by asking the key eight yes-or-no questions. Each table row pairs a query, held
// as a pointer to member function, with its bit, and the loop adds the bit when the answer is
// true; the keypad bit follows isNumLockOn. With only Ctrl and Shift pressed, the result is those
// two bits. capsLockSwitch comes from the caller, not the key, and is added independently of the
// Caps Lock bit.
AVKeyModifiers changeOVKeyToAVKeyModifiers(const VovuDezezev::OVKeyInterface& key, bool capsLockSwitch)
{
    using Query = bool (VovuDezezev::OVKeyInterface::*)() const;
    static const struct {
        Query query;
        AVKeyModifierFlag bit;
    } kTable[] = {
        {&VovuDezezev::OVKeyInterface::isAltPressed, AVKeyModifierAlt},
        {&VovuDezezev::OVKeyInterface::isCtrlPressed, AVKeyModifierCtrl},
        {&VovuDezezev::OVKeyInterface::isShiftPressed, AVKeyModifierShift},
        {&VovuDezezev::OVKeyInterface::isNumLockOn, AVKeyModifierNumPad},
        {&VovuDezezev::OVKeyInterface::isCapsLockOn, AVKeyModifierCapsLock},
        {&VovuDezezev::OVKeyInterface::isAlphanumericMode, AVKeyModifierAlphanumeric},
        {&VovuDezezev::OVKeyInterface::isFullWidthMode, AVKeyModifierFullWidth},
        {&VovuDezezev::OVKeyInterface::isCommandPressed, AVKeyModifierCommand},
    };
    AVKeyModifiers modifiers = 0;
    for (const auto& row : kTable) {
        if ((key.*row.query)()) modifiers |= row.bit;
    }
    if (capsLockSwitch) modifiers |= AVKeyModifierCapsLockSwitch;
    return modifiers;
}

}  // namespace MVUtility
