// A private folder for one export or import of the personal pack, removed when the object ends.
#pragma once

#include <string>

/// Made with mkdtemp (mode 0700, a fresh unpredictable name) under $XDG_RUNTIME_DIR when that is
/// a folder, else under the given fallback folder. Removal never follows a link.
class StagingFolder {
public:
    /// Makes the folder; path() is empty when it could not be made.
    explicit StagingFolder(const std::string& fallbackParent);
    /// Removes the folder and everything in it.
    ~StagingFolder();
    StagingFolder(const StagingFolder&) = delete;
    StagingFolder& operator=(const StagingFolder&) = delete;

    const std::string& path() const { return m_path; }
    /// path() joined with a bare name.
    std::string file(const std::string& name) const;

    /// The folder name's prefix, before mkdtemp's six random characters.
    static const char* const kPrefix;  // "ZeltoPack-"

private:
    std::string m_path;
};
