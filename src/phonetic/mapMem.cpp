// Named memory blocks of the engine database.
#include "phonetic/mapMem.h"

#include <cstdlib>
#include <cstring>

namespace {
// Hands out zeroed heap blocks and resizes them by copying into a new one. This limit is shared by
// every mapMem object.
std::size_t g_sizeLimit = 0;
}

mapMem::~mapMem() { freeMem(); }

void mapMem::setSizeLimit(std::size_t bytes) { g_sizeLimit = bytes; }

void* mapMem::openMem(const std::string& name, std::size_t size) {
    if (name.empty() || size == 0) return nullptr;
    if (g_sizeLimit != 0 && size > g_sizeLimit) return nullptr;
    // The new block is obtained before the old one is touched, so a failure changes nothing.
    void* fresh = std::calloc(size, 1);
    if (!fresh) return nullptr;
    if (m_block) {
        std::memcpy(fresh, m_block, size < m_size ? size : m_size);
        std::free(m_block);
    }
    m_block = fresh;
    m_size = size;
    m_name = name;
    return m_block;
}

void mapMem::freeMem() {
    std::free(m_block);
    // Clearing the pointer lets the destructor follow without freeing twice.
    m_block = nullptr;
    m_size = 0;
}

void hmemmove(void* destination, const void* source, std::size_t n) {
    if (n) std::memmove(destination, source, n);
}
