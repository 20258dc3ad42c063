// Pages of the candidate grid (8 rows a page, 8 items a column page) and their "TwoDCurrentPage" XML.
#include "util/AV2DPageModel.h"

#include "util/AVStringToolKit.h"

#include <algorithm>

namespace {
// Holds the grid as rows of strings, entry 0 being the title and the items following it. The
// current row is counted over the whole grid, and the page goes with it; each row place on the
// page also has its own column page, so long rows scroll sideways independently. Column pages
// belong to places on the page, not to grid rows, so the page and line moves zero them when they
// change page. Each move records in m_moved whether it took effect, and serializeCurrentPage turns
// the state into XML.
const char kDefaultKeys[] = "12345678";
}

AV2DPageModel::AV2DPageModel()
    : m_currentRowIndex(0),
      m_currentPage(0),
      m_columnPages(kPageRows, 0),
      m_lastColumnRow(0),
      m_moved(true) {}

void AV2DPageModel::setSelectionKeySets(const std::vector<std::string>& keySets) {
    m_selectionKeySets.clear();
    // Cutting each set to kPageColumns keeps the index from keyToIndex within one column page.
    for (const std::string& set : keySets) m_selectionKeySets.push_back(set.substr(0, kPageColumns));
    if (m_selectionKeySets.empty()) m_selectionKeySets.push_back(kDefaultKeys);
}

// Sets are searched in order and the match is exact, without folding case. The result is a place
// in the column page and does not show that an item stands there.
int AV2DPageModel::keyToIndex(char key) const {
    for (const std::string& set : m_selectionKeySets) {
        std::string::size_type at = set.find(key);
        if (at != std::string::npos) return static_cast<int>(at);
    }
    return -1;
}

void AV2DPageModel::setCandidates(const std::string& source, const avu8string& title, const AVTwoDCandidateData& data,
                                  std::size_t row) {
    m_source = source;
    m_title = title;
    m_rows.clear();
    // Titles decide the number of rows: one without cells becomes a row holding only itself, and
    // cells past the last title are dropped.
    for (std::size_t i = 0; i < data.titles.size(); ++i) {
        std::vector<std::string> entries{data.titles[i]};
        if (i < data.cells.size()) entries.insert(entries.end(), data.cells[i].begin(), data.cells[i].end());
        m_rows.push_back(std::move(entries));
    }
    // The current row must lie in the grid, so the page never points past it.
    m_currentRowIndex = m_rows.empty() ? 0 : std::min(row, m_rows.size() - 1);
    // With 8 rows a page, row 10 gives page 1.
    m_currentPage = m_currentRowIndex / kPageRows;
}

bool AV2DPageModel::isValidCandidate(int row, int entry) const {
    // Signs are tested before the casts, since a negative number would become a huge size. Entry 0
    // is the title, so it counts as valid too.
    if (row < 0 || entry < 0 || static_cast<std::size_t>(row) >= m_rows.size()) return false;
    return m_rows[static_cast<std::size_t>(row)].size() > static_cast<std::size_t>(entry);
}

std::vector<std::vector<std::string>> AV2DPageModel::wholeCandiVector() const { return m_rows; }

// 17 rows give 16 / 8 = 2 as the last page, while 16 rows end at page 1.
std::size_t AV2DPageModel::MaximumPage() const { return m_rows.empty() ? 0 : (m_rows.size() - 1) / kPageRows; }

std::size_t AV2DPageModel::rowsOnPage() const {
    std::size_t first = m_currentPage * kPageRows;
    if (first >= m_rows.size()) return 0;
    return std::min(kPageRows, m_rows.size() - first);
}

std::size_t AV2DPageModel::itemCount(std::size_t row) const {
    if (row >= m_rows.size() || m_rows[row].empty()) return 0;
    return m_rows[row].size() - 1;
}

std::vector<std::vector<std::string>> AV2DPageModel::currentPageCandiVector2D() const {
    std::vector<std::vector<std::string>> out;
    const std::size_t k = rowsOnPage();
    for (std::size_t i = 0; i < k; ++i) {
        const std::vector<std::string>& row = m_rows[m_currentPage * kPageRows + i];
        std::vector<std::string> shown{row.empty() ? std::string() : row[0]};
        // The + 1 skips the title, which is shown on every column page: column page 1 covers
        // entries 9 to 16.
        std::size_t from = m_columnPages[i] * kPageColumns + 1;
        for (std::size_t e = from; e < row.size() && e < from + kPageColumns; ++e) shown.push_back(row[e]);
        out.push_back(std::move(shown));
    }
    return out;
}

std::size_t AV2DPageModel::CurrentColIndex(std::size_t column) const {
    // Column 2 on column page 1 gives 2 + 8 = 10.
    return column + kPageColumns * m_columnPages[m_currentRowIndex % kPageRows];
}

std::size_t AV2DPageModel::CurrentColIndexWithRowIndex(std::size_t pageRow) const {
    if (pageRow >= kPageRows) return 0;
    return kPageColumns * m_columnPages[pageRow];
}

void AV2DPageModel::resetColumnPages() { std::fill(m_columnPages.begin(), m_columnPages.end(), 0); }

void AV2DPageModel::nextPage() {
    // Pages stop at the ends rather than wrap; a refused move leaves row, page and column pages as
    // they were.
    m_moved = !m_rows.empty() && m_currentPage < MaximumPage();
    if (!m_moved) return;
    ++m_currentPage;
    m_currentRowIndex = m_currentPage * kPageRows;
    resetColumnPages();
}

void AV2DPageModel::previousPage() {
    m_moved = !m_rows.empty() && m_currentPage > 0;
    if (!m_moved) return;
    --m_currentPage;
    m_currentRowIndex = m_currentPage * kPageRows;
    resetColumnPages();
}

void AV2DPageModel::nextLine() {
    // The empty test must come first, since size() - 1 would wrap to a huge value on an empty
    // grid.
    m_moved = !m_rows.empty() && m_currentRowIndex < m_rows.size() - 1;
    if (!m_moved) return;
    ++m_currentRowIndex;
    // Stepping from row 7 to 8 gives 8 / 8 = 1, past page 0; within a page the column pages are
    // kept.
    if (m_currentRowIndex / kPageRows > m_currentPage) {
        ++m_currentPage;
        resetColumnPages();
    }
}

void AV2DPageModel::previousLine() {
    m_moved = !m_rows.empty() && m_currentRowIndex > 0;
    if (!m_moved) return;
    --m_currentRowIndex;
    // Crossing back lands on the last row of the page before, whereas previousPage goes to its
    // first.
    if (m_currentRowIndex / kPageRows < m_currentPage) {
        --m_currentPage;
        resetColumnPages();
    }
}

void AV2DPageModel::moveColumnPage(std::size_t pageRow, bool forward) {
    // Noted even when the move is then refused.
    m_lastColumnRow = pageRow;
    m_moved = false;
    // The second test keeps out places that a short last page leaves blank, which still have a
    // slot in m_columnPages.
    if (pageRow >= kPageRows || pageRow >= rowsOnPage()) return;
    std::size_t& page = m_columnPages[pageRow];
    if (forward) {
        // Moves only if an item lies beyond those shown: 17 items allow column pages 0 to 2, since
        // 16 < 17, but 16 items stop at 1.
        if ((page + 1) * kPageColumns < itemCount(m_currentPage * kPageRows + pageRow)) {
            ++page;
            m_moved = true;
        }
    } else if (page > 0) {
        --page;
        m_moved = true;
    }
}

void AV2DPageModel::nextColPage() { moveColumnPage(m_currentRowIndex % kPageRows, true); }
void AV2DPageModel::previousColPage() { moveColumnPage(m_currentRowIndex % kPageRows, false); }
// Scrolls the given row without making it the current one.
void AV2DPageModel::nextColPageWithRowIndex(std::size_t pageRow) { moveColumnPage(pageRow, true); }
void AV2DPageModel::previousColPageWithRowIndex(std::size_t pageRow) { moveColumnPage(pageRow, false); }

std::string AV2DPageModel::FrontIndicator() const {
    const std::size_t k = rowsOnPage();
    std::string out;
    // Blank places count as 0, so the string has kPageRows digits even on a short page.
    for (std::size_t i = 0; i < kPageRows; ++i) out.push_back(i < k && m_columnPages[i] > 0 ? '1' : '0');
    return out;
}

std::string AV2DPageModel::RearIndicator() const {
    const std::size_t k = rowsOnPage();
    std::string out;
    for (std::size_t i = 0; i < kPageRows; ++i) {
        // This is the test of moveColumnPage, so a 1 marks a row that can still go forward.
        bool later = i < k && (m_columnPages[i] + 1) * kPageColumns < itemCount(m_currentPage * kPageRows + i);
        out.push_back(later ? '1' : '0');
    }
    return out;
}

std::string AV2DPageModel::serializeCurrentPage() const {
    using Tk = AVStringToolKit;
    std::string xml = "<TwoDCurrentPage><Source>" + Tk::XMLEscape(m_source) + "</Source><Candidates>";
    for (const std::vector<std::string>& row : currentPageCandiVector2D()) {
        // Entry 0 can be read unchecked because currentPageCandiVector2D gives every row a title,
        // if only an empty one.
        xml += "<Category name=\"" + Tk::XMLEscape(row[0]) + "\">";
        for (std::size_t i = 1; i < row.size(); ++i) xml += "<Item>" + Tk::XMLEscape(row[i]) + "</Item>";
        xml += "</Category>";
    }
    xml += "</Candidates>";
    // Counted within the page from 0, unlike the page number below, which starts at 1.
    xml += "<CurrentCategoryIndex>" + std::to_string(m_currentRowIndex % kPageRows) + "</CurrentCategoryIndex>";
    xml += "<Keys>" + Tk::XMLEscape(m_selectionKeySets.empty() ? std::string(kDefaultKeys) : m_selectionKeySets[0]) +
           "</Keys>";
    xml += "<PageNumber>" + std::to_string(m_currentPage + 1) + "</PageNumber>";
    xml += "<PageCount>" + std::to_string(MaximumPage() + 1) + "</PageCount>";
    xml += "<IsAlwaysHighlight>true</IsAlwaysHighlight><ContainsIndexRegion>true</ContainsIndexRegion>";
    xml += "<FrontIndicators>" + FrontIndicator() + "</FrontIndicators>";
    xml += "<RearIndicators>" + RearIndicator() + "</RearIndicators>";
    xml += "<Title>" + Tk::XMLEscape(m_title) + "</Title>";
    xml += "</TwoDCurrentPage>";
    return xml;
}

std::string AV2DPageModel::currentPageToString() const {
    std::vector<std::string> entries;
    for (const std::vector<std::string>& row : currentPageCandiVector2D())
        entries.insert(entries.end(), row.begin(), row.end());
    return AVStringToolKit::join(entries, ",") + "(" + std::to_string(m_currentPage + 1) + "/" +
           std::to_string(MaximumPage() + 1) + ")";
}

// Source, title and key sets stay until they are set again.
void AV2DPageModel::end() {
    m_currentPage = 0;
    m_currentRowIndex = 0;
    m_lastColumnRow = 0;
    m_moved = true;
    resetColumnPages();
    m_rows.clear();
}

std::vector<std::vector<std::string>> AV2DPageModel::ConvertTableTo2DVector(std::istream& in) {
    std::vector<std::vector<std::string>> rows;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        std::string::size_type tab = line.find('\t');
        // Without a tab, npos as the length makes the whole line the title.
        std::vector<std::string> row{line.substr(0, tab)};
        if (tab != std::string::npos) {
            std::string rest = line.substr(tab + 1);
            std::string::size_type pos = 0;
            // The <= admits the position after a trailing blank, where substr gives an empty item
            // that is then dropped. Double blanks vanish the same way.
            while (pos <= rest.size()) {
                std::string::size_type blank = rest.find(' ', pos);
                std::string item = rest.substr(pos, blank == std::string::npos ? std::string::npos : blank - pos);
                if (!item.empty()) row.push_back(item);
                if (blank == std::string::npos) break;
                pos = blank + 1;
            }
        }
        rows.push_back(std::move(row));
    }
    return rows;
}
