// The store used while learning is off: it refuses writes and reads through to the real store.
#pragma once

#include "tables/CacheInterface.h"

/// Write-blocking stand-in for the profile store; reads go to the real store.
class FackCache : public CacheInterface {
public:
    /// target is not owned and may be null (then every read finds nothing).
    explicit FackCache(CacheInterface* target) : m_target(target) {}

    /// Writes nothing; always false.
    bool add(Profile& profile) override;
    /// Writes nothing; always false.
    bool addRecord(const Profile& profile) override;
    std::vector<Profile>* fetch(const std::string& keystrokes) override;
    std::vector<Profile>* fetchRec() override;
    std::int64_t getPermanentLimit() override;
    std::int64_t getTempLimit() override;
    std::int64_t getRecordLimit() override;
    std::int64_t hasProfile(const Profile& profile) override;
    /// Refreshes the real store.
    void refresh() override;
    /// The real store's stamp; 0 without one (nothing is ever found).
    std::uint64_t answerStamp() override;

private:
    CacheInterface* m_target;
};
