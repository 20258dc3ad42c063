// The user account's home folder and the Mac-shaped folders of the user's library below it.
#pragma once

#include <string>

namespace ZeltoPlatform {

/// Home folder of the process's real user from the password database (UTF-8);
/// "" when the user has no entry or the entry names no folder.
std::string passwordDatabaseHome();

/// HOME when set and not empty; otherwise passwordDatabaseHome(), and the first such call of the
/// process logs that HOME is not set. Read afresh at every call.
std::string homeFolder();

/// homeFolder() + "/Library/Application Support".
std::string applicationSupportFolder();
/// homeFolder() + "/Library/Preferences": one file per preference domain.
std::string preferencesFolder();
/// homeFolder() + "/Library/Input Sources": the registry of input sources.
std::string inputSourcesFolder();

}  // namespace ZeltoPlatform
