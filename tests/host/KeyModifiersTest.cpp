// A framework key's flags as the modifier set of an engine key command, one row per flag.
#include <gtest/gtest.h>

#include <string>

#include "framework/VovuDezezev/OVConcreteKeyImpl.h"
#include "framework/VovuDezezev/OVKey.h"
#include "host/MVUtility.h"

namespace {

using VovuDezezev::OVConcreteKeyImpl;
using VovuDezezev::OVKey;
using VovuDezezev::OVKeyInterface;

// Checks how the flags of one framework key become the bit mask that engines take as modifiers.
// keyWith builds a key with at most one flag set, and the first test walks a table of such keys to
// pin one bit for each. The second test sets everything at once to show that the bits combine
// without disturbing each other.
enum Flag { None, Alt, Opt, Ctrl, Shift, Command, CapsLock, NumLock, FullWidth, Alphanumeric };

OVKey keyWith(Flag f) {
    return OVKey(new OVConcreteKeyImpl('a', f == Alt, f == Opt, f == Ctrl, f == Shift, f == Command, f == CapsLock,
                                       f == NumLock, f == FullWidth, f == Alphanumeric, OVKeyInterface::Ordinary));
}

TEST(KeyModifiers, OneBitPerFlag) {
    const struct {
        const char* name;
        Flag flag;
        bool capsLockSwitch;
        AVKeyModifiers bits;
    } rows[] = {
        {"nothing", None, false, 0},
        {"alt", Alt, false, 1},
        {"option alone is the alt bit", Opt, false, 1},
        {"control", Ctrl, false, 4},
        {"shift", Shift, false, 8},
        {"numeric keypad", NumLock, false, 32},
        {"caps lock", CapsLock, false, 64},
        {"alphanumeric mode", Alphanumeric, false, 128},
        {"full width", FullWidth, false, 256},
        {"the caps lock switch setting", None, true, 512},
        {"command", Command, false, 2048},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The caps lock switch is a setting passed beside the key, not a flag of it, so the row
        // with None and true expects 512 alone.
        const AVKeyModifiers bits = MVUtility::changeOVKeyToAVKeyModifiers(keyWith(row.flag), row.capsLockSwitch);
        EXPECT_EQ(bits, row.bits);
        // Option, metro mode and the unused values never appear.
        EXPECT_EQ(bits & (AVKeyModifierOption | AVKeyModifierMetro | 2 | 16), 0);
    }
}

TEST(KeyModifiers, FlagsTogetherAddUp) {
    const OVKey key(new OVConcreteKeyImpl(std::string("\xE4\xB8\xAD"), true, true, true, true, true, true, true, true,
                                          true, OVKeyInterface::Ordinary));
    // Alt and Option are both set but share bit 1, which counts once. The expected sum is 3053.
    EXPECT_EQ(MVUtility::changeOVKeyToAVKeyModifiers(key, true), 1 | 4 | 8 | 32 | 64 | 128 | 256 | 512 | 2048);
}

}  // namespace
