// What the one-column and one-row candidate views share: measuring, the highlight fill, the frame, hits and pointer movements.
#include "host/ZT1DCandidateView.h"

#include <algorithm>

using namespace ZeltoPlatform;

namespace {

// Measures a one-dimensional page and tracks which candidate the pointer is on. measureMaxSize
// finds one common size for labels and one for candidates, and the subclass's layoutCells turns
// them into the rectangles used for filling and hit testing. mouseMoved writes the page's
// currentIndex, which fillCandidateFrame reads on the next draw.
Size larger(Size a, Size b) { return Size{std::max(a.width, b.width), std::max(a.height, b.height)}; }

}  // namespace

std::size_t ZT1DCandidateView::candidateCount() const {
    return hasCategory() ? _candidates->categories.front().candidates.size() : 0;
}

void ZT1DCandidateView::measureMaxSize() {
    _layout.reset();
    Size label, candidate;
    if (hasCategory()) {
        for (const CandidateTerm& term : _candidates->categories.front().candidates) {
            Size size = measure(term.rawCandidate, _candidateAttrDict);
            // With the vertical view's allowance of 0.8, a term with three highlight points is
            // measured 2.4 wider.
            size.width += highlightAllowance() * static_cast<double>(term.highlightPoints.size());
            candidate = larger(candidate, size);
        }
        // The page indicator counts towards the common size because the vertical view draws it in
        // a candidate cell.
        candidate = larger(candidate, measure(_candidates->getPageString(), _candidateAttrDict));
        if (_candidates->isContainsIndexRegion) label = measure("1", _keyLabelAttrDict);
    }
    _intermediatorCandidateTypeSize = label;
    _intermediatorCandidateSize = candidate;
    if (hasCategory()) layoutCells();
}

void ZT1DCandidateView::fillCandidateFrame(Canvas& canvas) {
    const std::int64_t current = _candidates->currentIndex;
    const bool highlight = _isEnableHighlight || _candidates->isAlwaysHighlight;
    for (std::size_t i = 0; i < _layout.candidateRegion.size(); ++i) {
        const bool lit = current >= 0 && static_cast<std::int64_t>(i) == current && highlight;
        canvas.fillRect(_layout.candidateRegion[i], lit ? colorFromHexRGB("1E90FF") : Color::clear());
    }
}

void ZT1DCandidateView::drawFrame(Canvas& canvas) { canvas.strokeRect(_layout.frameRegion, Color::lightGray(), 1); }

long ZT1DCandidateView::rowAt(Point p) const {
    // The lowest row number wins where row rectangles overlap.
    for (std::size_t i = 0; i < _layout.rowRegion.size(); ++i)
        if (_layout.rowRegion[i].contains(p)) return static_cast<long>(i);
    return -1;
}

Point ZT1DCandidateView::findHitPoint(const MouseEvent& event) {
    const Point p = event.locationIn(*this);
    if (!bounds().contains(p)) return Point{-1, 0};
    return Point{static_cast<double>(rowAt(p)), 0};
}

void ZT1DCandidateView::mouseMoved(const MouseEvent& event) {
    const long row = rowAt(event.locationIn(*this));
    // A page can have more rows than candidates. With five candidates and six rows, row 5 is
    // refused, so the highlight stays on the last candidate crossed.
    if (row < 0 || !hasCategory() || static_cast<std::size_t>(row) >= candidateCount()) return;
    _candidates->currentIndex = row;
    _isEnableHighlight = true;
    _highlightedPoint = Point{static_cast<double>(row), 0};
    setNeedsDisplay();
}
