// Turning a framework key's flags into the modifier set of an engine key command.
#pragma once

#include "util/AVInputCommand.h"

namespace VovuDezezev {
class OVKeyInterface;
}

namespace MVUtility {

/// Alt (either Alt or Option held), Control, Shift, numeric keypad, Caps Lock, alphanumeric
/// mode, full-width mode and Command, plus the Caps-Lock-switch bit when capsLockSwitch is set.
/// The Option and metro-mode bits are never set: the key's one Alt flag stands for both keys.
AVKeyModifiers changeOVKeyToAVKeyModifiers(const VovuDezezev::OVKeyInterface& key, bool capsLockSwitch);

}  // namespace MVUtility
