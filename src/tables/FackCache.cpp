// The write-blocking stand-in for the profile store.
#include "tables/FackCache.h"

// Refuses both kinds of write and forwards everything else to the real store, answering null or 0
// when there is none.
bool FackCache::add(Profile&)
{
    return false;
}

bool FackCache::addRecord(const Profile&)
{
    return false;
}

std::vector<Profile>* FackCache::fetch(const std::string& keystrokes)
{
    // The list is the real store's own, so a fetch through here also invalidates a list obtained
    // from that store directly.
    return m_target ? m_target->fetch(keystrokes) : nullptr;
}

std::vector<Profile>* FackCache::fetchRec()
{
    return m_target ? m_target->fetchRec() : nullptr;
}

std::int64_t FackCache::getPermanentLimit()
{
    return m_target ? m_target->getPermanentLimit() : 0;
}

std::int64_t FackCache::getTempLimit()
{
    return m_target ? m_target->getTempLimit() : 0;
}

std::int64_t FackCache::getRecordLimit()
{
    return m_target ? m_target->getRecordLimit() : 0;
}

std::int64_t FackCache::hasProfile(const Profile& profile)
{
    return m_target ? m_target->hasProfile(profile) : 0;
}

void FackCache::refresh()
{
    if (m_target) m_target->refresh();
}

std::uint64_t FackCache::answerStamp()
{
    // A constant stamp is correct without a target, because fetch then returns null every time.
    return m_target ? m_target->answerStamp() : 0;
}
