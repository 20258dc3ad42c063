// A file read through a sliding 32768-byte buffer, with line reading and CR LF line writing.
#pragma once

#include <cstdio>

/// A file opened through the standard stream functions. Reads pass through the read buffer, which slides
/// forward once half of it is consumed; writes go straight to the stream; lines are written with CR LF.
/// Every operation on a closed file answers 0, -1 or false and does nothing. Not copied.
class AVFile {
public:
    static constexpr unsigned long kBufferSize = 32768;

    /// A closed file.
    AVFile() = default;
    /// Closes the stream and frees the read buffer.
    ~AVFile();
    AVFile(const AVFile&) = delete;
    AVFile& operator=(const AVFile&) = delete;

    /// forWriting: creates or empties the file ("wb+", also readable); otherwise opens an existing file for
    /// reading only ("rb"). False when the stream does not open. An open file is closed first.
    bool open(const char* path, bool forWriting);
    /// Closes the stream if one is open.
    void close();
    /// Copies up to count bytes into buffer; the number delivered (0 at the end or when closed).
    unsigned long read(void* buffer, unsigned long count);
    /// The next byte (0 to 255), -1 at the end of the file, 0 when closed.
    int getChar();
    /// Reads one line without its end (LF, CR LF or CR) into line, of size bytes (at least 2), cutting a longer
    /// line after size - 1 bytes (the rest comes with the next call). A UTF-8 byte-order mark before the first
    /// line is skipped. False when closed or nothing is left.
    bool readLine(char* line, unsigned long size);
    /// Writes count bytes; the number written (0 when closed).
    unsigned long write(const void* data, unsigned long count);
    /// Writes the zero-terminated text and CR LF; true only when both were written whole.
    bool writeLine(const char* text);
    /// Length of the file in bytes; 0 when closed.
    unsigned long size();
    /// Moves to offset from origin (0 start, 1 the next unread byte, 2 end) and empties the read buffer.
    /// False when closed or the move fails.
    bool seek(long offset, int origin);

    /// True when the path opens for reading.
    static bool isExist(const char* path);
    /// Copies source to destination (note the order) through a temporary file renamed over the destination,
    /// so a failure leaves the destination as it was. False when the source does not open or any step fails.
    static bool copyFile(const char* destination, const char* source);
    /// Last modification time in seconds since the epoch; -1 when the path cannot be examined.
    static long getFileModifiedTime(const char* path);

    /// The refill step of the read buffer, run by the reading operations.
    void checkBuffer();

private:
    std::FILE* m_stream = nullptr;
    char* m_buffer = nullptr;
    unsigned long m_position = 0;
    unsigned long m_length = 0;
    bool m_markExamined = false;
};
