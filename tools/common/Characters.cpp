// Splitting UTF-8 text into its characters.
#include "common/Characters.h"

#include <utf8.h>

namespace DataBuild {

// Checks the whole text first, because utf8::next throws on broken input; then each step copies
// the bytes between two iterator positions.
std::vector<std::string> splitCharacters(const std::string& text) {
    std::vector<std::string> out;
    if (!utf8::is_valid(text.begin(), text.end())) return out;
    for (auto it = text.begin(); it != text.end();) {
        auto start = it;
        utf8::next(it, text.end());
        out.emplace_back(start, it);
    }
    return out;
}

}  // namespace DataBuild
