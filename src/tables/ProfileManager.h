// The learned-word memory of the Chinese input method over the profile store.
#pragma once

#include <cstdint>
#include <list>
#include <string>
#include <vector>

#include "model/Candidate.h"
#include "tables/CacheInterface.h"
#include "tables/FackCache.h"
#include "tables/Morphologist.h"
#include "tables/ProfileManagerEventArg.h"
#include "util/Event.h"

/// Learns committed sentences, answers which words were learned for a key string, and adds or
/// deletes custom words, telling its subscribers. With learning off it reads but writes nothing.
class ProfileManager {
public:
    /// Over the process-wide table factory's profile store; learning starts on. Throws
    /// DbLoadingFailure, as DAOFactory::getInstance does, when the installed databases cannot be opened.
    ProfileManager();
    /// Over the given store (not owned, must outlive the manager); learning starts on.
    /// A null store is a fatal error.
    explicit ProfileManager(CacheInterface* pCache);
    ProfileManager(const ProfileManager&) = delete;
    ProfileManager& operator=(const ProfileManager&) = delete;
    ~ProfileManager() = default;

    /// On writes to the real store; off reads through a stand-in that writes nothing.
    void enable(bool on);
    /// Whether writes reach the real store.
    bool isEnabled() const { return m_inUse == m_real; }
    /// Learns one committed sentence: the compounds and picked words of its chunks, and every
    /// chunk learned before. Store failures are ignored.
    void compose(const Morphologist& m);
    /// Appends every chunk whose text does not start with an ASCII byte to the detail log.
    void addRecord(const Morphologist& m);
    /// Adds the candidate (its codes and word) as a custom word, or deletes it when it is one.
    /// True when it was stored; raises customWordAdded then, customWordDeleted when a stored custom
    /// word was removed, and neither when nothing was written (learning off or a store failure).
    bool customize(const Candidate& candidate, const std::string& keys);
    /// Up to three newest entries of the key string, or null; the list belongs to the store.
    std::vector<Profile>* fetch(const std::string& keystrokes);
    /// Makes the following fetches see what other connections changed in the store since the last refresh.
    void refresh();
    /// The store's answer stamp (CacheInterface::answerStamp): unchanged while fetch answers the same.
    std::uint64_t answerStamp();
    /// Appends to `to` every profile of `from` not yet in it (by keystrokes and pattern).
    void addIfUnique(const std::vector<Profile>& from, std::vector<Profile>& to) const;
    /// The chunks that already exist as learned rows with hits.
    std::vector<Profile> recallShortTermMemory(const std::list<Chunk>& chunks);

    /// Raised after customize stored a custom word.
    Event<const ProfileManagerEventArg&> customWordAdded;
    /// Raised after customize removed a custom word.
    Event<const ProfileManagerEventArg&> customWordDeleted;

private:
    CacheInterface* m_inUse;
    CacheInterface* m_real;
    FackCache m_fack;
};
