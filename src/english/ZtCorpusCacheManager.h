// The packed groups of the English system dictionary, at most ten of them in memory, most recent first.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "english/ZtCorpusCache.h"

class ZtCorpusCacheManager {
public:
    static constexpr std::size_t kMaxLoaded = 10;

    /// The folder of the group files, ending with its separator.
    void setFileCacheFolder(const std::string& folder) { m_folder = folder; }
    /// Destroys the groups and creates n empty ones named folder + index + ".ecache".
    void initGroup(int n);
    /// True when any group's file is missing, damaged or stamped otherwise; false without groups.
    bool needGenerateFileCache(std::uint32_t stamp);
    /// The group, moved to the front of the recency list (the eleventh one back is released); with load, its
    /// file is read unless it is loaded.
    ZtCorpusCache& getGroup(int index, bool load);
    /// Marks every group's file stale.
    void setDirty();
    /// Releases every group.
    void release();
    int groupCount() const { return static_cast<int>(m_groups.size()); }
    /// Indexes of the groups in memory, most recent first.
    const std::deque<int>& recency() const { return m_recent; }

private:
    std::string m_folder;
    std::vector<std::unique_ptr<ZtCorpusCache>> m_groups;
    std::deque<int> m_recent;
};
