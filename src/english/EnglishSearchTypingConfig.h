// The switches of the English typing front.
#pragma once

#include <array>
#include <cstdint>

/// Flag bytes: 0 push words at once, 1 split at punctuation, 2 automatic selection, 3 keep header phrases,
/// 4 starter words; 2, 3, 5 and 6 are also the sub-sequence mode's option bytes; 7 is unused.
struct EnglishSearchTypingConfig {
    std::array<std::uint8_t, 8> flags{{0, 0, 0, 0, 0, 0, 1, 0}};
    std::int32_t minUserFreq = 1;  ///< Short user words rarer than this are not offered.
};
