// Case-blind opening of the engine's files.
#include "filters/S2PFile.h"

#include "filters/S2PMessages.h"
#include "platform/CaseBlindPath.h"

#include <cstdarg>

namespace S2P {

// Resolves file names without regard to case before the engine opens them, and prints formatted
// messages. openTableFile prints one only when the name is ambiguous; a file that fopen cannot
// open gives a silent null.
std::string resolvedPath(const std::string& path) {
    std::string out;
    ZeltoPlatform::resolveCaseBlindFile(path, out);
    return out;
}

std::FILE* openTableFile(const std::string& path) {
    std::string resolved;
    std::string error;
    if (ZeltoPlatform::resolveCaseBlindFile(path, resolved, &error) == ZeltoPlatform::CaseBlindResult::Ambiguous) {
        showMsgf("%s: %s\n", path.c_str(), error.c_str());
        return nullptr;
    }
    return std::fopen(resolved.c_str(), "rb");
}

long bytesLeft(std::FILE* file) {
    const long here = std::ftell(file);
    if (here < 0 || std::fseek(file, 0, SEEK_END) != 0) return 0;
    const long end = std::ftell(file);
    // Restores the position, so the caller can go on reading where it was.
    std::fseek(file, here, SEEK_SET);
    return end > here ? end - here : 0;
}

void showMsgf(const char* format, ...) {
    char buffer[4400];
    va_list args;
    va_start(args, format);
    // Longer messages are cut to 4399 bytes plus the terminator.
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    showMsg(buffer);
}

}  // namespace S2P
