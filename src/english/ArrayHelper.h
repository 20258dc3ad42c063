// A fixed-capacity array with a count, freed with it.
#pragma once

#include <cstddef>
#include <memory>

/// Holds at most the capacity given at construction; an append past it is refused. Not copied.
template <typename T>
class ArrayHelper {
public:
    explicit ArrayHelper(std::size_t capacity) : m_items(new T[capacity ? capacity : 1]), m_capacity(capacity) {}
    ArrayHelper(const ArrayHelper&) = delete;
    ArrayHelper& operator=(const ArrayHelper&) = delete;

    /// Appends the item; false (nothing stored) when the array is full.
    bool push_back(const T& item) {
        if (m_count >= m_capacity) return false;
        m_items[m_count++] = item;
        return true;
    }
    std::size_t size() const { return m_count; }
    T& operator[](std::size_t i) { return m_items[i]; }
    T* begin() { return m_items.get(); }
    T* end() { return m_items.get() + m_count; }

private:
    std::unique_ptr<T[]> m_items;
    std::size_t m_capacity;
    std::size_t m_count = 0;
};
