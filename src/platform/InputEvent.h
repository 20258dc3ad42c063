// The events an input method receives: key downs, modifier changes and left mouse downs.
#pragma once

#include <cstdint>
#include <string>

#include "platform/Geometry.h"

namespace ZeltoPlatform {

/// Event types, with the platform's numbers.
enum class EventType : int { LeftMouseDown = 1, KeyDown = 10, FlagsChanged = 12 };

/// The bit of an event type in an event mask.
constexpr std::uint64_t eventMask(EventType type) { return std::uint64_t{1} << static_cast<int>(type); }
/// Key down, modifier flags changed and left mouse down: 0x1402.
constexpr std::uint64_t kInputMethodEventMask =
    eventMask(EventType::KeyDown) | eventMask(EventType::FlagsChanged) | eventMask(EventType::LeftMouseDown);

/// Bits of the modifier word.
constexpr std::uint64_t kCapsLockModifier = 0x10000;
constexpr std::uint64_t kShiftModifier = 0x20000;
constexpr std::uint64_t kControlModifier = 0x40000;
constexpr std::uint64_t kOptionModifier = 0x80000;
constexpr std::uint64_t kCommandModifier = 0x100000;

/// Characters of the function keys (UTF-16 units in the private-use area).
constexpr char16_t kUpArrowCharacter = 0xF700;
constexpr char16_t kDownArrowCharacter = 0xF701;
constexpr char16_t kLeftArrowCharacter = 0xF702;
constexpr char16_t kRightArrowCharacter = 0xF703;
constexpr char16_t kF1Character = 0xF704;  ///< F1 to F35 follow in order
constexpr char16_t kForwardDeleteCharacter = 0xF728;
constexpr char16_t kHomeCharacter = 0xF729;
constexpr char16_t kEndCharacter = 0xF72B;
constexpr char16_t kPageUpCharacter = 0xF72C;
constexpr char16_t kPageDownCharacter = 0xF72D;
/// The Delete (backspace) key's character.
constexpr char16_t kBackspaceCharacter = 0x7F;

/// One event.
struct Event {
    EventType type = EventType::KeyDown;
    std::uint64_t modifierFlags = 0;  ///< the whole modifier word
    std::u16string characters;        ///< UTF-16; empty for modifier changes and mouse downs
    std::uint16_t keyCode = 0;        ///< virtual key code of the key (keypad Enter 76)
    Point location;                   ///< screen coordinates, for mouse downs
};

}  // namespace ZeltoPlatform
