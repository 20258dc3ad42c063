// A candidate of the converter-based English matcher.
#pragma once

#include <cstdint>
#include <set>
#include <string>

/// A value. The two numbers are the caller's, except that the matcher sets mSpan.
struct TypeToSearchCandidate {
    std::string mText;
    std::string mKeystroke;       ///< Words separated by blanks; a "`" at a word's end joins it to the next.
    std::int32_t mValue = 0;      ///< The caller's number (a score).
    std::int32_t mSpan = 0;       ///< Last minus first highlight position of the match.
    std::set<std::int32_t> mHighlights;  ///< Code-point positions, or word numbers when text and keystroke differ.
};
