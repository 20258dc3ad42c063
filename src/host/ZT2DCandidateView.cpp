// The grid candidate view: a header line, then per row a caption, a back cell, eight candidates and a next cell.
#include "host/ZT2DCandidateView.h"

#include <algorithm>
#include <cmath>

using namespace ZeltoPlatform;

namespace {

// Lays out categories as rows of a grid and maps the pointer to a (column, row) point.
// measureMaxSize builds all cells from two common sizes, addPadding enlarges them in place once,
// and drawing and hit testing read the same lists. Candidate cells form one flat list of eight per
// row, with a parallel list of their grid positions. mouseMoved records the list and cell under
// the pointer for drawCandidateFrame, while mouseUp stores the hit point and sends the action.
Size larger(Size a, Size b) { return Size{std::max(a.width, b.width), std::max(a.height, b.height)}; }

// Returns the position in the list, which also indexes the parallel list of grid points; −1 means
// that no cell holds the point.
long firstContaining(const std::vector<Rect>& cells, Point p) {
    for (std::size_t i = 0; i < cells.size(); ++i)
        if (cells[i].contains(p)) return static_cast<long>(i);
    return -1;
}

// One character per row; a row past the end of the string counts as not set. For "101", rows 0 and
// 2 are set and rows 1 and 3 are not.
bool flagAt(const std::string& indicators, std::size_t row) { return row < indicators.size() && indicators[row] == '1'; }

}  // namespace

void ZT2DCandidateView::setCandidates(Candidates* candidates) {
    ZTBaseCandidateView::setCandidates(candidates);
    // The index refers to the cells of the previous page; kept, it would mark a cell of the new
    // page that the pointer has not crossed.
    _mouseOverIndex = -1;
}

void ZT2DCandidateView::measureMaxSize() {
    ZT2DCandidateLayout& g = _candidateLayout;
    // Clearing comes before the null check, so without a page no old cells are left to draw or
    // hit.
    g.reset();
    Size L, T;
    if (_candidates == nullptr) return;
    // The first header entry stands above the captions and shares their width. The header must not
    // be empty, since front() is called on it.
    L = larger(L, measure(_candidates->header.front(), _keyLabelAttrDict));
    for (std::size_t u = 0; u < _candidates->categories.size(); ++u) {
        // There may be fewer captions than categories; a row without one still gets its cell.
        if (u < _candidates->caption.size()) L = larger(L, measure(_candidates->caption[u], _keyLabelAttrDict));
        for (const CandidateTerm& term : _candidates->categories[u].candidates) T = larger(T, measure(term.rawCandidate, _candidateAttrDict));
    }
    _intermediatorCandidateTypeSize = L;
    _intermediatorCandidateSize = T;
    // Text sizes differ between the two fonts, so the taller one sets the line height for all
    // rows.
    const double H = std::max(T.height, L.height);
    _intermediatorCandidateHeight = H;

    g.headerRegion.push_back(Rect(0, 0, L.width, L.height));
    // Header cell j takes the same x as column j of the rows below, so the two loops must use the
    // same formula.
    for (std::size_t j = 1; j < _candidates->header.size(); ++j)
        g.headerRegion.push_back(Rect(L.width + static_cast<double>(j - 1) * T.width, 0, T.width, T.height));
    for (std::size_t u = 0; u < _candidates->categories.size(); ++u) {
        const double row = static_cast<double>(u);
        // The added 1 leaves room for the header line. With L 30 by 16 and T 20 by 18, H is 18 and
        // row 1 starts at 36.
        const double y = (row + 1) * H;
        g.candidateTypeRegion.push_back(Rect(0, y, L.width, L.height));
        g.pageBackRegion.push_back(Rect(L.width, y, T.width, T.height));
        g.pageBackRegionIndex.push_back(Point{1, row});
        for (int k = 2; k <= 9; ++k) {
            // Column 1 is the back cell, so column k has k - 1 cells of width T before it. With
            // those sizes, column 2 starts at 50, the next cell at 210, and the row is 230 wide.
            g.candidateRegion.push_back(Rect(L.width + (k - 1) * T.width, y, T.width, T.height));
            g.candidateRegionIndex.push_back(Point{static_cast<double>(k), row});
        }
        g.pageNextRegion.push_back(Rect(L.width + 9 * T.width, y, T.width, T.height));
        g.pageNextRegionIndex.push_back(Point{10, row});
        g.rowRegion.push_back(Rect(0, y, L.width + 10 * T.width, H));
    }
    const double width = g.rowRegion.empty() ? 0 : g.rowRegion.front().width();
    // The header adds one line: three rows with H at 18 give a height of 72.
    g.frameRegion = Rect(0, 0, width, static_cast<double>(g.rowRegion.size() + 1) * H);
}

void ZT2DCandidateView::addPadding(double margin) {
    ZT2DCandidateLayout& g = _candidateLayout;
    const double P = 2 * margin;
    for (std::size_t j = 0; j < g.headerRegion.size(); ++j) {
        Rect& cell = g.headerRegion[j];
        // Each of the j cells to the left has grown by P. The header line itself does not move
        // down.
        const double dx = j == 0 ? 0 : static_cast<double>(j) * P;
        cell = Rect(cell.minX() + dx, cell.minY(), cell.width() + P, cell.height() + P);
    }
    for (std::size_t u = 0; u < g.rowRegion.size(); ++u) {
        // Row u has the header and u rows above it, each grown by P. With a margin of 2, P is 4
        // and row 1 moves down by 8.
        const double down = static_cast<double>(u + 1) * P;
        Rect& caption = g.candidateTypeRegion[u];
        caption = Rect(caption.minX(), caption.minY() + down, caption.width() + P, caption.height() + P);
        Rect& back = g.pageBackRegion[u];
        back = Rect(back.minX() + P, back.minY() + down, back.width() + P, back.height() + P);
        Rect& next = g.pageNextRegion[u];
        // Ten cells lie to the left: the caption, the back cell and eight candidates. In the
        // example the cell moves from 210 to 250.
        next = Rect(next.minX() + 10 * P, next.minY() + down, next.width() + P, next.height() + P);
        // The caption starts at x = 0, so the right edge of the next cell is also the row's width:
        // 250 + 24 = 274.
        g.rowRegion[u] = Rect(caption.minX(), caption.minY(), next.maxX(), next.height());
    }
    for (std::size_t n = 0; n < g.candidateRegion.size(); ++n) {
        Rect& cell = g.candidateRegion[n];
        // The 2 stands for the caption and back cells to the left, the 1 for the header above.
        // Cell 10 is the third candidate of row 1, so it moves right by 4 * P and down by 2 * P.
        cell = Rect(cell.minX() + static_cast<double>(n % kColumns + 2) * P, cell.minY() + static_cast<double>(n / kColumns + 1) * P,
                    cell.width() + P, cell.height() + P);
    }
    // Rows are spaced by the line height H with its margin; the frame counts the same per line.
    const double width = g.rowRegion.empty() ? 0 : g.rowRegion.front().width();
    const double line = _intermediatorCandidateHeight + P;
    g.frameRegion = Rect(0, 0, std::round(width), std::round(static_cast<double>(g.rowRegion.size() + 1) * line));
}

void ZT2DCandidateView::draw(Canvas& canvas, const Rect& dirtyRect) {
    if (!hasCategory()) return;
    // Backgrounds come before the text, because the row and hover fills would otherwise cover it.
    drawFrame(canvas);
    drawCandidateFrame(canvas);
    drawCandidateText(canvas);
}

void ZT2DCandidateView::drawFrame(Canvas& canvas) { canvas.strokeRect(_candidateLayout.frameRegion, Color::lightGray(), 1); }

void ZT2DCandidateView::drawCandidateFrame(Canvas& canvas) {
    const ZT2DCandidateLayout& g = _candidateLayout;
    // The unsigned cast turns a negative index into a huge number, so one comparison rules out
    // both "no current row" and a row past the end.
    const auto current = static_cast<std::uint64_t>(_candidates->currentCategoryIndex);
    if (current < g.rowRegion.size()) canvas.fillRect(g.rowRegion[current], colorFromHexRGB("1E90FF"));
    // Painted after the current row, so the hovered cell stays visible inside it.
    if (_mouseOverIndex >= 0 && (_isEnableHighlight || _candidates->isAlwaysHighlight)) {
        const std::vector<Rect>* cells = nullptr;
        // The numbers follow the order of the lists in mouseMoved; both places must change
        // together.
        if (_candidateView2DRegionIndex == 0) cells = &g.candidateRegion;
        if (_candidateView2DRegionIndex == 1) cells = &g.pageBackRegion;
        if (_candidateView2DRegionIndex == 2) cells = &g.pageNextRegion;
        if (cells != nullptr && static_cast<std::size_t>(_mouseOverIndex) < cells->size()) {
            const Rect& cell = (*cells)[static_cast<std::size_t>(_mouseOverIndex)];
            canvas.strokeRect(cell, Color::lightGray(), 1);
            canvas.fillRect(cell, Color::lightGray());
        }
    }
    for (const std::vector<Rect>* cells : {&g.headerRegion, &g.candidateTypeRegion, &g.pageBackRegion, &g.pageNextRegion,
                                           &g.rowRegion, &g.candidateRegion})
        for (const Rect& cell : *cells) {
            canvas.strokeRect(cell, Color::clear(), 1);
            canvas.fillRect(cell, Color::clear());
        }
}

void ZT2DCandidateView::drawCandidateText(Canvas& canvas) {
    const ZT2DCandidateLayout& g = _candidateLayout;
    for (std::size_t j = 0; j < g.headerRegion.size() && j < _candidates->header.size(); ++j)
        drawText(canvas, _candidates->header[j], g.headerRegion[j], _keyLabelAttrDict);
    const Color highlighted = colorFromHexRGB("F5F5F5");
    // This changes the view's own attributes, not copies, so the colour holds for all later text
    // until the next call or the reset at the end.
    auto colourRow = [&](std::size_t u) {
        const bool current = static_cast<std::int64_t>(u) == _candidates->currentCategoryIndex;
        _keyLabelAttrDict.foreground = _candidateAttrDict.foreground = current ? highlighted : Color::text();
    };
    for (std::size_t u = 0; u < g.rowRegion.size(); ++u) {
        colourRow(u);
        if (u < _candidates->caption.size()) drawText(canvas, _candidates->caption[u], g.candidateTypeRegion[u], _keyLabelAttrDict);
        if (flagAt(_candidates->front, u)) drawText(canvas, "<", g.pageBackRegion[u], _candidateAttrDict);
        if (flagAt(_candidates->rear, u)) drawText(canvas, ">", g.pageNextRegion[u], _candidateAttrDict);
    }
    for (std::size_t u = 0; u < g.rowRegion.size(); ++u) {
        colourRow(u);
        // The layout must have been measured from this same page, with one row per category;
        // otherwise u could run past the categories.
        const std::vector<CandidateTerm>& items = _candidates->categories[u].candidates;
        for (std::size_t j = 0; j < items.size() && j < kColumns; ++j) {
            // The third item of row 2 goes to cell 8 * 2 + 2 = 18. Items after the eighth have no
            // cell and are not drawn.
            const std::size_t cell = kColumns * u + j;
            if (cell >= g.candidateRegion.size()) break;
            drawText(canvas, items[j].rawCandidate, g.candidateRegion[cell], _candidateAttrDict);
        }
    }
    // Without this the next draw would paint its header in the colour of the last row, as the
    // header is drawn before colourRow runs.
    _keyLabelAttrDict.foreground = _candidateAttrDict.foreground = Color::text();
}

Point ZT2DCandidateView::findHitPoint(const MouseEvent& event) {
    const Point p = event.locationIn(*this);
    // The default point means no hit. Real cells carry columns 1 to 10, and captions and header
    // cells are not searched, so a click on them ends the same way.
    if (!bounds().contains(p)) return Point{};
    const ZT2DCandidateLayout& g = _candidateLayout;
    long i = firstContaining(g.candidateRegion, p);
    if (i >= 0) return g.candidateRegionIndex[static_cast<std::size_t>(i)];
    i = firstContaining(g.pageBackRegion, p);
    if (i >= 0) return g.pageBackRegionIndex[static_cast<std::size_t>(i)];
    i = firstContaining(g.pageNextRegion, p);
    if (i >= 0) return g.pageNextRegionIndex[static_cast<std::size_t>(i)];
    return Point{};
}

void ZT2DCandidateView::mouseUp(const MouseEvent& event) {
    _highlightedPoint = findHitPoint(event);
    // The stored point is cleared even by a miss, but the action is sent only for a real cell.
    if (_highlightedPoint == Point{}) return;
    sendAction();
}

void ZT2DCandidateView::mouseMoved(const MouseEvent& event) {
    const Point p = event.locationIn(*this);
    const ZT2DCandidateLayout& g = _candidateLayout;
    const std::vector<Rect>* lists[] = {&g.candidateRegion, &g.pageBackRegion, &g.pageNextRegion};
    for (long kind = 0; kind < 3; ++kind) {
        const long i = firstContaining(*lists[kind], p);
        // A pointer over a caption, the header or empty space matches no list, so the last hovered
        // cell stays marked and no redraw is requested.
        if (i < 0) continue;
        _mouseOverIndex = i;
        _isEnableHighlight = true;
        _candidateView2DRegionIndex = kind;
        setNeedsDisplay();
    }
}
