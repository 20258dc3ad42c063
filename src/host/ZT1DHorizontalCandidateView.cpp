// The one-row candidate view: cells four to a line, each a key label and a candidate.
#include "host/ZT1DHorizontalCandidateView.h"

#include <algorithm>
#include <cmath>

using namespace ZeltoPlatform;

// Places candidates four to a line, each to the right of its key label. layoutCells appends one
// label, candidate and row rectangle per page row from the common sizes L and T. addPadding then
// enlarges those rectangles in place and derives the frame from the first ones, so it may run only
// once per layout. Drawing pairs labels, candidates and cells by the same index.
void ZT1DHorizontalCandidateView::layoutCells() {
    const Size L = _intermediatorCandidateTypeSize;
    const Size T = _intermediatorCandidateSize;
    const std::int64_t rows = std::max<std::int64_t>(0, _candidates->rows);
    double a = 0;
    for (std::int64_t i = 0; i < rows; ++i) {
        // c is the place on the line and l the line: i = 5 gives c = 1 and l = 1.
        const double c = static_cast<double>(static_cast<std::size_t>(i) % kCellsPerLine);
        const double l = static_cast<double>(static_cast<std::size_t>(i) / kCellsPerLine);
        if (c == 0) a = 0;
        _layout.indexRegion.push_back(Rect(c * L.width + a, l * L.height, L.width, L.height));
        _layout.candidateRegion.push_back(Rect((c + 1) * L.width + a, l * L.height, T.width, T.height));
        _layout.rowRegion.push_back(Rect(c * L.width + a, l * L.height, L.width + T.width, L.height));
        // a sums the candidate widths to the left on this line, rounded down at each step. With
        // L.width 10 and T.width 20, cell 1 has its label at 10 + 20 = 30 and its candidate at 20
        // + 20 = 40.
        a = std::floor(a + T.width);
    }
}

void ZT1DHorizontalCandidateView::addPadding(double margin) {
    if (!hasCategory()) return;
    const double P = 2 * margin;
    double b = 0;
    for (std::size_t i = 0; i < _layout.candidateRegion.size(); ++i) {
        const double c = static_cast<double>(i % kCellsPerLine);
        const double l = static_cast<double>(i / kCellsPerLine);
        if (c == 0) b = 0;
        Rect& label = _layout.indexRegion[i];
        // Each pair to the left has grown by P for its label and P for its candidate, hence 2 * P
        // per place. A margin of 2 makes P 4, so the label of place 1 moves from 30 to 38.
        label = Rect(label.minX() + c * 2 * P, label.minY() + l * P, label.width() + P, label.height() + P);
        Rect& cell = _layout.candidateRegion[i];
        // label must already be padded here, as its new width and height set the position. With
        // widths of 14 and 24, place 1 starts at 2 * 14 + 24 = 52, just where its label ends (38 +
        // 14).
        cell = Rect((c + 1) * label.width() + b, l * label.height(), cell.width() + P, cell.height() + P);
        b = std::floor(b + cell.width());
        // The row is what a click hits: the two cells as drawn, margins included.
        Rect& row = _layout.rowRegion[i];
        row = Rect(label.minX(), cell.minY(), label.width() + cell.width(), cell.height());
    }
    // front() below needs at least one cell; without one the frame is left as it was.
    if (_layout.candidateRegion.empty()) return;
    // Enough lines for every candidate; the page indicator, which is not drawn, is not counted.
    const std::size_t candidates = candidateCount();
    // The division rounds up: nine candidates give (9 + 3) / 4 = 3 lines, while eight or fewer
    // give the minimum of two.
    const double lines = static_cast<double>(std::max<std::size_t>(2, (candidates + kCellsPerLine - 1) / kCellsPerLine));
    const double cells = static_cast<double>(kCellsPerLine);
    const Rect& label0 = _layout.indexRegion.front();
    const Rect& cell0 = _layout.candidateRegion.front();
    _layout.indexColumn = Rect(_layout.indexColumn.origin, Size{cells * label0.width(), lines * label0.height()});
    _layout.candidateColumn = Rect(cell0.minX(), _layout.candidateColumn.minY(), cells * cell0.width(), lines * cell0.height());
    // The two column widths add up to one full line: with labels of 14 and cells of 24, 4 * 14 + 4
    // * 24 = 152.
    _layout.frameRegion = Rect(0, 0, std::round(_layout.indexColumn.width() + _layout.candidateColumn.width()),
                               std::round(std::max(lines * label0.height(), lines * cell0.height())));
}

void ZT1DHorizontalCandidateView::drawCandidateText(Canvas& canvas) {
    const std::vector<CandidateTerm>& terms = _candidates->categories.front().candidates;
    // The shortest of the three lists sets the limit, so no index runs past its end: six
    // candidates with five key labels draw five pairs.
    const std::size_t n = std::min({terms.size(), _candidates->index.size(), _layout.candidateRegion.size()});
    for (std::size_t i = 0; i < n; ++i) {
        drawText(canvas, _candidates->index[i], _layout.indexRegion[i], _keyLabelAttrDict);
        drawText(canvas, terms[i].rawCandidate, _layout.candidateRegion[i], _candidateAttrDict);
    }
}

void ZT1DHorizontalCandidateView::drawCandidateFrame(Canvas& canvas) {
    for (std::size_t i = 0; i < _layout.candidateRegion.size(); ++i) {
        canvas.strokeRect(_layout.indexRegion[i], Color::clear(), 1);
        canvas.strokeRect(_layout.candidateRegion[i], Color::clear(), 1);
    }
}
