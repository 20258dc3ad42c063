// One partial reading of a swipe path by the English swipe matcher, pooled from match to match.
#pragma once

#include <cstdint>
#include <vector>

/// Zero values and an empty point list as constructed; a reused one keeps its last values, so the matcher
/// sets every field it reads.
struct KeyFeature {
    std::uint64_t lastPointIndex = 0;   ///< Index of the point matched last.
    long long levelSum = 0;             ///< Sum of the nearness levels (-1 when the word cannot be read).
    double distanceSum = 0;             ///< Sum of the squared key-to-point distances.
    long long leftSum = 0;              ///< Movement to the left.
    long long rightSum = 0;             ///< Movement to the right.
    long long upSum = 0;                ///< Movement up.
    long long downSum = 0;              ///< Movement down.
    double pathDistance = 0;            ///< The path-distance score.
    double maxDeviation = 0;            ///< The largest single term of the score.
    std::vector<std::uint64_t> seqPath; ///< Indexes of the matched points, in order.
};
