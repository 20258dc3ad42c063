// Byte-wise text order with bytes taken as signed chars, as the rankings compare texts.
#pragma once

#include <string>

namespace SignedBytes {
/// True when a sorts before b byte by byte as signed chars; a proper prefix sorts first.
bool less(const std::string& a, const std::string& b);
}  // namespace SignedBytes
