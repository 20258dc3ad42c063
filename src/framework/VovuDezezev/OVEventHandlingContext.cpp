// Default answers of a host-facing input-method context.
#include "framework/VovuDezezev/OVEventHandlingContext.h"

#include "framework/VovuDezezev/OVStringHelper.h"

namespace VovuDezezev {

// Supplies neutral defaults, so a subclass must write only session start and stop, key handling
// and candidate selection. Clearing is a full restart of the session through those two session
// hooks, with the stop first so that the new session is the one left running. Direct text in
// pieces is funnelled into the single-text form.
void OVEventHandlingContext::clear(OVLoaderService* loaderService)
{
    stopSession(loaderService);
    startSession(loaderService);
}

bool OVEventHandlingContext::handleDirectText(const std::vector<std::string>& segments,
                                              OVTextBuffer* readingText, OVTextBuffer* composingText,
                                              OVCandidateService* candidateService,
                                              OVLoaderService* loaderService)
{
    // The pieces "ab" and "c" arrive as one text "abc", so overriding the text form is enough to
    // serve both.
    return handleDirectText(OVStringHelper::Join(segments), readingText, composingText,
                            candidateService, loaderService);
}

bool OVEventHandlingContext::handleDirectText(const std::string&, OVTextBuffer*, OVTextBuffer*,
                                              OVCandidateService*, OVLoaderService*)
{
    return false;
}

void OVEventHandlingContext::candidateCanceled(OVCandidateService*, OVTextBuffer*, OVTextBuffer*,
                                               OVLoaderService*)
{
}

bool OVEventHandlingContext::candidateNonPanelKeyReceived(OVCandidateService*, const OVKey*,
                                                          OVTextBuffer*, OVTextBuffer*,
                                                          OVLoaderService*)
{
    // False reports the key as not taken.
    return false;
}

std::string OVEventHandlingContext::filterText(const std::string& text, OVLoaderService*)
{
    return text;
}

}  // namespace VovuDezezev
