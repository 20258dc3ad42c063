// Atomic writing and plain reading of the engine's user files.
#include "phonetic/UserFileOutput.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

// Replaces a file by way of a temporary one beside it, and reads files back whole. The new bytes
// are flushed, synced and closed before any rename, so a failure up to then leaves path untouched.
// With a backup path, the current file is first moved there, and it is moved back if the final
// rename fails.
bool writeUserFile(const std::string& path, const std::string& bytes, const std::string& backupPath, std::string& error) {
    const std::string temporary = path + ".tmp";
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file) {
        error = "cannot create " + temporary + ": " + std::strerror(errno);
        return false;
    }
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // The call stands before && ok so that it runs even after a short write; the sync and the
    // close follow the same pattern.
    ok = std::fflush(file) == 0 && ok;
    ok = fsync(fileno(file)) == 0 && ok;
    int saved = errno;
    ok = std::fclose(file) == 0 && ok;
    bool movedAside = false;
    if (ok && !backupPath.empty() && userFileExists(path)) {
        movedAside = std::rename(path.c_str(), backupPath.c_str()) == 0;
        if (!movedAside) {
            ok = false;
            saved = errno;
        }
    }
    if (ok && std::rename(temporary.c_str(), path.c_str()) == 0) return true;
    if (ok) saved = errno;
    // The previous version goes back in place; its older copy in backupPath is lost either way.
    if (movedAside) std::rename(backupPath.c_str(), path.c_str());
    error = "cannot write " + path + ": " + std::strerror(saved);
    std::remove(temporary.c_str());
    return false;
}

bool readUserFile(const std::string& path, std::string& bytes) {
    bytes.clear();
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.append(buffer, n);
    // fread answers 0 both at the end and on an error, so ferror decides; an empty file counts as
    // success.
    const bool ok = !std::ferror(file);
    std::fclose(file);
    return ok;
}

bool userFileExists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}
