// The one-row candidate view: cells four to a line, each a key label and a candidate.
#pragma once

#include "host/ZT1DCandidateView.h"

class ZT1DHorizontalCandidateView : public ZT1DCandidateView {
public:
    /// Cells on one line.
    static constexpr std::size_t kCellsPerLine = 4;

    using ZT1DCandidateView::ZT1DCandidateView;

    /// The frame holds max(2, ⌈candidates / 4⌉) lines of four cells, so every candidate lies in it.
    void addPadding(double margin) override;
    /// Key labels always, candidates as many as there are key labels; the page indicator is not drawn.
    void drawCandidateText(ZeltoPlatform::Canvas& canvas) override;
    /// Outlines the cells in the clear colour (which shows nothing).
    void drawCandidateFrame(ZeltoPlatform::Canvas& canvas) override;

protected:
    void layoutCells() override;
};
