// The candidate page as the host holds it: categories of terms, keys, header, captions and flags.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

/// One candidate as shown, with the character positions to emphasise.
class CandidateTerm {
public:
    CandidateTerm() = default;
    explicit CandidateTerm(const std::string& term) : rawCandidate(term) {}

    std::string rawCandidate;            ///< UTF-8
    std::vector<long> highlightPoints;   ///< character indexes into rawCandidate, from 0
};

/// One list of candidates: the whole of a one-dimensional page, or one grid row.
class CandidateCategory {
public:
    std::string name;                      ///< empty when the page gives none
    std::vector<CandidateTerm> candidates;  ///< in page order
};

/// The page one candidate panel shows, read from the page XML of the page models. Shared by the
/// panel that owns it, its window controller and its view.
class Candidates {
public:
    /// Entries of the header: the title, the back column, eight key labels, the next column.
    static constexpr std::size_t kHeaderCount = 11;

    Candidates();

    /// Empties the page (keys, categories, captions), numbers -1 or 0 and flags to their page-less
    /// values; the header stays.
    void reset();
    /// Replaces the page with the one the UTF-8 XML describes ("CurrentPage" or "TwoDCurrentPage").
    /// Never fails towards the caller: what cannot be read (text that does not parse, a page with no
    /// category) stops the reading with what was read so far kept, and one diagnostic line
    /// "Can't deserialize <xml> Exception: <reason>" goes to standard error.
    void deserializeFromXML(const std::string& xml);
    /// "(page/pages)", as "(2/5)".
    std::string getPageString() const;

    bool isAlwaysHighlight = false;
    bool isContainsIndexRegion = false;
    bool isForceVertical = false;
    bool isOneDimension = false;
    std::vector<std::string> index;  ///< the selection-key labels, one character each
    std::vector<CandidateCategory> categories;
    std::int64_t currentIndex = 0;    ///< highlighted candidate (list) or row (grid)
    std::int64_t currentPage = 0;     ///< from 1
    std::int64_t totalPages = 0;
    std::int64_t rows = 0;            ///< candidates of the first category + 1 (the page indicator)
    std::string dataSourceName;
    std::string title;
    std::string front;                ///< one character a row, "1" when the row has an earlier page
    std::string rear;                 ///< one character a row, "1" when the row has a later page
    std::vector<std::string> header;  ///< kHeaderCount entries
    std::vector<std::string> caption; ///< one per category
    std::int64_t currentCategoryIndex = 0;
};
