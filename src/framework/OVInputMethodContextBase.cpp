// The started state and numbering of engine contexts.
#include "framework/OVInputMethodContextBase.h"

#include "framework/OVBuffer.h"

// Guards the subclass hooks with a started flag, so startImpl and endImpl alternate however often
// the host calls start or end. The counter gives each context its number: the first takes 0, the
// next 1.
std::uint32_t OVInputMethodContextBase::g_count = 0;

OVInputMethodContextBase::OVInputMethodContextBase() : m_contextId(g_count++) {}

void OVInputMethodContextBase::start(OVBuffer* buffer, OVCandidate* candidate, OVService* service)
{
    // Replaced even while started, so a later clear or end reaches the newest buffer.
    m_lastBuffer = buffer;
    if (!m_started) {
        startImpl(buffer, candidate, service);
        m_started = true;
    }
}

void OVInputMethodContextBase::clear()
{
    // Before the first start this passes null, which clearImpl must accept.
    clearImpl(m_lastBuffer);
}

void OVInputMethodContextBase::end()
{
    if (m_started) {
        endImpl(m_lastBuffer);
        // Reset after the hook, so isStarted() is still true inside endImpl.
        m_started = false;
    }
}

bool OVInputMethodContextBase::keyEvent(OVInputCommand*, OVBuffer*, OVCandidate*, OVService*)
{
    return false;
}

bool OVInputMethodContextBase::dumpDebugInfo()
{
    return false;
}

void OVInputMethodContextBase::dumpUnitTestInfo(std::vector<std::pair<std::wstring, std::wstring>>&)
{
}

bool OVInputMethodContextBase::isStarted()
{
    return m_started;
}

std::uint32_t OVInputMethodContextBase::contextId()
{
    return m_contextId;
}

void OVInputMethodContextBase::generateCandidateList(OVCandidate*) {}
