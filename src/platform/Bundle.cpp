// Finds the bundle's "Contents" folder: environment override, beside the program, system path.
#include "platform/Bundle.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace ZeltoPlatform {

const char* const kBundleEnvironmentVariable = "ZELTO10_BUNDLE";
const char* const kSystemBundleFolder = "/usr/share/zelto10/Contents";

namespace {

bool isFolder(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The folder part of a path without its trailing component; "/" stays "/".
std::string parentOf(const std::string& path) {
    std::string::size_type slash = path.find_last_of('/');
    if (slash == std::string::npos) return std::string();
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string joined(const std::string& folder, const char* rest) {
    if (!folder.empty() && folder.back() == '/') return folder + rest;
    return folder + "/" + rest;
}

}  // namespace

std::string findBundleContentsFolder(const std::string& exePath) {
    if (!exePath.empty() && exePath.front() == '/') {
        std::string folder = parentOf(exePath);
        const std::string exeFolder = folder;
        for (int level = 0; level < 4 && !folder.empty(); ++level) {
            std::string candidate = joined(folder, "bundle/Contents");
            if (isFolder(candidate)) return candidate;
            if (folder == "/") break;
            folder = parentOf(folder);
        }
        std::string prefix = parentOf(exeFolder);
        if (!prefix.empty()) {
            std::string installed = joined(prefix, "share/zelto10/Contents");
            if (isFolder(installed)) return installed;
        }
    }
    return kSystemBundleFolder;
}

std::string bundleContentsFolder() {
    const char* overrideValue = std::getenv(kBundleEnvironmentVariable);
    if (overrideValue && *overrideValue) return overrideValue;
    return findBundleContentsFolder(executablePath());
}

std::string executablePath() {
    std::vector<char> buf(256);
    for (;;) {
        ssize_t n = ::readlink("/proc/self/exe", buf.data(), buf.size());
        if (n < 0) return std::string();
        if (static_cast<std::size_t>(n) < buf.size()) return std::string(buf.data(), static_cast<std::size_t>(n));
        if (buf.size() >= 65536) return std::string();
        buf.resize(buf.size() * 2);
    }
}

}  // namespace ZeltoPlatform
