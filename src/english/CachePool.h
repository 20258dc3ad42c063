// A string-keyed cache of owned items with a fixed capacity that forgets the entry used least recently.
#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <string>

#include "util/AVClock.h"

/// Owns its entries and their items: an item is deleted when it is replaced, evicted, cleaned or destroyed.
/// Main thread only. Not copied.
template <typename T>
class CachePool {
public:
    /// One entry: its time of last use (seconds since the epoch), its key and its item.
    struct ManagerItem {
        std::int64_t mTimestamp = 0;
        std::string mKey;
        T* mItem = nullptr;
    };

    explicit CachePool(std::int32_t capacity) : m_capacity(capacity) {}
    ~CachePool() { Clean(); }
    CachePool(const CachePool&) = delete;
    CachePool& operator=(const CachePool&) = delete;

    /// Takes ownership of the item. A present key's entry is used now and its old item deleted; a new key's
    /// entry comes first, and the least recently used entry goes when the pool is then over its capacity.
    void PutItem(const std::string& key, T* item) {
        const auto found = m_map.find(key);
        if (found != m_map.end()) {
            ManagerItem& entry = *found->second;
            if (entry.mItem != item) delete entry.mItem;
            entry.mItem = item;
            touch(found->second);
            return;
        }
        m_order.push_front(ManagerItem{AVClock::now(), key, item});
        m_map[key] = m_order.begin();
        while (static_cast<std::int64_t>(m_order.size()) > m_capacity && !m_order.empty()) {
            ManagerItem& oldest = m_order.back();
            delete oldest.mItem;
            m_map.erase(oldest.mKey);
            m_order.pop_back();
        }
    }
    /// For a present key: the entry is used now, moves first and is handed out (the pool keeps owning it); true.
    /// For an absent key: false, entry unchanged.
    bool getItem(const std::string& key, ManagerItem** entry) {
        const auto found = m_map.find(key);
        if (found == m_map.end()) return false;
        touch(found->second);
        if (entry) *entry = &*m_map[key];
        return true;
    }
    /// a was used more recently than b.
    static bool cmp_by_timestamp(const ManagerItem& a, const ManagerItem& b) { return a.mTimestamp > b.mTimestamp; }
    /// Deletes every entry and item.
    void Clean() {
        for (ManagerItem& entry : m_order) delete entry.mItem;
        m_order.clear();
        m_map.clear();
    }
    /// Number of entries.
    std::size_t size() const { return m_order.size(); }

private:
    using Order = std::list<ManagerItem>;
    void touch(typename Order::iterator at) {
        at->mTimestamp = AVClock::now();
        m_order.splice(m_order.begin(), m_order, at);
    }

    std::int32_t m_capacity;
    Order m_order;  ///< Most recently used first.
    std::map<std::string, typename Order::iterator> m_map;
};
