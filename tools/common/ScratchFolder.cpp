// A temporary folder that is removed, with everything in it, when its owner goes.
#include "common/ScratchFolder.h"

#include <stdlib.h>

#include <cstdlib>

#include <filesystem>
#include <system_error>

namespace DataBuild {

ScratchFolder::ScratchFolder(std::string pattern) {
    if (mkdtemp(pattern.data())) m_path = std::move(pattern);
}

std::string ScratchFolder::inTemp(const std::string& name) {
    const char* tmp = std::getenv("TMPDIR");
    return std::string(tmp && *tmp ? tmp : "/tmp") + "/" + name + "-XXXXXX";
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    if (!m_path.empty()) std::filesystem::remove_all(m_path, ignored);
}

}  // namespace DataBuild
