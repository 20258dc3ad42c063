// Binary search over a sorted array that then hands out, one per call, every entry equal to the key.
#pragma once

#include <cstddef>

/// Entries of type T sorted in an order the comparator agrees with; the comparator answers <0, 0 or >0 for the
/// key against an entry, as std::bsearch's does. Default-constructed: no search, bsearchNextValue answers null.
template <typename T>
class AVAlgorithm {
public:
    using Compare = int (*)(const void* key, const void* entry);

    /// Starts a search: the first entry equal to the key, or null when none is (or base is null).
    const T* bsearch(const void* key, const T* base, std::size_t count, Compare compare) {
        m_key = key;
        m_base = base;
        m_count = base ? count : 0;
        m_compare = compare;
        // Lower bound: the equal run may start anywhere, so bisect to its first entry.
        std::size_t low = 0, high = m_count;
        while (low < high) {
            const std::size_t mid = low + (high - low) / 2;
            if (compare(key, base + mid) > 0)
                low = mid + 1;
            else
                high = mid;
        }
        m_next = low;
        return bsearchNextValue();
    }
    /// The next entry equal to the key, null after the last one.
    const T* bsearchNextValue() {
        if (!m_compare || m_next >= m_count || m_compare(m_key, m_base + m_next) != 0) {
            m_next = m_count;
            return nullptr;
        }
        return m_base + m_next++;
    }

private:
    const void* m_key = nullptr;
    const T* m_base = nullptr;
    std::size_t m_count = 0;
    std::size_t m_next = 0;
    Compare m_compare = nullptr;
};
