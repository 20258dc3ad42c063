// The candidate window's delegate: counts the page's candidates and posts a clicked cell as a notification.
#include "host/OVCandidatePanelImplDelegate.h"

#include <cstdint>

#include "host/Candidates.h"
#include "platform/NotificationCenter.h"

// Answers the candidate window from the panel's model and turns a click into a notification, so
// that the window needs no knowledge of who handles the choice. The sender is the window
// controller, and the cell's column and row travel in the user info under the two keys. An
// observer has to read them as unsigned integers.
const char* const OVCandidatePanelImplDidSelectCandidateNotification = "OVCandidatePanelImplDidSelectCandidateNotification";
const char* const OVCandidatePanelImplSelectedCandidateColIndexKey = "OVCandidatePanelImplSelectedCandidateColIndexKey";
const char* const OVCandidatePanelImplSelectedCandidateRowIndexKey = "OVCandidatePanelImplSelectedCandidateRowIndexKey";

namespace {

// Converting a negative double to an unsigned type is undefined, so it is held at 0; fractions are
// cut off, so 2.9 gives 2.
std::uint64_t unsignedOf(double v) { return v <= 0 ? 0 : static_cast<std::uint64_t>(v); }

}  // namespace

std::size_t OVCandidatePanelImplDelegate::candidateCountForController(ZTCandidateController*) {
    if (m_candidates == nullptr || m_candidates->categories.empty()) return 0;
    return m_candidates->categories.front().candidates.size();
}

void OVCandidatePanelImplDelegate::candidateControllerDidSelectCandidateAtPoint(ZTCandidateController* controller,
                                                                               ZeltoPlatform::Point point) {
    ZeltoPlatform::NotificationCenter::defaultCenter().post(
        OVCandidatePanelImplDidSelectCandidateNotification, controller,
        ZeltoPlatform::UserInfo{{OVCandidatePanelImplSelectedCandidateColIndexKey, unsignedOf(point.x)},
                                {OVCandidatePanelImplSelectedCandidateRowIndexKey, unsignedOf(point.y)}});
}
