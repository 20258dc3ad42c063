// The terminal client's screen grid and how the fields and windows are drawn on it.
#include "term/TermScreen.h"

#include <utf8.h>

#include <algorithm>
#include <iterator>

#include "platform/EastAsianWidth.h"
#include "term/TermGrid.h"
#include "term/TermSession.h"
#include "term/TermWindows.h"

namespace ZeltoTerm {

namespace {

// How many terminal columns the text takes.
int columnsOf(const std::string& text)
{
    // Counts by the same width rule as write, so a measured line takes exactly that many cells:
    // "中a" is 3. The two must stay in step for windows to fit.
    int columns = 0;
    for (char32_t c : ZeltoPlatform::decodeUtf8(text)) columns += ZeltoPlatform::isEastAsianWide(c) ? 2 : 1;
    return columns;
}

std::string encode(char32_t c)
{
    std::string out;
    utf8::append(static_cast<std::uint32_t>(c), std::back_inserter(out));
    return out;
}

// The UTF-8 text of UTF-16 units [from, to).
std::string slice(const std::u16string& text, std::size_t from, std::size_t to)
{
    std::string out;
    // A start at or past the end gives an empty string; substr would throw for one past the end.
    if (from >= text.size()) return out;
    const std::u16string part = text.substr(from, to > text.size() ? std::string::npos : to - from);
    try {
        utf8::utf16to8(part.begin(), part.end(), std::back_inserter(out));
    } catch (const utf8::exception&) {
        // A range that cuts a surrogate pair cannot be converted, so the whole slice becomes one
        // replacement character and any part already converted is discarded.
        out = "\xEF\xBF\xBD";
    }
    return out;
}

}  // namespace

// Sizes below 1 are raised to 1, so the grid has at least one cell.
TermScreen::TermScreen(int columns, int rows)
    : m_columns(columns > 0 ? columns : 1), m_rows(rows > 0 ? rows : 1),
      m_cells(static_cast<std::size_t>(m_columns) * static_cast<std::size_t>(m_rows))
{
}

// Rows and columns count from 1 and cells are stored row by row: with 80 columns, row 2 column 3
// is index 82. A position off the screen gives null, which callers must check.
TermScreen::Cell* TermScreen::at(int row, int column)
{
    if (row < 1 || row > m_rows || column < 1 || column > m_columns) return nullptr;
    return &m_cells[static_cast<std::size_t>(row - 1) * static_cast<std::size_t>(m_columns) +
                    static_cast<std::size_t>(column - 1)];
}

// Returns the column after the last character written, so calls can be chained along a row. Text
// is cut at the right edge, and on a row outside the screen nothing is stored though the column
// still advances.
int TermScreen::write(int row, int column, const std::string& text, bool reverse, bool underline)
{
    for (char32_t c : ZeltoPlatform::decodeUtf8(text)) {
        if (c < 0x20) c = U' ';  // control characters never reach the terminal
        const int width = ZeltoPlatform::isEastAsianWide(c) ? 2 : 1;
        // A wide character needs both of its columns: at column 80 of 80 it is left out and the
        // text ends there.
        if (column + width - 1 > m_columns) break;
        if (Cell* cell = at(row, column)) *cell = Cell{encode(c), reverse, underline};
        if (width == 2) {
            // The second half holds no text, so joining a row's cells gives the character once
            // while it still fills two columns.
            if (Cell* cell = at(row, column + 1)) *cell = Cell{"", reverse, underline};
        }
        column += width;
    }
    return column;
}

void TermScreen::drawWindow(const WindowRecord& w, int row, int column)
{
    if (w.kind == "candidates-horizontal") {
        int c = column;
        for (std::size_t i = 0; i < w.items.size(); ++i) {
            const std::string key = i < w.keys.size() ? w.keys[i] : "";
            const int from = c;
            c = write(row, c, " " + key + " ", true);
            // Candidates are in reverse video except the highlighted one, which stands out by
            // being normal.
            c = write(row, c, w.items[i], static_cast<long>(i) != w.highlighted);
            // The hit covers the key and the candidate, from the first column up to but not
            // including c, and numbers candidates from 1. candidateAt searches these ranges.
            m_hits.push_back(Hit{row, from, c, static_cast<int>(i) + 1});
        }
        write(row, c, " " + w.page + " ", true);
        return;
    }
    if (w.kind == "candidates-vertical") {
        int r = row;
        for (std::size_t i = 0; i < w.items.size(); ++i, ++r) {
            const std::string key = i < w.keys.size() ? w.keys[i] : "";
            const int c = write(r, column, " " + key + " ", true);
            // The trailing space is part of the clickable range, which starts at the key.
            const int end = write(r, c, w.items[i] + " ", static_cast<long>(i) != w.highlighted);
            m_hits.push_back(Hit{r, column, end, static_cast<int>(i) + 1});
        }
        write(r, column, " " + w.page + " ", true);
        return;
    }
    if (w.kind == "candidates-grid") {
        // The grid's own rows, each candidate after its key, "<" and ">" at the row's ends; the
        // current row's candidates in reverse video.
        int r = row;
        std::size_t i = 0;
        for (std::size_t n = 0; n < w.rows.size() && i < w.items.size(); ++n, ++r) {
            int c = write(r, column, "<", true);
            const bool current = static_cast<long>(n) == w.currentRow;
            // Keys are indexed by the place in the row and items by the running count, so each row
            // repeats the key labels.
            for (std::size_t j = 0; j < w.rows[n] && i < w.items.size(); ++j, ++i) {
                const std::string key = j < w.keys.size() ? w.keys[j] : "";
                c = write(r, c, " " + key + " ", true);
                c = write(r, c, w.items[i], current);
            }
            write(r, c, ">", true);
        }
        write(r, column, " " + w.page + " ", true);
        return;
    }
    if (!w.controls.empty()) {
        // Numbered as F8 asks for them; kept on the screen below the status line.
        const int count = static_cast<int>(w.controls.size());
        // The title is a line of its own, so there is one line more than there are controls.
        std::vector<std::string> lines{" " + w.title + " (F8 acts on a control) "};
        for (int i = 0; i < count; ++i)
            lines.push_back(" " + std::to_string(i + 1) + " " + w.controls[static_cast<std::size_t>(i)] + " ");
        // Moved left and up as far as it takes to fit, the status line kept.
        int width = 0;
        for (const std::string& line : lines) width = std::max(width, columnsOf(line));
        // The last line falls on row r + count. With 24 rows, 5 controls and a wanted row of 22, r
        // becomes 19 and the lines fill rows 19 to 24. Row 2 is the highest start, even if the
        // list is then too long and its end is cut off.
        int r = std::max(2, std::min(row, m_rows - count));
        // A window 30 columns wide on an 80-column screen starts at column 51 at the latest; one
        // wider than the screen starts at 1.
        const int c = std::max(1, std::min(column, m_columns - width + 1));
        for (std::size_t i = 0; i < lines.size() && r <= m_rows; ++i, ++r) write(r, c, lines[i], i == 0);
        return;
    }
    write(row, column, " " + (w.text.empty() ? w.kind : w.text) + " ", true);
}

void TermScreen::draw(TermSession& session, const std::string& status)
{
    std::string line = status;
    write(1, 1, line, true);
    // Sets reverse on the whole first row, including the cells beyond the status text.
    for (int c = 1; c <= m_columns; ++c) {
        if (Cell* cell = at(1, c)) cell->reverse = true;
    }
    TermField* editing = session.editingField();
    // The field of a window being typed into comes below the client's fields, its name above it.
    const int fields = session.fieldCount() + (editing ? 1 : 0);
    for (int f = 1; f <= fields; ++f) {
        const bool edited = editing && f > session.fieldCount();
        TermField& field = edited ? *editing : session.field(f);
        // While a window's field is being edited, it alone has the focus and none of the client's
        // fields is marked or sets the caret.
        const bool focused = editing ? edited : f == session.focusedField();
        const int top = kFirstFieldRow + (f - 1) * kFieldRows;
        if (edited) {
            write(top - 1, 1, " " + session.editingName() + " ", true);
            write(top, 1, "E>");
        } else {
            write(top, 1, focused ? std::to_string(f) + ">" : std::to_string(f) + " ");
        }
        // The field's own lines: committed text, the marked text at the caret.
        const std::u16string committed = [&] {
            std::u16string out;
            const std::string text = field.text();
            try {
                // Malformed UTF-8 stops the conversion, and what was converted before it is kept.
                utf8::utf8to16(text.begin(), text.end(), std::back_inserter(out));
            } catch (const utf8::exception&) {
            }
            return out;
        }();
        const std::u16string& marked = field.markedText().string();
        // Both offsets are held within the text, in UTF-16 units, so the slices below stay in
        // range if a position lies past the end.
        const std::size_t caret = field.caret() > committed.size() ? committed.size() : field.caret();
        const std::size_t selection = field.markedSelection().location > marked.size() ? marked.size()
                                                                                      : field.markedSelection().location;
        int row = top, column = kTextColumn;
        // row and column are shared by the calls below, so each piece continues where the last one
        // stopped. Writing one character at a time lets a line feed move to the next row at the
        // text column; write would turn it into a space.
        auto put = [&](const std::string& text, bool reverse, bool underline) {
            for (char32_t c : ZeltoPlatform::decodeUtf8(text)) {
                if (c == U'\n') {
                    ++row;
                    column = kTextColumn;
                    continue;
                }
                column = write(row, column, encode(c), reverse, underline);
            }
        };
        put(slice(committed, 0, caret), false, false);
        put(slice(marked, 0, selection), false, true);
        // Set between the two parts of the marked text, once row and column have reached it. With
        // "ab" committed, its caret at 1, "xy" marked and the selection at 1, the field reads
        // "axyb" with the cursor on the y.
        if (focused) setCaret(row, column);
        put(slice(marked, selection, marked.size()), false, true);
        put(slice(committed, caret, committed.size()), false, false);
    }
    // Bottom-most first, so the top-most window is drawn over the others.
    const std::vector<WindowRecord> windows = visibleWindowRecords();
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        const WindowRecord& w = *it;
        int row = 1, column = 1;
        // The corner at x and y + height is converted to a cell, and the window is drawn from
        // there to the right and downward.
        cellAt(ZeltoPlatform::Point{w.x, w.y + w.height}, row, column);
        drawWindow(w, row, column);
    }
}

int TermScreen::candidateAt(int row, int column) const
{
    // Later windows are drawn over earlier ones.
    for (auto it = m_hits.rbegin(); it != m_hits.rend(); ++it) {
        // The end column is excluded: a range from 1 to 6 covers columns 1 to 5, and column 6
        // belongs to whatever follows. 0 stands for no candidate, since they count from 1.
        if (it->row == row && column >= it->from && column < it->to) return it->candidate;
    }
    return 0;
}

std::vector<std::string> TermScreen::lines() const
{
    std::vector<std::string> out;
    for (int r = 0; r < m_rows; ++r) {
        std::string line;
        for (int c = 0; c < m_columns; ++c) line += m_cells[static_cast<std::size_t>(r * m_columns + c)].text;
        while (!line.empty() && line.back() == ' ') line.pop_back();
        // Blank rows are kept as empty strings, so an entry's index plus 1 is its screen row.
        out.push_back(line);
    }
    return out;
}

std::string TermScreen::paint() const
{
    // The cursor is hidden while the rows are redrawn and shown again at the end, so it is not
    // seen jumping about.
    std::string out = "\x1b[?25l\x1b[H";
    for (int r = 0; r < m_rows; ++r) {
        // Each row is addressed explicitly instead of by line feeds, which could scroll the
        // terminal at the last row.
        out += "\x1b[" + std::to_string(r + 1) + ";1H";
        bool reverse = false, underline = false;
        for (int c = 0; c < m_columns; ++c) {
            const Cell& cell = m_cells[static_cast<std::size_t>(r * m_columns + c)];
            // An escape is sent only where the style changes. It starts with 0, which clears both
            // attributes, and then adds those the cell has: reverse with underline gives 0;7;4.
            if (cell.reverse != reverse || cell.underline != underline) {
                out += "\x1b[0";
                if (cell.reverse) out += ";7";
                if (cell.underline) out += ";4";
                out += "m";
                reverse = cell.reverse;
                underline = cell.underline;
            }
            out += cell.text;
        }
        // Ends each row in the plain style, matching the false values the next row starts from.
        out += "\x1b[0m";
    }
    // Comes last, because writing the cells moves the cursor.
    out += "\x1b[" + std::to_string(m_caretRow) + ";" + std::to_string(m_caretColumn) + "H\x1b[?25h";
    return out;
}

}  // namespace ZeltoTerm
