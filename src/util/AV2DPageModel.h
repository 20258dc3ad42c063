// Pages of the candidate grid (8 rows a page, 8 items a column page) and their "TwoDCurrentPage" XML.
#pragma once

#include "util/AVTwoDCandidateData.h"
#include "util/AVUtf8.h"

#include <cstddef>
#include <istream>
#include <string>
#include <vector>

/// Rows count over the whole grid; entry 0 of a row is its name, entries 1 and on its items.
/// An empty grid has one empty page on which no move moves.
class AV2DPageModel {
public:
    AV2DPageModel();
    virtual ~AV2DPageModel() = default;

    /// Replaces the key sets, each cut to 8 keys; an empty list becomes "12345678".
    void setSelectionKeySets(const std::vector<std::string>& keySets);
    /// Position of key in the first set holding it (exact match); -1 when none.
    int keyToIndex(char key) const;
    /// Loads a grid and puts it on row (kept within the grid) and its page; column pages are left as they are.
    void setCandidates(const std::string& source, const avu8string& title, const AVTwoDCandidateData& data,
                       std::size_t row);
    /// True when the row exists and has more than entry entries (the name is entry 0).
    bool isValidCandidate(int row, int entry) const;
    /// Copy of all rows, names first.
    std::vector<std::vector<std::string>> wholeCandiVector() const;
    /// Rows of the current page as shown: name, then the items of the row's column page (at most 8).
    std::vector<std::vector<std::string>> currentPageCandiVector2D() const;

    std::size_t CurrentRowIndex() const { return m_currentRowIndex; }
    std::size_t CurrentPage() const { return m_currentPage; }
    std::size_t GetCurrentPage() { return m_currentPage; }
    /// Index of the last page; 0 for an empty grid.
    std::size_t MaximumPage() const;
    /// Entry index of the current row for a grid column counted from 1.
    std::size_t CurrentColIndex(std::size_t column) const;
    /// 8 × the column page of row pageRow of the current page (0 for a row past the page).
    std::size_t CurrentColIndexWithRowIndex(std::size_t pageRow) const;
    /// Whether the last move moved.
    bool moved() const { return m_moved; }

    void nextPage();
    void previousPage();
    void nextLine();
    void previousLine();
    void nextColPage();
    void previousColPage();
    void nextColPageWithRowIndex(std::size_t pageRow);
    void previousColPageWithRowIndex(std::size_t pageRow);

    /// 8 digits: 1 where a row of the page has earlier items.
    std::string FrontIndicator() const;
    /// 8 digits: 1 where a row of the page has later items.
    std::string RearIndicator() const;
    /// The "TwoDCurrentPage" XML (UTF-8).
    std::string serializeCurrentPage() const;
    /// Entries of the current page joined by ",", then "(page/count)"; diagnostics.
    std::string currentPageToString() const;
    /// Drops the rows; page, row and column pages 0; title, source and key sets stay.
    virtual void end();

    /// Rows read from text: per line the name before the first TAB, then items separated by blanks.
    /// Empty lines and empty items are skipped; a line without TAB is a name alone.
    static std::vector<std::vector<std::string>> ConvertTableTo2DVector(std::istream& in);

private:
    static constexpr std::size_t kPageRows = 8;
    static constexpr std::size_t kPageColumns = 8;

    std::size_t rowsOnPage() const;
    std::size_t itemCount(std::size_t row) const;
    void resetColumnPages();
    void moveColumnPage(std::size_t pageRow, bool forward);

    std::size_t m_currentRowIndex;
    avu8string m_title;
    std::string m_source;
    std::size_t m_currentPage;
    std::vector<std::size_t> m_columnPages;
    std::size_t m_lastColumnRow;
    bool m_moved;
    std::vector<std::vector<std::string>> m_rows;
    std::vector<std::string> m_selectionKeySets;
};
