// The English matching passes over line lists: acronym letters, the two acronym passes, the sub-sequence
// pass and the placing of typed segments on a candidate.
#include <algorithm>
#include <cstring>

#include "search_typing/LineList.h"
#include "search_typing/QueryAlgorithm.h"
#include "search_typing/SearchTypingLog.h"
#include "util/AVStringToolKit.h"

namespace {

using Match = QueryAlgorithm::Match;
// Matches typed keys against two parallel line lists, keystrokes and texts, where a line index
// means the same entry in both. The acronym passes find a match in the keystroke list, widen it to
// whole words with extendAcronymMatchedString, carry it over to the text list and tally it by
// text; they restart at the next white space, so matches may overlap. The sub-sequence pass
// resumes behind a completed match instead. getFirstLetterOfAcronymString prepares letters and
// segments from the keys, and isCandidateStringContainRightWordAndChangeCandidateCase places such
// segments on one candidate.
constexpr std::size_t npos = std::string::npos;

const char* const kWordDelimiters = " \"(-\t\n";
const char* const kWordStartMarks = "\"(\t\n";
const char* const kWordEndMarks = "-)\" \t\n\r,.";
const char* const kWhiteSpace = " \t\n\v\f\r";

char folded(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
bool isUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool oneOf(char c, const char* set) { return c != '\0' && std::strchr(set, c) != nullptr; }

std::size_t firstOf(const std::string& s, const char* set, std::size_t from) {
    for (std::size_t i = from; i < s.size(); ++i)
        if (oneOf(s[i], set)) return i;
    return npos;
}

// The number of the word (runs of delimiters separate words) holding pos, counted from lineStart.
std::size_t wordNumberAt(const std::string& list, std::size_t lineStart, std::size_t pos) {
    // Counts word starts up to and including pos. In "see you soon", pos 8 sees starts at 0, 4 and
    // 8, giving number 2. A pos on a delimiter yields the word before it, or 0 when there is none.
    std::size_t words = 0;
    for (std::size_t q = lineStart; q <= pos && q < list.size(); ++q)
        if (!oneOf(list[q], kWordDelimiters) && (q == lineStart || oneOf(list[q - 1], kWordDelimiters))) ++words;
    return words == 0 ? 0 : words - 1;
}

// The byte range of words first .. last of the line that starts at lineStart; false when it has fewer.
bool wordsRange(const std::string& list, std::size_t lineStart, std::size_t first, std::size_t last, Match& range) {
    std::size_t word = 0;
    bool found = false;
    for (std::size_t q = lineStart; q < list.size() && list[q] != '\n'; ++q) {
        if (oneOf(list[q], kWordDelimiters) || (q != lineStart && !oneOf(list[q - 1], kWordDelimiters))) continue;
        if (word == first) {
            range.first = q;
            found = true;
        }
        // range.end is the first byte of the last word, not its end; extendAcronymMatchedString
        // widens it later. In "good morning all", words 0 to 1 give 0 and 5, which then widen to
        // "good morning".
        if (word == last) {
            range.end = q;
            return found;
        }
        ++word;
    }
    return false;
}

// Where the next search of an acronym pass starts: the first white space at or after the match start.
std::size_t nextSearchStart(const std::string& list, std::size_t matchStart) {
    // Starting from the match start rather than its end lets the next match begin at the following
    // word, inside the current one.
    const std::size_t p = firstOf(list, kWhiteSpace, matchStart);
    if (p != npos) SearchTypingLog::stream() << "start from non-cached pos: " << p << "\n";
    return p;
}

}  // namespace

std::string QueryAlgorithm::getFirstLetterOfAcronymString(const std::string& keys, std::vector<std::string>& segments) {
    segments.clear();
    std::string letters;
    if (keys.find(' ') != npos) {
        segments = AVStringToolKit::splitString(keys, ' ');
        // Consecutive spaces can leave empty pieces; these stay in segments but add no letter.
        for (const std::string& s : segments)
            if (!s.empty()) letters += s[0];
        return letters;
    }
    std::string current;
    for (char c : keys) {
        // A capital opens a new segment: "HeWo" gives letters "HW" and segments "he" and "wo".
        // Letters keep their capitals while segments are folded.
        if (isUpper(c)) {
            letters += c;
            if (!current.empty()) segments.push_back(current);
            current.clear();
        }
        current += folded(c);
    }
    // Without a capital, each byte is its own segment: "abc" gives "a", "b", "c". Nothing was
    // pushed by the loop above, so segments is still empty here.
    if (letters.empty()) {
        for (char c : keys) segments.emplace_back(1, c);
        return keys;
    }
    if (!current.empty()) segments.push_back(current);
    return letters;
}

// Widens range in place to whole words, with an inclusive end, and returns that text. In "see
// (you", a match at 5 becomes 5 to 7, "you". A first of npos or past the text returns an empty
// string and leaves range alone.
std::string QueryAlgorithm::extendAcronymMatchedString(const std::string& text, Match& range) {
    if (range.first == npos || range.first >= text.size()) return std::string();
    const std::size_t incoming = range.first;
    std::size_t start = 0;
    const std::size_t space = text.rfind(' ', incoming);
    if (space != npos) start = space + 1;
    // A line feed or an opening mark between that space and the match starts the word after it.
    for (std::size_t q = start; q <= incoming && q < text.size(); ++q)
        if (oneOf(text[q], kWordStartMarks)) start = q + 1;
    // The end is sought from the match's last position, so marks inside the match do not cut it. A
    // missing end, or one before the start, falls back to the start.
    std::size_t from = range.end == npos || range.end < incoming ? incoming : range.end;
    std::size_t end = firstOf(text, kWordEndMarks, from);
    if (end == npos) end = text.size();
    if (end > 0 && end - 1 > start && text[end - 1] == '.') --end;
    // The end must lie past the start, or the inclusive end below would fall before it; one byte
    // is taken if the text has one.
    if (end <= start) end = start + 1 <= text.size() ? start + 1 : text.size();
    range = Match{start, end - 1};
    return text.substr(start, end - start);
}

std::string QueryAlgorithm::getMachedAcronymLine(const std::string& list, std::size_t n) {
    if (list.empty()) return std::string();
    const std::string line = LineList::lineAt(list, n);
    const std::size_t first = line.find_first_not_of(kWhiteSpace);
    // A blank line gives an empty string; substr with npos would throw.
    return first == npos ? std::string() : line.substr(first);
}

void QueryAlgorithm::TypeToSearchEn(const std::string& keystrokeList, const std::string& textList,
                                    const std::string& letters, std::uint64_t limit, std::uint64_t,
                                    AcronymResults& result, const MatchFilter&) {
    SearchTypingLog::stream() << "Not using CachePosition\n";
    Match r = fuzzyMatchAcronym(letters, keystrokeList, 0, kWordDelimiters);
    while (r.first != npos) {
        // The limit counts distinct texts, and reaching it also stops the counting of repeats.
        if (result.size() >= limit) break;
        if (r.end != npos) {
            // Widening works on a copy, because r.first is still needed to find the next search
            // start.
            Match w = r;
            extendAcronymMatchedString(keystrokeList, w);
            const std::string text = getMachedAcronymLine(textList, LineList::lineIndexAt(keystrokeList, w.first));
            const std::uint32_t span = static_cast<std::uint32_t>(w.end - w.first);
            auto found = result.find(text);
            if (found == result.end()) {
                // The pair holds the smallest span and the number of matches. The span is measured
                // in keystroke bytes over the widened match. The whole text line is the key, so
                // several matches in one line add up.
                result[text] = {span, 1};
            } else {
                if (found->second.second < UINT16_MAX) ++found->second.second;
                if (span < found->second.first) found->second.first = span;
            }
        }
        const std::size_t next = nextSearchStart(keystrokeList, r.first);
        if (next == npos) break;
        r = fuzzyMatchAcronym(letters, keystrokeList, next, kWordDelimiters);
    }
}

void QueryAlgorithm::acronymMatchedSequencesEN(const std::string& keystrokeList, const std::string& textList,
                                               const std::string& letters, std::uint64_t limit,
                                               std::uint64_t spanLimit, std::uint64_t recentLength,
                                               const std::map<std::string, AcronymCandidate>& learned,
                                               AcronymResults& result, const MatchFilter&) {
    std::uint16_t rank = 1;
    Match r = fuzzyMatchAcronym(letters, keystrokeList, 0, kWordDelimiters);
    while (r.first != npos) {
        if (result.size() >= limit) break;
        if (r.end != npos) {
            Match w = r;
            extendAcronymMatchedString(keystrokeList, w);
            const std::size_t keyLineStart = LineList::lineStartAt(keystrokeList, w.first);
            const std::size_t line = LineList::lineIndexAt(keystrokeList, w.first);
            // Keystroke and text words may differ in length, so the match is carried over by word
            // number within the line, not by byte position.
            const std::size_t firstWord = wordNumberAt(keystrokeList, keyLineStart, w.first);
            const std::size_t lastWord = wordNumberAt(keystrokeList, keyLineStart, w.end);
            // The text line with the same index: its words of the same numbers, widened to whole words.
            const std::string textLine = LineList::lineAt(textList, line);
            Match t;
            // A text line with fewer words than the match needs is passed over.
            if (wordsRange(textLine, 0, firstWord, lastWord, t)) {
                const std::string text = extendAcronymMatchedString(textLine, t);
                // The end is inclusive, so the difference is one less than the length: a spanLimit
                // of 20 admits texts of up to 20 bytes.
                if (t.end - t.first < spanLimit) {
                    auto found = result.find(text);
                    if (found == result.end()) {
                        auto entry = learned.find(text);
                        // Here the pair is count and rank, unlike in TypeToSearchEn. The learned
                        // frequency seeds the count once: freq 5 and three matches give 7.
                        result[text] = {entry == learned.end() ? 1u : entry->second.freq, rank};
                        // Rank rises only after a new text found within the first recentLength
                        // bytes. Two such texts get 1 and 2, and new texts found beyond that part
                        // share 3.
                        if (w.first < recentLength && rank < UINT16_MAX) ++rank;
                    } else {
                        ++found->second.first;
                    }
                }
            }
        }
        const std::size_t next = nextSearchStart(keystrokeList, r.first);
        if (next == npos) break;
        r = fuzzyMatchAcronym(letters, keystrokeList, next, kWordDelimiters);
    }
}

void QueryAlgorithm::subSeqMatchedSequencesEN(const std::string& keystrokeList, const std::string& textList,
                                              const std::string& keys, const char* separators, std::uint64_t limit,
                                              const std::map<std::string, SubSeqCandidate>& learned,
                                              std::map<std::string, std::uint32_t>& result,
                                              const MatchFilter& filter) {
    if (keys.empty()) return;
    const bool capitalLast = isUpper(keys.back());
    Match r = fuzzyMatch(keys, keystrokeList, separators, true, 0);
    while (r.first != npos && result.size() < limit) {
        if (r.end != npos) {
            const std::string text = GetMatchedText(keystrokeList, textList, r);
            bool keep = true;
            if (filter) {
                // At position 0 the subtraction would wrap round and rfind would search the whole
                // list, so that case is handled apart.
                const std::size_t lineFeed = r.first == 0 ? npos : keystrokeList.rfind('\n', r.first - 1);
                const std::size_t from = lineFeed == npos ? 0 : lineFeed + 1;
                std::size_t to = firstOf(keystrokeList, separators, r.end);
                if (to == npos) to = keystrokeList.size();
                // Zero from the filter keeps the match here, whereas NewTypeToSearchEn keeps on
                // non-zero. The filter sees the keystrokes from the line's start to the first
                // separator at or after the match end.
                keep = filter(keys, text, keystrokeList.substr(from, to - from)) == 0;
            }
            // A capital as the last key asks for a text ending in that letter, in either case:
            // "hlO" can keep "hello" but not "hellos".
            if (keep && capitalLast) keep = !text.empty() && folded(text.back()) == folded(keys.back());
            if (keep) {
                auto entry = learned.find(text);
                // Each occurrence adds the learned frequency plus one: freq 4 seen twice gives 10.
                result[text] += (entry == learned.end() ? 0u : entry->second.freq) + 1u;
            }
        }
        const std::size_t next = (r.end != npos ? r.end : r.first) + 1;
        r = fuzzyMatch(keys, keystrokeList, separators, true, next);
    }
}

std::vector<std::uint32_t> QueryAlgorithm::isCandidateStringContainRightWordAndChangeCandidateCase(
    std::string& candidate, const std::vector<std::string>& segments) {
    // The folded copy has the same length, so positions found in it index candidate directly.
    std::string lower = candidate;
    for (char& c : lower) c = folded(c);
    const auto wordEndAfter = [&](std::size_t pos) {
        const std::size_t end = firstOf(lower, kWordDelimiters, pos);
        return end == npos ? lower.size() : end;
    };
    const auto startsWord = [&](std::size_t pos) { return pos == 0 || oneOf(lower[pos - 1], kWordDelimiters); };
    std::vector<std::uint32_t> result;
    std::size_t wordEnd = wordEndAfter(0), searchFrom = 0;
    for (const std::string& segment : segments) {
        if (segment.empty()) continue;
        std::vector<std::uint32_t> placed;
        bool done = false;
        // A segment must start a word and fit inside it. For "hl" on "ham hello", h at 0 fails
        // because the next l, at 6, lies past the word end at 3; the retry from 3 places 4 and 6.
        while (!done) {
            placed.clear();
            std::size_t at = lower.find(folded(segment[0]), searchFrom);
            while (at != npos && !startsWord(at)) at = lower.find(folded(segment[0]), at + 1);
            // One segment that cannot be placed makes the whole result empty, whatever was placed
            // before.
            if (at == npos) return {};
            if (at > wordEnd) wordEnd = wordEndAfter(at);
            placed.push_back(static_cast<std::uint32_t>(at));
            if (isUpper(segment[0])) candidate[at] = segment[0];
            done = true;
            for (std::size_t k = 1; k < segment.size(); ++k) {
                at = lower.find(folded(segment[k]), at + 1);
                if (at == npos) return {};
                if (isUpper(segment[k])) candidate[at] = segment[k];
                if (at > wordEnd) {
                    // The letter lies in a later word: place the whole segment again from this word's end,
                    // or past its first letter when that letter is the delimiter ending the word.
                    searchFrom = std::max(wordEnd, static_cast<std::size_t>(placed.front()) + 1);
                    done = false;
                    break;
                }
                placed.push_back(static_cast<std::uint32_t>(at));
            }
        }
        result.insert(result.end(), placed.begin(), placed.end());
        // The next segment is sought behind the last placed letter, which keeps the segments in
        // order.
        searchFrom = placed.back() + 1;
    }
    return result;
}
