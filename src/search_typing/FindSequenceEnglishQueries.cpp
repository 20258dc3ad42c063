// The English queries of the sequence finder and the ranking of their candidates.
#include <sstream>

#include "search_typing/FindSequence.h"
#include "search_typing/SearchTypingClock.h"
#include "search_typing/SearchTypingLog.h"
#include "util/SortByPosition.h"

namespace {

// Newlines are left alone, so a lowered keystroke list still pairs line by line with its texts.
std::string lowerAscii(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// Large values stay large: 70000 becomes 65535, where a plain cast would give 4464.
std::uint16_t clamp16(std::uint64_t value) { return value > UINT16_MAX ? UINT16_MAX : static_cast<std::uint16_t>(value); }

// A text shorter than the prefix gives false, and an empty prefix gives true.
bool startsWith(const std::string& text, const std::string& prefix) { return text.compare(0, prefix.size(), prefix) == 0; }

// -1 a first, 1 b first, 0 neither.
int decide(bool aFirst, bool bFirst) { return aFirst ? -1 : (bFirst ? 1 : 0); }

}  // namespace

// Turns raw matches into sorted texts. It reads the typed keys from m_inputKeystroke, so the
// public query must have set that first. A match for which the case helper returns an empty result
// is dropped, and if all are dropped the caller gets 0 and an emptied list.
std::size_t FindSequence::handOutAcronyms(const QueryAlgorithm::AcronymResults& found, std::vector<std::string>& out) {
    std::vector<std::string> segments;
    QueryAlgorithm::getFirstLetterOfAcronymString(m_inputKeystroke, segments);
    std::vector<AcronymCandidate> list;
    for (const auto& entry : found) {
        // A copy, because the helper below may change its letters. The learn count is looked up
        // under entry.first, the spelling the text was matched in.
        std::string text = entry.first;
        if (QueryAlgorithm::isCandidateStringContainRightWordAndChangeCandidateCase(text, segments).empty()) continue;
        auto learned = m_englishLearnCounts.find(entry.first);
        AcronymCandidate c(text, clamp16(entry.second.first), learned == m_englishLearnCounts.end() ? 0 : learned->second);
        c.rank = entry.second.second;
        list.push_back(c);
    }
    sortByPosition(list, [](const AcronymCandidate& a, const AcronymCandidate& b) { return a < b; });
    out.clear();
    for (const AcronymCandidate& c : list) out.push_back(c.text);
    return list.size();
}

// Searches the copied text, the committed sentences and the learned acronym entries as one pair of
// lists. The joined sentence lists are kept between queries and rebuilt when
// m_englishSentencesChanged says so; code that alters the queue has to set that flag.
std::size_t FindSequence::queryByAcronym(const std::string& keys, std::vector<std::string>& out,
                                         const MatchFilter& filter) {
    m_inputKeystroke = keys;
    if (m_englishSentencesChanged) {
        m_englishSentenceTexts.clear();
        m_englishSentenceKeystrokes.clear();
        // The queue holds its newest sentence at the back, so walking it in reverse puts the
        // newest first: A, B, C becomes C, B, A.
        for (auto it = m_englishSentences.rbegin(); it != m_englishSentences.rend(); ++it) {
            m_englishSentenceTexts += it->text + "\n";
            m_englishSentenceKeystrokes += it->keystrokes + "\n";
        }
        m_englishSentencesChanged = false;
    }
    // Both sums must name their sources in the same order, or texts would pair with foreign
    // keystrokes. An empty copied text still adds one blank line to either side, which keeps them
    // level.
    const std::string texts = m_copyAndPaste.text + "\n" + m_englishSentenceTexts + m_acronymTexts;
    const std::string keystrokes = m_copyAndPaste.keystrokes + "\n" + m_englishSentenceKeystrokes + m_acronymKeystrokes;
    return acronymMatchedSequencesEN(keystrokes, texts, out, filter);
}

// Searches the learned acronym entries alone, through the TypeToSearchEn matcher, and leaves
// copied text and committed sentences out.
std::size_t FindSequence::queryByAcronymDict(const std::string& keys, std::vector<std::string>& out,
                                             const MatchFilter& filter) {
    m_inputKeystroke = keys;
    return TypeSearchSequencesEN(m_acronymKeystrokes, m_acronymTexts, out, filter);
}

std::size_t FindSequence::acronymMatchedSequencesEN(const std::string& keystrokeList, const std::string& textList,
                                                    std::vector<std::string>& out, const MatchFilter& filter) {
    std::vector<std::string> segments;
    const std::string letters = QueryAlgorithm::getFirstLetterOfAcronymString(m_inputKeystroke, segments);
    QueryAlgorithm::AcronymResults found;
    QueryAlgorithm::acronymMatchedSequencesEN(keystrokeList, textList, letters, m_maxNumberReturned, m_maxAcronymSpan,
                                              m_englishSentenceLength, m_acronymSentences, found, filter);
    // Returns before the output is touched, so on 0 the caller's list may still hold what it held
    // before; the count has to be checked.
    if (found.empty()) return 0;
    return handOutAcronyms(found, out);
}

std::size_t FindSequence::TypeSearchSequencesEN(const std::string& keystrokeList, const std::string& textList,
                                                std::vector<std::string>& out, const MatchFilter& filter) {
    std::vector<std::string> segments;
    const std::string letters = QueryAlgorithm::getFirstLetterOfAcronymString(m_inputKeystroke, segments);
    QueryAlgorithm::AcronymResults found;
    // The keystroke list is lowered here, whereas acronymMatchedSequencesEN hands its list on
    // unchanged.
    QueryAlgorithm::TypeToSearchEn(lowerAscii(keystrokeList), textList, letters, m_maxNumberReturned, m_maxAcronymSpan,
                                   found, filter);
    if (found.empty()) return 0;
    return handOutAcronyms(found, out);
}

std::size_t FindSequence::queryBySubseq(const std::string& keys, std::vector<std::string>& out, const std::string& word) {
    return queryBySubseq(keys, out, MatchFilter(), word);
}

// Collects candidate lines under the first three typed bytes and lets the matcher test them
// against all the keys. The word argument is not itself searched for: when it is not empty, the
// learned words of the index are left out.
std::size_t FindSequence::queryBySubseq(const std::string& keys, std::vector<std::string>& out,
                                        const MatchFilter& filter, const std::string& word) {
    m_inputKeystroke = keys;
    // "Hello" looks under "hel", and input shorter than three bytes is used whole.
    const std::string prefix = lowerAscii(keys.substr(0, 3));
    std::ostringstream dictWords, dictKeystrokes;
    m_englishSystemDBs.getWordsKeystrokesFromEnglishIndex(prefix, dictWords, dictKeystrokes);
    // Kept in a member because deleteWordInEnglishSubseq consults it to recognise dictionary
    // words.
    m_dictWords = dictWords.str();
    m_dictKeystrokes = dictKeystrokes.str();

    std::string texts, keystrokes;
    if (word.empty()) {
        auto learned = m_gappyTrigramIndex.find(prefix);
        if (learned != m_gappyTrigramIndex.end()) {
            // The stored lines already end in a newline, so this adds a blank line; the keystrokes
            // get one too, and the pairing holds.
            texts += learned->second.first + "\n";
            keystrokes += learned->second.second + "\n";
        }
    }
    // These pairs are added whatever the prefix, and the matcher has to sort out those that do not
    // fit.
    for (const auto& pair : m_copyAndPasteWords) {
        texts += pair.first + "\n";
        keystrokes += pair.second + "\n";
    }
    texts += m_dictWords;
    keystrokes += m_dictKeystrokes;
    SearchTypingLog::stream() << "osT: " << texts << "\n";
    SearchTypingLog::stream() << "osK: " << keystrokes << "\n";
    return subSeqMatchedSequencesEN(keystrokes, texts, out, filter);
}

// Joins each matched text with its dictionary frequency, its learn count and, for a learned word,
// the time and keys of its last use, which the comparison needs. When nothing matches, the output
// list is left as it was.
std::size_t FindSequence::subSeqMatchedSequencesEN(const std::string& keystrokeList, const std::string& textList,
                                                   std::vector<std::string>& out, const MatchFilter& filter) {
    std::map<std::string, std::uint32_t> found;
    QueryAlgorithm::subSeqMatchedSequencesEN(keystrokeList, textList, m_inputKeystroke, QueryAlgorithm::kLineSeparators,
                                             m_maxNumberReturned, m_subSeqWords, found, filter);
    if (found.empty()) return 0;
    std::vector<SubSeqCandidate> list;
    for (const auto& entry : found) {
        auto counted = m_englishLearnCounts.find(entry.first);
        SubSeqCandidate c(entry.first, clamp16(entry.second),
                          clamp16(static_cast<std::uint64_t>(std::max(0, m_englishSystemDBs.getFreqByWord(entry.first)))),
                          counted == m_englishLearnCounts.end() ? 0 : counted->second);
        auto learned = m_subSeqWords.find(entry.first);
        if (learned != m_subSeqWords.end()) {
            // Being in the learned map counts as one more use, so a word restored from the store,
            // with no count from this session, still gets 1 where an unlearned word has 0.
            if (c.learnedCount < UINT16_MAX) ++c.learnedCount;
            c.timestamp = learned->second.timestamp;
            c.userKeystroke = learned->second.userKeystroke;
        }
        list.push_back(c);
    }
    sortByPosition(list, CompareByInputSeq(m_inputKeystroke));
    out.clear();
    for (const SubSeqCandidate& c : list) out.push_back(c.text);
    return list.size();
}

// The rules run from strongest to weakest, and the first that separates the two decides: start of
// the text, first letter, recent use, same keys, length, and last the candidates' own order.
// m_keys is already in lower case.
bool FindSequence::CompareByInputSeq::operator()(const SubSeqCandidate& a, const SubSeqCandidate& b) const {
    const std::size_t n = m_keys.size();
    int d = 0;
    // For one to three keys the case of the text matters: with "ca" typed, "cat" goes before
    // "Cat". Two texts that begin with the same bytes skip this rule, and so do longer inputs.
    if (n <= 3 && a.text.compare(0, n, b.text, 0, n) != 0 &&
        (d = decide(startsWith(a.text, m_keys), startsWith(b.text, m_keys))))
        return d < 0;
    const char first = n ? m_keys[0] : '\0';
    // The first letter is compared in lower case, and an empty text counts as a zero byte, so
    // nothing is read from an empty string.
    const char fa = a.lowerText.empty() ? '\0' : a.lowerText[0], fb = b.lowerText.empty() ? '\0' : b.lowerText[0];
    if (fa != fb && (d = decide(fa == first, fb == first))) return d < 0;
    // Applies when at least one of the two was used after m_threshold. The later use wins, and
    // equal times pass on to the rules below.
    if (a.timestamp > m_threshold || b.timestamp > m_threshold) {
        if (b.timestamp == 0) return true;
        if (a.timestamp != b.timestamp) return a.timestamp > b.timestamp;
    }
    // Both were last chosen with exactly the keys typed now, so the shorter one goes first.
    if (m_keys == a.userKeystroke && a.userKeystroke == b.userKeystroke && a.Length() != b.Length())
        return a.Length() < b.Length();
    // With four keys typed, a candidate of length 4 goes before one of length 5.
    if (a.Length() != b.Length() && (d = decide(a.Length() == n, b.Length() == n))) return d < 0;
    return a < b;
}
