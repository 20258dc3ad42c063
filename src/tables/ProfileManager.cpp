// The learned-word memory over the profile store.
#include "tables/ProfileManager.h"

#include "tables/DAOFactory.h"
#include "util/GeneralUtility.h"

ProfileManager::ProfileManager() : ProfileManager(DAOFactory::getInstance()->getCache()) {}

ProfileManager::ProfileManager(CacheInterface* pCache) : m_inUse(pCache), m_real(pCache), m_fack(pCache)
{
    ZT_ASSERT(pCache != nullptr, "pCache != NULL");
}

void ProfileManager::enable(bool on)
{
    m_inUse = on ? m_real : static_cast<CacheInterface*>(&m_fack);
}

void ProfileManager::compose(const Morphologist& m)
{
    std::list<Chunk> chunks = m.plot();
    m.tagBoundMorpheme(chunks);

    std::vector<Profile> all = m.compoundLeftAndRightWords(chunks);
    // Each list adds only entries whose keystrokes and word are not there yet, so a pair A+B
    // proposed from both A and B is added once.
    addIfUnique(m.compoundLeftWord(chunks), all);
    addIfUnique(m.compoundRightWord(chunks), all);
    addIfUnique(m.rememberSelectedWord(chunks), all);
    addIfUnique(recallShortTermMemory(chunks), all);

    // Adding waits until the lists are complete: recallShortTermMemory asks what the store already
    // holds and would otherwise find words from this same commit.
    for (Profile& p : all) m_inUse->add(p);
}

void ProfileManager::addRecord(const Morphologist& m)
{
    for (const Chunk& c : m.plot()) {
        const std::string words = c.words();
        if (words.empty()) continue;
        const unsigned char first = static_cast<unsigned char>(words.front());
        // Chunks starting with a byte up to 0x7E are not recorded. The unsigned cast keeps UTF-8
        // lead bytes from comparing as negative where char is signed.
        if (first <= 0x7E) continue;
        m_inUse->addRecord(Profile(ProfileId(c.fullCode(), words)));
    }
}

bool ProfileManager::customize(const Candidate& candidate, const std::string&)
{
    Profile p(candidate.codes, candidate.word, Profile::Custom);
    // The store answers false both for a removed word and for a write it refused; only the
    // first is a deletion, so look at the row before and after.
    const bool wasCustom = m_inUse->hasProfile(p) != 0;
    const bool stored = m_inUse->add(p);

    ProfileManagerEventArg arg{candidate.word, candidate.keys};
    if (stored) {
        customWordAdded.trigger(arg);
    } else if (wasCustom && m_inUse->hasProfile(p) == 0) {
        // Reached only if the custom row existed before and is gone now; a refused write raises
        // neither event.
        customWordDeleted.trigger(arg);
    }
    return stored;
}

std::vector<Profile>* ProfileManager::fetch(const std::string& keystrokes)
{
    return m_inUse->fetch(keystrokes);
}

void ProfileManager::refresh()
{
    m_inUse->refresh();
}

std::uint64_t ProfileManager::answerStamp()
{
    return m_inUse->answerStamp();
}

void ProfileManager::addIfUnique(const std::vector<Profile>& from, std::vector<Profile>& to) const
{
    for (const Profile& p : from) {
        bool present = false;
        for (const Profile& q : to) {
            if (q == p) {
                present = true;
                break;
            }
        }
        if (!present) to.push_back(p);
    }
}

std::vector<Profile> ProfileManager::recallShortTermMemory(const std::list<Chunk>& chunks)
{
    std::vector<Profile> result;
    for (const Chunk& c : chunks) {
        Profile p(c.fullCode(), c.words(), Profile::Learned);
        // Chunks the user did not select, and one-token chunks, count again here, but only if the
        // store already knows them.
        if (m_inUse->hasProfile(p) != 0) result.push_back(p);
    }
    return result;
}
