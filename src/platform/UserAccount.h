// The user account's home folder as the password database records it.
#pragma once

#include <string>

namespace ZeltoPlatform {

/// Home folder of the process's real user from the password database (UTF-8);
/// "" when the user has no entry or the entry names no folder.
std::string passwordDatabaseHome();

}  // namespace ZeltoPlatform
