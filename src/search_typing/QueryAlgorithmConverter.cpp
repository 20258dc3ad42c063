// The converter-based English matcher: typed segments turned into letter alternatives, placed on the words
// of each candidate's keystroke.
#include <cstring>

#include "search_typing/QueryAlgorithm.h"

namespace {

// Finds candidates whose keystroke words begin with the typed segments, in order.
// NewTypeToSearchEn cuts the keys into segments, has the converter turn them into token lists,
// then calls newFuzzyMatchAcronym repeatedly, resuming behind the last hit. Within a candidate,
// placeInWord tries the current segment on a word and findNextWhiteSpacePos leads to the next
// word. Positions are bytes while matching and code-point indexes once stored as highlights. The
// highlight vector is refilled by each search, so it must be read before the next one.
const char* const kConverterDelimiters = " \"(\t\n";

char folded(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
// strchr also finds the terminating zero of the set, so '\0' has to be ruled out first.
bool oneOf(char c, const char* set) { return c != '\0' && std::strchr(set, c) != nullptr; }

// The code-point index of byte position pos.
std::int32_t codePointIndex(const std::string& text, std::size_t pos) {
    std::int32_t index = 0;
    for (std::size_t i = 0; i < pos && i < text.size(); ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) ++index;
    return index;
}

// Only the alternative is folded, so c must already be lower case; newFuzzyMatchAcronym folds the
// keystroke beforehand.
bool isAlternative(const ToSearchToken& token, char c) {
    for (char a : token.mAlternatives)
        if (folded(a) == c) return true;
    return false;
}

// Places the segment's tokens in the word that starts at start: the first token on its first byte, the others
// in order inside it. The byte positions, or none.
bool placeInWord(const std::string& keys, std::size_t start, const ToSearchTokenList& tokens, const char* delimiters,
                 std::vector<std::size_t>& positions) {
    // Taking the earliest fit for each token is enough for an in-order match. In "hello world"
    // from 6, tokens w and l give 6 and 9. After a false return, positions may hold a partial
    // placement.
    positions.clear();
    if (tokens.empty() || start >= keys.size() || !isAlternative(tokens[0], keys[start])) return false;
    positions.push_back(start);
    std::size_t at = start + 1;
    for (std::size_t k = 1; k < tokens.size(); ++k) {
        while (at < keys.size() && !oneOf(keys[at], delimiters) && !isAlternative(tokens[k], keys[at])) ++at;
        if (at >= keys.size() || oneOf(keys[at], delimiters)) return false;
        positions.push_back(at++);
    }
    return true;
}

}  // namespace

// Returns the last space of the gap, so the result plus one is the next word's start: "ab  cd"
// from 0 gives 3. With skipJoined, a delimiter right after "`" does not end the word. -1 means no
// further word.
long QueryAlgorithm::findNextWhiteSpacePos(const std::string& text, long pos, bool skipJoined, const char* delimiters) {
    long from = pos < 0 ? 0 : pos;
    for (;;) {
        std::size_t at = static_cast<std::size_t>(from);
        while (at < text.size() && !oneOf(text[at], delimiters)) ++at;
        if (at >= text.size()) return -1;
        const bool joined = skipJoined && at > 0 && text[at - 1] == '`';
        std::size_t next = at + 1;
        while (next < text.size() && text[next] == ' ') ++next;
        if (next >= text.size()) return -1;
        if (!joined) return static_cast<long>(next) - 1;
        from = static_cast<long>(next);
    }
}

QueryAlgorithm::CandidateIterator QueryAlgorithm::newFuzzyMatchAcronym(const std::vector<ToSearchTokenList>& tokenLists,
                                                                       CandidateIterator from, CandidateIterator to,
                                                                       std::vector<std::int32_t>& highlights,
                                                                       const char* delimiters) {
    highlights.clear();
    if (tokenLists.size() < 2) return to;
    const std::size_t segments = tokenLists.size();
    // Bounds the words that may be skipped without taking a segment: 3 for two segments, 9 for
    // three. The fourth skipped word ends a two-segment try.
    const std::size_t passLimit = segments == 2 ? 3 : segments * segments;
    for (CandidateIterator c = from; c != to; ++c) {
        std::string keys = c->mKeystroke;
        // Folding changes ASCII letters in place, so positions found in this copy also hold for
        // mKeystroke.
        for (char& ch : keys) ch = folded(ch);
        std::size_t word = 0, passed = 0, segment = 0;
        while (word < keys.size() && oneOf(keys[word], delimiters)) ++word;
        std::vector<std::size_t> positions;
        while (segment < segments && word < keys.size() && passed <= passLimit) {
            if (placeInWord(keys, word, tokenLists[segment], delimiters, positions)) {
                for (std::size_t p : positions) highlights.push_back(codePointIndex(keys, p));
                ++segment;
            } else {
                ++passed;
            }
            // The search moves on after a hit too, so two segments cannot share a word.
            const long next = findNextWhiteSpacePos(keys, static_cast<long>(word), true, delimiters);
            if (next < 0) break;
            word = static_cast<std::size_t>(next) + 1;
        }
        if (segment == segments && passed <= passLimit) return c;
        // Drops the highlights of a candidate that matched only some segments, before the next one
        // adds its own.
        highlights.clear();
    }
    return to;
}

std::set<std::int32_t> QueryAlgorithm::matchNonEqualWordKeystrokeHighlight(const TypeToSearchCandidate& candidate,
                                                                           const std::vector<std::int32_t>& highlights,
                                                                           const char* delimiters) {
    std::set<std::int32_t> words;
    const std::set<std::int32_t> wanted(highlights.begin(), highlights.end());
    const std::string& keys = candidate.mKeystroke;
    std::int32_t number = 0;
    bool atStart = true;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (oneOf(keys[i], delimiters)) {
            // A delimiter after "`" joins the next word to this one.
            if (!(i > 0 && keys[i - 1] == '`') && !atStart) {
                ++number;
                atStart = true;
            }
            continue;
        }
        // Only a word's first character is tested, which suffices because placeInWord puts each
        // segment's first token there. For "ni` hao ma", highlights 0 and 8 give words 0 and 1, as
        // "ni` hao" counts as one.
        if (atStart && wanted.count(codePointIndex(keys, i))) words.insert(number);
        atStart = false;
    }
    return words;
}

void QueryAlgorithm::NewTypeToSearchEn(const std::string& keys, const std::vector<TypeToSearchCandidate>& candidates,
                                       int, std::uint64_t limit, std::map<std::string, TypeToSearchCandidate>& result,
                                       IConverter& converter, const MatchFilter& filter) {
    std::vector<std::string> segments;
    if (getFirstLetterOfAcronymString(keys, segments).size() < 2) return;
    const std::vector<ToSearchTokenList> tokenLists = converter.convertSegments(segments);
    std::vector<std::int32_t> highlights;
    CandidateIterator at = newFuzzyMatchAcronym(tokenLists, candidates.begin(), candidates.end(), highlights,
                                                kConverterDelimiters);
    while (at != candidates.end() && result.size() < limit) {
        // A non-zero filter result keeps the candidate; without a filter every match is kept.
        if (!filter || filter(keys, at->mText, at->mKeystroke) != 0) {
            TypeToSearchCandidate copy = *at;
            // Highlights were added in ascending order, so last minus first is the distance
            // covered, in code points.
            copy.mSpan = highlights.empty() ? 0 : highlights.back() - highlights.front();
            if (copy.mText == copy.mKeystroke)
                copy.mHighlights = std::set<std::int32_t>(highlights.begin(), highlights.end());
            else
                copy.mHighlights = matchNonEqualWordKeystrokeHighlight(copy, highlights, kConverterDelimiters);
            // Keyed by text: a later candidate with the same text replaces the earlier one and
            // does not count towards limit again.
            result[copy.mText] = copy;
        }
        at = newFuzzyMatchAcronym(tokenLists, at + 1, candidates.end(), highlights, kConverterDelimiters);
    }
}
