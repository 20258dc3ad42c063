// Helpers shared by the tests: temporary folders and small files.
#pragma once

#include <string>

namespace ZeltoTest {

/// A fresh folder under the system's temporary folder, removed with its contents when destroyed.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    /// The folder's path, without a trailing "/".
    const std::string& path() const { return m_path; }
    /// path() + "/" + name.
    std::string file(const std::string& name) const;

private:
    std::string m_path;
};

/// Writes bytes to a file, creating its parent folders; false on failure.
bool writeFile(const std::string& path, const std::string& bytes);
/// The whole file, or an empty string when it cannot be read.
std::string readFile(const std::string& path);

}  // namespace ZeltoTest
