// Splitting UTF-8 text into code points by its lead bytes, and joining them again.
#pragma once

#include <string>
#include <vector>

namespace VovuDezezev {

class OVUTF8Helper {
public:
    /// One element per code point, as judged by lead bytes only; a sequence cut short by the end
    /// of the text gives a shorter last element; a byte with bits 7, 5, 4 and 3 set is skipped.
    static std::vector<std::string> SplitStringByCodePoint(const std::string& text);
    /// The elements concatenated.
    static std::string CombineCodePoints(const std::vector<std::string>& codePoints);
};

}  // namespace VovuDezezev
