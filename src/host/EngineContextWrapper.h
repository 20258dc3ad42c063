// What the host's context wrappers share: the adapters pointed at each call's host objects, keys and list clicks
// turned into key commands for the engine context, and the candidate step the engine asks for.
#pragma once

#include <cstddef>
#include <memory>

#include "framework/MVBuffer.h"
#include "framework/MVCandidate.h"
#include "framework/VovuDezezev/OVEventHandlingContext.h"

class AVInputCommand;
class MVService;
class OVDictionary;
class OVInputMethodContext;

namespace VovuDezezev {

class EngineContextWrapper : public OVEventHandlingContext {
public:
    /// Drops the host objects of the last call; the engine context starts with the next key.
    void startSession(OVLoaderService* loaderService) override;
    /// Drops the host objects, then ends the engine context.
    void stopSession(OVLoaderService* loaderService) override;
    /// The key as a command with its modifiers ("*capslockSwitch", default 1, gives the switch
    /// bit); the engine's candidate step follows when its buffer asked for it. Whether the key
    /// was handled; false for a null key.
    bool handleKey(OVKey* key, OVTextBuffer* readingText, OVTextBuffer* composingText,
                   OVCandidateService* candidateService, OVLoaderService* loaderService) override;
    /// The click as clickCommand makes it; false for a refused click.
    bool candidateSelected(OVCandidateService* candidateService, OVTextBuffer* readingText,
                           OVTextBuffer* composingText, OVLoaderService* loaderService, std::size_t index,
                           std::size_t row) override;

    OVInputMethodContext* engineContext() const { return m_engineContext.get(); }
    MVBuffer& bufferAdapter() { return m_buffer; }
    MVCandidate& candidateAdapter() { return m_candidate; }

protected:
    /// Over the module's section and service adapter (neither owned) and an engine context, which the
    /// wrapper owns and deletes first. keepLoaderBetweenSessions: the session calls leave the loader
    /// service of the candidate and service adapters set.
    EngineContextWrapper(OVDictionary* section, OVInputMethodContext* engineContext, MVService* service,
                         bool keepLoaderBetweenSessions);
    ~EngineContextWrapper() override;
    EngineContextWrapper(const EngineContextWrapper&) = delete;
    EngineContextWrapper& operator=(const EngineContextWrapper&) = delete;

    /// The command of a click on the current panel; false when the click is refused. Here every click is
    /// one on a list: the digit key of its column ('1' for column 0) from the mouse.
    virtual bool clickCommand(OVCandidateService* candidateService, std::size_t index, std::size_t row,
                              AVInputCommand& command);

private:
    // Sets the six host pointers of the three adapters.
    void point(OVTextBuffer* readingText, OVTextBuffer* composingText, OVCandidateService* candidateService,
               OVLoaderService* loaderService);
    // Points the adapters at this call's host objects, clears the candidate request, starts the engine.
    void bind(OVTextBuffer* readingText, OVTextBuffer* composingText, OVCandidateService* candidateService,
              OVLoaderService* loaderService);
    bool send(AVInputCommand& command);

    std::unique_ptr<OVInputMethodContext> m_engineContext;
    MVBuffer m_buffer;
    MVCandidate m_candidate;
    MVService* m_service;
    OVDictionary* m_section;
    bool m_keepLoaderBetweenSessions;
};

}  // namespace VovuDezezev
