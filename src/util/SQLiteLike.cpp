// Escaping of LIKE patterns.
#include "util/SQLiteLike.h"

// Puts a backslash before wildcards and before backslashes themselves, so 50%_a becomes 50\%\_a.
std::string escapeLike(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '\\' || c == '%' || c == '_') out += '\\';
        out += c;
    }
    return out;
}
