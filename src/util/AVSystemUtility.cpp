// Environment, file and folder services over POSIX.
#include "util/AVSystemUtility.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/AtomicFile.h"
#include "platform/Bundle.h"
#include "util/AVFolder.h"
#include "util/AVUtf8.h"

namespace {

// Paths are turned into UTF-8 by nativeName and handed to POSIX calls or the platform layer, with
// failures coming back as false, zero or empty text. Whole-file writes from copyFile, both
// createU8TextFile forms and setRegistry end in createTextFile. The registry is a text file:
// parseRegistry splits and unescapes it, and setRegistry escapes and rewrites all of it. Nothing
// is cached, so a registry call reads the file afresh.
std::string nativeName(const AVPath& path) { return path.toU8(); }

// Registry file: one value a line, "key path<TAB>value name<TAB>value", UTF-8, with backslash,
// tab, line feed and carriage return written as \\, \t, \n and \r.
struct RegistryEntry {
    std::string keyPath;
    std::string valueName;
    std::string value;
};

// Leaves no raw tab or line feed in a field, which lets parseRegistry split first and unescape
// afterwards. The backslash is escaped too, so a stored backslash followed by "t" does not come
// back as a tab.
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
        // A backslash at the very end has no partner and is kept; the test also keeps the read of
        // the next character in range.
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        // Advancing i consumes the pair, so \\t yields a backslash and a plain "t", not a tab.
        char next = text[++i];
        switch (next) {
            case 't': out += '\t'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case '\\': out += '\\'; break;
            // An unknown pair survives whole: \q stays \q.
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
        // A last line without a line feed is still parsed; start then passes the size and ends the
        // loop.
        if (end == std::string::npos) end = bytes.size();
        std::string line = bytes.substr(start, end - start);
        start = end + 1;
        std::size_t tab1 = line.find('\t');
        std::size_t tab2 = tab1 == std::string::npos ? std::string::npos : line.find('\t', tab1 + 1);
        if (tab2 == std::string::npos) continue;
        // For "a<TAB>b<TAB>c" the tabs are at 1 and 3, giving "a", "b" and "c". A further raw tab
        // would stay in the value.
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
    // Building a string from a null pointer is undefined, so an unset variable is mapped to ""
    // here.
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
    // stat follows symbolic links, so a link whose target is gone counts as missing.
    return ::stat(nativeName(path).c_str(), &st) == 0;
}

std::uint64_t AVSystemUtility::fileSize(const AVPath& path) {
    struct stat st;
    // st is filled only on success. An empty file also gives 0, so fileExists is needed to tell
    // the two apart.
    if (::stat(nativeName(path).c_str(), &st) != 0) return 0;
    return static_cast<std::uint64_t>(st.st_size);
}

std::int64_t AVSystemUtility::fileTime(const AVPath& path) {
    struct stat st;
    if (::stat(nativeName(path).c_str(), &st) != 0) return 0;
    // Access time, not modification time; mount options such as noatime can keep it from
    // advancing.
    return static_cast<std::int64_t>(st.st_atime);
}

bool AVSystemUtility::copyFile(const AVPath& source, const AVPath& destination) {
    std::string bytes;
    // The source is read completely before the destination is touched.
    if (!ZeltoPlatform::readWholeFile(nativeName(source), bytes)) return false;
    // As when the destination is opened and rewritten: an existing one keeps its mode, a new one
    // gets the mode of any new file. A read-only seed must not make the user's copy read-only.
    return createTextFile(destination, bytes);
}

bool AVSystemUtility::removeFile(const AVPath& path) { return ::unlink(nativeName(path).c_str()) == 0; }

bool AVSystemUtility::createTextFile(const AVPath& path, const std::string& text) {
    return ZeltoPlatform::replaceFile(nativeName(path), text);
}

bool AVSystemUtility::createU8TextFile(const AVPath& path, const std::wstring& text) {
    return createTextFile(path, U16ToU8(text));
}

bool AVSystemUtility::createU8TextFile(const AVPath& path, const std::string& text) {
    // Unlike createTextFile, this alters some input: each malformed byte becomes U+FFFD and the
    // text ends at the first NUL.
    return createU8TextFile(path, U8ToU16(text));
}

std::string AVSystemUtility::readFile(const AVPath& path) {
    std::string bytes;
    ZeltoPlatform::readWholeFile(nativeName(path), bytes);
    return bytes;
}

std::wstring AVSystemUtility::readU8File(const AVPath& path) { return U8ToU16(readFile(path)); }

bool AVSystemUtility::folderExists(const AVPath& path) {
    struct stat st;
    // The mode is examined only after stat succeeds, since st is unset otherwise.
    return ::stat(nativeName(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool AVSystemUtility::createFolder(const AVPath& path) {
    return ZeltoPlatform::createFolders(nativeName(path));
}

bool AVSystemUtility::removeFolder(const AVPath& path) { return ::rmdir(nativeName(path).c_str()) == 0; }

std::wstring AVSystemUtility::getCurrentExeFolder() {
    std::string exe = ZeltoPlatform::executablePath();
    std::string::size_type slash = exe.find_last_of('/');
    if (slash == std::string::npos) return std::wstring();
    // "/usr/bin/app" gives "/usr/bin"; "/app" has its slash at 0 and gives "/" instead of an empty
    // text.
    return U8ToU16(slash == 0 ? std::string("/") : exe.substr(0, slash));
}

const char* const AVSystemUtility::kRegistryFileName = "registry.txt";

std::wstring AVSystemUtility::getRegistry(AVHKEY root, const std::wstring& keyPath, const std::wstring& valueName) {
    (void)root;
    const std::string path = U16ToU8(keyPath);
    const std::string name = U16ToU8(valueName);
    for (const RegistryEntry& entry : parseRegistry(readFile(registryFile()))) {
        // Exact, case-sensitive match on unescaped fields; the first matching entry wins.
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
    // Runs on after a match so that duplicate entries all take the new value.
    for (RegistryEntry& entry : entries) {
        if (entry.keyPath == path && entry.valueName == name) {
            entry.value = U16ToU8(value);
            replaced = true;
        }
    }
    if (!replaced) entries.push_back({path, name, U16ToU8(value)});
    std::string bytes;
    for (const RegistryEntry& entry : entries) {
        // Each entry ends in a line feed, so the next one starts on its own line.
        bytes += escapeField(entry.keyPath) + "\t" + escapeField(entry.valueName) + "\t" + escapeField(entry.value) + "\n";
    }
    return createTextFile(file, bytes);
}
