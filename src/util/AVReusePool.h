// Keeps heap objects for reuse from one pass to the next.
#pragma once

#include <vector>

/// The owner sets useCount to 0 at the start of every pass; useItem then hands out the pooled objects again in
/// the same order, creating new ones only when all are in use. A reused object keeps what its last user left in
/// it. Not copied (it owns its objects).
template <typename T>
class AVReusePool {
public:
    /// An empty pool with room reserved for 256 objects.
    AVReusePool() { m_items.reserve(256); }
    ~AVReusePool() { clean(); }
    AVReusePool(const AVReusePool&) = delete;
    AVReusePool& operator=(const AVReusePool&) = delete;

    /// The next pooled object of this pass, or a new default-constructed one appended to the pool.
    T* useItem() {
        if (useCount < m_items.size()) return m_items[useCount++];
        T* item = new T();
        m_items.push_back(item);
        ++useCount;
        return item;
    }
    /// Deletes every pooled object.
    void clean() {
        for (T* item : m_items) delete item;
        m_items.clear();
        useCount = 0;
    }
    /// Number of objects the pool owns.
    unsigned long size() const { return static_cast<unsigned long>(m_items.size()); }

    unsigned long useCount = 0;  ///< Objects handed out in the current pass.

private:
    std::vector<T*> m_items;
};
