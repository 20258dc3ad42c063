// Environment, file and folder services over POSIX.
#include "util/AVSystemUtility.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/Bundle.h"
#include "util/AVFolder.h"
#include "util/AVUtf8.h"

namespace {

std::string nativeName(const AVPath& path) { return path.toU8(); }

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

bool readAll(const std::string& name, std::string& out) {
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

// Writes bytes to a fresh temporary file beside name, syncs it and renames it over name. keepMode,
// when given, is the permission the file gets (that of the file it replaces or copies).
bool replaceAtomically(const std::string& name, const std::string& bytes, const mode_t* keepMode) {
    std::string tmpName;
    int fd = createTemporary(name, tmpName);
    if (fd < 0) return false;
    bool ok = writeAll(fd, bytes.data(), bytes.size()) && (!keepMode || ::fchmod(fd, *keepMode) == 0) &&
              ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (ok && ::rename(tmpName.c_str(), name.c_str()) == 0) return true;
    ::unlink(tmpName.c_str());
    return false;
}

// Registry file: one value a line, "key path<TAB>value name<TAB>value", UTF-8, with backslash,
// tab, line feed and carriage return written as \\, \t, \n and \r.
struct RegistryEntry {
    std::string keyPath;
    std::string valueName;
    std::string value;
};

std::string escapeField(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '\\': out += "\\\\"; break;
            case '\t': out += "\\t"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            default: out += c;
        }
    }
    return out;
}

std::string unescapeField(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        char next = text[++i];
        switch (next) {
            case 't': out += '\t'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case '\\': out += '\\'; break;
            default: out += '\\'; out += next;
        }
    }
    return out;
}

// Lines without three fields are skipped.
std::vector<RegistryEntry> parseRegistry(const std::string& bytes) {
    std::vector<RegistryEntry> entries;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        if (end == std::string::npos) end = bytes.size();
        std::string line = bytes.substr(start, end - start);
        start = end + 1;
        std::size_t tab1 = line.find('\t');
        std::size_t tab2 = tab1 == std::string::npos ? std::string::npos : line.find('\t', tab1 + 1);
        if (tab2 == std::string::npos) continue;
        entries.push_back({unescapeField(line.substr(0, tab1)), unescapeField(line.substr(tab1 + 1, tab2 - tab1 - 1)),
                           unescapeField(line.substr(tab2 + 1))});
    }
    return entries;
}

AVPath registryFile() {
    return AVFolder::getInstance()->userDataDir().addSubPath(std::string(AVSystemUtility::kRegistryFileName));
}

}  // namespace

std::wstring AVSystemUtility::getenv(const std::wstring& name) { return U8ToU16(getenvU8(U16ToU8(name))); }

void AVSystemUtility::putenv(const std::wstring& name, const std::wstring& value) {
    putenvU8(U16ToU8(name), U16ToU8(value));
}

std::string AVSystemUtility::getenvU8(const std::string& name) {
    const char* value = ::getenv(name.c_str());
    return value ? std::string(value) : std::string();
}

void AVSystemUtility::putenvU8(const std::string& name, const std::string& value) {
    if (value.empty()) {
        ::unsetenv(name.c_str());
    } else {
        ::setenv(name.c_str(), value.c_str(), 1);
    }
}

bool AVSystemUtility::fileExists(const AVPath& path) {
    struct stat st;
    return ::stat(nativeName(path).c_str(), &st) == 0;
}

std::uint64_t AVSystemUtility::fileSize(const AVPath& path) {
    struct stat st;
    if (::stat(nativeName(path).c_str(), &st) != 0) return 0;
    return static_cast<std::uint64_t>(st.st_size);
}

std::int64_t AVSystemUtility::fileTime(const AVPath& path) {
    struct stat st;
    if (::stat(nativeName(path).c_str(), &st) != 0) return 0;
    return static_cast<std::int64_t>(st.st_atime);
}

bool AVSystemUtility::copyFile(const AVPath& source, const AVPath& destination) {
    std::string bytes;
    if (!readAll(nativeName(source), bytes)) return false;
    // As when the destination is opened and rewritten: an existing one keeps its mode, a new one
    // gets the mode of any new file. A read-only seed must not make the user's copy read-only.
    return createTextFile(destination, bytes);
}

bool AVSystemUtility::removeFile(const AVPath& path) { return ::unlink(nativeName(path).c_str()) == 0; }

bool AVSystemUtility::createTextFile(const AVPath& path, const std::string& text) {
    std::string name = nativeName(path);
    struct stat st;
    if (::stat(name.c_str(), &st) != 0) return replaceAtomically(name, text, nullptr);
    const mode_t mode = st.st_mode & 0777;
    return replaceAtomically(name, text, &mode);
}

bool AVSystemUtility::createU8TextFile(const AVPath& path, const std::wstring& text) {
    return createTextFile(path, U16ToU8(text));
}

bool AVSystemUtility::createU8TextFile(const AVPath& path, const std::string& text) {
    return createU8TextFile(path, U8ToU16(text));
}

std::string AVSystemUtility::readFile(const AVPath& path) {
    std::string bytes;
    readAll(nativeName(path), bytes);
    return bytes;
}

std::wstring AVSystemUtility::readU8File(const AVPath& path) { return U8ToU16(readFile(path)); }

bool AVSystemUtility::folderExists(const AVPath& path) {
    struct stat st;
    return ::stat(nativeName(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool AVSystemUtility::createFolder(const AVPath& path) {
    std::string name = nativeName(path);
    if (name.empty()) return false;
    // Create each missing ancestor in turn, like mkdir -p.
    for (std::size_t pos = 1; pos <= name.size(); ++pos) {
        if (pos != name.size() && name[pos] != '/') continue;
        std::string prefix = name.substr(0, pos);
        if (prefix.empty() || prefix.back() == '/') continue;
        if (::mkdir(prefix.c_str(), 0755) != 0 && errno != EEXIST) return false;
    }
    return folderExists(path);
}

bool AVSystemUtility::removeFolder(const AVPath& path) { return ::rmdir(nativeName(path).c_str()) == 0; }

std::wstring AVSystemUtility::getCurrentExeFolder() {
    std::string exe = ZeltoPlatform::executablePath();
    std::string::size_type slash = exe.find_last_of('/');
    if (slash == std::string::npos) return std::wstring();
    return U8ToU16(slash == 0 ? std::string("/") : exe.substr(0, slash));
}

const char* const AVSystemUtility::kRegistryFileName = "registry.txt";

std::wstring AVSystemUtility::getRegistry(AVHKEY root, const std::wstring& keyPath, const std::wstring& valueName) {
    (void)root;
    const std::string path = U16ToU8(keyPath);
    const std::string name = U16ToU8(valueName);
    for (const RegistryEntry& entry : parseRegistry(readFile(registryFile()))) {
        if (entry.keyPath == path && entry.valueName == name) return U8ToU16(entry.value);
    }
    return std::wstring();
}

bool AVSystemUtility::setRegistry(AVHKEY root, const std::wstring& keyPath, const std::wstring& valueName,
                                  const std::wstring& value) {
    (void)root;
    const AVPath file = registryFile();
    std::vector<RegistryEntry> entries = parseRegistry(readFile(file));
    const std::string path = U16ToU8(keyPath);
    const std::string name = U16ToU8(valueName);
    bool replaced = false;
    for (RegistryEntry& entry : entries) {
        if (entry.keyPath == path && entry.valueName == name) {
            entry.value = U16ToU8(value);
            replaced = true;
        }
    }
    if (!replaced) entries.push_back({path, name, U16ToU8(value)});
    std::string bytes;
    for (const RegistryEntry& entry : entries) {
        bytes += escapeField(entry.keyPath) + "\t" + escapeField(entry.valueName) + "\t" + escapeField(entry.value) + "\n";
    }
    return createTextFile(file, bytes);
}
