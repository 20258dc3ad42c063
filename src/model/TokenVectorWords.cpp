// The token vector's queries: sections, sizes, composed text, word boundaries and candidates.
#include "model/TokenVector.h"

#include <algorithm>

namespace ZELTO {

namespace {

unsigned codePoints(const std::string& text) {
    return static_cast<unsigned>(avu8string(text).u8distance());
}

// Readers take every character of a boundary string as one word length, so a length is
// written in pieces of at most nine and nothing is written for an empty word.
void appendLength(std::string& out, int length) {
    for (; length > 9; length -= 9) out += '9';
    if (length > 0) out += static_cast<char>('0' + length);
}

int digitValue(char c) { return c - '0'; }

}  // namespace

std::vector<std::pair<std::int32_t, std::int32_t>> TokenVector::getSections() const {
    std::vector<std::pair<std::int32_t, std::int32_t>> sections;
    int start = -1;
    for (int i = 0; i < tokenCount(); ++i) {
        const Token& t = tokenAt(static_cast<size_type>(i));
        const bool open = !t.isFixed && !t.isBoundaryToggledByTab;
        if (open && start < 0) start = i;
        if (!open && start >= 0) {
            sections.emplace_back(start, i);
            start = -1;
        }
    }
    if (start >= 0) sections.emplace_back(start, tokenCount());
    return sections;
}

unsigned TokenVector::actualCaret() const {
    const int end = std::min(caret, tokenCount());
    unsigned total = 0;
    for (int i = std::max(visibleBufferBegin, 0); i < end; ++i) {
        total += codePoints(tokenAt(static_cast<size_type>(i)).word);
    }
    return total;
}

unsigned TokenVector::actualSize() const {
    unsigned total = 0;
    for (const TokenPtr& token : *this) total += codePoints(token->word);
    return total;
}

unsigned TokenVector::currentTokenSize() const {
    const TokenPtr token = _currentToken();
    return token ? codePoints(token->word) : 0;
}

std::string TokenVector::composedString(const_iterator first, const_iterator last) const {
    std::string text;
    for (; first < last; ++first) text += (*first)->word;
    return text;
}

std::string TokenVector::composedString(int from, int to) const {
    from = std::max(from, 0);
    to = std::min(to, tokenCount());
    if (to <= from) return std::string();
    return composedString(cbegin() + from, cbegin() + to);
}

std::string TokenVector::getComposedStringInBuffer() const {
    return composedString(visibleBufferBegin, tokenCount());
}

std::string TokenVector::getWordBoundaries() const {
    // The host cuts the text into one segment per digit, so every visible character must land in
    // exactly one word: the run counts characters, not tokens (a token may hold several), and a
    // user word whose last token the engine joins to the next one carries its run into that join.
    std::string out;
    int run = 0;
    bool engineJoinOpen = false;
    for (int i = std::max(visibleBufferBegin, 0); i < tokenCount(); ++i) {
        const Token& t = tokenAt(static_cast<size_type>(i));
        const int length = static_cast<int>(codePoints(t.word));
        if (t.withPrefix) {
            run += length;
            if (!t.withSuffix && !t.withSuffixInZelto8) {
                appendLength(out, run);
                run = 0;
                engineJoinOpen = false;
            } else if (t.withSuffixInZelto8) {
                engineJoinOpen = true;
            }
        } else if (!t.withSuffix && !t.withSuffixInZelto8 && !engineJoinOpen) {
            appendLength(out, run);  // only flags that break the join rule leave a run open here
            run = 0;
            appendLength(out, length);
        } else {
            run += length;
            if (engineJoinOpen && !t.withSuffixInZelto8) {
                appendLength(out, run);
                run = 0;
                engineJoinOpen = false;
            }
            if (t.withSuffixInZelto8) engineJoinOpen = true;
        }
    }
    // A join left open by the last token still ends with the text.
    appendLength(out, run);
    return out;
}

std::string TokenVector::recombinationWordBoundaries(const std::string& boundaries, int caretPos) const {
    if (caretPos <= 0 || boundaries.empty()) return boundaries;
    std::string out;
    int sum = 0;
    for (size_t i = 0; i < boundaries.size(); ++i) {
        const int digit = digitValue(boundaries[i]);
        sum += digit;
        if (sum < caretPos) {
            out += boundaries[i];
        } else if (sum == caretPos) {
            return boundaries;
        } else {
            const int excess = sum - caretPos;
            out += static_cast<char>('0' + digit - excess);
            out += static_cast<char>('0' + excess);
            out.append(boundaries, i + 1, std::string::npos);
            return out;
        }
    }
    return boundaries;
}

std::pair<std::string, std::string> TokenVector::getLeftAndRightWordBoundaries(int caretPos) const {
    const std::string r = recombinationWordBoundaries(getWordBoundaries(), caretPos);
    int sum = 0;
    for (size_t i = 0; i < r.size(); ++i) {
        sum += digitValue(r[i]);
        if (sum == caretPos) return {r.substr(0, i + 1), r.substr(i + 1)};
    }
    if (sum > caretPos) return {std::string(), r};
    return {r, std::string()};
}

Candidate TokenVector::candidateOfRun(size_type first, size_type last) const {
    std::string word;
    std::string codes;
    std::string keys;
    for (size_type i = first; i < last; ++i) {
        const Token& t = tokenAt(i);
        if (i > first) {
            codes += '-';
            keys += ' ';
        }
        word += t.word;
        if (!t.charStrVec.empty()) codes += t.charStrVec.front();
        keys += t.legalKeystrokes;
    }
    return Candidate(word, codes, keys);
}

std::vector<Candidate> TokenVector::createBackwardCandidates(int index) const {
    std::vector<Candidate> candidates;
    if (index < 0) return candidates;
    const size_type end = std::min(static_cast<size_type>(index) + 1, size());
    if (end < 2) return candidates;
    const size_type longest = std::min<size_type>(end, 6);
    for (size_type k = 2; k <= longest; ++k) candidates.push_back(candidateOfRun(end - k, end));
    return candidates;
}

Candidate TokenVector::convertTokenVectorToCandidate(size_type last, size_type count) const {
    const size_type end = last >= size() ? size() : last + 1;
    if (end < count) return Candidate(avu8string(), std::string(), std::string());
    return candidateOfRun(end - count, end);
}

void TokenVector::setWordsToTokens(int from, const avu8string& newWords) {
    size_type index = static_cast<size_type>(std::max(from, 0));
    for (auto it = newWords.u8begin(); it != newWords.u8end() && index < size(); ++index) {
        auto next = it;
        ++next;
        tokenAt(index).setWordInUTF8(std::string(it.base(), next.base()));
        it = next;
    }
}

}  // namespace ZELTO
