// A list of records reached through an index, so that entries can be dropped or reordered without moving records.
#pragma once

#include <cstddef>
#include <vector>

/// Records stay where they were added; the index gives the list's order. Default-constructed: empty.
template <typename T>
class IndexVector {
public:
    /// Adds a record at the end of the list.
    void push_back(const T& item) {
        m_index.push_back(m_items.size());
        m_items.push_back(item);
    }
    /// Number of entries in the list.
    std::size_t size() const { return m_index.size(); }
    /// The i-th entry of the list.
    T& operator[](std::size_t i) { return m_items[m_index[i]]; }
    const T& operator[](std::size_t i) const { return m_items[m_index[i]]; }
    /// Rebuilds the index without the entries whose flag (one per entry, count of them) is true.
    void eraseItem(const std::vector<bool>& flags, std::size_t count) {
        std::vector<std::size_t> kept;
        for (std::size_t i = 0; i < m_index.size(); ++i)
            if (i >= count || i >= flags.size() || !flags[i]) kept.push_back(m_index[i]);
        m_index.swap(kept);
    }
    /// Empties the list.
    void clear() {
        m_items.clear();
        m_index.clear();
    }

private:
    std::vector<T> m_items;
    std::vector<std::size_t> m_index;
};
