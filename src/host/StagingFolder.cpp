// A private folder for one export or import of the personal pack, removed when the object ends.
#include "host/StagingFolder.h"

#include <stdlib.h>

#include <filesystem>
#include <vector>

#include "util/AVSystemUtility.h"

namespace fs = std::filesystem;

const char* const StagingFolder::kPrefix = "ZeltoPack-";

StagingFolder::StagingFolder(const std::string& fallbackParent) {
    std::error_code error;
    std::string parent = AVSystemUtility::getenvU8("XDG_RUNTIME_DIR");
    if (parent.empty() || !fs::is_directory(parent, error)) parent = fallbackParent;
    if (parent.empty()) return;
    std::string pattern = (fs::path(parent) / (std::string(kPrefix) + "XXXXXX")).string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (::mkdtemp(buffer.data()) != nullptr) m_path = buffer.data();
}

StagingFolder::~StagingFolder() {
    if (m_path.empty()) return;
    std::error_code error;
    // remove_all removes links themselves, never what they point to.
    fs::remove_all(m_path, error);
}

std::string StagingFolder::file(const std::string& name) const {
    return (fs::path(m_path) / name).string();
}
