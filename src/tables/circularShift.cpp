// Byte rotation of the detail log's texts.
#include "tables/circularShift.h"

#include <algorithm>

namespace {

// Rotates bytes one by one; a right turn by n is done as a left turn by 8 - n. With n = 1, 0x81
// becomes 0x03.
char rotateLeft(char c, std::uint32_t n)
{
    // Going through unsigned char keeps a negative char from spreading its sign into the shifted
    // bits.
    const unsigned b = static_cast<unsigned char>(c);
    return static_cast<char>(((b << n) | (b >> (8u - n))) & 0xFFu);
}

}  // namespace

circularShift::circularShift(int amount)
    : m_amount(std::min(static_cast<std::uint32_t>(amount), std::uint32_t{8}))
{
}

std::string circularShift::circularShiftLeft(const std::string& text) const
{
    std::string out(text);
    for (char& c : out) c = rotateLeft(c, m_amount);
    return out;
}

std::string circularShift::circularShiftRight(const std::string& text) const
{
    std::string out(text);
    for (char& c : out) c = rotateLeft(c, 8u - m_amount);
    return out;
}
