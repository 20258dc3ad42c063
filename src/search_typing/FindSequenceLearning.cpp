// Learning committed sentences and picked entries, and loading them back from the user store.
#include "search_typing/FindSequence.h"

#include "search_typing/LineList.h"
#include "search_typing/SearchTypingLog.h"
#include "util/AVUtf8.h"

namespace {

const char* const kNoUserStore = "Chinese User DB not set!";

// Works on bytes without regard to the locale. Bytes from 0x80 up are not letters, so a Chinese
// character ends a run of Latin ones.
bool isAsciiLetter(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isAsciiSpace(unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// Bytes of the code point at i; a stray byte counts as a character of its own.
std::size_t codePointLength(const std::string& s, std::size_t i) {
    std::uint32_t cp = 0;
    std::size_t n = 0;
    AVUtf8Detail::decodeNext(s.data() + i, s.data() + s.size(), cp, n);
    // The result is at least 1, so the loop in lengthOfWords moves forward even on malformed text.
    return n == 0 ? 1 : n;
}

}  // namespace

// Keeps one queue per input method, newest at the back, and makes the same change in the store
// when there is one.
bool FindSequence::appendTextChinese(const std::string& text, const std::string& keystroke, const std::string& ime) {
    // An empty sentence would be refused by the store; queueing it would make memory and file drift apart.
    if (text.empty() || keystroke.empty()) return false;
    // The queue is edited as a copy and moved back when complete. Naming a new input method here
    // also creates its entry.
    std::deque<TextKeystrokesPair> queue = m_cachedSentences[ime];
    // The emptiness test keeps pop_front off an empty queue when the capacity is 0; the latest
    // sentence is then still held.
    if (!queue.empty() && queue.size() >= m_sentenceCapacity) {
        queue.pop_front();
        if (m_chineseUserDB) m_chineseUserDB->popOldestCachedSentences(ime);
    }
    queue.emplace_back(text, keystroke);
    m_cachedSentencesChanged = true;
    m_cachedSentences[ime] = std::move(queue);
    if (m_chineseUserDB) m_chineseUserDB->insertCachedSentences(text, keystroke, ime);
    return true;
}

// A text that the last query left in m_results is learned with its full record; another is learned
// from the given keystroke and input method. A result other than 101, which is SQLITE_DONE, ends
// the loop for a queried text, while for the others the loop goes on. An empty list gives 0.
int FindSequence::appendCandidatesChinese(const std::vector<std::string>& texts, const std::string& keystroke,
                                          const std::string& ime) {
    int result = 0;
    for (const std::string& text : texts) {
        auto found = m_results.find(text);
        if (found != m_results.end()) {
            // Passed by reference, so the raised frequency and the new input keys also show in
            // m_results.
            result = appendCandidateToDBChinese(found->second);
            if (result != 101) return result;
        } else {
            result = appendCandidateToDBChinese(text, keystroke, ime);
        }
    }
    return result;
}

int FindSequence::appendCandidateToDBChinese(const std::string& text, const std::string& keystroke,
                                             const std::string& ime) {
    ChineseCandidate c;
    c.text = text;
    c.keystroke = keystroke;
    c.ime = ime;
    return appendCandidateToDBChinese(c);
}

// Updates an entry the store knows and inserts one it does not, in both cases with the frequency
// raised by one and held at 65535. Gives -1 with m_lastError set when the store is absent or its
// capacity check fails.
int FindSequence::appendCandidateToDBChinese(ChineseCandidate& c) {
    m_lastError.clear();
    if (!m_chineseUserDB) {
        m_lastError = kNoUserStore;
        return -1;
    }
    if (m_chineseUserDB->checkIfExceedCapacity("ChineseSeq") != 0) {
        m_lastError = m_chineseUserDB->lastError();
        return -1;
    }
    if (m_chineseUserDB->isChineseSeqExist(c)) {
        // The record remembers the last two different inputs. With "nh" stored and "nih" typed,
        // "nh" moves to the second place and "nih" takes the first; the move has to come first, or
        // "nh" would be lost. Repeating the same input changes neither.
        if (m_inputKeystroke != c.inputSubSeq1) {
            SearchTypingLog::stream() << "UPDATE with inputSubSeq2 set to " << c.inputSubSeq1 << "\n";
            SearchTypingLog::stream() << "UPDATE with inputSubSeq1 set to " << m_inputKeystroke << "\n";
            c.inputSubSeq2 = c.inputSubSeq1;
            c.inputSubSeq1 = m_inputKeystroke;
        }
        if (c.freq < 65535) ++c.freq;
        return m_chineseUserDB->updateChineseSeq(c);
    }
    // Only a new entry is checked for one keystroke group per word. The code 4 differs from 101,
    // so a caller can tell the refusal from success.
    if (!isKeyStrokeAndChineseStringMatch(c.keystroke, c.text)) return 4;
    if (c.freq < 65535) ++c.freq;
    return m_chineseUserDB->insertChineseSeq(c);
}

// Stops at the first failing delete, and the texts before it stay deleted. The lists in memory are
// not changed here; restoreCandidatesChinese has to be called to renew them.
int FindSequence::deleteCandidatesChinese(const std::vector<std::string>& texts, const std::string& ime) {
    if (!m_chineseUserDB) {
        m_lastError = kNoUserStore;
        return -1;
    }
    if (texts.empty()) return 0;
    for (const std::string& text : texts) {
        const int rc = m_chineseUserDB->deleteChineseSeqByTextIME(text, ime);
        if (rc != 101) return rc;
    }
    return 101;
}

int FindSequence::restoreCandidatesChinese(const std::string& ime) {
    if (!m_chineseUserDB) {
        m_lastError = kNoUserStore;
        return -1;
    }
    // The file's change counter moves with every committed write of any connection: while it stands
    // still, the lists in memory are those of the file.
    const long long stamp = m_chineseUserDB->fileChangeCounter();
    // A negative counter is not accepted as a match, so such a store is read again on each call.
    // The input method must agree too, because the lists hold the entries of just one.
    if (m_restoredValid && stamp >= 0 && stamp == m_restoredStamp && ime == m_restoredIme) return m_restoredCount;
    // Marked invalid before anything is cleared, so lists left half filled by an interruption are
    // not taken for complete ones.
    m_restoredValid = false;
    m_restoredCandidates.clear();
    m_restoredTexts.clear();
    m_restoredKeystrokes.clear();
    std::vector<ChineseCandidate> entries;
    m_chineseUserDB->restoreCandidateByIME(ime, entries);
    m_restoredCandidates.reserve(entries.size());
    for (ChineseCandidate& c : entries) {
        // Skipped for both lists at once so their lines stay paired. The row still counts in
        // m_restoredCount, which is the number of rows read.
        if (!LineList::fits(c.text) || !LineList::fits(c.keystroke)) continue;  // a damaged row
        m_restoredTexts += c.text;
        m_restoredTexts += '\n';
        m_restoredKeystrokes += c.keystroke;
        m_restoredKeystrokes += '\n';
        // The key is copied beforehand, because the entry that holds it is moved into the map in
        // the same call.
        const std::string text = c.text;
        m_restoredCandidates.try_emplace(text, std::move(c));  // the first entry of a text wins
    }
    m_restoredCount = static_cast<int>(entries.size());
    m_restoredIme = ime;
    m_restoredStamp = stamp;
    // The counter is read again after loading. If it went from 41 to 42 meanwhile, the rows may be
    // older than the file, so the next call loads afresh.
    m_restoredValid = stamp >= 0 && m_chineseUserDB->fileChangeCounter() == stamp;
    return m_restoredCount;
}

// Has to run before the first append or acronym query, since either creates an entry in
// m_cachedSentences and a map with entries is left alone. The result counts input methods, not
// sentences.
int FindSequence::restoreCachedSentencesChinese() {
    if (!m_chineseUserDB || !m_cachedSentences.empty()) return 0;
    m_chineseUserDB->restoreCachedSentencesAnyIME(m_cachedSentences, m_sentenceCapacity);
    m_cachedSentencesChanged = true;
    return static_cast<int>(m_cachedSentences.size());
}

// Starts at one group and adds one at the first space of every run; a trailing space opened a
// group that never came, so it is taken off again. "ni  hao " gives 1 + 1 + 1 - 1 = 2, which fits
// a text of two characters.
bool FindSequence::isKeyStrokeAndChineseStringMatch(const std::string& keystroke, const std::string& text) {
    if (keystroke.empty() || text.empty()) return false;
    std::size_t groups = 1;
    for (std::size_t i = 0; i < keystroke.size(); ++i)
        if (keystroke[i] == ' ' && (i == 0 || keystroke[i - 1] != ' ')) ++groups;
    if (keystroke.back() == ' ') --groups;
    return groups == lengthOfWords(text);
}

// A run of ASCII letters is one word, and any other character except ASCII white space is a word
// by itself. "iPad很好" gives 1 + 1 + 1 = 3, and "AB 12" also gives 3, because digits do not join.
std::size_t FindSequence::lengthOfWords(const std::string& text) {
    std::size_t words = 0;
    bool inRun = false;
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (isAsciiLetter(c)) {
            if (!inRun) ++words;
            inRun = true;
            ++i;
            continue;
        }
        inRun = false;
        if (!isAsciiSpace(c)) ++words;
        i += codePointLength(text, i);
    }
    return words;
}
