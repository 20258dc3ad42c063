// bFile over stdio.
#include "phonetic/bFile.h"

// Wraps one stdio stream that the object owns: open first closes an earlier stream, so a handle
// can be reused, and the destructor closes the last one. While nothing is open, the calls report 0
// or -1.
bFile::~bFile() { close(); }

int bFile::open(const std::string& path, int mode) {
    close();
    const char* how = mode == Read ? "rb" : mode == Write ? "wb" : "w+b";
    m_file = std::fopen(path.c_str(), how);
    return m_file ? 0 : 1;
}

std::size_t bFile::read(void* buffer, std::size_t n) {
    if (!m_file || n == 0) return 0;
    return std::fread(buffer, 1, n, m_file);
}

std::size_t bFile::write(const void* buffer, std::size_t n) {
    if (!m_file || n == 0) return 0;
    return std::fwrite(buffer, 1, n, m_file);
}

long bFile::seek(long offset, int origin) {
    if (!m_file || std::fseek(m_file, offset, origin) != 0) return -1;
    return std::ftell(m_file);
}

long bFile::size() {
    if (!m_file) return -1;
    long here = std::ftell(m_file);
    if (here < 0 || std::fseek(m_file, 0, SEEK_END) != 0) return -1;
    long end = std::ftell(m_file);
    // A failed return to the old position fails the call, since the next read would start at the
    // end.
    if (std::fseek(m_file, here, SEEK_SET) != 0) return -1;
    return end;
}

void bFile::close() {
    if (m_file) std::fclose(m_file);
    m_file = nullptr;
}
