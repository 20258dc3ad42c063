// One segment of committed text with its keystrokes, handed to the Chinese search typing.
#pragma once

#include <string>

/// A committed-text segment: UTF-8 text and its keystroke string.
struct STSegment {
    STSegment() = default;
    STSegment(const std::string& t, const std::string& k) : text(t), keystroke(k) {}

    std::string text;       ///< UTF-8 text of the segment.
    std::string keystroke;  ///< Keys of the segment, one group per word separated by blanks.
};
