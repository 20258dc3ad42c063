// One client's context of a host-facing input method: keys, direct text and candidate events.
#pragma once

#include "framework/VovuDezezev/OVBase.h"

#include <cstddef>
#include <string>
#include <vector>

namespace VovuDezezev {

class OVCandidateService;
class OVKey;
class OVLoaderService;
class OVTextBuffer;

class OVEventHandlingContext : public OVBase {
public:
    virtual void startSession(OVLoaderService* loaderService) = 0;
    virtual void stopSession(OVLoaderService* loaderService) = 0;
    /// stopSession, then startSession.
    virtual void clear(OVLoaderService* loaderService);
    /// Whether the key was handled.
    virtual bool handleKey(OVKey* key, OVTextBuffer* readingText, OVTextBuffer* composingText,
                           OVCandidateService* candidateService,
                           OVLoaderService* loaderService) = 0;
    /// The texts joined without separator, handed to the text form.
    virtual bool handleDirectText(const std::vector<std::string>& segments,
                                  OVTextBuffer* readingText, OVTextBuffer* composingText,
                                  OVCandidateService* candidateService,
                                  OVLoaderService* loaderService);
    /// Not handled.
    virtual bool handleDirectText(const std::string& text, OVTextBuffer* readingText,
                                  OVTextBuffer* composingText,
                                  OVCandidateService* candidateService,
                                  OVLoaderService* loaderService);
    virtual void candidateCanceled(OVCandidateService* candidateService, OVTextBuffer* readingText,
                                   OVTextBuffer* composingText, OVLoaderService* loaderService);
    /// A candidate clicked at (index, row); whether it was taken.
    virtual bool candidateSelected(OVCandidateService* candidateService, OVTextBuffer* readingText,
                                   OVTextBuffer* composingText, OVLoaderService* loaderService,
                                   std::size_t index, std::size_t row) = 0;
    /// Not handled.
    virtual bool candidateNonPanelKeyReceived(OVCandidateService* candidateService,
                                              const OVKey* key, OVTextBuffer* readingText,
                                              OVTextBuffer* composingText,
                                              OVLoaderService* loaderService);
    /// The text unchanged (UTF-8).
    virtual std::string filterText(const std::string& text, OVLoaderService* loaderService);
};

}  // namespace VovuDezezev
