// The host's context of a table input method: points the engine adapters at the host objects of
// each call, turns framework keys and candidate clicks into key commands for the engine context.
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

class ZIROZozezizContext : public OVEventHandlingContext {
public:
    /// Grid clicks outside these columns and rows are refused.
    static constexpr std::size_t kFirstGridColumn = 1;
    static constexpr std::size_t kLastGridColumn = 10;
    static constexpr std::size_t kLastGridRow = 7;

    /// Over the module's section and service adapter (neither owned) and an engine context,
    /// which the wrapper owns.
    ZIROZozezizContext(OVDictionary* section, OVInputMethodContext* engineContext, MVService* service);
    ~ZIROZozezizContext() override;
    ZIROZozezizContext(const ZIROZozezizContext&) = delete;
    ZIROZozezizContext& operator=(const ZIROZozezizContext&) = delete;

    /// Drops the host objects of the last call; the engine context starts with the next key.
    void startSession(OVLoaderService* loaderService) override;
    /// Drops the host objects, then ends the engine context.
    void stopSession(OVLoaderService* loaderService) override;
    /// The key as a command with its modifiers ("*capslockSwitch", default 1, gives the switch
    /// bit); the engine's candidate step follows when its buffer asked for it. Whether the key
    /// was handled; false for a null key.
    bool handleKey(OVKey* key, OVTextBuffer* readingText, OVTextBuffer* composingText,
                   OVCandidateService* candidateService, OVLoaderService* loaderService) override;
    /// A click on the grid (columns 1 to 10, rows 0 to 7) as a grid command, on a list as the
    /// digit key of its column ('1' for column 0) from the mouse. False for a refused click.
    bool candidateSelected(OVCandidateService* candidateService, OVTextBuffer* readingText,
                           OVTextBuffer* composingText, OVLoaderService* loaderService, std::size_t index,
                           std::size_t row) override;

    OVInputMethodContext* engineContext() const { return m_engineContext.get(); }
    MVBuffer& bufferAdapter() { return m_buffer; }
    MVCandidate& candidateAdapter() { return m_candidate; }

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
};

}  // namespace VovuDezezev
