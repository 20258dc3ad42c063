// IBus key events (keyval, keycode, modifier state, press or release) as the platform's key downs
// and modifier changes.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/InputEvent.h"

namespace ZeltoPlatform {

/// One input context's translation. It follows the modifier keys so that each modifier change
/// carries the whole modifier word after it, as the platform's events do. Decided on the keyval:
/// the keycode may be 0 and is not read.
class IBusKeyTranslator {
public:
    /// The platform event of one IBus key event: a modifier change for a modifier key pressed or
    /// released (Caps Lock's state flips when it is pressed), a key down for any other key pressed;
    /// none for the release of another key and for a key that has neither a name nor a character.
    std::optional<Event> translate(unsigned keyval, unsigned keycode, unsigned state);
    /// The modifier word after the last event translated; 0 before any.
    std::uint64_t modifierFlags() const { return m_flags; }

    /// The platform's modifier word of an IBus modifier state (Shift, Caps Lock, Control, Alt as
    /// Option, Super as Command).
    static std::uint64_t modifierWord(unsigned state);
    /// The modifier bit a modifier key's keyval stands for (Caps Lock's for Caps Lock); 0 for
    /// every other key.
    static std::uint64_t modifierKeyBit(unsigned keyval);

private:
    std::uint64_t m_flags = 0;
};

}  // namespace ZeltoPlatform
