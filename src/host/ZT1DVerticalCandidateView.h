// The one-column candidate view: one candidate a line, key labels before them, the page indicator last.
#pragma once

#include "host/ZT1DCandidateView.h"

class ZT1DVerticalCandidateView : public ZT1DCandidateView {
public:
    using ZT1DCandidateView::ZT1DCandidateView;

    void addPadding(double margin) override;
    /// Key labels (with an index region) and candidates, as many as there are key labels, then
    /// the page indicator in the last row.
    void drawCandidateText(ZeltoPlatform::Canvas& canvas) override;
    /// The term in the candidate attributes, its highlight points in the bold member of the
    /// candidate font's family, placed as drawText places text.
    void drawTextWithHighlight(ZeltoPlatform::Canvas& canvas, const CandidateTerm& term, const ZeltoPlatform::Rect& cell);

protected:
    double highlightAllowance() const override { return 0.8; }
    void layoutCells() override;
};
