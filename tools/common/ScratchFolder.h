// A temporary folder that is removed, with everything in it, when its owner goes.
#pragma once

#include <string>

namespace DataBuild {

class ScratchFolder {
public:
    /// Makes a fresh folder from pattern (a path whose last six characters are "XXXXXX", as mkdtemp
    /// takes it); path() stays empty when the folder cannot be made.
    explicit ScratchFolder(std::string pattern);
    /// The pattern of a fresh folder "<name>-XXXXXX" under TMPDIR, else /tmp.
    static std::string inTemp(const std::string& name);
    /// Removes the folder and its contents; a failure to remove is ignored.
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    /// The folder (UTF-8, no trailing "/"), or empty.
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
};

}  // namespace DataBuild
