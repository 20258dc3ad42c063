// Head keystrokes and the Chinese candidate order.
#include "search_typing/ChineseCandidate.h"

#include "search_typing/SignedBytes.h"

namespace {
// Derives head keystrokes from blank-separated key groups and defines the order in which Chinese
// candidates are listed.
bool isAsciiAlnum(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }
}  // namespace

std::string ChineseCandidate::headOf(const std::string& keys) {
    std::string head;
    // Only the first key is checked; later groups may start with any byte. "ni  hao " gives "nh",
    // while " ni" gives "".
    if (keys.empty() || !isAsciiAlnum(keys[0])) return head;
    head += keys[0];
    std::size_t pos = 1;
    while (true) {
        pos = keys.find(' ', pos);
        if (pos == std::string::npos) break;
        while (pos < keys.size() && keys[pos] == ' ') ++pos;
        if (pos >= keys.size()) break;
        head += keys[pos];
        ++pos;
    }
    return head;
}

void ChineseCandidate::setHeadKeystroke(const std::string& keys) { headKeystroke = headOf(keys); }

bool ChineseCandidate::operator<(const ChineseCandidate& o) const {
    if (learnedCount != o.learnedCount) return learnedCount > o.learnedCount;
    // Frequencies 0 to 2 count as equal: 2 against 1 falls through to the line index, but 3
    // against 2 decides here.
    if (freq != o.freq && (freq > 2 || o.freq > 2)) return freq > o.freq;
    if (lineIndex != o.lineIndex) return lineIndex < o.lineIndex;
    if (text.size() != o.text.size()) return text.size() < o.text.size();
    return SignedBytes::less(text, o.text);
}
