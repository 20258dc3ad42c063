// Percent-encoding of file paths for the URLs and URIs made from them.
#pragma once

#include <string>

/// The path's bytes with every byte but letters, digits, '/', '-', '.', '_' and '~' written as "%XX"
/// (upper-case hex), so that '?', '#', '%', blanks and non-ASCII stay part of the path in a URL.
std::string percentEncodedPath(const std::string& path);
