// The one-column candidate view: one candidate a line, key labels before them, the page indicator last.
#include "host/ZT1DVerticalCandidateView.h"

#include <algorithm>
#include <cmath>

#include "platform/Font.h"
#include "util/AVUtf8.h"

using namespace ZeltoPlatform;

// Stacks the candidates in one column, with optional key labels to their left and the page
// indicator in the last cell. layoutCells makes one set of rectangles per page row, and addPadding
// enlarges them in place and works out the columns and the frame, so it may run only once per
// layout. drawCandidateText passes each term to drawTextWithHighlight, which sets single
// characters in bold.
void ZT1DVerticalCandidateView::layoutCells() {
    const Size L = _intermediatorCandidateTypeSize;
    const Size T = _intermediatorCandidateSize;
    const std::int64_t rows = std::max<std::int64_t>(0, _candidates->rows);
    for (std::int64_t i = 0; i < rows; ++i) {
        const double n = static_cast<double>(i);
        _layout.indexRegion.push_back(Rect(0, n * L.height, L.width, L.height));
        _layout.candidateRegion.push_back(Rect(L.width, n * T.height, T.width, T.height));
        _layout.rowRegion.push_back(Rect(0, n * T.height, L.width + T.width, L.height + T.height));
    }
}

void ZT1DVerticalCandidateView::addPadding(double margin) {
    if (!hasCategory()) return;
    const double P = 2 * margin;
    const bool indexed = _candidates->isContainsIndexRegion;
    for (std::size_t i = 0; i < _layout.candidateRegion.size(); ++i) {
        const double n = static_cast<double>(i);
        Rect& label = _layout.indexRegion[i];
        // Every row above has grown by P, so row n moves down by n * P. With a height of 20 and a
        // margin of 2, P is 4 and the rows start at 0, 24 and 48, each 24 high.
        if (indexed) label = Rect(label.minX(), label.minY() + n * P, label.width() + P, label.height() + P);
        Rect& cell = _layout.candidateRegion[i];
        // The cell moves right by P only when there are labels, since only then has the label
        // before it grown.
        cell = Rect(cell.minX() + (indexed ? P : 0), cell.minY() + n * P, cell.width() + P, cell.height() + P);
        // The row is rebuilt from the padded cell, so that each row covers just its own line and a
        // hit finds the row the pointer is on.
        _layout.rowRegion[i] = Rect(0, cell.minY(), cell.width() + (indexed ? label.width() : 0), cell.height());
    }
    const double rows = static_cast<double>(_layout.candidateRegion.size());
    if (!_layout.candidateRegion.empty()) {
        // Without an index region the index column keeps the default rectangle that reset gave it.
        if (indexed) {
            const Rect& label0 = _layout.indexRegion.front();
            _layout.indexColumn = Rect(_layout.indexColumn.origin, Size{label0.width(), rows * label0.height()});
        }
        const Rect& cell0 = _layout.candidateRegion.front();
        // rows counts all cells, the one for the page indicator included, so the frame encloses it
        // too.
        _layout.candidateColumn = Rect(cell0.minX(), _layout.candidateColumn.minY(), cell0.width(), rows * cell0.height());
    }
    // Labels and candidates may differ in height, so the taller column sets the frame's height.
    _layout.frameRegion = Rect(0, 0, std::round(_layout.indexColumn.width() + _layout.candidateColumn.width()),
                               std::round(std::max(_layout.indexColumn.height(), _layout.candidateColumn.height())));
}

void ZT1DVerticalCandidateView::drawCandidateText(Canvas& canvas) {
    const std::vector<CandidateTerm>& terms = _candidates->categories.front().candidates;
    // Limits the loop to indices valid in all three lists. The key label list counts even when no
    // labels are drawn.
    const std::size_t n = std::min({terms.size(), _candidates->index.size(), _layout.candidateRegion.size()});
    for (std::size_t i = 0; i < n; ++i) {
        if (_candidates->isContainsIndexRegion) drawText(canvas, _candidates->index[i], _layout.indexRegion[i], _keyLabelAttrDict);
        drawTextWithHighlight(canvas, terms[i], _layout.candidateRegion[i]);
    }
    // This is the last cell whatever the number of candidates. The page needs one row more than it
    // has candidates: with five candidates and six rows, the loop fills cells 0 to 4 and the
    // indicator takes cell 5.
    if (!_layout.candidateRegion.empty())
        drawText(canvas, _candidates->getPageString(), _layout.candidateRegion.back(), _candidateAttrDict);
}

void ZT1DVerticalCandidateView::drawTextWithHighlight(Canvas& canvas, const CandidateTerm& term, const Rect& cell) {
    // A copy, so that the bold font does not leak into the attributes shared by the other cells.
    TextAttributes bold = _candidateAttrDict;
    bold.font = FontSystem::shared().boldMember(_candidateAttrDict.font);
    AttributedText text;
    // Highlight points are compared with positions in the wide string, not with UTF-8 bytes: in
    // "中a" the letter is at position 1, although it starts at byte 3.
    long position = 0;
    for (wchar_t c : U8ToU16(term.rawCandidate)) {
        const bool emphasised =
            std::find(term.highlightPoints.begin(), term.highlightPoints.end(), position) != term.highlightPoints.end();
        text.append(U16ToU8(std::wstring(1, c)), emphasised ? bold : _candidateAttrDict);
        ++position;
    }
    // The runs are drawn as one text, so regular and bold characters follow each other without
    // separate placing.
    canvas.drawText(text, textRect(cell, _candidateAttrDict.font.size));
}
