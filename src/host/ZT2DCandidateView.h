// The grid candidate view: a header line, then per row a caption, a back cell, eight candidates and a next cell.
#pragma once

#include "host/ZT2DCandidateLayout.h"
#include "host/ZTBaseCandidateView.h"

class ZT2DCandidateView : public ZTBaseCandidateView {
public:
    /// Candidate cells of a row.
    static constexpr std::size_t kColumns = 8;

    using ZTBaseCandidateView::ZTBaseCandidateView;

    /// Also forgets the cell under the pointer.
    void setCandidates(Candidates* candidates) override;
    ZeltoPlatform::Size sizeForView() const override { return _candidateLayout.frameRegion.size; }
    void measureMaxSize() override;
    /// The frame is (rows + 1) line heights with their margins high, so every row lies in it.
    void addPadding(double margin) override;
    /// Nothing without a category; otherwise drawFrame, drawCandidateFrame, drawCandidateText.
    void draw(ZeltoPlatform::Canvas& canvas, const ZeltoPlatform::Rect& dirtyRect) override;
    void drawFrame(ZeltoPlatform::Canvas& canvas) override;
    void drawCandidateFrame(ZeltoPlatform::Canvas& canvas) override;
    void drawCandidateText(ZeltoPlatform::Canvas& canvas) override;
    /// (column, row) of the candidate, back or next cell under the event; (0, 0) for none.
    ZeltoPlatform::Point findHitPoint(const ZeltoPlatform::MouseEvent& event) override;
    /// The hit becomes the highlighted point; unless it is (0, 0) the action goes to the target.
    void mouseUp(const ZeltoPlatform::MouseEvent& event) override;
    /// Marks the candidate, back or next cell under the pointer.
    void mouseMoved(const ZeltoPlatform::MouseEvent& event) override;

    const ZT2DCandidateLayout& layout() const { return _candidateLayout; }
    long mouseOverIndex() const { return _mouseOverIndex; }
    long mouseOverKind() const { return _candidateView2DRegionIndex; }

private:
    ZT2DCandidateLayout _candidateLayout;
    long _mouseOverIndex = -1;
    long _candidateView2DRegionIndex = -1;  ///< 0 candidate cells, 1 back cells, 2 next cells
};
