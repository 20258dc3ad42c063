// Pages of a one-dimensional candidate list and their "CurrentPage" XML.
#pragma once

#include "util/CandidateInfo.h"

#include <cstddef>
#include <string>
#include <vector>

/// Rows count over the whole list unless named page rows; -1 means no row. A normal page size of 0
/// puts every candidate on one page.
class AV1DPageModel {
public:
    AV1DPageModel();
    explicit AV1DPageModel(bool forceVertical);

    /// Replaces the candidates; page 0, row 0.
    void setCandidatesAndStart(const std::vector<CandidateInfo>& candidates);
    /// One record per text (empty keystroke, source 6); page 0, row 0.
    void setCandidatesAndStart(const std::vector<std::string>& texts);
    /// Stores the key sets; an empty list becomes "123456789".
    void setSelectionKeySets(const std::vector<std::string>& keySets);
    /// Rows of every page but the first; a negative size counts as 0. A first-page size above it is lowered to it.
    void setNormalPageSize(int size);
    /// Rows of the first page (0: as the others); a negative size counts as 0; used up to the normal size.
    void setFirstPageSize(int size);
    /// Whether the page XML asks for a vertical window whatever the user's setting.
    void setForceVertical(bool on) { m_forceVertical = on; }
    bool isForceVertical() const { return m_forceVertical; }

    /// True while there is at least one candidate.
    bool isStarted() const;
    int currentPage() const { return m_currentPage; }
    int currentRowIndex() const { return m_currentRowIndex; }
    /// Index of the last page (0 for an empty list).
    int maximumPage() const;
    /// Rows on the current page.
    int currentPageSize() const;
    /// The current row counted from the top of the current page; -1 when there is none.
    int currentPageRowIndex() const;
    /// Page row to list row; -1 when the current page has no such row.
    int pageRowIndexToRowIndex(int pageRow) const;
    /// Selects a row of the current page, -1 for none; other values are ignored.
    void setCurrentPageRow(int pageRow);
    /// Page row chosen by a selection key; -1 when none.
    int keyToPageRowIndex(char key) const;

    /// Next page, wrapping to the first; true when the row changed.
    bool nextPage();
    /// Previous page, wrapping to the last; true when the row changed.
    bool previousPage();
    /// Next row (wraps only without a first-page size); from no row, the first row of the page.
    bool nextLine();
    /// Previous row; from no row, the first row of the page.
    bool previousLine();

    /// Copies of the records on the current page.
    std::vector<CandidateInfo> currentPageCandidates() const;
    /// value of the current record, "" when none.
    std::string currentCandidate() const;
    /// The current record, or an empty record of source 6.
    CandidateInfo currentCandidateInfo() const;
    /// value of every record, in order.
    std::vector<std::string> getAllCandidateString() const;
    /// " highlightPoints='1,3'" for a record with points, "" without.
    std::string getHightLightPointsString(const CandidateInfo& info) const;
    /// The "CurrentPage" XML (UTF-8); "<CurrentPage/>" without candidates.
    std::string serializeCurrentPage(bool isAlwaysHighlight, bool containsIndexRegion) const;
    /// Values of the current page joined by ",", then "(page/count)"; diagnostics.
    std::string toString() const;
    /// Drops the candidates; page, row and both page sizes 0; key sets and the vertical flag stay.
    void end();

    /// Rows on page of a list of count candidates.
    static std::size_t _rowPerPage(std::size_t count, std::size_t page, std::size_t firstPageSize,
                                   std::size_t normalPageSize);

private:
    struct Sizes {
        std::size_t normal;
        std::size_t first;
    };
    // The sizes paging works with: never 0, the first page never longer than the others.
    Sizes effectiveSizes() const;
    static std::size_t firstRowOf(std::size_t page, std::size_t firstPageSize, std::size_t normalPageSize);
    std::size_t firstRowOfCurrentPage() const;
    std::size_t rowsOnCurrentPage() const;
    void pageFollowsRow();
    // Shows page and selects its first row; true when the row changed.
    bool showPage(int page);
    // Selects the first row of the page shown; false when that page has none.
    bool selectFirstRowOfPage();

    int m_currentPage;
    int m_currentRowIndex;
    std::size_t m_normalPageSize;
    std::size_t m_firstPageItemSize;
    std::vector<CandidateInfo> m_candidates;
    std::vector<std::string> m_selectionKeySets;
    bool m_forceVertical;
};
