// Signed comparison puts UTF-8 lead bytes (negative) before ASCII.
#include "search_typing/SignedBytes.h"

#include <algorithm>

bool SignedBytes::less(const std::string& a, const std::string& b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const signed char x = static_cast<signed char>(a[i]);
        const signed char y = static_cast<signed char>(b[i]);
        if (x != y) return x < y;
    }
    return a.size() < b.size();
}
