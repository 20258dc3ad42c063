// The highlight positions of one English match: character positions of the matched letters.
#pragma once

#include <cstdint>

namespace ZudoveDudava {

/// At most 64 positions; positions past the 64th are dropped, never an error. Empty as constructed.
struct HighlightArray {
    static constexpr std::uint64_t kCapacity = 64;

    std::uint64_t mPositions[kCapacity] = {};  ///< The positions, in match order.
    std::uint64_t mCount = 0;                  ///< Number of positions in use.

    /// Appends one position while there is room.
    void push_back(std::uint64_t position) {
        if (mCount < kCapacity) mPositions[mCount++] = position;
    }
    /// Appends the other array's positions while there is room.
    void push_back(const HighlightArray& other) {
        for (std::uint64_t i = 0; i < other.mCount; ++i) push_back(other.mPositions[i]);
    }
    /// Forgets every position.
    void clear() { mCount = 0; }
};

}  // namespace ZudoveDudava
