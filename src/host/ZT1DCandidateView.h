// What the one-column and one-row candidate views share: measuring, the highlight fill, the frame, hits and pointer movements.
#pragma once

#include "host/ZT1DCandidateLayout.h"
#include "host/ZTBaseCandidateView.h"

/// A view of a one-dimensional page: one row per candidate and a last one for the page indicator.
class ZT1DCandidateView : public ZTBaseCandidateView {
public:
    using ZTBaseCandidateView::ZTBaseCandidateView;

    /// Measures the largest candidate and the page indicator (T) and, with an index region, the
    /// key label "1" (L); then the subclass lays out its cells.
    void measureMaxSize() override;
    /// Fills the highlighted candidate's cell with 1E90FF once the pointer has crossed a candidate
    /// or the page asks; every other candidate cell is painted clear.
    void fillCandidateFrame(ZeltoPlatform::Canvas& canvas) override;
    /// Strokes the frame in light grey.
    void drawFrame(ZeltoPlatform::Canvas& canvas) override;
    /// (row, 0) of the first row under the event; (−1, 0) outside the bounds or any row.
    ZeltoPlatform::Point findHitPoint(const ZeltoPlatform::MouseEvent& event) override;
    /// Over a candidate's row: that candidate becomes the page's current one and is highlighted.
    void mouseMoved(const ZeltoPlatform::MouseEvent& event) override;
    ZeltoPlatform::Size sizeForView() const override { return _layout.frameRegion.size; }

    const ZT1DCandidateLayout& layout() const { return _layout; }

protected:
    /// Points of width added to a candidate per highlight point.
    virtual double highlightAllowance() const { return 0; }
    /// Lays out the cells from L and T, without margins.
    virtual void layoutCells() = 0;
    /// The number of candidates of the first category.
    std::size_t candidateCount() const;
    /// The first row whose rectangle holds the point; −1 for none.
    long rowAt(ZeltoPlatform::Point p) const;

    ZT1DCandidateLayout _layout;
};
