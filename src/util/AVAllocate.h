// Hands out runs of records from fixed-size blocks and frees them only all together.
#pragma once

#include <vector>

/// A block allocator of records. Runs never span two blocks; the rest of a block that cannot take a run is
/// skipped. A run longer than the block size gets a block of its own, so it never overruns a block.
/// Records handed out stay valid until releaseAll or the allocator's end. Not copied.
template <typename T>
class AVAllocate {
public:
    /// No blocks yet; the first request opens one of blockSize records.
    explicit AVAllocate(unsigned long blockSize) : m_blockSize(blockSize), m_used(blockSize) {}
    ~AVAllocate() { releaseAll(); }
    AVAllocate(const AVAllocate&) = delete;
    AVAllocate& operator=(const AVAllocate&) = delete;

    /// A run of count consecutive value-initialised records; null for a count of 0.
    T* newItem(unsigned long count) {
        if (count == 0) return nullptr;
        if (count > m_blockSize) {
            // Its own block, kept out of the way of the current one.
            T* own = new T[count]();
            m_blocks.push_back(own);
            return own;
        }
        if (m_used > m_blockSize - count) {
            m_current = new T[m_blockSize]();
            m_blocks.push_back(m_current);
            m_used = 0;
        }
        T* run = m_current + m_used;
        m_used += count;
        return run;
    }
    /// Deletes every block; every record handed out before becomes invalid.
    void releaseAll() {
        for (T* block : m_blocks) delete[] block;
        m_blocks.clear();
        m_current = nullptr;
        m_used = m_blockSize;
    }
    /// Number of blocks held.
    unsigned long blockCount() const { return static_cast<unsigned long>(m_blocks.size()); }

private:
    std::vector<T*> m_blocks;
    T* m_current = nullptr;
    unsigned long m_blockSize;
    unsigned long m_used;
};
