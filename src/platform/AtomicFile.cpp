// Whole-file reads and atomic replacement over POSIX.
#include "platform/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

namespace ZeltoPlatform {

namespace {

bool writeAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// A temporary file beside name, created exclusively. With no mode to keep the system gives it
// 0666 less the umask, as any new file gets; the umask itself is never changed, since other
// threads create files meanwhile.
int createTemporary(const std::string& name, std::string& tmpName) {
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        tmpName = name + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
        int fd = ::open(tmpName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

}  // namespace

bool readWholeFile(const std::string& name, std::string& out) {
    int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st;
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        ::close(fd);
        return false;
    }
    std::string content;
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            return false;
        }
        if (n == 0) break;
        content.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    out.swap(content);
    return true;
}

std::string writeTemporaryBeside(const std::string& name, const std::string& bytes, const mode_t* keepMode) {
    std::string tmpName;
    int fd = createTemporary(name, tmpName);
    if (fd < 0) return std::string();
    bool ok = writeAll(fd, bytes.data(), bytes.size()) && (!keepMode || ::fchmod(fd, *keepMode) == 0) &&
              ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (ok) return tmpName;
    ::unlink(tmpName.c_str());
    return std::string();
}

bool writeFileAtomically(const std::string& name, const std::string& bytes, const mode_t* keepMode) {
    const std::string tmpName = writeTemporaryBeside(name, bytes, keepMode);
    if (tmpName.empty()) return false;
    if (::rename(tmpName.c_str(), name.c_str()) == 0) return true;
    ::unlink(tmpName.c_str());
    return false;
}

bool replaceFile(const std::string& name, const std::string& bytes) {
    struct stat st;
    if (::stat(name.c_str(), &st) != 0) return writeFileAtomically(name, bytes, nullptr);
    const mode_t mode = st.st_mode & 0777;
    return writeFileAtomically(name, bytes, &mode);
}

bool createFolders(const std::string& name) {
    if (name.empty()) return false;
    // Each missing ancestor in turn.
    for (std::size_t pos = 1; pos <= name.size(); ++pos) {
        if (pos != name.size() && name[pos] != '/') continue;
        std::string prefix = name.substr(0, pos);
        if (prefix.empty() || prefix.back() == '/') continue;
        if (::mkdir(prefix.c_str(), 0755) != 0 && errno != EEXIST) return false;
    }
    struct stat st;
    return ::stat(name.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string moveAside(const std::string& name) {
    for (int attempt = 1; attempt <= 1000; ++attempt) {
        const std::string aside = name + ".damaged" + (attempt == 1 ? std::string() : "-" + std::to_string(attempt));
        // link + unlink rather than rename: rename would replace an earlier damaged copy.
        if (::link(name.c_str(), aside.c_str()) == 0) {
            ::unlink(name.c_str());
            return aside;
        }
        if (errno != EEXIST) {
            // A file system without hard links: a plain rename to a name that is still free.
            struct stat st;
            if (::lstat(aside.c_str(), &st) != 0 && ::rename(name.c_str(), aside.c_str()) == 0) return aside;
            break;
        }
    }
    return std::string();
}

bool isSafeFileName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    return name.find_first_of(std::string("/\0", 2)) == std::string::npos;
}

}  // namespace ZeltoPlatform
