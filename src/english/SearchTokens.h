// The typed words of an English search and the index of the first one still to be matched.
#pragma once

#include <cstdint>
#include <vector>

namespace ZudoveDudava {

/// Default-constructible: no tokens, start index 0.
template <typename S>
class SearchTokens {
public:
    std::vector<S> mTokens;        ///< The typed words, in order.
    std::int32_t mStartIndex = 0;  ///< Tokens before it are not matched.
};

}  // namespace ZudoveDudava
