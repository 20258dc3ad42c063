// A profile store double that records writes and answers reads from a small map.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "tables/CacheInterface.h"

namespace TablesTest {

/// Records add and addRecord calls; hasProfile answers from `hits`, keyed by (keystrokes, pattern, isCustom).
class RecordingCache : public CacheInterface {
public:
    using Key = std::pair<std::pair<std::string, std::string>, int>;

    bool add(Profile& p) override
    {
        added.push_back(p);
        if (p.isCustom == Profile::Custom) {
            // Toggle like the real store, unless told to fail.
            if (failWrites) return false;
            const Key k{{p.keystrokes, p.pattern}, 1};
            if (hits.count(k)) {
                hits.erase(k);
                return false;
            }
            hits[k] = 1;
            return true;
        }
        return !failWrites;
    }
    bool addRecord(const Profile& p) override
    {
        records.push_back(p);
        return !failWrites;
    }
    std::vector<Profile>* fetch(const std::string& keystrokes) override
    {
        fetched.push_back(keystrokes);
        auto it = stored.find(keystrokes);
        if (it == stored.end() || it->second.empty()) return nullptr;
        result = it->second;
        return &result;
    }
    std::vector<Profile>* fetchRec() override { return records.empty() ? nullptr : &records; }
    std::int64_t getPermanentLimit() override { return 20000; }
    std::int64_t getTempLimit() override { return 50; }
    std::int64_t getRecordLimit() override { return 50000; }
    std::int64_t hasProfile(const Profile& p) override
    {
        auto it = hits.find(Key{{p.keystrokes, p.pattern}, p.isCustom});
        return it == hits.end() ? 0 : it->second;
    }

    std::vector<Profile> added;
    std::vector<Profile> records;
    std::vector<std::string> fetched;
    std::map<Key, std::int64_t> hits;
    std::map<std::string, std::vector<Profile>> stored;
    std::vector<Profile> result;
    bool failWrites = false;
};

}  // namespace TablesTest
