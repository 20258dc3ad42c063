// Matching by character scans over the line lists.
#include "search_typing/QueryAlgorithm.h"

#include <cstring>
#include <memory>

#include "search_typing/LineList.h"
#include "search_typing/SearchTypingLog.h"
#include "util/AVUtf8.h"

namespace {

using Match = QueryAlgorithm::Match;
// Finds typed keys in a keystroke line list and turns each hit into a Chinese candidate from the
// paired text list. Both passes run the same loop: a matcher returns a Match, one without an end
// only tells where to go on, and a full one is widened and its line number fetches the text line.
// The acronym pass then cuts out the words numbered like the matched keystroke groups, while the
// sub-sequence pass keeps the whole line. Each search resumes at white space after the last start,
// so hits may overlap; the map keeps the first per text.
constexpr std::size_t npos = std::string::npos;

char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
bool isAscii(char c) { return static_cast<unsigned char>(c) < 0x80; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
// The zero byte is ruled out first because strchr also finds the terminator of set.
bool isIn(char c, const char* set) { return c != '\0' && std::strchr(set, c) != nullptr; }

std::size_t findAny(const std::string& s, const char* set, std::size_t from) {
    for (std::size_t i = from; i < s.size(); ++i)
        if (isIn(s[i], set)) return i;
    return npos;
}

std::size_t findSpace(const std::string& s, std::size_t from) {
    for (std::size_t i = from; i < s.size(); ++i)
        if (isSpace(s[i])) return i;
    return npos;
}

// Bytes of the code point at i; a malformed byte counts as one.
std::size_t codePointLength(const std::string& s, std::size_t i) {
    std::uint32_t cp = 0;
    std::size_t n = 0;
    AVUtf8Detail::decodeNext(s.data() + i, s.data() + s.size(), cp, n);
    return n == 0 ? 1 : n;
}

// The next word of a text line from pos: blanks before it count nothing; a line feed or the end ends
// the walk. A run of ASCII characters that are neither white space nor digits is one word; any other
// character is one by itself. At the very start of a line only a letter opens a run.
bool nextWord(const std::string& line, std::size_t& pos, bool lineStart) {
    while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t' || line[pos] == '\r')) {
        ++pos;
        // After a leading blank the letters-only rule no longer applies, so a sign such as "(" can
        // open a run.
        lineStart = false;
    }
    if (pos >= line.size() || line[pos] == '\n') return false;
    const char c = line[pos];
    if (isAscii(c) && !isDigit(c) && !isSpace(c) && (!lineStart || isLetter(c))) {
        while (pos < line.size() && isAscii(line[pos]) && !isDigit(line[pos]) && !isSpace(line[pos])) ++pos;
    } else {
        pos += codePointLength(line, pos);
    }
    return true;
}

// Index of the blank-separated group holding pos, counted from the line's start.
std::size_t groupIndex(const std::string& list, std::size_t lineStart, std::size_t pos) {
    // In "ni hao ma" position 3 gives 1 and position 8 gives 2; any byte of a group gives that
    // group's number.
    std::size_t groups = 0;
    for (std::size_t q = lineStart; q <= pos && q < list.size(); ++q)
        if (!isSpace(list[q]) && (q == lineStart || isSpace(list[q - 1]))) ++groups;
    return groups == 0 ? 0 : groups - 1;
}

// From pos on, the start of the first line (tab- or line-feed-separated) that holds key; npos when none.
std::size_t nextLineWith(const std::string& list, char key, std::size_t pos) {
    const std::size_t at = list.find(key, pos);
    if (at == npos) return npos;
    // At position 0 the subtraction would wrap to npos and search the whole list backwards. The
    // result is never before pos, so a search resumed in mid-line does not fall back to that
    // line's start.
    const std::size_t sep = at == 0 ? npos : list.find_last_of("\t\n", at - 1);
    return (sep == npos || sep + 1 < pos) ? pos : sep + 1;
}

std::string span(const std::string& list, const Match& m) {
    // The end is inclusive, hence the 1 added to the length; a match lacking either position gives
    // an empty string.
    if (m.first == npos || m.end == npos || m.end < m.first || m.first >= list.size()) return std::string();
    return list.substr(m.first, m.end - m.first + 1);
}

}  // namespace

const char* const QueryAlgorithm::kFirstAcronymSeparators = " \r\t\n";
const char* const QueryAlgorithm::kFurtherAcronymSeparators = " \"(-\t\n";
const char* const QueryAlgorithm::kLineSeparators = "\t\n";

// Walks the list group by group and compares only each group's first character with the key now
// due. Groups that do not match are skipped, not counted as failure: "hay" on "how old are you"
// matches at 0, 8 and 12 and returns {0, 12}. The end is the start of the last group, so callers
// widen it to get the whole group.
Match QueryAlgorithm::fuzzyMatchAcronym(const std::string& keys, const std::string& list, std::size_t start,
                                        const char* separators) {
    Match none;
    if (start >= list.size() || keys.size() < 2) return none;
    std::size_t group = 0;
    if (start != 0) {
        // A start other than 0 means the search begins at the group after the next separator,
        // which is how a pass moves on from its last hit.
        const std::size_t sep = findAny(list, separators, start);
        if (sep == npos || sep + 1 >= list.size()) return none;
        group = sep + 1;
    }
    std::size_t matched = 0, first = 0, last = 0;
    char key = lower(keys[0]);
    bool afterLineFeed = false;
    long gap = -1;
    while (true) {
        // A new line throws away the keys matched so far, since an acronym must not join the end
        // of one line to the start of the next.
        if (afterLineFeed || list[group] == '\t' || list[group] == '\n' || (group > 0 && list[group - 1] == '\n')) {
            matched = 0;
            key = lower(keys[0]);
            afterLineFeed = false;
        }
        if (lower(list[group]) == key) {
            if (matched == 0) {
                first = group;
                gap = -1;
            }
            ++matched;
            if (matched == keys.size())
                last = group;
            else
                key = lower(keys[matched]);
        }
        bool ended = false;
        const std::size_t sep = findAny(list, separators, group);
        if (sep == npos) {
            ended = true;
        } else {
            afterLineFeed = list[sep] == '\n';
            std::size_t next = sep + 1;
            while (next < list.size() && list[next] == ' ') ++next;
            if (next >= list.size())
                ended = true;
            else
                group = next;
        }
        // The gap is 0 after the first key's group and grows by one per group: "ad" on "a b c d"
        // ends with 3 and is kept, "ae" on "a b c d e" ends with 4. That match loses only its end,
        // so the caller can still go on from first.
        ++gap;
        if (matched == 0) gap = -1;
        if (matched == keys.size() || ended) break;
    }
    if (matched < keys.size()) return none;
    Match m{first, last};
    if (keys.size() == 2 && gap > 3) m.end = npos;
    if (m.end != npos) SearchTypingLog::stream() << "Found: " << span(list, m) << "\n";
    return m;
}

// Looks for each key after the previous one, up to the first separator. A result without an end
// tells the caller where to resume: "hw" on "hao\nwo" returns {3, npos}, the line feed, because
// the w lies past it. Without lowerCaseList only the keys are lower-cased.
Match QueryAlgorithm::fuzzyMatch(const std::string& keys, const std::string& rawList, const char* separators,
                                 bool lowerCaseList, std::size_t start) {
    Match none;
    if (keys.empty() || start >= rawList.size()) return none;
    std::string lowered;
    if (lowerCaseList) {
        lowered = rawList;
        for (char& c : lowered) c = lower(c);
    }
    const std::string& list = lowerCaseList ? lowered : rawList;
    const std::size_t firstPos = list.find(lower(keys[0]), start);
    const std::size_t sep = findAny(list, separators, start);
    // A single key needs a separator somewhere after start; in a last line without one it finds
    // nothing.
    if (keys.size() == 1 && sep == npos) return none;
    std::size_t pos = firstPos;
    for (std::size_t k = 0; k < keys.size(); ++k) {
        if (k > 0) pos = pos + 1 < list.size() ? list.find(lower(keys[k]), pos + 1) : npos;
        if (pos == npos) return sep != npos ? Match{firstPos, npos} : none;
        if (sep != npos && pos >= sep) return Match{sep, npos};
    }
    return Match{firstPos, pos};
}

// With spaceIsBoundary, {3, 7} on "ni hao ma" becomes {3, 8}, "hao ma". Without it the right side
// runs to the end of the line, but the left side still stops after the nearest blank. Incomplete
// matches stay unchanged.
void QueryAlgorithm::extendMatchedStringChinese(const std::string& list, Match& match, bool spaceIsBoundary) {
    if (match.first == npos || match.end == npos || match.first >= list.size()) return;
    const Match old = match;
    std::size_t left = 0;
    const std::size_t space = list.rfind(' ', match.first);
    if (space != npos) left = space + 1;
    // A tab, line feed or carriage return nearer to the match than the blank moves the left edge
    // up, so the range does not reach into an earlier line.
    for (std::size_t q = left; q < match.first; ++q)
        if (list[q] == '\r' || list[q] == '\t' || list[q] == '\n') left = q + 1;
    if (left > match.first) left = match.first;  // a match that starts on a blank keeps its start
    const char* boundaries = spaceIsBoundary ? " \t\n\r" : "\t\n\r";
    std::size_t right = findAny(list, boundaries, match.end);
    if (right == npos) right = list.size();
    if (right <= match.end) right = match.end + 1;  // a match that ends on a boundary keeps its end
    if (right > list.size()) right = list.size();
    match = Match{left, right - 1};
    SearchTypingLog::stream() << "From " << span(list, old) << "\n";
    SearchTypingLog::stream() << "Extended to " << span(list, match) << "\n";
}

std::string QueryAlgorithm::GetMatchedText(const std::string& keystrokeList, const std::string& textList,
                                           const Match& match) {
    if (match.first == npos) return std::string();
    return LineList::lineAt(textList, LineList::lineIndexAt(keystrokeList, match.first));
}

// Words 1 to 2 of "你好 ok" (endWord 3) are "好 ok": each Chinese character is a word and so is the
// ASCII run. Blanks before the phrase are dropped, those inside it stay. A line with too few words
// gives a shorter or empty phrase.
std::string QueryAlgorithm::phraseOfWords(const std::string& line, std::size_t firstWord, std::size_t endWord) {
    std::size_t pos = 0, counted = 0;
    bool lineStart = true;
    while (counted < firstWord && nextWord(line, pos, lineStart)) {
        ++counted;
        lineStart = false;
    }
    while (pos < line.size() && (line[pos] == '\t' || line[pos] == '\r' || line[pos] == ' ')) ++pos;
    const std::size_t mark = pos;
    while (counted < endWord && nextWord(line, pos, false)) ++counted;
    return line.substr(mark, pos - mark);
}

void QueryAlgorithm::acronymMatchedSequencesCH(const std::string& list, const std::string& texts,
                                               const std::string& keys, std::uint64_t maxCount, std::uint64_t spread,
                                               const std::string& ime,
                                               const ChineseCandidatesByText& known,
                                               std::map<std::string, ChineseCandidate>& out) {
    out.clear();
    // Line look-ups go through indexes made on the first match, so a pass stays linear in the lists.
    std::unique_ptr<LineList::Index> keyLines, textLines;
    Match r = fuzzyMatchAcronym(keys, list, 0, kFirstAcronymSeparators);
    while (r.first != npos && maxCount != 0 && out.size() < maxCount) {
        if (r.end != npos) {
            Match w = r;
            extendMatchedStringChinese(list, w, true);
            SearchTypingLog::stream() << "Insert: (pos0,pos1) = (" << w.first << "," << w.end << ")\n";
            // The width is in bytes and at least 1, so a spread of 0 accepts nothing; a spread of
            // 4 allows 24 bytes.
            const std::uint64_t width = w.end - w.first + 1;
            // A spread this large cannot be exceeded; the multiplication would overflow.
            const bool narrowEnough = spread > UINT64_MAX / 6 || width <= 6 * spread;
            if (narrowEnough) {
                if (!keyLines) {
                    keyLines.reset(new LineList::Index(list));
                    textLines.reset(new LineList::Index(texts));
                }
                const std::size_t lineIndex = keyLines->lineIndexAt(w.first);
                const std::size_t lineStart = keyLines->lineStartAt(w.first);
                const std::size_t firstWord = groupIndex(list, lineStart, w.first);
                const std::size_t endWord = 1 + groupIndex(list, lineStart, w.end);
                SearchTypingLog::stream() << "FL => (" << firstWord << "," << (endWord - 1) << ")\n";
                // Groups 1 to 2 give endWord 3 and a distance of 1, so the spread must be at least
                // 2.
                if (endWord - firstWord - 1 < spread) {
                    const std::string phrase = phraseOfWords(textLines->lineAt(lineIndex), firstWord, endWord);
                    if (out.find(phrase) == out.end()) {
                        auto found = known.find(phrase);
                        if (found != known.end()) {
                            ChineseCandidate& c = out[phrase] = found->second;
                            // A copied record keeps a line index it already has; only 0 is filled
                            // in from this match.
                            if (c.lineIndex == 0) c.lineIndex = static_cast<std::uint16_t>(lineIndex);
                            c.ime = ime;
                        } else {
                            ChineseCandidate c;
                            c.text = phrase;
                            c.inputSubSeq1 = keys;
                            c.keystroke = span(list, w);
                            c.setHeadKeystroke(c.keystroke);
                            c.lineIndex = static_cast<std::uint16_t>(lineIndex > 65535 ? 65535 : lineIndex);
                            c.ime = ime;
                            out[phrase] = c;
                        }
                    }
                    SearchTypingLog::stream() << "Candidate in acronymMatchedSequences(Chinese) is: " << phrase
                                              << " (" << firstWord << "," << endWord << ")\n";
                }
            }
        }
        // Resuming after the start of the hit, not after its end, lets a later group of the same
        // line begin another match.
        std::size_t p = findSpace(list, r.first);
        if (p == npos) break;
        // A list that starts with a blank matched there: start 0 would mean its start again.
        if (p == 0) p = 1;
        r = fuzzyMatchAcronym(keys, list, p, kFurtherAcronymSeparators);
    }
}

// Unlike the acronym pass, keys may fall anywhere in a line, not just at group starts, and the
// candidate is the paired text line in full.
void QueryAlgorithm::subSeqMatchedSequencesCH(const std::string& list, const std::string& texts,
                                              const std::string& keys, std::uint64_t maxCount, const std::string& ime,
                                              std::map<std::string, ChineseCandidate>& out) {
    out.clear();
    if (keys.empty()) return;
    std::unique_ptr<LineList::Index> keyLines, textLines;
    const char first = lower(keys[0]);
    std::size_t start = nextLineWith(list, first, 0);
    Match r = start == npos ? Match() : fuzzyMatch(keys, list, kLineSeparators, false, start);
    while (r.first != npos && out.size() < maxCount) {
        if (r.end != npos) {
            Match w = r;
            extendMatchedStringChinese(list, w, false);
            if (!keyLines) {
                keyLines.reset(new LineList::Index(list));
                textLines.reset(new LineList::Index(texts));
            }
            const std::string text = textLines->lineAt(keyLines->lineIndexAt(w.first));
            // One sentence can match again from a later group; the first hit's keystroke stays.
            if (out.find(text) == out.end()) {
                ChineseCandidate c;
                c.inputSubSeq1 = keys;
                c.text = text;
                c.keystroke = span(list, w);
                c.setHeadKeystroke(c.keystroke);
                c.ime = ime;
                out[text] = c;
            }
        }
        // For an incomplete match first may be the separator itself, which counts as white space,
        // so the search moves straight on to the following line.
        const std::size_t space = findSpace(list, r.first);
        if (space == npos) break;
        // Lines without the first key cannot match; the search goes on at the next line that has it.
        start = nextLineWith(list, first, space + 1);
        if (start == npos) break;
        r = fuzzyMatch(keys, list, kLineSeparators, false, start);
    }
}
