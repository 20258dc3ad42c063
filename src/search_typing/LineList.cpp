// Line counting of the line lists; a run of line feeds ends one line.
#include "search_typing/LineList.h"

#include <algorithm>

// Splits a text into lines by noting where each one starts, then answers position and line
// questions from that sorted vector. The constructor does the only full scan; the look-ups use
// binary search or direct indexing. The free functions build a temporary index per call, so
// repeated look-ups on one list are cheaper through a single Index.
LineList::Index::Index(const std::string& list) : m_list(list), m_first(0) {
    while (m_first < list.size() &&
           (list[m_first] == '\t' || list[m_first] == '\n' || list[m_first] == '\r' || list[m_first] == ' '))
        ++m_first;
    // "a\n\nb" gives starts 0 and 3, so an empty line takes no number.
    for (std::size_t q = m_first; q < list.size(); ++q)
        if (list[q] != '\n' && (q == m_first || list[q - 1] == '\n')) m_starts.push_back(q);
}

std::size_t LineList::Index::lineIndexAt(std::size_t pos) const {
    const std::size_t n = static_cast<std::size_t>(std::upper_bound(m_starts.begin(), m_starts.end(), pos) -
                                                   m_starts.begin());
    return n == 0 ? 0 : n - 1;
}

std::size_t LineList::Index::lineStartAt(std::size_t pos) const {
    const std::size_t n = static_cast<std::size_t>(std::upper_bound(m_starts.begin(), m_starts.end(), pos) -
                                                   m_starts.begin());
    return n == 0 ? m_first : m_starts[n - 1];
}

std::string LineList::Index::lineAt(std::size_t n) const {
    if (n >= m_starts.size()) return std::string();
    const std::size_t start = m_starts[n];
    const std::size_t end = m_list.find('\n', start);
    return m_list.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

std::size_t LineList::lineIndexAt(const std::string& list, std::size_t pos) { return Index(list).lineIndexAt(pos); }

std::size_t LineList::lineStartAt(const std::string& list, std::size_t pos) { return Index(list).lineStartAt(pos); }

std::string LineList::lineAt(const std::string& list, std::size_t n) { return Index(list).lineAt(n); }

std::vector<std::string> LineList::split(const std::string& list) {
    const Index index(list);
    std::vector<std::string> lines;
    lines.reserve(index.size());
    for (std::size_t n = 0; n < index.size(); ++n) lines.push_back(index.lineAt(n));
    return lines;
}

bool LineList::fits(const std::string& text) {
    // A line feed inside would shift the pairing of the lines after it. Empty text fails the
    // second test.
    return text.find('\n') == std::string::npos && text.find_first_not_of(" \t\r") != std::string::npos;
}
