// The string arena's blocks.
#include "util/AVCharAllocate.h"

#include <cstring>

AVCharAllocate::~AVCharAllocate() { clean(); }

char* AVCharAllocate::newBuffer(unsigned long size) {
    if (size == 0) return nullptr;
    // The current block and m_used are untouched, so later small requests go on filling that
    // block.
    if (size > kBlockSize) {
        char* own = new char[size];
        m_blocks.push_back(own);
        return own;
    }
    // With 4000 bytes used, a request for 100 opens a new block and the last 96 bytes stay unused.
    if (m_used + size > kBlockSize) {
        m_current = new char[kBlockSize];
        m_blocks.push_back(m_current);
        m_used = 0;
    }
    char* piece = m_current + m_used;
    m_used += size;
    return piece;
}

char* AVCharAllocate::newString(const char* text) {
    if (!text) text = "";
    const unsigned long size = static_cast<unsigned long>(std::strlen(text)) + 1;
    char* copy = newBuffer(size);
    std::memcpy(copy, text, size);
    return copy;
}

void AVCharAllocate::clean() {
    for (char* block : m_blocks) delete[] block;
    m_blocks.clear();
    m_current = nullptr;
    // Counting as full makes the next newBuffer open a block instead of using the null m_current.
    m_used = kBlockSize;
}
