// Line counting of the line lists; a run of line feeds ends one line.
#include "search_typing/LineList.h"

namespace {

std::size_t firstLineStart(const std::string& list) {
    std::size_t i = 0;
    while (i < list.size() && (list[i] == '\t' || list[i] == '\n' || list[i] == '\r' || list[i] == ' ')) ++i;
    return i;
}

bool startsLine(const std::string& list, std::size_t first, std::size_t q) {
    return list[q] != '\n' && (q == first || (q > first && list[q - 1] == '\n'));
}

}  // namespace

std::size_t LineList::lineIndexAt(const std::string& list, std::size_t pos) {
    const std::size_t first = firstLineStart(list);
    std::size_t index = 0;
    bool seen = false;
    for (std::size_t q = first; q <= pos && q < list.size(); ++q) {
        if (!startsLine(list, first, q)) continue;
        if (seen) ++index;
        seen = true;
    }
    return index;
}

std::size_t LineList::lineStartAt(const std::string& list, std::size_t pos) {
    const std::size_t first = firstLineStart(list);
    std::size_t start = first;
    for (std::size_t q = first; q <= pos && q < list.size(); ++q)
        if (startsLine(list, first, q)) start = q;
    return start;
}

std::string LineList::lineAt(const std::string& list, std::size_t n) {
    const std::size_t first = firstLineStart(list);
    std::size_t index = 0;
    for (std::size_t q = first; q < list.size(); ++q) {
        if (!startsLine(list, first, q)) continue;
        if (index == n) {
            const std::size_t end = list.find('\n', q);
            return list.substr(q, end == std::string::npos ? std::string::npos : end - q);
        }
        ++index;
    }
    return std::string();
}

std::vector<std::string> LineList::split(const std::string& list) {
    std::vector<std::string> lines;
    const std::size_t first = firstLineStart(list);
    for (std::size_t q = first; q < list.size(); ++q) {
        if (!startsLine(list, first, q)) continue;
        const std::size_t end = list.find('\n', q);
        lines.push_back(list.substr(q, end == std::string::npos ? std::string::npos : end - q));
        if (end == std::string::npos) break;
        q = end;
    }
    return lines;
}
