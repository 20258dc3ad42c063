// zelto10 --ibus: the input-method server served to the applications of an IBus daemon.
#pragma once

namespace ZeltoIBus {

/// The arguments after "--ibus": "--home DIR" (else $ZELTO10_HOME, else the XDG default),
/// "--bundle DIR" (the bundle's Contents folder), "--times FILE" (each key's engine time); or
/// "--component" alone, which prints the IBus component file naming this program and its bundle.
/// Connects to the daemon IBus names (IBUS_ADDRESS or this user's daemon) before HOME becomes
/// the home, loads the input methods and their tables, registers the component and serves until
/// the daemon goes away. 0 then; 2 for bad arguments; -1 after a "Fatal error:" line.
int run(int argc, char** argv);

}  // namespace ZeltoIBus
