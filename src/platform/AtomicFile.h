// Whole-file reads, atomic replacement (temporary file, fsync, rename), folders, safe file names.
#pragma once

#include <sys/types.h>

#include <string>

namespace ZeltoPlatform {

/// Reads the whole file (UTF-8 name) into out; false, with out untouched, when it cannot be
/// opened or read or is a folder.
bool readWholeFile(const std::string& name, std::string& out);

/// Writes bytes to a fresh temporary file beside name, syncs it and renames it over name, so the
/// file is either the old one or the complete new one. keepMode, when given, is the permission the
/// file gets; otherwise a new file's (0666 less the umask). Missing folders are not created.
/// False, with name untouched and no temporary file left, on any failure.
bool writeFileAtomically(const std::string& name, const std::string& bytes, const mode_t* keepMode);

/// The first half of writeFileAtomically: writes bytes to a fresh temporary file beside name and
/// syncs it, with keepMode as there. Returns the temporary file's name for the caller to rename;
/// "" on failure, leaving no file.
std::string writeTemporaryBeside(const std::string& name, const std::string& bytes, const mode_t* keepMode);

/// writeFileAtomically that keeps an existing file's permission (a new file gets a new file's).
bool replaceFile(const std::string& name, const std::string& bytes);

/// Creates the folder and any missing parents (mode 0755 less the umask), like mkdir -p; true when
/// the folder exists afterwards. An empty name is false.
bool createFolders(const std::string& name);

/// Renames a damaged file out of the way, never over another file: to name + ".damaged", or
/// name + ".damaged-2", "-3" and so on when that is taken. Returns the new name; "" when the file
/// could not be moved (it is then left where it is).
std::string moveAside(const std::string& name);

/// True when the UTF-8 name can only name a file directly inside a folder: not empty, not "."
/// or "..", and free of "/" and NUL.
bool isSafeFileName(const std::string& name);

}  // namespace ZeltoPlatform
