// The set of packed groups and their recency list.
#include "english/ZtCorpusCacheManager.h"

#include <algorithm>

// Creates the groups, passes calls on to them and limits how many stay loaded; the folder must be
// set beforehand, because the paths are fixed here.
void ZtCorpusCacheManager::initGroup(int n) {
    m_groups.clear();
    m_recent.clear();
    for (int i = 0; i < n; ++i) {
        m_groups.push_back(std::make_unique<ZtCorpusCache>());
        m_groups.back()->setFilePath(m_folder + std::to_string(i) + ".ecache");
    }
}

bool ZtCorpusCacheManager::needGenerateFileCache(std::uint32_t stamp) {
    bool need = false;
    // The call stands before the || so that every group runs it and stores the stamp, even once
    // need is true.
    for (auto& group : m_groups) need = group->needGenerateFileCache(stamp) || need;
    return need;
}

ZtCorpusCache& ZtCorpusCacheManager::getGroup(int index, bool load) {
    const auto at = std::find(m_recent.begin(), m_recent.end(), index);
    if (at != m_recent.end()) m_recent.erase(at);
    m_recent.push_front(index);
    // The index just moved to the front cannot be evicted. References to a released group stay
    // valid, but its arrays are empty.
    while (m_recent.size() > kMaxLoaded) {
        m_groups[static_cast<std::size_t>(m_recent.back())]->release();
        m_recent.pop_back();
    }
    ZtCorpusCache& group = *m_groups[static_cast<std::size_t>(index)];
    if (load) group.loadForManager();
    return group;
}

void ZtCorpusCacheManager::setDirty() {
    for (auto& group : m_groups) group->setDirty();
}

void ZtCorpusCacheManager::release() {
    for (auto& group : m_groups) group->release();
    m_recent.clear();
}
