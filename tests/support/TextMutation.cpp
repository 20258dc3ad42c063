// Random damage to text documents.
#include "support/TextMutation.h"

namespace ZeltoTest {

// Applies a few random edits in a row, each to the result of the one before, so damage can
// overlap. The caller's generator makes every choice, which lets a seed repeat a document; the
// markup bytes steer edits towards characters that matter to a parser.
std::string mutateText(const std::string& original, std::mt19937& rng, const TextMutation& how) {
    std::string s = original;
    auto pick = [&](std::size_t n) { return n == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, n - 1)(rng); };
    const std::string& markup = how.markup;
    for (std::size_t edits = 1 + pick(3); edits--;) {
        switch (pick(6)) {
            case 0:
                if (!s.empty()) s[pick(s.size())] ^= static_cast<char>(1 + pick(255));
                break;
            case 1:
                if (!s.empty() && !markup.empty()) s[pick(s.size())] = markup[pick(markup.size())];
                break;
            case 2:
                // The size may also stay as it is, since the draw includes the full length.
                s.resize(pick(s.size() + 1));
                break;
            case 3: {
                std::string chunk;
                for (std::size_t n = 1 + pick(how.maxChunk); n--;) {
                    // About half the bytes come from the markup, the rest are arbitrary.
                    chunk.push_back(pick(2) && !markup.empty() ? markup[pick(markup.size())] : static_cast<char>(pick(256)));
                }
                s.insert(pick(s.size() + 1), chunk);
                break;
            }
            case 4: {
                const std::size_t at = pick(s.size() + 1);
                // Erasing at the very end is allowed and removes nothing; a longer count stops at
                // the end.
                s.erase(at, pick(how.maxErase));
                break;
            }
            default: {
                // A repeated slice: doubled elements and attributes.
                const std::size_t from = pick(s.size() + 1);
                // Copied out first, so the insertion may fall inside the slice itself.
                const std::string slice = s.substr(from, pick(how.maxRepeat));
                s.insert(pick(s.size() + 1), slice);
                break;
            }
        }
    }
    return s;
}

}  // namespace ZeltoTest
