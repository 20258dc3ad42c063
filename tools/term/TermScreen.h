// The terminal client's screen: a grid of cells drawn from the fields and the windows on screen.
#pragma once

#include <string>
#include <vector>

#include "term/TermRecord.h"

namespace ZeltoTerm {

class TermSession;

/// A grid of terminal cells; a wide character takes its cell and the next one.
class TermScreen {
public:
    TermScreen(int columns, int rows);

    int columns() const { return m_columns; }
    int rows() const { return m_rows; }
    /// Writes UTF-8 text from the cell (from 1), clipped at the right edge; returns the column after it.
    int write(int row, int column, const std::string& text, bool reverse = false, bool underline = false);

    /// Draws the whole screen: the status line, every field (committed text, the marked text
    /// underlined with its caret in reverse video), then the windows at the cells of their frames.
    void draw(TermSession& session, const std::string& status);
    /// Draws one window record with its top-left corner at the cell.
    void drawWindow(const WindowRecord& window, int row, int column);

    /// The candidate (from 1) of the list drawn at the cell; 0 when none is drawn there.
    int candidateAt(int row, int column) const;

    /// The rows as plain text, trailing blanks removed.
    std::vector<std::string> lines() const;
    /// The escape sequences that paint the grid over the whole terminal, caret placed last.
    std::string paint() const;
    /// Where the caret goes (from 1).
    void setCaret(int row, int column)
    {
        m_caretRow = row;
        m_caretColumn = column;
    }

private:
    struct Cell {
        std::string text = " ";  ///< empty for the right half of a wide character
        bool reverse = false;
        bool underline = false;
    };
    Cell* at(int row, int column);
    struct Hit {
        int row, from, to, candidate;  // columns [from, to)
    };
    std::vector<Hit> m_hits;

    int m_columns, m_rows;
    int m_caretRow = 1, m_caretColumn = 1;
    std::vector<Cell> m_cells;
};

}  // namespace ZeltoTerm
