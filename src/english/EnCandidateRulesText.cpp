// The typed-text rules of English candidate generation and the changes they make to single candidates.
#include "english/EnCandidateRules.h"

#include <iterator>

#include "english/EnglishCharClass.h"
#include "util/AVStringToolKit.h"

using namespace EnglishCharClass;

namespace {

constexpr std::uint64_t kRoom = ZudoveDudava::HighlightArray::kCapacity;

// The first n positions 0..n-1 in front of the others.
void prependLeading(ZudoveDudava::HighlightArray& highlight, std::uint64_t n) {
    if (n == 0) return;
    for (std::uint64_t i = highlight.mCount; i-- > 0;) highlight.mPositions[i + n] = highlight.mPositions[i];
    for (std::uint64_t i = 0; i < n; ++i) highlight.mPositions[i] = i;
    highlight.mCount += n;
}

// Token starts of a blank-separated text.
std::vector<std::size_t> tokenStarts(const std::string& text) {
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] != ' ' && (i == 0 || text[i - 1] == ' ')) starts.push_back(i);
    return starts;
}

}  // namespace

int EnCandidateRules::removePunctuation(std::string& core, const std::string& text) {
    const std::string trimmed = AVStringToolKit::earsePunctAtEndOfString(text);
    if (trimmed.empty()) return -1;
    std::size_t start = trimmed.size();
    while (start > 0 && !isPunct(trimmed[start - 1]) && !isSpace(trimmed[start - 1])) --start;
    core = trimmed.substr(start);
    return static_cast<int>(start);
}

int EnCandidateRules::find_last_of_punct(const std::string& text, int n) {
    if (n < 0 || text.size() <= static_cast<std::size_t>(n)) return -1;
    for (std::size_t i = text.size() - static_cast<std::size_t>(n); i-- > 0;)
        if (isPunct(text[i]) && text[i] != '/') return static_cast<int>(i);
    return -1;
}

bool EnCandidateRules::isCapitalAcronym(const std::string& text) {
    if (text.empty() || !isUpper(text[0])) return false;
    for (std::size_t i = 1; i < text.size(); ++i)
        if (isUpper(text[i])) return true;
    return false;
}

bool EnCandidateRules::isCapitalAcronym(const std::string& text, std::string& rest) {
    std::size_t n = 0;
    while (n < text.size() && isPunct(text[n])) ++n;
    rest = text.substr(n);
    if (n > 0 && text[n - 1] == '@') return true;
    return isCapitalAcronym(rest);
}

int EnCandidateRules::getTokenSize(const std::string& text) {
    const std::size_t count = tokenStarts(text).size();
    return count == 0 ? 1 : static_cast<int>(count);
}

void EnCandidateRules::removeToken(std::string& text, int n) {
    if (n <= 0) return;
    const std::vector<std::size_t> starts = tokenStarts(text);
    if (starts.size() > static_cast<std::size_t>(n)) text.erase(0, starts[static_cast<std::size_t>(n)]);
}

std::string EnCandidateRules::capitalQuery(const std::string& rest, int englishMode, bool atStart) {
    std::string q;
    if (englishMode == 2) {
        for (char c : rest)
            if (isAlpha(c)) {
                q += toLower(c);
                q += ' ';
            }
        if (!q.empty()) q.pop_back();
        return q;
    }
    const bool spaceEvery = englishMode != 0 && atStart;
    for (char c : rest) {
        if (spaceEvery || isUpper(c)) q += ' ';
        q += toLower(c);
    }
    if (!q.empty() && q[0] == ' ') q.erase(0, 1);
    return q;
}

bool EnCandidateRules::trimPhraseText(std::string& text, std::string& prefix, std::string& suffix) {
    const std::string original = text;
    prefix.clear();
    suffix.clear();
    text = AVStringToolKit::earsePunctAtBeginOfString(AVStringToolKit::earsePunctAtEndOfString(text));
    if (text.size() != original.size()) {
        const std::size_t at = original.find(text);
        prefix = original.substr(0, at);
        suffix = original.substr(at + text.size());
        // Punctuation is cut from the query only where it touches a word; the candidates get it back.
        if (!text.empty() && text.front() == ' ') text = prefix + text;
        if (!text.empty() && text.back() == ' ') text += suffix;
    }
    return text.size() != original.size();
}

void EnCandidateRules::updateMatchCode(ZtCandidateInfo& candidate, const std::string& keys) {
    if (!(candidate.mType & kZtTypePhrase)) {
        candidate.mMatchCode = keys;
        return;
    }
    const int before = getTokenSize(candidate.mMatchCode);
    candidate.mMatchCode = keys;
    const int now = getTokenSize(keys);
    if (now > before) removeToken(candidate.mMatchCode, now - before);
}

void EnCandidateRules::updateDisaplyUpperCase(ZtCandidateInfo& candidate) {
    std::uint64_t k = 0;
    for (char c : candidate.mMatchCode) {
        if (c == ' ') continue;
        if (k >= candidate.mHighlight.mCount) break;
        const std::uint64_t position = candidate.mHighlight.mPositions[k++];
        if (isUpper(c) && position < candidate.mWord.size())
            candidate.mWord[position] = toUpper(candidate.mWord[position]);
    }
}

void EnCandidateRules::updateWordFirstCharToUpperCase(ZtCandidateInfo& candidate) {
    if (candidate.mType & kZtTypeNoCapital) return;
    const std::size_t first = candidate.mMatchCode.find_first_not_of(' ');
    if (first == std::string::npos || !isUpper(candidate.mMatchCode[first]) || candidate.mHighlight.mCount == 0)
        return;
    const std::uint64_t position = candidate.mHighlight.mPositions[0];
    if (position < candidate.mWord.size()) candidate.mWord[position] = toUpper(candidate.mWord[position]);
}

void EnCandidateRules::updatePredictWord(std::vector<ZtCandidateInfo>& list) {
    for (ZtCandidateInfo& candidate : list) candidate.mWord.insert(0, 1, ' ');
}

void EnCandidateRules::wrapPhraseCandidate(ZtCandidateInfo& candidate, const std::string& prefix,
                                           const std::string& suffix) {
    candidate.mWord = prefix + candidate.mWord + suffix;
    candidate.mMatchCode = prefix + candidate.mMatchCode + suffix;
    ZudoveDudava::HighlightArray& h = candidate.mHighlight;
    candidate.ShiftHightlight(static_cast<int>(prefix.size()));
    const std::uint64_t room = kRoom - h.mCount;
    prependLeading(h, std::min<std::uint64_t>(prefix.size(), room));
    for (std::size_t i = candidate.mWord.size() - suffix.size(); i < candidate.mWord.size(); ++i) h.push_back(i);
}

void EnCandidateRules::wrapCoreCandidate(ZtCandidateInfo& candidate, const std::string& head, const std::string& core,
                                         const std::string& tail) {
    candidate.ShiftHightlight(static_cast<int>(head.size()));
    candidate.mWord = head + candidate.mWord + tail;
    candidate.mMatchCode = head + core + tail;
    ZudoveDudava::HighlightArray& h = candidate.mHighlight;
    if (h.mCount + head.size() <= kRoom) prependLeading(h, head.size());
    if (!tail.empty()) h.push_back(candidate.mWord.size() - 1);
}

void EnCandidateRules::keepFinalCapital(std::vector<ZtCandidateInfo>& list, const std::string& typed) {
    if (list.empty() || typed.empty() || !isUpper(typed.back()) || isCapitalAcronym(typed)) return;
    const char last = toLower(typed.back());
    // A lone typed letter that is a word itself (I, A) ends in the capital, not in its lower case.
    std::vector<ZtCandidateInfo> kept, itself;
    for (ZtCandidateInfo& candidate : list) {
        if (typed.size() == 1 && candidate.mWord.size() == 1 && toLower(candidate.mWord[0]) == last)
            itself.push_back(std::move(candidate));
        else if (!candidate.mWord.empty() && candidate.mWord.back() == last)
            kept.push_back(std::move(candidate));
    }
    itself.insert(itself.end(), std::make_move_iterator(kept.begin()), std::make_move_iterator(kept.end()));
    list = std::move(itself);
}

void EnCandidateRules::mergeByAlternation(std::vector<ZtCandidateInfo>& list,
                                          const std::vector<ZtCandidateInfo>& side) {
    std::vector<ZtCandidateInfo> merged;
    merged.reserve(list.size() + side.size());
    for (std::size_t i = 0; i < list.size() || i < side.size(); ++i) {
        if (i < side.size()) merged.push_back(side[i]);
        if (i < list.size()) merged.push_back(list[i]);
    }
    list = std::move(merged);
}
