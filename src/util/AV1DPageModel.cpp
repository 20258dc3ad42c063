// Pages of a one-dimensional candidate list and their "CurrentPage" XML.
#include "util/AV1DPageModel.h"

#include "util/AVStringToolKit.h"

#include <algorithm>

namespace {
// Keeps a flat candidate list with a page number and a row counted over the whole list; page
// bounds are not stored but worked out from these and the two page sizes when asked for. The
// paging methods read the sizes through effectiveSizes, which keeps the divisor above 0. Page
// moves put the row at the top of the new page, while line moves step the row and bring the page
// along. New candidates reset the position but leave sizes and key sets as they were.
const char kDefaultKeys[] = "123456789";

std::size_t sizeFromInt(int size) { return size < 0 ? 0 : static_cast<std::size_t>(size); }
}  // namespace

AV1DPageModel::AV1DPageModel() : AV1DPageModel(false) {}

// Until sizes are set, a page has 9 rows, one for each default digit key, and there is no special
// first page.
AV1DPageModel::AV1DPageModel(bool forceVertical)
    : m_currentPage(0),
      m_currentRowIndex(0),
      m_normalPageSize(9),
      m_firstPageItemSize(0),
      m_forceVertical(forceVertical) {}

void AV1DPageModel::setCandidatesAndStart(const std::vector<CandidateInfo>& candidates) {
    m_candidates = candidates;
    m_currentPage = 0;
    m_currentRowIndex = 0;
}

void AV1DPageModel::setCandidatesAndStart(const std::vector<std::string>& texts) {
    setCandidatesAndStart(CandidateInfo::FromStringVectorToDisplaycandidate(texts, "", CandidateSourceText));
}

void AV1DPageModel::setSelectionKeySets(const std::vector<std::string>& keySets) {
    m_selectionKeySets = keySets.empty() ? std::vector<std::string>{kDefaultKeys} : keySets;
}

// The lowering is permanent: with a first-page size of 5, setting 3 and then 9 leaves 3, and
// setting 0 clears it.
void AV1DPageModel::setNormalPageSize(int size) {
    m_normalPageSize = sizeFromInt(size);
    // The first page may not be longer than the others; lower it rather than stop.
    if (m_firstPageItemSize > m_normalPageSize) m_firstPageItemSize = m_normalPageSize;
}

// Not capped here, so it may be set before the normal size; effectiveSizes caps it on use.
void AV1DPageModel::setFirstPageSize(int size) { m_firstPageItemSize = sizeFromInt(size); }

bool AV1DPageModel::isStarted() const { return !m_candidates.empty(); }

AV1DPageModel::Sizes AV1DPageModel::effectiveSizes() const {
    // With size 0 the whole list is one page; the minimum of 1 keeps callers from dividing by 0
    // when the list is empty.
    if (m_normalPageSize == 0) return Sizes{std::max<std::size_t>(m_candidates.size(), 1), 0};
    return Sizes{m_normalPageSize, std::min(m_firstPageItemSize, m_normalPageSize)};
}

// Page 0 holds f rows and each later page s: with f = 3 and s = 9, pages 1 and 2 start at rows 3
// and 12.
std::size_t AV1DPageModel::firstRowOf(std::size_t page, std::size_t f, std::size_t s) {
    if (f == 0) return page * s;
    if (page == 0) return 0;
    return f + (page - 1) * s;
}

std::size_t AV1DPageModel::_rowPerPage(std::size_t count, std::size_t page, std::size_t f, std::size_t s) {
    if (s == 0) return page == 0 ? count : 0;
    // This can be called directly with raw sizes, so the cap of effectiveSizes is repeated.
    if (f > s) f = s;
    std::size_t first = firstRowOf(page, f, s);
    // Leaving here also keeps the unsigned count - first below from wrapping around.
    if (first >= count) return 0;
    if (f > 0 && page == 0) return std::min(f, count);
    // The last page takes what is left: 20 candidates with f = 3 and s = 9 give pages of 3, 9 and
    // 8 rows.
    return std::min(s, count - first);
}

int AV1DPageModel::maximumPage() const {
    const std::size_t n = m_candidates.size();
    if (n == 0) return 0;
    Sizes z = effectiveSizes();
    // Taking 1 off first keeps a full last page from adding an empty one: 18 rows of 9 give 17 / 9
    // = 1.
    if (z.first == 0) return static_cast<int>((n - 1) / z.normal);
    if (n <= z.first) return 0;
    // The + 1 counts the first page: 20 rows with sizes 3 and 9 give 16 / 9 + 1 = 2.
    return static_cast<int>((n - z.first - 1) / z.normal + 1);
}

std::size_t AV1DPageModel::firstRowOfCurrentPage() const {
    Sizes z = effectiveSizes();
    return firstRowOf(static_cast<std::size_t>(m_currentPage), z.first, z.normal);
}

std::size_t AV1DPageModel::rowsOnCurrentPage() const {
    Sizes z = effectiveSizes();
    return _rowPerPage(m_candidates.size(), static_cast<std::size_t>(m_currentPage), z.first, z.normal);
}

int AV1DPageModel::currentPageSize() const { return static_cast<int>(rowsOnCurrentPage()); }

int AV1DPageModel::currentPageRowIndex() const {
    if (m_currentRowIndex < 0) return -1;
    return m_currentRowIndex - static_cast<int>(firstRowOfCurrentPage());
}

int AV1DPageModel::pageRowIndexToRowIndex(int pageRow) const {
    if (pageRow < 0 || static_cast<std::size_t>(pageRow) >= rowsOnCurrentPage()) return -1;
    return static_cast<int>(firstRowOfCurrentPage()) + pageRow;
}

void AV1DPageModel::setCurrentPageRow(int pageRow) {
    if (pageRow < -1 || (pageRow >= 0 && static_cast<std::size_t>(pageRow) >= rowsOnCurrentPage())) return;
    // Selecting no row leaves the page alone, so a later line move can start from it.
    m_currentRowIndex = pageRow == -1 ? -1 : pageRowIndexToRowIndex(pageRow);
}

int AV1DPageModel::keyToPageRowIndex(char key) const {
    char lowered = (key >= 'A' && key <= 'Z') ? static_cast<char>(key - 'A' + 'a') : key;
    const std::size_t rows = rowsOnCurrentPage();
    for (const std::string& set : m_selectionKeySets) {
        // A set with fewer keys than a normal page has rows is passed over. Among the others, the
        // first that has the key at an existing row wins, so a key beyond a short page's end is
        // still tried in the next set.
        if (set.size() < m_normalPageSize) continue;
        std::string::size_type at = set.find(lowered);
        if (at != std::string::npos && at < rows) return static_cast<int>(at);
    }
    return -1;
}

bool AV1DPageModel::nextPage() {
    if (m_candidates.empty()) return false;
    return showPage(m_currentPage < maximumPage() ? m_currentPage + 1 : 0);
}

bool AV1DPageModel::previousPage() {
    if (m_candidates.empty()) return false;
    return showPage(m_currentPage > 0 ? m_currentPage - 1 : maximumPage());
}

// Compares rows, not pages: with a single page, a page move from row 4 goes to row 0 and reports
// true, while from row 0 it reports false.
bool AV1DPageModel::showPage(int page) {
    int old = m_currentRowIndex;
    m_currentPage = page;
    m_currentRowIndex = static_cast<int>(firstRowOfCurrentPage());
    return old != m_currentRowIndex;
}

bool AV1DPageModel::selectFirstRowOfPage() {
    if (rowsOnCurrentPage() == 0) return false;
    m_currentRowIndex = static_cast<int>(firstRowOfCurrentPage());
    return true;
}

// Needs a selected row and a first-page size above 0, which both callers check beforehand. With
// sizes 3 and 9, row 2 is on page 0, row 3 on page 1 and row 12 on page 2.
void AV1DPageModel::pageFollowsRow() {
    Sizes z = effectiveSizes();
    std::size_t r = static_cast<std::size_t>(m_currentRowIndex);
    m_currentPage = r < z.first ? 0 : static_cast<int>((r - z.first) / z.normal + 1);
}

bool AV1DPageModel::nextLine() {
    const int n = static_cast<int>(m_candidates.size());
    if (n == 0) return false;
    // With no row selected the move starts on the page being shown.
    if (m_currentRowIndex < 0) return selectFirstRowOfPage();
    int old = m_currentRowIndex;
    Sizes z = effectiveSizes();
    const int s = static_cast<int>(z.normal);
    if (z.first == 0) {
        if (m_currentRowIndex + 1 < n) {
            ++m_currentRowIndex;
            // One step crosses at most one page boundary: with s = 9, going from row 8 to 9 gives
            // 9 / 9 = 1 and turns page 0 into 1.
            if (m_currentRowIndex / s > m_currentPage) ++m_currentPage;
        } else if (m_currentRowIndex + 1 == n) {
            // A list of one candidate wraps onto itself and so reports no change.
            m_currentPage = 0;
            m_currentRowIndex = 0;
        }
    } else {
        m_currentRowIndex = std::min(m_currentRowIndex + 1, n - 1);
        pageFollowsRow();
    }
    return old != m_currentRowIndex;
}

bool AV1DPageModel::previousLine() {
    if (m_candidates.empty()) return false;
    if (m_currentRowIndex < 0) return selectFirstRowOfPage();
    int old = m_currentRowIndex;
    Sizes z = effectiveSizes();
    const int s = static_cast<int>(z.normal);
    if (z.first == 0) {
        // Row 0 is a stop in both branches, unlike the first page in previousPage, which wraps.
        if (m_currentRowIndex > 0) {
            --m_currentRowIndex;
            if (m_currentRowIndex / s < m_currentPage) --m_currentPage;
        }
    } else {
        m_currentRowIndex = std::max(m_currentRowIndex - 1, 0);
        pageFollowsRow();
    }
    return old != m_currentRowIndex;
}

std::vector<CandidateInfo> AV1DPageModel::currentPageCandidates() const {
    std::size_t first = firstRowOfCurrentPage();
    std::size_t rows = rowsOnCurrentPage();
    std::vector<CandidateInfo> out;
    out.reserve(rows);
    for (std::size_t i = 0; i < rows; ++i) out.push_back(m_candidates[first + i]);
    return out;
}

std::string AV1DPageModel::currentCandidate() const { return currentCandidateInfo().value; }

CandidateInfo AV1DPageModel::currentCandidateInfo() const {
    // Covers no selection (-1) and also an empty list, where the row is 0 but has no record.
    if (m_currentRowIndex < 0 || static_cast<std::size_t>(m_currentRowIndex) >= m_candidates.size())
        return CandidateInfo("", "", CandidateSourceText);
    return m_candidates[static_cast<std::size_t>(m_currentRowIndex)];
}

std::vector<std::string> AV1DPageModel::getAllCandidateString() const {
    std::vector<std::string> out;
    out.reserve(m_candidates.size());
    for (const CandidateInfo& c : m_candidates) out.push_back(c.value);
    return out;
}

std::string AV1DPageModel::getHightLightPointsString(const CandidateInfo& info) const {
    if (info.highlightPoints.empty()) return "";
    // The leading space lets the caller append this straight after the element name.
    std::string out = " highlightPoints='";
    bool first = true;
    for (std::size_t p : info.highlightPoints) {
        if (!first) out += ",";
        out += std::to_string(p);
        first = false;
    }
    return out + "'";
}

std::string AV1DPageModel::serializeCurrentPage(bool isAlwaysHighlight, bool containsIndexRegion) const {
    if (m_candidates.empty()) return "<CurrentPage/>";
    using Tk = AVStringToolKit;
    auto flag = [](bool b) { return std::string(b ? "true" : "false"); };
    std::string xml = "<CurrentPage><Candidates><Category>";
    for (const CandidateInfo& c : currentPageCandidates()) {
        xml += "<Item" + getHightLightPointsString(c) + " CandidateSource='" +
               std::to_string(static_cast<int>(c.source)) + "'>" + Tk::XMLEscape(c.displayText) + "</Item>";
    }
    xml += "</Category></Candidates>";
    xml += "<CurrentItemIndex>" + std::to_string(currentPageRowIndex()) + "</CurrentItemIndex>";
    // Only the first key set is written, though keyToPageRowIndex searches them all.
    xml += "<Keys>" + Tk::XMLEscape(m_selectionKeySets.empty() ? std::string(kDefaultKeys) : m_selectionKeySets[0]) +
           "</Keys>";
    // Page numbers go out counted from 1, while the item index above counts from 0.
    xml += "<PageNumber>" + std::to_string(m_currentPage + 1) + "</PageNumber>";
    xml += "<PageCount>" + std::to_string(maximumPage() + 1) + "</PageCount>";
    xml += "<IsAlwaysHighlight>" + flag(isAlwaysHighlight) + "</IsAlwaysHighlight>";
    xml += "<ContainsIndexRegion>" + flag(containsIndexRegion) + "</ContainsIndexRegion>";
    xml += "<ForceVertical>" + flag(m_forceVertical) + "</ForceVertical>";
    xml += "</CurrentPage>";
    return xml;
}

// Prints value, where the XML shows displayText; an empty list counts as page 1 of 1.
std::string AV1DPageModel::toString() const {
    std::vector<std::string> values;
    for (const CandidateInfo& c : currentPageCandidates()) values.push_back(c.value);
    return AVStringToolKit::join(values, ",") + "(" + std::to_string(m_currentPage + 1) + "/" +
           std::to_string(maximumPage() + 1) + ")";
}

void AV1DPageModel::end() {
    m_candidates.clear();
    m_currentPage = 0;
    m_currentRowIndex = 0;
    // With this at 0, new candidates all share one page until a size is set again.
    m_normalPageSize = 0;
    m_firstPageItemSize = 0;
}
