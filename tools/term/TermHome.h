// The terminal client's home: the folder that stands for the user's home while it runs.
#pragma once

#include <string>

namespace ZeltoTerm {

/// $XDG_DATA_HOME/zelto10 when XDG_DATA_HOME is set and absolute, else $HOME/.local/share/zelto10;
/// empty when neither is set.
std::string defaultTermHome();

/// Creates the folder (and its parents) with mode 0700 when missing, and sets HOME to its absolute
/// path for this process, so every user file lives under it. False with the reason when it cannot
/// be made or is not a folder.
bool prepareTermHome(const std::string& folder, std::string& error);

}  // namespace ZeltoTerm
