// The typed words of an English search and the index of the first one still to be matched.
#pragma once

#include <cstdint>
#include <vector>

namespace ZudoveDudava {

/// One typed word: its letters (bytes). A value; copying copies the letters.
template <typename S>
using SToken = S;

/// Default-constructible: no tokens, start index 0.
template <typename S>
class SearchTokens {
public:
    /// Empties the list, sets the start index to 0 and adds one token for every run of characters between
    /// single " " characters; leading, trailing and repeated spaces add nothing.
    void ParseFromString(const S& text) {
        mTokens.clear();
        mStartIndex = 0;
        typename S::size_type start = 0;
        while (start < text.size()) {
            typename S::size_type end = text.find(' ', start);
            if (end == S::npos) end = text.size();
            if (end > start) mTokens.push_back(text.substr(start, end - start));
            start = end + 1;
        }
    }
    /// Number of tokens from the start index on (0 when the index is at or past the end).
    std::size_t remaining() const {
        return mStartIndex >= 0 && static_cast<std::size_t>(mStartIndex) < mTokens.size()
                   ? mTokens.size() - static_cast<std::size_t>(mStartIndex)
                   : 0;
    }

    std::vector<SToken<S>> mTokens;  ///< The typed words, in order.
    std::int32_t mStartIndex = 0;    ///< Tokens before it are not matched.
};

}  // namespace ZudoveDudava
