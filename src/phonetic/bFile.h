// bFile: the engine's binary file handle over stdio.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

class bFile {
public:
    enum Mode { Write = 1, Read = 2 };

    bFile() = default;
    ~bFile();
    bFile(const bFile&) = delete;
    bFile& operator=(const bFile&) = delete;

    /// Opens the file at path (UTF-8 bytes as the file system takes them): mode 2 reads ("rb"),
    /// 1 writes ("wb"), any other value reads and writes a new file ("w+b"). 0 on success, 1 on failure.
    int open(const std::string& path, int mode);
    /// Reads up to n bytes into buffer; returns the bytes read (0 when not open).
    std::size_t read(void* buffer, std::size_t n);
    /// Writes n bytes; returns the bytes written (0 when not open).
    std::size_t write(const void* buffer, std::size_t n);
    /// Moves to offset from origin (SEEK_SET, SEEK_CUR, SEEK_END); returns the new position, or -1.
    long seek(long offset, int origin);
    /// Size of the open file in bytes (the position is kept), or -1.
    long size();
    /// Closes the file; harmless when not open.
    void close();
    bool isOpen() const { return m_file != nullptr; }

private:
    std::FILE* m_file = nullptr;
};
