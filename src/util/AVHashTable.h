// A chained hash table of borrowed record pointers, keyed by a text the caller hashes.
#pragma once

#include <cstdint>
#include <string>

#include "util/AVAllocate.h"

/// One link of a hash chain: the record (null in an empty bucket) and the next link.
template <typename T>
struct LinkItem {
    T* item = nullptr;
    LinkItem* next = nullptr;
};

/// Key equality of the string instance: same length and bytes.
inline bool avHashKeyEquals(const std::string& a, const std::string& b) { return a == b; }

/// Stores pointers only; it never copies, owns or frees records. Keys are compared by the
/// avHashKeyEquals overload found for T; the caller passes the hash value (AVString::hashcode of the key).
/// Each bucket is the first link of its chain; further links come 16 to a block from the table's pool.
template <typename T>
class AVHashTable {
public:
    /// A table of bucketCount empty buckets (at least 1).
    explicit AVHashTable(unsigned long bucketCount)
        : m_links(16), m_bucketCount(bucketCount ? bucketCount : 1), m_buckets(new LinkItem<T>[m_bucketCount]()) {}
    ~AVHashTable() {
        clean();
        delete[] m_buckets;
    }
    AVHashTable(const AVHashTable&) = delete;
    AVHashTable& operator=(const AVHashTable&) = delete;

    /// Stores the record at the end of its chain; false (nothing changes) when an equal key is there already
    /// or the record is null.
    bool put(T* record, std::uint32_t hash) {
        if (!record) return false;
        LinkItem<T>* link = bucket(hash);
        if (!link->item) {
            link->item = record;
            return true;
        }
        for (;; link = link->next) {
            if (avHashKeyEquals(*link->item, *record)) return false;
            if (!link->next) break;
        }
        LinkItem<T>* added = m_links.newItem(1);
        added->item = record;
        added->next = nullptr;
        link->next = added;
        return true;
    }
    /// The stored record whose key equals the given record's key; null when there is none.
    T* get(const T* key, std::uint32_t hash) const {
        if (!key) return nullptr;
        for (const LinkItem<T>* link = bucket(hash); link && link->item; link = link->next)
            if (avHashKeyEquals(*link->item, *key)) return link->item;
        return nullptr;
    }
    /// True when a record with an equal key is stored.
    bool exist(const T* key, std::uint32_t hash) const { return get(key, hash) != nullptr; }
    /// Empties every bucket and releases the links; the bucket array is kept.
    void clean() {
        for (unsigned long i = 0; i < m_bucketCount; ++i) m_buckets[i] = LinkItem<T>();
        m_links.releaseAll();
    }
    /// Number of buckets.
    unsigned long bucketCount() const { return m_bucketCount; }
    /// Number of link blocks in use, for the second and later records of the chains.
    unsigned long linkBlockCount() const { return m_links.blockCount(); }

private:
    LinkItem<T>* bucket(std::uint32_t hash) const { return &m_buckets[static_cast<unsigned long>(hash) % m_bucketCount]; }

    AVAllocate<LinkItem<T>> m_links;
    unsigned long m_bucketCount;
    LinkItem<T>* m_buckets;
};
