// The started state and numbering shared by every engine context, around the subclass's hooks.
#pragma once

#include "framework/OVInputMethodContext.h"

class OVConstrainedBuffer;

class OVInputMethodContextBase : public OVInputMethodContext {
public:
    OVInputMethodContextBase();
    OVInputMethodContextBase(const OVInputMethodContextBase&) = delete;
    OVInputMethodContextBase& operator=(const OVInputMethodContextBase&) = delete;

    /// Keeps buffer as the last buffer; the first start of a session runs startImpl.
    void start(OVBuffer* buffer, OVCandidate* candidate, OVService* service) override;
    /// clearImpl with the last buffer, started or not.
    void clear() override;
    /// When started: endImpl with the last buffer, and the context is no longer started.
    void end() override;
    /// Not handled.
    bool keyEvent(OVInputCommand* command, OVBuffer* buffer, OVCandidate* candidate,
                  OVService* service) override;
    bool dumpDebugInfo() override;
    void dumpUnitTestInfo(std::vector<std::pair<std::wstring, std::wstring>>& info) override;
    bool isStarted() override;
    std::uint32_t contextId() override;
    void generateCandidateList(OVCandidate* candidate) override;

    virtual void startImpl(OVBuffer* buffer, OVCandidate* candidate, OVService* service) = 0;
    virtual void clearImpl(OVConstrainedBuffer* buffer) = 0;
    virtual void endImpl(OVConstrainedBuffer* buffer) = 0;

    /// The id the next context will take.
    static std::uint32_t g_count;

private:
    bool m_started = false;
    OVBuffer* m_lastBuffer = nullptr;
    std::uint32_t m_contextId;
};
