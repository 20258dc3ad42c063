// One client's context of an engine input method, as the host wrappers drive it.
#pragma once

#include "framework/OVBase.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class OVBuffer;
class OVCandidate;
class OVInputCommand;
class OVService;

class OVInputMethodContext : public OVBase {
public:
    virtual void start(OVBuffer* buffer, OVCandidate* candidate, OVService* service) = 0;
    virtual void clear() = 0;
    virtual void end() = 0;
    /// Whether the key was handled.
    virtual bool keyEvent(OVInputCommand* command, OVBuffer* buffer, OVCandidate* candidate,
                          OVService* service) = 0;
    virtual bool dumpDebugInfo() = 0;
    virtual void dumpUnitTestInfo(std::vector<std::pair<std::wstring, std::wstring>>& info) = 0;
    virtual bool isStarted() = 0;
    /// The context's number, in order of construction from 0.
    virtual std::uint32_t contextId() = 0;
    virtual void generateCandidateList(OVCandidate* candidate) = 0;
};
