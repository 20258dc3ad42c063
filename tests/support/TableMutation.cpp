// Random damage to binary table files.
#include "support/TableMutation.h"

#include <algorithm>
#include <cstdint>

namespace ZeltoTest {

// Copies the table and applies one of five kinds of damage, each choice drawn from the caller's
// generator. Changing the number or order of draws therefore changes what a given seed produces.
std::string mutateTable(const std::string& original, std::mt19937& rng) {
    std::string s = original;
    auto pick = [&](std::size_t n) { return n == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, n - 1)(rng); };
    // Headers decide sizes and offsets, so most mutations land in the first bytes.
    auto position = [&]() { return pick(2) ? pick(std::min<std::size_t>(s.size(), 40)) : pick(s.size()); };
    switch (pick(5)) {
        case 0:
            // The mask is never zero, so each flip changes its byte, though two flips can meet on
            // one position.
            for (std::size_t n = 1 + pick(4); n-- && !s.empty();) s[position()] ^= static_cast<char>(1 + pick(255));
            break;
        case 1: {
            const std::uint16_t extremes[] = {0, 1, 0x7FFF, 0x8000, 0xFFFF, static_cast<std::uint16_t>(pick(65536))};
            std::uint16_t v = extremes[pick(6)];
            // Rounds down to an even offset, 13 to 12, and the value is stored low byte first.
            std::size_t at = position() & ~std::size_t{1};
            if (at + 1 < s.size()) {
                s[at] = static_cast<char>(v & 0xFF);
                s[at + 1] = static_cast<char>(v >> 8);
            }
            break;
        }
        case 2:
            // The new size is below the old one, so a non-empty table loses at least one byte.
            s.resize(pick(s.size()));
            break;
        case 3:
            for (std::size_t n = 1 + pick(64); n--;) s.push_back(static_cast<char>(pick(256)));
            break;
        default:
            if (!s.empty()) s[pick(s.size())] = static_cast<char>(pick(256));
            break;
    }
    return s;
}

}  // namespace ZeltoTest
