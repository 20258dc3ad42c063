// The storage interface of learned and custom words, implemented by the profile store and its write-blocking stand-in.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tables/Profile.h"

/// Store of learned and custom words keyed by syllable-code strings.
class CacheInterface {
public:
    /// Learns one sighting of a learned profile, or toggles a custom one; false when nothing was stored.
    virtual bool add(Profile& profile) = 0;
    /// Appends the profile's word and annotation to the detail log; false when nothing was written.
    virtual bool addRecord(const Profile& profile) = 0;
    /// Up to three entries of the key string, newest first; null when there are none. The list
    /// belongs to the store and stays valid until its next fetch or fetchRec.
    virtual std::vector<Profile>* fetch(const std::string& keystrokes) = 0;
    /// The detail log, oldest first, texts unscrambled; null when empty. Owned as fetch's list.
    virtual std::vector<Profile>* fetchRec() = 0;
    /// Most custom rows kept.
    virtual std::int64_t getPermanentLimit() = 0;
    /// Most learned rows kept.
    virtual std::int64_t getTempLimit() = 0;
    /// Most detail-log rows kept.
    virtual std::int64_t getRecordLimit() = 0;
    /// Hits of the row with the profile's keystrokes, pattern and isCustom; 0 when there is none.
    virtual std::int64_t hasProfile(const Profile& profile) = 0;
    /// A store that remembers fetch answers forgets them when another connection changed the stored
    /// words since the last refresh; until the next one, only its own writes are followed. Nothing by default.
    virtual void refresh() {}
    /// Equal stamps from two calls (each after a refresh) promise that fetch answered the same in
    /// between; a store that cannot tell gives a new stamp at every call, as this default does.
    virtual std::uint64_t answerStamp() { return ++m_unknownStamp; }
    virtual ~CacheInterface() = default;

private:
    std::uint64_t m_unknownStamp = 0;
};
