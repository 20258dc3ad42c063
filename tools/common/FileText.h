// Reading whole source files, plain or bzip2-compressed, into memory.
#pragma once

#include "common/DataResult.h"

#include <string>

namespace DataBuild {

/// Reads the whole file as bytes; Unreadable when it cannot be opened or read.
DataResult readWholeFile(const std::string& path, std::string& bytes);

/// Reads the file and, when its name ends in ".bz2", decompresses it; Damaged for a broken stream.
DataResult readTextFile(const std::string& path, std::string& text);

/// Decompresses one or more concatenated bzip2 streams; false with a reason on a broken stream.
bool bunzip2(const std::string& compressed, std::string& out, std::string& reason);

}  // namespace DataBuild
