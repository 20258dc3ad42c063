// mapMem: a named memory block of the engine database, and the overlapping byte copy hmemmove.
#pragma once

#include <cstddef>
#include <string>

/// One named block; each object owns at most one block, freed with the object (the engine's blocks
/// are never destroyed, so they last until process exit). The name carries no sharing between processes.
class mapMem {
public:
    mapMem() = default;
    ~mapMem();
    mapMem(const mapMem&) = delete;
    mapMem& operator=(const mapMem&) = delete;

    /// The block of size bytes, or null when the name is empty, the size is 0 or memory runs out
    /// (the old block is then kept). The first block is zeroed; a later call makes a block of the
    /// new size that keeps the old bytes (up to the smaller size) and zeroes the rest.
    void* openMem(const std::string& name, std::size_t size);
    /// Frees the block.
    void freeMem();
    void* block() const { return m_block; }
    std::size_t size() const { return m_size; }
    const std::string& name() const { return m_name; }

    /// Blocks larger than bytes are refused as if memory ran out (0: no limit). Lets tests reach
    /// the out-of-memory paths of the loaders.
    static void setSizeLimit(std::size_t bytes);

private:
    void* m_block = nullptr;
    std::size_t m_size = 0;
    std::string m_name;
};

/// Copies n bytes from source to destination; the two areas may overlap.
void hmemmove(void* destination, const void* source, std::size_t n);
