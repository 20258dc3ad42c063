// Buffered reading, line handling, writing and the static file helpers.
#include "util/AVFile.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

// Wraps a C stream with a read buffer of its own, which getChar() and readLine() consume byte by
// byte and read() drains before going to the stream directly. The stream stands ahead of the
// caller by the unread bytes, m_length - m_position, and seek() and readLine() correct for that.
// open() and seek() empty the buffer, since its bytes would not match the new place. The static
// helpers work on paths, and copyFile() reads its source through an object of this class.
AVFile::~AVFile() {
    close();
    delete[] m_buffer;
}

bool AVFile::open(const char* path, bool forWriting) {
    close();
    m_position = m_length = 0;
    // Lets readLine() look for a byte-order mark once per opened file.
    m_markExamined = false;
    if (!path) return false;
    m_stream = std::fopen(path, forWriting ? "wb+" : "rb");
    return m_stream != nullptr;
}

void AVFile::close() {
    if (m_stream) std::fclose(m_stream);
    // Clearing the pointer makes a second close harmless, including the destructor's. The buffer
    // is kept for the next open().
    m_stream = nullptr;
}

void AVFile::checkBuffer() {
    if (!m_stream) return;
    if (!m_buffer) m_buffer = new char[kBufferSize];
    if (m_length == 0) {
        m_position = 0;
        m_length = static_cast<unsigned long>(std::fread(m_buffer, 1, kBufferSize, m_stream));
    } else if (m_length == kBufferSize && m_position >= kBufferSize / 2) {
        const unsigned long unread = m_length - m_position;
        std::memmove(m_buffer, m_buffer + m_position, unread);
        m_position = 0;
        m_length = unread;
        while (m_length < kBufferSize) {
            const std::size_t got = std::fread(m_buffer + m_length, 1, kBufferSize - m_length, m_stream);
            if (got == 0) break;
            m_length += static_cast<unsigned long>(got);
        }
    }
}

unsigned long AVFile::read(void* buffer, unsigned long count) {
    if (!m_stream || !buffer) return 0;
    // m_position never passes m_length, so this unsigned difference cannot wrap.
    const unsigned long unread = m_length - m_position;
    if (count < unread) {
        std::memcpy(buffer, m_buffer + m_position, count);
        m_position += count;
        return count;
    }
    if (unread > 0) std::memcpy(buffer, m_buffer + m_position, unread);
    m_position = m_length;
    // With 70 bytes unread and 100 wanted, 70 come from the buffer and 30 straight from the
    // stream.
    const std::size_t direct = std::fread(static_cast<char*>(buffer) + unread, 1, count - unread, m_stream);
    checkBuffer();
    return unread + static_cast<unsigned long>(direct);
}

int AVFile::getChar() {
    if (!m_stream) return 0;
    checkBuffer();
    if (m_position >= m_length) return -1;
    // The cast keeps bytes from 0x80 up positive, so 0xFF reads as 255 and is not mistaken for the
    // end mark -1.
    return static_cast<unsigned char>(m_buffer[m_position++]);
}

bool AVFile::readLine(char* line, unsigned long size) {
    if (!m_stream || !line || size < 2) return false;
    long lineStart = 0;
    const bool examine = !m_markExamined;
    // Subtracting the unread bytes turns the stream's position into the caller's, so the seek
    // below can return to the first byte.
    if (examine) lineStart = std::ftell(m_stream) - static_cast<long>(m_length - m_position);
    int c = getChar();
    if (c < 0) return false;
    if (examine) {
        m_markExamined = true;
        if (c == 0xEF) {
            const int second = getChar();
            const int third = second < 0 ? -1 : getChar();
            if (third < 0) return false;
            if (second != 0xBB || third != 0xBF) {
                // Not a mark: the examined bytes belong to the line.
                if (std::fseek(m_stream, lineStart, SEEK_SET) != 0) return false;
                // Emptying the buffer forces the next getChar() to read from the restored
                // position.
                m_position = m_length = 0;
            }
            c = getChar();
            if (c < 0) return false;
        }
    }
    unsigned long stored = 0;
    while (c >= 0) {
        if (c == '\r') {
            // Only the LF of a CR LF pair goes with the CR; any other byte starts the next line.
            const int next = getChar();
            // Stepping back is possible because getChar() has just advanced within the buffer, so
            // m_position is at least 1.
            if (next >= 0 && next != '\n') --m_position;
            break;
        }
        if (c == '\n') break;
        line[stored++] = static_cast<char>(c);
        // Leaves room for the terminator. With size 5, "abcdef" comes back as "abcd" and then "ef"
        // on the next call.
        if (stored == size - 1) break;
        c = getChar();
    }
    line[stored] = '\0';
    return true;
}

unsigned long AVFile::write(const void* data, unsigned long count) {
    if (!m_stream || !data) return 0;
    return static_cast<unsigned long>(std::fwrite(data, 1, count, m_stream));
}

bool AVFile::writeLine(const char* text) {
    if (!m_stream) return false;
    if (!text) text = "";
    const unsigned long length = static_cast<unsigned long>(std::strlen(text));
    const bool body = write(text, length) == length;
    // The line end is written even if the text came up short, but the result is true only when
    // both were complete.
    const bool end = write("\r\n", 2) == 2;
    return body && end;
}

unsigned long AVFile::size() {
    if (!m_stream) return 0;
    const long current = std::ftell(m_stream);
    if (std::fseek(m_stream, 0, SEEK_END) != 0) return 0;
    const long end = std::ftell(m_stream);
    // Restores the stream so that the buffered bytes still line up with it.
    std::fseek(m_stream, current, SEEK_SET);
    return end < 0 ? 0 : static_cast<unsigned long>(end);
}

bool AVFile::seek(long offset, int origin) {
    if (!m_stream) return false;
    // The stream stands behind the bytes already buffered; "current" means the next byte the caller reads.
    if (origin == SEEK_CUR) offset -= static_cast<long>(m_length - m_position);
    const bool moved = std::fseek(m_stream, offset, origin) == 0;
    m_position = m_length = 0;
    return moved;
}

bool AVFile::isExist(const char* path) {
    if (!path) return false;
    // Tests by opening for reading, so a file that may not be read reports false.
    std::FILE* f = std::fopen(path, "r");
    if (!f) return false;
    std::fclose(f);
    return true;
}

bool AVFile::copyFile(const char* destination, const char* source) {
    if (!destination || !source) return false;
    AVFile in;
    if (!in.open(source, false)) return false;  // before the destination is touched at all
    // The temporary name lies beside the destination, so the rename stays within one directory and
    // swaps the file in as one step.
    std::string temp = std::string(destination) + ".XXXXXX";
    const int fd = mkstemp(&temp[0]);
    if (fd < 0) return false;
    std::FILE* out = fdopen(fd, "wb");
    if (!out) {
        ::close(fd);
        std::remove(temp.c_str());
        return false;
    }
    bool ok = true;
    char block[16384];
    for (;;) {
        const unsigned long got = in.read(block, sizeof block);
        if (got == 0) break;
        if (std::fwrite(block, 1, got, out) != got) {
            ok = false;
            break;
        }
    }
    // read() returns 0 at the end and on failure alike, so the source is checked for an error
    // here.
    ok = ok && !std::ferror(in.m_stream);
    // From here on each call stands before "&& ok" so that it runs even after a failure; the
    // stream has to be closed in any case. Data is flushed and synced before the rename makes it
    // visible.
    ok = std::fflush(out) == 0 && ok;
    ok = fsync(fileno(out)) == 0 && ok;
    ok = std::fclose(out) == 0 && ok;
    // Keep an existing destination's permissions; a new one is not left with mkstemp's owner-only mode.
    struct stat existing;
    if (ok) chmod(temp.c_str(), ::stat(destination, &existing) == 0 ? (existing.st_mode & 07777) : 0644);
    ok = ok && std::rename(temp.c_str(), destination) == 0;
    if (!ok) std::remove(temp.c_str());
    return ok;
}

long AVFile::getFileModifiedTime(const char* path) {
    struct stat st;
    if (!path || ::stat(path, &st) != 0) return -1;
    return static_cast<long>(st.st_mtime);
}
