// A table view with a data source and cell editing.
#include "platform/TableView.h"

#include <algorithm>
#include <cmath>

#include "platform/TextTruncation.h"

namespace ZeltoPlatform {

// Shows a data source's rows under a header, with one selected row and at most one cell being
// edited. reloadData() caches the row count, and rows are checked against that count, while cell
// texts are asked from the source at each draw. Positions run from firstVisibleRow() through
// rectOfRow() to frameOfCell(), which draw() uses to place its cells. An edit keeps its text in
// the table until commitEditing() hands it to the source or abortEditing() drops it.
bool TableView::hasColumn(const std::string& identifier) const {
    for (const auto& column : m_columns) {
        if (column.identifier == identifier) return true;
    }
    return false;
}

bool TableView::addTableColumn(const Column& column) {
    if (column.identifier.empty() || hasColumn(column.identifier)) return false;
    m_columns.push_back(column);
    setNeedsDisplay();
    return true;
}

void TableView::setDataSource(TableDataSource* source) {
    m_source = source;
    reloadData();
}

void TableView::reloadData() {
    // Dropped rather than committed, since the edited row's index may name another row after the
    // reload.
    abortEditing();
    // A missing source or a negative count gives 0 rows, and then no selection survives the next
    // line.
    m_rows = m_source ? std::max(0, m_source->numberOfRows(*this)) : 0;
    if (m_selected >= m_rows) m_selected = -1;
    setNeedsDisplay();
}

std::string TableView::valueAt(const std::string& column, int row) const {
    if (!m_source || row < 0 || row >= m_rows || !hasColumn(column)) return std::string();
    return m_source->valueFor(*this, column, row);
}

bool TableView::selectRow(int row) {
    if (!acceptsUserInput() || row < 0 || row >= m_rows) return false;
    m_selected = row;
    scrollRowToVisible(row);
    setNeedsDisplay();
    // Sent last, so the action finds the new selection and scroll position in place. Selecting the
    // row already selected sends it again.
    sendAction();
    return true;
}

void TableView::deselectAll() {
    m_selected = -1;
    setNeedsDisplay();
}

bool TableView::doubleClickRow(int row) {
    if (!selectRow(row)) return false;
    // By now selectRow() has sent the single-click action, so a double click runs both, in that
    // order.
    if (m_doubleAction) m_doubleAction(*this);
    return true;
}

bool TableView::editColumn(const std::string& column, int row) {
    if (!acceptsUserInput() || row < 0 || row >= m_rows || !hasColumn(column)) return false;
    if (m_delegate && !m_delegate->shouldEdit(*this, column, row)) return false;
    // Comes after the checks, so a refused request leaves the earlier edit open. It comes before
    // valueAt(), so reopening the same cell starts from what the source holds after the commit.
    commitEditing();
    m_editText = valueAt(column, row);
    m_editColumn = column;
    m_editRow = row;
    m_editing = true;
    scrollRowToVisible(row);
    takeFocus();
    setNeedsDisplay();
    return true;
}

void TableView::setEditingText(const std::string& text) {
    if (m_editing) m_editText = text;
}

bool TableView::commitEditing() {
    if (!m_editing) return false;
    m_editing = false;  // before the data source runs: it may reload
    // A copy, because a reload from within setValue() reaches abortEditing(), which clears
    // m_editText while the source may still be reading its argument.
    const std::string text = m_editText;
    if (m_source) m_source->setValue(*this, text, m_editColumn, m_editRow);
    m_editText.clear();
    setNeedsDisplay();
    return true;
}

void TableView::abortEditing() {
    m_editing = false;
    m_editText.clear();
    setNeedsDisplay();
}

int TableView::numberOfVisibleRows() const {
    const double space = bounds().height() - kHeaderHeight;
    // A height of 100 leaves 80 points under the header; 80 / 18 is 4.4, so 4 whole rows fit.
    return space > 0 ? static_cast<int>(std::floor(space / kRowHeight)) : 0;
}

int TableView::firstVisibleRow() const {
    // A table that grew, or lost rows, shows as many rows as it can from the top.
    const int last = std::max(0, m_rows - std::max(1, numberOfVisibleRows()));
    // The stored position may be out of range after a reload or a resize, so it is clamped at each
    // reading. With 10 rows of which 4 fit, the result lies in 0 to 6.
    return std::clamp(m_firstVisible, 0, last);
}

bool TableView::scrollRowToVisible(int row) {
    if (row < 0 || row >= m_rows) return false;
    const int first = firstVisibleRow();
    const int visible = std::max(1, numberOfVisibleRows());
    if (row < first) {
        m_firstVisible = row;
    } else if (row >= first + visible) {
        // Makes the row the last one in view: with 4 rows visible from row 0, asking for row 6
        // gives 3, which shows rows 3 to 6.
        m_firstVisible = row - visible + 1;
    } else {
        // The row is already in view; this only stores the clamped position.
        m_firstVisible = first;
    }
    setNeedsDisplay();
    return true;
}

Rect TableView::rectOfRow(int row) const {
    if (row < 0 || row >= m_rows) return Rect();
    // With row 3 first, row 5 has its top at 20 + 2 * 18 = 56. Rows before the first get tops
    // above the header's lower edge.
    return Rect(0, kHeaderHeight + (row - firstVisibleRow()) * kRowHeight, bounds().width(), kRowHeight);
}

Rect TableView::frameOfCell(const std::string& column, int row) const {
    const Rect rowRect = rectOfRow(row);
    if (rowRect.isEmpty()) return Rect();
    double x = 0;
    for (const auto& c : m_columns) {
        if (c.identifier == column) return Rect(x, rowRect.minY(), std::max(0.0, c.width), kRowHeight);
        // A negative width counts as 0, as in the header loop of draw(), so cells stay under their
        // titles.
        x += std::max(0.0, c.width);
    }
    return Rect();
}

void TableView::drawCell(Canvas& canvas, const Rect& cell, const std::string& text,
                         const TextAttributes& attributes) const {
    const double width = cell.width() - 2 * kCellPadding;
    if (text.empty() || width <= 0) return;
    const std::string shown = truncateToWidth(text, attributes, width);
    if (shown.empty()) return;
    const double height = TextMeasurer::shared().measure(shown, attributes).height;
    // Centres the text vertically; a text taller than the cell starts at the cell's top and the
    // clip cuts the rest.
    const double top = cell.minY() + std::max(0.0, (cell.height() - height) / 2);
    canvas.save();
    canvas.clip(cell);
    canvas.drawText(AttributedText(shown, attributes), Rect(cell.minX() + kCellPadding, top, width, cell.maxY() - top));
    canvas.restore();
}

namespace {
Color selectionColor() { return Color::fromHexRGB("3875D7"); }

Color faded(Color color, double alpha) {
    color.alpha *= alpha;
    return color;
}
}  // namespace

void TableView::draw(Canvas& canvas, const Rect&) {
    if (isHidden() || alphaValue() <= 0) return;
    const double alpha = alphaValue();
    const Rect all = bounds();
    const Color ink = faded(isEnabled() ? Color::text() : Color::lightGray(), alpha);
    const Color grid = faded(Color::fromHexRGB("D0D0D0"), alpha);
    canvas.save();
    canvas.clip(all);
    canvas.fillRect(all, faded(Color::white(), alpha));

    TextAttributes attributes = textAttributes();
    attributes.foreground = ink;
    const int first = firstVisibleRow();
    const int last = std::min(m_rows, first + numberOfVisibleRows() + 1);  // a partly shown row too
    for (int row = first; row < last; ++row) {
        const Rect rowRect = rectOfRow(row);
        TextAttributes rowAttributes = attributes;
        if (row == m_selected) {
            canvas.fillRect(rowRect, faded(selectionColor(), alpha));
            rowAttributes.foreground = faded(Color::white(), alpha);
        }
        for (const auto& column : m_columns) {
            const Rect cell = frameOfCell(column.identifier, row);
            if (m_editing && row == m_editRow && column.identifier == m_editColumn) {
                canvas.fillRect(cell, faded(Color::white(), alpha));
                canvas.strokeRect(cell, faded(selectionColor(), alpha), 2);
                // Takes the plain attributes, not the row's: the white ink of a selected row would
                // vanish on the white just filled in.
                drawCell(canvas, cell, m_editText, attributes);
            } else {
                drawCell(canvas, cell, valueAt(column.identifier, row), rowAttributes);
            }
        }
    }

    // The header stays on top of rows scrolled under it.
    const Rect header(0, 0, all.width(), kHeaderHeight);
    canvas.fillRect(header, faded(Color::fromHexRGB("ECECEC"), alpha));
    double x = 0;
    for (const auto& column : m_columns) {
        const Rect cell(x, 0, std::max(0.0, column.width), kHeaderHeight);
        drawCell(canvas, cell, column.title, attributes);
        x += cell.width();
        // A one-point line inside the column's right edge, over the table's full height. It is
        // drawn after the rows so that their fills do not cover it.
        canvas.fillRect(Rect(x - 1, 0, 1, all.height()), grid);
    }
    canvas.fillRect(Rect(0, kHeaderHeight - 1, all.width(), 1), grid);
    canvas.strokeRect(all, ink, 1);
    canvas.restore();
}

}  // namespace ZeltoPlatform
