// The acronym, sub-sequence and exact queries, and the ranking of their candidates.
#include "search_typing/FindSequence.h"

#include <algorithm>
#include <sstream>

#include "search_typing/LineList.h"
#include "search_typing/QueryAlgorithm.h"
#include "search_typing/SearchTypingClock.h"
#include "search_typing/SearchTypingLog.h"
#include "util/SortByPosition.h"

namespace {

// Copies the candidates in the order of their texts, leaving the map whole for later learning.
std::vector<ChineseCandidate> valuesOf(const std::map<std::string, ChineseCandidate>& m) {
    std::vector<ChineseCandidate> list;
    list.reserve(m.size());
    for (const auto& entry : m) list.push_back(entry.second);
    return list;
}

// The keystroke line of the first line of text whose keystrokes end with the matched part.
std::string wholeKeystrokeLine(const std::string& texts, const std::string& keystrokes, const std::string& text,
                               const std::string& matched) {
    const std::vector<std::string> t = LineList::split(texts), k = LineList::split(keystrokes);
    for (std::size_t i = 0; i < t.size() && i < k.size(); ++i) {
        // The length test comes first because the sizes are unsigned and the subtraction below
        // would wrap. For "wo ni hao" and the matched "ni hao" the comparison starts at 9 - 6 = 3
        // and succeeds.
        if (t[i] != text || k[i].size() < matched.size()) continue;
        if (k[i].compare(k[i].size() - matched.size(), matched.size(), matched) == 0) return k[i];
    }
    return matched;
}

std::string lowerAscii(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

}  // namespace

// Joins one input method's sentences, newest first, into two lists with matching lines. An unfit
// row is left out of both. A method without sentences gets an empty queue and so two empty lists.
void FindSequence::rebuildCachedLists(const std::string& ime) {
    m_cachedTexts.clear();
    m_cachedKeystrokes.clear();
    const std::deque<TextKeystrokesPair>& queue = m_cachedSentences[ime];
    for (auto it = queue.rbegin(); it != queue.rend(); ++it) {
        if (!LineList::fits(it->text) || !LineList::fits(it->keystrokes)) continue;  // a damaged row
        m_cachedKeystrokes += it->keystrokes;
        m_cachedKeystrokes += '\n';
        m_cachedTexts += it->text;
        m_cachedTexts += '\n';
    }
    m_cachedListsIme = ime;
    m_cachedSentencesChanged = false;
}

// Runs the matcher over the learned entries and then over the cached sentences, and merges both
// into m_results, where appendCandidatesChinese later finds the full records. The learned lists
// must have been loaded by restoreCandidatesChinese. Results are appended to the output, which is
// not cleared here.
std::size_t FindSequence::queryByAcronymChinese(const std::string& keys, std::vector<std::string>& out,
                                                const std::string& ime) {
    m_inputKeystroke = keys;
    m_results.clear();
    SearchTypingLog::stream() << "inputKeystroke is " << keys << "\n";
    // The allowed spread grows with the input: a factor of 3 and four keys would give 12.
    const std::uint64_t spread = m_relaxAcronymLength * keys.size();

    std::map<std::string, ChineseCandidate> found;
    QueryAlgorithm::acronymMatchedSequencesCH(m_restoredKeystrokes, m_restoredTexts, keys, m_maxNumberReturned, spread,
                                              ime, m_restoredCandidates, found);
    m_results = found;

    // The lists hold one input method's sentences: another method's query rebuilds them.
    if (m_cachedSentencesChanged || m_cachedListsIme != ime) rebuildCachedLists(ime);
    QueryAlgorithm::acronymMatchedSequencesCH(m_cachedKeystrokes, m_cachedTexts, keys, m_maxNumberReturned, spread,
                                              ime, m_restoredCandidates, found);
    // An insert does not replace, so a text found by the first pass keeps the record it got there.
    for (const auto& entry : found) m_results.emplace(entry.first, entry.second);

    if (m_results.empty()) {
        SearchTypingLog::stream() << "No match! Free candidateStrings\n";
        return 0;
    }
    std::vector<ChineseCandidate> list = valuesOf(m_results);
    sortByPosition(list, [](const ChineseCandidate& a, const ChineseCandidate& b) { return a < b; });
    // Must follow the sort, as it moves one entry within the finished order.
    putMostRecentCandidateToPosition3rd(list);
    convertChineseCandidateToResult(list, out);
    return list.size();
}

// Matches learned lines and dictionary lines in one pass, then swaps each match for its fullest
// record: the learned one, else the dictionary's, else one built from the index line. The
// dictionary is asked when it is ready and keys were typed. As in the acronym query, the output is
// appended to.
std::size_t FindSequence::queryBySubseqChinese(const std::string& keys, std::vector<std::string>& out,
                                               const std::string& ime) {
    m_inputKeystroke = keys;
    std::ostringstream dictTexts, dictKeystrokes;
    if (m_chineseDB && m_chineseDB->isReady() && !keys.empty())
        m_chineseDB->getTextKeystrokesFromChineseIndex(ChineseDB::indexKeyFor(keys), ime, dictTexts, dictKeystrokes);
    const std::string texts = m_restoredTexts + dictTexts.str();
    const std::string keystrokes = m_restoredKeystrokes + dictKeystrokes.str();

    m_results.clear();
    QueryAlgorithm::subSeqMatchedSequencesCH(keystrokes, texts, keys, m_maxNumberReturned, ime, m_results);
    if (m_results.empty()) return 0;

    std::vector<ChineseCandidate> list;
    list.reserve(m_results.size());
    for (auto& entry : m_results) {
        // A reference into m_results, so the full record is also there when the user picks this
        // text and it is learned.
        ChineseCandidate& candidate = entry.second;
        auto learned = m_restoredCandidates.find(entry.first);
        if (learned != m_restoredCandidates.end()) {
            candidate = learned->second;
        } else {
            ChineseCandidate record;
            // Without a dictionary the record keeps its empty text and takes the same path as a
            // text the dictionary does not know.
            if (m_chineseDB) record = m_chineseDB->getCandidateByText(ime, entry.first);
            if (record.text.empty()) {
                // An index text without a dictionary record keeps its own text and whole keystroke line.
                record.text = entry.first;
                // The match may cover just the end of a line, and the record needs the keystrokes
                // of the whole text.
                record.keystroke = wholeKeystrokeLine(texts, keystrokes, entry.first, candidate.keystroke);
                record.setHeadKeystroke(record.keystroke);
                record.ime = ime;
            }
            // Lifts a frequency of 0 to 1 for records that do not come from the learned entries.
            if (record.freq == 0) record.freq = 1;
            candidate = record;
        }
        list.push_back(candidate);
    }
    // One comparison object serves the whole sort, so all pairs are judged by the same time limit.
    const CompareByInputSeq compare(keys);
    sortByPosition(list, compare);
    convertChineseCandidateToResult(list, out);
    return list.size();
}

// Asks the dictionary for entries by these exact keys and keeps the order it gives; there is no
// ranking here.
std::size_t FindSequence::queryChinese(const std::string& keys, std::vector<std::string>& out,
                                       const std::string& ime) {
    m_inputKeystroke = keys;
    if (!m_chineseDB || keys.empty()) return 0;
    const std::vector<ChineseCandidate> list = m_chineseDB->getCandidateByKeystroke(ime, keys);
    convertChineseCandidateToResult(list, out);
    return list.size();
}

// Takes the candidate with the smallest lineIndex, the earlier one on a tie, and lifts it to third
// place unless it already stands among the first three. Fewer than four candidates are left alone.
void FindSequence::putMostRecentCandidateToPosition3rd(std::vector<ChineseCandidate>& list) {
    if (list.size() < 4) return;
    std::size_t best = 0;
    for (std::size_t i = 1; i < list.size(); ++i)
        if (list[i].lineIndex < list[best].lineIndex) best = i;
    if (best < 3) return;
    // Rotating shifts the others down by one and keeps their order: A, B, C, D, E with E chosen
    // becomes A, B, E, C, D.
    std::rotate(list.begin() + 2, list.begin() + static_cast<std::ptrdiff_t>(best),
                list.begin() + static_cast<std::ptrdiff_t>(best) + 1);
}

void FindSequence::convertChineseCandidateToResult(const std::vector<ChineseCandidate>& list,
                                                   std::vector<std::string>& out) {
    for (const ChineseCandidate& c : list) {
        out.push_back(c.text);
        SearchTypingLog::stream() << "Sorted candidate: " << c.text << "," << c.freq << ",<" << c.headKeystroke
                                  << ">\n";
    }
}

// Serves the English and the Chinese comparison alike. The time limit is taken once, because a
// limit that moved during a sort could make the order contradict itself.
FindSequence::CompareByInputSeq::CompareByInputSeq(const std::string& keys)
    : m_keys(lowerAscii(keys)) {
    m_threshold = SearchTypingClock::now() - m_window;
}

bool FindSequence::CompareByInputSeq::operator()(const ChineseCandidate& a, const ChineseCandidate& b) const {
    // With a limit of 1000, times 1500 and 900 put the first ahead whatever its keystrokes, while
    // 800 and 900 leave the choice to the rules below. Two equal recent times rank as equal.
    if (a.timestamp > m_threshold || b.timestamp > m_threshold) return a.timestamp > b.timestamp;
    if (a.headKeystroke == b.headKeystroke) return a < b;
    // The two heads differ at this point, so at most one of them can be exactly what was typed.
    if (a.headKeystroke == m_keys) return true;
    if (b.headKeystroke == m_keys) return false;
    // Compares the first two letters with the input, then the first one. With "nh" typed, head
    // "nhz" goes before "nx" in the first round; "nx" and "hx" both miss there, and "nx" wins the
    // second on its "n". Heads that share the compared letters fall back to the candidates' own
    // order at once.
    for (std::size_t n : {std::size_t(2), std::size_t(1)}) {
        const std::string pa = a.headKeystroke.substr(0, n), pb = b.headKeystroke.substr(0, n);
        const std::string pk = m_keys.substr(0, n);
        if (pa == pb) return a < b;
        if (pa == pk) return true;
        if (pb == pk) return false;
    }
    return a < b;
}
