// Stable sorting that falls back on the original position, for comparators that are no strict weak ordering.
#pragma once

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <utility>
#include <vector>

/// Sorts [first, last) stably by `before`. Two entries that `before` does not tell apart, or puts first both
/// ways, keep their original order, so any deterministic comparator gives a well-defined, in-bounds sort.
template <typename RandomIt, typename Compare>
void sortByPosition(RandomIt first, RandomIt last, Compare before) {
    using Value = typename std::iterator_traits<RandomIt>::value_type;
    const std::size_t count = static_cast<std::size_t>(last - first);
    if (count < 2) return;
    std::vector<std::size_t> order(count);
    for (std::size_t i = 0; i < count; ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const bool ab = before(first[a], first[b]);
        const bool ba = before(first[b], first[a]);
        if (ab != ba) return ab;
        return a < b;
    });
    std::vector<Value> sorted;
    sorted.reserve(count);
    for (std::size_t i : order) sorted.push_back(std::move(first[i]));
    std::move(sorted.begin(), sorted.end(), first);
}

/// The whole vector, as above.
template <typename T, typename Compare>
void sortByPosition(std::vector<T>& list, Compare before) {
    sortByPosition(list.begin(), list.end(), before);
}
