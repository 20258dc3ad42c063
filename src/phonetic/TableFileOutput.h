// Writing a finished table file in one step: a temporary file beside it, then a rename.
#pragma once

#include <string>

/// Writes bytes to path through path + ".tmp" and a rename, so a reader never sees half a file.
/// False with error set (naming the file) when writing fails; the temporary file is removed.
bool writeTableFile(const std::string& path, const std::string& bytes, std::string& error);
