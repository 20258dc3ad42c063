// Atomic writing of table files.
#include "phonetic/TableFileOutput.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <unistd.h>

bool writeTableFile(const std::string& path, const std::string& bytes, std::string& error) {
    std::string temporary = path + ".tmp";
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file) {
        error = "cannot create " + temporary + ": " + std::strerror(errno);
        return false;
    }
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    ok = std::fflush(file) == 0 && ok;
    ok = fsync(fileno(file)) == 0 && ok;
    int saved = errno;
    ok = std::fclose(file) == 0 && ok;
    if (ok && std::rename(temporary.c_str(), path.c_str()) == 0) return true;
    if (ok) saved = errno;
    error = "cannot write " + path + ": " + std::strerror(saved);
    std::remove(temporary.c_str());
    return false;
}
