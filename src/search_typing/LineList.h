// Line lists: texts of lines, each ended by a line feed, with line n of one list paired with line n of another.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

/// Lines are counted by runs of line feeds: a line starts at a character that is not a line feed, and
/// the first one at the first character that is none of tab, line feed, carriage return and space.
namespace LineList {
/// The index (from 0) of the line holding byte position pos.
std::size_t lineIndexAt(const std::string& list, std::size_t pos);
/// Line n without its line feed; "" when the list has fewer lines.
std::string lineAt(const std::string& list, std::size_t n);
/// The byte position where the line holding pos starts.
std::size_t lineStartAt(const std::string& list, std::size_t pos);
/// Every line, in order, without line feeds.
std::vector<std::string> split(const std::string& list);
/// Whether text can be one line of a list: not empty, no line feed, not blanks alone (which the line
/// counting would not count as a line everywhere).
bool fits(const std::string& text);

/// The line starts of one list, found once for many look-ups; the list must outlive it and stay unchanged.
class Index {
public:
    explicit Index(const std::string& list);
    /// As LineList::lineIndexAt.
    std::size_t lineIndexAt(std::size_t pos) const;
    /// As LineList::lineStartAt.
    std::size_t lineStartAt(std::size_t pos) const;
    /// As LineList::lineAt.
    std::string lineAt(std::size_t n) const;
    /// The number of lines.
    std::size_t size() const { return m_starts.size(); }

private:
    const std::string& m_list;
    std::size_t m_first;
    std::vector<std::size_t> m_starts;
};
}  // namespace LineList
