// How the text-to-phonetic engine opens its files: every name is resolved as the platform's
// case-blind volume would ("Phtab/CAMN.TAB" finds "PhTab/camn.tab").
#pragma once

#include <cstdio>
#include <string>

namespace S2P {

/// Opens path (UTF-8) for binary reading after case-blind resolution; null when it is missing,
/// unreadable or ambiguous (two entries that differ only in case: a message says so).
std::FILE* openTableFile(const std::string& path);
/// The path case-blind resolution gives (the path itself when nothing matches).
std::string resolvedPath(const std::string& path);
/// Bytes from the file's position to its end; 0 when unknown.
long bytesLeft(std::FILE* file);
/// printf-style message to standard output (UTF-8).
void showMsgf(const char* format, ...);

}  // namespace S2P
