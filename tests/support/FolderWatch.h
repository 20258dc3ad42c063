// Counts what happens to the files of one folder while a test runs (Linux inotify).
#pragma once

#include <map>
#include <string>

namespace ZeltoTest {

/// Watches a folder (it must exist) from construction on: files that were renamed into it (an
/// atomic write's last step) and files created in it (a SQLite journal at each write transaction).
class FolderWatch {
public:
    explicit FolderWatch(const std::string& folder);
    ~FolderWatch();
    FolderWatch(const FolderWatch&) = delete;
    FolderWatch& operator=(const FolderWatch&) = delete;

    /// False when the folder could not be watched (the counts then stay empty).
    bool watching() const { return m_watch >= 0; }
    /// Reads the events that came so far; counts go on from the last call.
    void collect();
    /// How many times a file of that name was renamed into the folder.
    int renamedInto(const std::string& name) const;
    /// How many times a file of that name was created in the folder.
    int created(const std::string& name) const;

private:
    int m_fd = -1;
    int m_watch = -1;
    std::map<std::string, int> m_renamed;
    std::map<std::string, int> m_created;
};

}  // namespace ZeltoTest
