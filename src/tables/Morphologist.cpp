// The learning analysis of a committed sentence.
#include "tables/Morphologist.h"

#include <iterator>

namespace {

// A learned sighting of adjacent chunks joined: codes with "-", words run together.
Profile joined(std::initializer_list<const Chunk*> parts)
{
    ProfileId id;
    bool first = true;
    for (const Chunk* c : parts) {
        // The separator goes before every part but the first, so a single chunk, as
        // rememberSelectedWord passes, keeps its code without an added dash.
        if (!first) id.keystrokes += "-";
        first = false;
        id.keystrokes += c->fullCode();
        id.pattern += c->words();
    }
    return Profile(id);
}

bool isAsciiLetterOrDigit(unsigned char b)
{
    // Fixed ranges keep the answer independent of the locale, and the bytes of Chinese text in
    // UTF-8 (0x80 and up) give false.
    return (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9');
}

}  // namespace

Morphologist::Morphologist(const ZELTO::TokenVector& tokens) : m_tokens(tokens), m_boundMorphemes{"的", "是"}
{
}

std::list<Chunk> Morphologist::plot() const
{
    std::list<Chunk> result;
    // Scratch vectors take the shared tokens through the plain vector, so that no token's owner
    // is rewritten.
    ZELTO::TokenVector pending;
    // False means the next token starts afresh: it opens a word if its flags announce a
    // continuation, otherwise it becomes a chunk of its own. True means the token joins pending
    // whatever its flags are.
    bool open = false;
    for (const ZELTO::TokenPtr& t : m_tokens) {
        if (!open) {
            if ((t->withSuffix && !t->withPrefix) || t->withSuffixInZelto8) {
                pending.ZELTO::TokenVector::Base::push_back(t);
                open = true;
            } else {
                result.emplace_back(ZELTO::TokenVector(1, t));
            }
        } else {
            pending.ZELTO::TokenVector::Base::push_back(t);
            // The word stays open only while the token continues on both sides or has
            // withSuffixInZelto8 set. Three tokens flagged suffix only, prefix and suffix, then
            // prefix only therefore give one chunk of three.
            if (!((t->withPrefix && t->withSuffix) || t->withSuffixInZelto8)) {
                result.emplace_back(pending);
                pending.ZELTO::TokenVector::Base::clear();
                open = false;
            }
        }
    }
    // A word still open at the end of the sentence is a word all the same.
    if (open && !pending.empty()) result.emplace_back(pending);
    return result;
}

void Morphologist::tagBoundMorpheme(std::list<Chunk>& chunks) const
{
    // The compound methods read this flag on neighbouring chunks, so tagging has to come between
    // plot and them; rememberSelectedWord does not consult it.
    for (Chunk& c : chunks) c.setBound(isBoundMorpheme(c.words()));
}

bool Morphologist::isBoundMorpheme(const std::string& text) const
{
    if (text.empty()) return false;
    for (const std::string& m : m_boundMorphemes) {
        if (text == m) return true;
    }
    // Only the first byte counts here, so "A片" is bound as a whole, whereas "的確" is not, because
    // the listed morphemes must match completely.
    return isAsciiLetterOrDigit(static_cast<unsigned char>(text.front()));
}

std::vector<Profile> Morphologist::compoundAround(const std::list<Chunk>& chunks, bool singleTokensOnly) const
{
    std::vector<Profile> result;
    // With fewer than three chunks there is no middle one; the return also keeps the iterator
    // steps below from running past the end of an empty or one-chunk list.
    if (chunks.size() < 3) return result;
    for (auto cur = std::next(chunks.begin()); std::next(cur) != chunks.end(); ++cur) {
        const Chunk& prev = *std::prev(cur);
        const Chunk& next = *std::next(cur);
        if (!cur->isSelected()) continue;
        if (prev.hasSymbol() || cur->hasSymbol() || next.hasSymbol()) continue;
        // The middle chunk's own flag is not tested, so a selected "的" between two unbound words
        // still gives a triple.
        if (prev.isBound() || next.isBound()) continue;
        if (singleTokensOnly && (prev.length() != 1 || cur->length() != 1 || next.length() != 1)) continue;
        result.push_back(joined({&prev, &*cur, &next}));
    }
    return result;
}

std::vector<Profile> Morphologist::compoundLeftAndRightWords(const std::list<Chunk>& chunks) const
{
    return compoundAround(chunks, false);
}

std::vector<Profile> Morphologist::compoundLeftAndRightChars(const std::list<Chunk>& chunks) const
{
    return compoundAround(chunks, true);
}

std::vector<Profile> Morphologist::compoundLeftWord(const std::list<Chunk>& chunks) const
{
    std::vector<Profile> result;
    if (chunks.size() < 2) return result;
    // The loop has no condition of its own: reaching the first chunk must end it before std::prev
    // is taken. For unbound, symbol-free chunks A, B, C, all selected, it proposes B+C and then
    // A+B.
    for (auto cur = std::prev(chunks.end());; --cur) {
        if (cur == chunks.begin()) break;
        const Chunk& prev = *std::prev(cur);
        if (cur->isSelected() && !cur->hasSymbol() && !prev.hasSymbol() && !prev.isBound()) {
            result.push_back(joined({&prev, &*cur}));
        }
    }
    return result;
}

std::vector<Profile> Morphologist::compoundRightWord(const std::list<Chunk>& chunks) const
{
    std::vector<Profile> result;
    if (chunks.size() < 2) return result;
    // The last chunk has no right neighbour and is left out. Only the neighbour's bound flag
    // matters, not that of the selected chunk.
    for (auto cur = chunks.begin(); std::next(cur) != chunks.end(); ++cur) {
        const Chunk& next = *std::next(cur);
        if (cur->isSelected() && !cur->hasSymbol() && !next.hasSymbol() && !next.isBound()) {
            result.push_back(joined({&*cur, &next}));
        }
    }
    return result;
}

std::vector<Profile> Morphologist::rememberSelectedWord(const std::list<Chunk>& chunks) const
{
    std::vector<Profile> result;
    for (const Chunk& c : chunks) {
        // A selected chunk of one token is not proposed alone. Unlike the compounds, this applies
        // no symbol or bound test.
        if (c.isSelected() && c.length() >= 2) result.push_back(joined({&c}));
    }
    return result;
}
