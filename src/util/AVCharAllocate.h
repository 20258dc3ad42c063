// An arena that hands out pieces of 4096-byte blocks, mostly zero-terminated copies of words.
#pragma once

#include <vector>

/// Pieces stay valid until clean or the arena's end; they are never freed one by one. A request larger than a
/// block gets a block of its own. Not copied.
class AVCharAllocate {
public:
    static constexpr unsigned long kBlockSize = 4096;

    AVCharAllocate() = default;
    ~AVCharAllocate();
    AVCharAllocate(const AVCharAllocate&) = delete;
    AVCharAllocate& operator=(const AVCharAllocate&) = delete;

    /// size bytes (not cleared) from the newest block, opening a new block when they do not fit; null for 0.
    char* newBuffer(unsigned long size);
    /// A zero-terminated copy of the text (null counts as empty).
    char* newString(const char* text);
    /// Frees every block; every piece handed out before becomes invalid.
    void clean();
    /// Number of blocks held.
    unsigned long blockCount() const { return static_cast<unsigned long>(m_blocks.size()); }

private:
    std::vector<char*> m_blocks;
    unsigned long m_used = kBlockSize;
    char* m_current = nullptr;
};
