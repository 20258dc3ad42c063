// The sink swaps the buffer under one stream, so callers may keep the stream they were given.
#include "search_typing/SearchTypingLog.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <iostream>
#include <streambuf>

namespace {

// Accepts and drops every byte.
class NullBuffer : public std::streambuf {
protected:
    int_type overflow(int_type c) override { return traits_type::not_eof(c); }
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

// Writes straight to a file descriptor it owns; lines reach the file as they are written.
class FdBuffer : public std::streambuf {
public:
    explicit FdBuffer(int fd) : m_fd(fd) {}
    ~FdBuffer() override { ::close(m_fd); }

protected:
    int_type overflow(int_type c) override {
        if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
        const char byte = traits_type::to_char_type(c);
        return xsputn(&byte, 1) == 1 ? c : traits_type::eof();
    }
    std::streamsize xsputn(const char* s, std::streamsize n) override {
        std::streamsize done = 0;
        while (done < n) {
            const ssize_t w = ::write(m_fd, s + done, static_cast<size_t>(n - done));
            if (w <= 0) break;
            done += w;
        }
        return done;
    }

private:
    int m_fd;
};

struct Sink {
    Sink() : out(std::cerr.rdbuf()) {}
    NullBuffer null;
    std::streambuf* file = nullptr;
    std::ostream out;

    void point(std::streambuf* buffer) {
        out.rdbuf(buffer);
        out.clear();
    }
    void dropFile() {
        delete file;
        file = nullptr;
    }
};

Sink& sink() {
    static Sink* s = new Sink;  // never destroyed: lines may still come during exit
    return *s;
}

}  // namespace

std::ostream& SearchTypingLog::stream() { return sink().out; }

void SearchTypingLog::toStandardError() {
    Sink& s = sink();
    s.point(std::cerr.rdbuf());
    s.dropFile();
}

bool SearchTypingLog::toFile(const std::string& path) {
    Sink& s = sink();
    s.point(&s.null);
    s.dropFile();
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    ::fchmod(fd, 0600);  // an existing log may have been made with wider rights
    s.file = new FdBuffer(fd);
    s.point(s.file);
    return true;
}

void SearchTypingLog::toNothing() {
    Sink& s = sink();
    s.point(&s.null);
    s.dropFile();
}
