// The candidate window's delegate: counts the page's candidates and posts a clicked cell as a notification.
#pragma once

#include "host/ZTCandidateController.h"

class Candidates;

/// Posted on the default notification centre when a candidate cell is clicked, with the window
/// controller as sender and the cell's column and row as unsigned integers.
extern const char* const OVCandidatePanelImplDidSelectCandidateNotification;
extern const char* const OVCandidatePanelImplSelectedCandidateColIndexKey;
extern const char* const OVCandidatePanelImplSelectedCandidateRowIndexKey;

class OVCandidatePanelImplDelegate : public ZTCandidateControllerDelegate {
public:
    /// The model is the panel's; not owned.
    explicit OVCandidatePanelImplDelegate(Candidates* candidates) : m_candidates(candidates) {}

    /// The candidates of the model's first category; 0 without a category.
    std::size_t candidateCountForController(ZTCandidateController* controller) override;
    Candidates* getCandidates() override { return m_candidates; }
    /// Posts the click notification: the point's x as the column, its y as the row.
    void candidateControllerDidSelectCandidateAtPoint(ZTCandidateController* controller, ZeltoPlatform::Point point) override;

private:
    Candidates* m_candidates;
};
