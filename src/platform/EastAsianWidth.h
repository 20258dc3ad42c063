// Which characters take two columns (East Asian wide and full-width), as terminals and the table metrics count them.
#pragma once

#include <string>
#include <vector>

namespace ZeltoPlatform {

/// True for East Asian wide (W) and full-width (F) code points: CJK ideographs, kana, Hangul,
/// Bopomofo, CJK punctuation, full-width forms and the wide emoji blocks.
bool isEastAsianWide(char32_t codePoint);

/// The code points of UTF-8 text; each malformed byte becomes U+FFFD.
std::u32string decodeUtf8(const std::string& text);

}  // namespace ZeltoPlatform
