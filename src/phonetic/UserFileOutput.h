// Atomic replacement of the engine's user files (a temporary file, fsync, then a rename), keeping the previous version when asked.
#pragma once

#include <string>

/// Writes bytes to path through path + ".tmp": the temporary file is written and synced, then, when
/// backupPath is not empty and path exists, path is renamed to backupPath, and the temporary file is
/// renamed to path. False (with error naming the file) when a step fails; the temporary file is then
/// removed and path keeps its previous content.
bool writeUserFile(const std::string& path, const std::string& bytes, const std::string& backupPath, std::string& error);
/// Reads the whole file: true with its bytes, false when it cannot be opened or read.
bool readUserFile(const std::string& path, std::string& bytes);
/// True when a file exists at path.
bool userFileExists(const std::string& path);
