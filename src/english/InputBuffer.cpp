// The English typing buffer: insertion, the push rules, caret moves and deletions.
#include "english/InputBuffer.h"

#include <algorithm>

#include "english/LearningEventManager.h"
#include "util/AVStringToolKit.h"
#include "util/GeneralUtility.h"

namespace {

// Holds typed English text around a caret and lets finished words leave from the front. Typing
// enters through insert, which places characters one at a time and then lets pushWordWhenWordFix
// decide what can go; a chosen replacement enters through changeInputSeqToNewString. Text that
// leaves is raised through m_wordPushed, and pushWordFromBeginTo also hands the last word to
// learning. That method leaves cursorPos alone, so its callers correct the caret. A word counts as
// long from kLongWord bytes on.
constexpr std::size_t kLongWord = 4;

// The blank is in the set, so a second blank in a row is a break just like one typed after a full
// stop.
bool isSentenceBreak(char c) { return std::string(" !,.?").find(c) != std::string::npos; }

}  // namespace

InputBuffer::InputBuffer() { isAutoCandidateOn = 300; }

// m_previousWord and the pending-blank flag survive a clear; callers that want them reset do it
// themselves.
void InputBuffer::clear() {
    m_tokenChars.clear();
    AVBufferModel::clear();
}

std::wstring InputBuffer::toSerializeXML() {
    displayString = getComposedStringInBuffer();
    return AVBufferModel::toSerializeXML();
}

bool InputBuffer::isStarted() { return !m_tokenChars.empty(); }

std::string InputBuffer::getComposedStringInBuffer() const { return std::string(m_tokenChars.begin(), m_tokenChars.end()); }

bool InputBuffer::isOnlyInputSeq() const {
    return !m_tokenChars.empty() && std::find(m_tokenChars.begin(), m_tokenChars.end(), ' ') == m_tokenChars.end();
}

// The caret is clamped to 0..size first, so a stale cursorPos yields a shorter or full text
// instead of an invalid range.
std::string InputBuffer::getExpansionSeq() const {
    const std::size_t caret = std::min(static_cast<std::size_t>(std::max(cursorPos, 0)), m_tokenChars.size());
    return std::string(m_tokenChars.begin(), m_tokenChars.begin() + static_cast<std::ptrdiff_t>(caret));
}

std::string InputBuffer::getInputSeq() const { return getExpansionSeq().substr(static_cast<std::size_t>(seqStart())); }

// With "to hel" before the caret the last blank is at 2, so the result is 3 and getInputSeq gives
// "hel". Right after a blank the result equals the text length and the sequence is empty.
int InputBuffer::seqStart() const {
    const std::string head = getExpansionSeq();
    const std::size_t blank = head.rfind(' ');
    return blank == std::string::npos ? 0 : static_cast<int>(blank + 1);
}

// Trailing blanks go first, so "good day " gives "day" and not an empty token; text made of blanks
// alone gives "".
std::string InputBuffer::getLastToken(const std::string& text) {
    const std::size_t last = text.find_last_not_of(' ');
    if (last == std::string::npos) return std::string();
    const std::string trimmed = text.substr(0, last + 1);
    const std::size_t blank = trimmed.rfind(' ');
    return blank == std::string::npos ? trimmed : trimmed.substr(blank + 1);
}

bool InputBuffer::insert(char c) { return insert(std::string(1, c)); }

void InputBuffer::insertAtCaret(char c) {
    const std::size_t caret = std::min(static_cast<std::size_t>(std::max(cursorPos, 0)), m_tokenChars.size());
    m_tokenChars.insert(m_tokenChars.begin() + static_cast<std::ptrdiff_t>(caret), c);
    cursorPos = static_cast<int>(caret + 1);
    dirty = true;
    isForceUnderline = false;
}

void InputBuffer::moveCaretBack(std::size_t n) {
    cursorPos = std::max(cursorPos - static_cast<int>(n), 0);
}

bool InputBuffer::insert(const std::string& text) {
    bool result = false;
    if (text.empty()) {
        pushWordWhenWordFix();
        return result;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Applies only while the buffer is exactly the one pending blank. The mark overwrites that
        // blank, so the caret keeps its place and the character is not inserted again.
        if (m_pendingBlank && AVStringToolKit::isAsciiPunctuation(c) && m_tokenChars.size() == 1 && m_tokenChars[0] == ' ') {
            m_tokenChars[0] = c;
            if (m_splitAtPunctuation && text.find_first_of(",.!?") != std::string::npos) {
                pushWordFromBeginTo(1);
                m_tokenChars.push_back(' ');
                // Set after the push because pushWordFromBeginTo resets the flag; the fresh blank
                // can then be replaced by the next mark in turn.
                m_pendingBlank = true;
            } else {
                m_pendingBlank = false;
                m_punctuationReplacedBlank = true;
                result = true;
            }
            continue;
        }
        // Taken before the insertion and clamped as insertAtCaret does, so it is the index where
        // the new character lands and also the number of characters in front of it.
        const int caretBefore = std::min(std::max(cursorPos, 0), static_cast<int>(m_tokenChars.size()));
        insertAtCaret(c);
        if (c != ' ') continue;
        // Without kept blanks, a blank typed at the end sends the text in front of it and stays
        // behind alone: "abc" plus a blank pushes "abc" and leaves the caret at 1.
        if (!m_keepBlanks) {
            pushWordFromBeginTo(m_tokenChars.size() - 1);
            cursorPos = static_cast<int>(m_tokenChars.size());
            return result;
        }
        // For "Hi." with the caret at 3, a blank pushes the three characters "Hi." and leaves " "
        // with the caret at 1. At position 0 there is no character to look at, hence the first
        // test.
        if (caretBefore > 0 && isSentenceBreak(m_tokenChars[static_cast<std::size_t>(caretBefore - 1)])) {
            // Copied before the push, which erases the front and would make the comparison below
            // impossible.
            const std::string before = getComposedStringInBuffer();
            // Everything before the new blank leaves; what followed the caret stays behind the blank.
            pushWordFromBeginTo(static_cast<std::size_t>(caretBefore));
            // Two blanks in a row: the push was a lone blank, which leaves m_previousWord as it
            // was, so it is forgotten here.
            if (before == "  ") m_previousWord.clear();
            std::vector<char> rest;
            // The remaining characters are moved aside because clear empties m_tokenChars along
            // with the base state; they are put back afterwards.
            rest.swap(m_tokenChars);
            clear();
            m_tokenChars = rest;
            cursorPos = 1;
            dirty = true;
            isForceUnderline = false;
            // The rest of a longer text (what followed the caret before a replacement) is typed on behind it.
            if (i + 1 == text.size()) return result;
        }
    }
    pushWordWhenWordFix();
    return result;
}

// Unlike pushWordFromBeginTo this does not call learning, and m_previousWord is already updated
// when the event is raised.
void InputBuffer::pushWord(const std::string& text) {
    m_previousWord = getLastToken(text);
    m_wordPushed.trigger(text);
}

void InputBuffer::pushAllWord() {
    m_pendingBlank = false;
    pushWord(getComposedStringInBuffer());
    clear();
}

// The event is raised before the erase, so a handler that reads the buffer still finds the pushed
// characters in it. A lone blank is sent too, but neither replaces m_previousWord nor is learned.
void InputBuffer::pushWordFromBeginTo(std::size_t n) {
    if (m_tokenChars.size() < n) return;
    const std::string pushed(m_tokenChars.begin(), m_tokenChars.begin() + static_cast<std::ptrdiff_t>(n));
    const bool blankOnly = pushed == " ";
    if (!blankOnly) m_previousWord = getLastToken(pushed);
    m_wordPushed.trigger(pushed);
    if (!blankOnly && m_learning) m_learning->learnSubseq(m_previousWord);
    m_tokenChars.erase(m_tokenChars.begin(), m_tokenChars.begin() + static_cast<std::ptrdiff_t>(n));
    m_pendingBlank = false;
}

// Looks only at the text before the caret; what follows the caret never triggers a push. The three
// cases are a leading blank with one character, a single long word closed by a blank, and several
// words.
void InputBuffer::pushWordWhenWordFix() {
    if (m_noAutomaticPush) return;
    const std::string head = getExpansionSeq();
    if (head.empty()) return;
    const bool startsWithBlank = head[0] == ' ';
    // A blank left from an earlier push leaves once the next character is typed: " a" with the
    // caret at 2 becomes "a" with the caret at 1.
    if (head.size() == 2 && startsWithBlank) {
        pushWordFromBeginTo(1);
        moveCaretBack(1);
        dirty = true;
        isForceUnderline = false;
        return;
    }
    const std::vector<std::string> words = AVStringToolKit::splitString(head, ' ');
    if (words.empty()) return;
    // "hello " has one word of 5 bytes, so 5 characters leave, the closing blank stays and the
    // caret goes from 6 to 1. With a leading blank, that blank leaves as well, which lead accounts
    // for.
    if (head.back() == ' ' && words.size() == 1 && words[0].size() >= kLongWord) {
        const std::size_t length = words[0].size();
        const std::size_t lead = startsWithBlank ? 1 : 0;
        pushWordFromBeginTo(length + lead);
        if (cursorPos > static_cast<int>(length))
            moveCaretBack(length + lead);
        else
            cursorPos = 0;
        return;
    }
    // Collects short words until a long one lets them go. Its size is the number of characters to
    // push, each word counted with one blank.
    std::string pending;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        const bool last = i + 1 == words.size();
        // A long word that is not the last is finished, and takes the short words before it along:
        // "to hello w" pushes "to hello " and leaves "w".
        if (!last && word.size() >= kLongWord) {
            pending += word + " ";
            pushWordFromBeginTo(pending.size());
            moveCaretBack(pending.size());
            pending.clear();
            continue;
        }
        // The last word may still be growing, so only the words before it leave: "to hell" pushes
        // "to " and keeps "hell". Short words left in pending at the end of the loop simply stay
        // in the buffer.
        if (!pending.empty() && last && word.size() >= kLongWord) {
            pushWordFromBeginTo(pending.size());
            moveCaretBack(pending.size());
            pending.clear();
        }
        pending += word + " ";
    }
}

// Searches backwards, so the occurrence nearest the caret is replaced. With "to helo" before the
// caret and "x" after it, replacing "helo" by "hello" sends "to hello" as one text, and "x" is
// typed again into the cleared buffer.
void InputBuffer::changeInputSeqToNewString(const std::string& newText, const std::string& typedText) {
    if (newText.empty()) return;
    std::string head = getExpansionSeq();
    const std::string composed = getComposedStringInBuffer();
    // Must be cut off before clear, which would lose it; head is never longer than composed, so
    // the substr is in range.
    const std::string tail = composed.substr(head.size());
    const std::size_t position = typedText.empty() ? head.size() : head.rfind(typedText);
    if (position == std::string::npos) return;
    head.replace(position, typedText.size(), newText);
    pushWord(head);
    clear();
    insert(tail);
}

int InputBuffer::forwardCaret() {
    if (cursorPos >= static_cast<int>(m_tokenChars.size())) return -1;
    ++cursorPos;
    dirty = true;
    isForceUnderline = false;
    return cursorPos;
}

int InputBuffer::backwardCaret() {
    if (cursorPos <= 0) return -1;
    --cursorPos;
    dirty = true;
    isForceUnderline = false;
    return cursorPos;
}

int InputBuffer::headCaret() {
    cursorPos = 0;
    return cursorPos;
}

int InputBuffer::tailCaret() {
    cursorPos = static_cast<int>(m_tokenChars.size());
    return cursorPos;
}

bool InputBuffer::deleteCaret() {
    if (cursorPos >= static_cast<int>(m_tokenChars.size())) return false;
    removeAtCaret();
    return true;
}

// Steps back first and then removes at the new caret: in "abc" with the caret at 3 it moves to 2
// and "c" goes.
bool InputBuffer::removeOneCharBeforeCaret() {
    if (cursorPos <= 0) return false;
    --cursorPos;
    dirty = true;
    isForceUnderline = false;
    removeAtCaret();
    return true;
}

void InputBuffer::removeAtCaret() {
    const bool inside = cursorPos >= 0 && static_cast<std::size_t>(cursorPos) < m_tokenChars.size();
    // A broken caret is reported, never followed: removing past the end would corrupt the text.
    ZT_REPORT(inside, "m_tokenChars.size()>getCursorPos()");
    if (!inside) return;
    m_tokenChars.erase(m_tokenChars.begin() + cursorPos);
}
