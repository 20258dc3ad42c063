// Which characters take two columns (East Asian wide and full-width), as terminals and the table metrics count them.
#include "platform/EastAsianWidth.h"

#include <utf8.h>

#include <algorithm>
#include <iterator>

namespace ZeltoPlatform {

namespace {

struct Range {
    char32_t first;
    char32_t last;
};

// Sorted and disjoint: the look-up is a binary search.
constexpr Range kWide[] = {
    {0x1100, 0x115F},   {0x231A, 0x231B},   {0x2329, 0x232A},   {0x23E9, 0x23EC},   {0x2E80, 0x303E},
    {0x3041, 0x33FF},   {0x3400, 0x4DBF},   {0x4E00, 0x9FFF},   {0xA000, 0xA4CF},   {0xA960, 0xA97F},
    {0xAC00, 0xD7A3},   {0xF900, 0xFAFF},   {0xFE10, 0xFE19},   {0xFE30, 0xFE6F},   {0xFF00, 0xFF60},
    {0xFFE0, 0xFFE6},   {0x16FE0, 0x16FE4}, {0x17000, 0x18CFF}, {0x1B000, 0x1B2FF}, {0x1F300, 0x1F64F},
    {0x1F680, 0x1F6FF}, {0x1F900, 0x1F9FF}, {0x20000, 0x2FFFD}, {0x30000, 0x3FFFD},
};

}  // namespace

bool isEastAsianWide(char32_t c) {
    auto it = std::upper_bound(std::begin(kWide), std::end(kWide), c,
                               [](char32_t v, const Range& r) { return v < r.first; });
    if (it == std::begin(kWide)) return false;
    --it;
    return c <= it->last;
}

std::u32string decodeUtf8(const std::string& text) {
    std::string valid;
    utf8::replace_invalid(text.begin(), text.end(), std::back_inserter(valid), 0xFFFD);
    std::u32string out;
    utf8::unchecked::utf8to32(valid.begin(), valid.end(), std::back_inserter(out));
    return out;
}

}  // namespace ZeltoPlatform
