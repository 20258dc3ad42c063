// The editable line's commit path and unit removal: sending head words out and dropping units from the arrays.
#include <algorithm>
#include <cstring>

#include "phonetic/editableTranslator.h"

char editableTranslator::s_outBuf[editableTranslator::kOutBufSize] = {};
// The count excludes the terminating NUL, which emit writes after each byte it stores.
short editableTranslator::s_oCount = 0;

void editableTranslator::clearOutBuffer() {
    s_oCount = 0;
    s_outBuf[0] = 0;
}

namespace {

// Committed Big5 bytes travel as keys with this mark in the high byte.
constexpr short kBig5KeyMark = 0x1D00;

// Two run classes match when their byte pairs are equal in either order.
bool sameRunClass(std::uint16_t a, std::uint16_t b) {
    // 0x0104 matches 0x0401 but not 0x0101.
    const std::uint8_t a0 = a & 0xFF, a1 = a >> 8, b0 = b & 0xFF, b1 = b >> 8;
    return (a0 == b0 && a1 == b1) || (a0 == b1 && a1 == b0);
}

}  // namespace

short editableTranslator::sendOutSize(short unit) const {
    if (!m_au || unit < 0 || unit >= m_auCount) return 0;
    const au& a = m_au[unit];
    // A syllable's length is the number of units in its word, and 0 is raised to 1 so that a
    // commit always advances. A mark leaves together with the unit after it.
    const short n = a.code >= 0 ? std::max<short>(a.length, 1) : (a.length == 0 ? 2 : 1);
    // Clipped at the end of the line: a mark that is the last unit counts 1, not 2.
    return std::min<short>(n, static_cast<short>(m_auCount - unit));
}

short editableTranslator::sendCode(short unit) const {
    if (isSyllable(unit)) return auPcode(unit, m_au[unit].chosenReading());
    return unit >= 0 && unit <= m_auCount ? m_au[unit].code : kAuEndOfLine;
}

void editableTranslator::emit(short key, short code, short flag) {
    if (m_sendKeyMode) {
        sendKey(key, code, flag);
        return;
    }
    // A non-zero flag marks the closing call of sendAuOut, which carries no character, so buffer
    // mode has nothing to store.
    if (flag != 0) return;
    // Buffer mode keeps the bytes; what does not fit the buffer is dropped.
    if (s_oCount + 1 < kOutBufSize) {
        s_outBuf[s_oCount++] = static_cast<char>(key & 0xFF);
        s_outBuf[s_oCount] = 0;
    }
}

// Each character is sent byte by byte, and a final call with key 0 and flag 1 carries the code of
// the unit that follows. A mark sends no bytes but still counts as sent, so it too gets the
// closing call.
void editableTranslator::sendAuOut(short first, short count) {
    if (!m_au || count <= 0 || first < 0) return;
    const short last = std::min<short>(static_cast<short>(first + count), m_auCount);
    short sent = 0;
    for (short u = first; u < last; ++u) {
        const au& a = m_au[u];
        const short pos = a.pos;
        if (a.code >= 0) {
            const short code = auPcode(u, a.chosenReading());
            // The cast to unsigned char in the key matters: a signed 0xA4 would extend to 0xFFA4
            // and overwrite the mark in the high byte.
            for (short b = 0; b < 2; ++b)
                emit(static_cast<short>(static_cast<unsigned char>(m_text[pos + b]) | kBig5KeyMark), code, 0);
        } else if (a.code == kAuBig5Run) {
            for (short b = 0; b < 2 * a.length; ++b)
                emit(static_cast<short>(static_cast<unsigned char>(m_text[pos + b]) | kBig5KeyMark), 0, 0);
        } else {
            for (short b = 0; b < a.length; ++b) {
                const short key = static_cast<short>(static_cast<unsigned char>(m_text[pos + b]) |
                                                     (static_cast<unsigned char>(m_fixed[pos + b]) << 8));
                emit(key, 0, 0);
            }
        }
        ++sent;
    }
    if (sent > 0) emit(0, sendCode(last), 1);
}

void editableTranslator::sendOneVocOut() {
    if (!m_au || m_head >= m_auCount) return;
    // A head word that the pending analysis may still change is analysed before it leaves.
    if (!m_analysing && isSyllable(m_head) && m_head + std::max<short>(m_au[m_head].length, 1) > m_updStart) translate();
    // The analysis may itself have committed words, so the head is checked again before it is
    // used.
    if (m_head >= m_auCount) return;
    const short n = sendOutSize(m_head);
    sendAuOut(m_head, n);
    ++m_sentWords;
    m_head = static_cast<short>(m_head + n);
    // The cursor must not stay in a committed unit. It is moved by normal steps, which take a run
    // one character at a time and skip marks; the break ends the loop when a step changes nothing.
    while (m_cursor < m_head && m_cursor < m_auCount) {
        const short before = m_cursor, offset = m_cursorOffset;
        proceed(+1);
        if (m_cursor == before && m_cursorOffset == offset) break;
    }
    if (m_cursor < m_head) {
        m_cursor = m_head;
        m_cursorOffset = offsetAtStart(m_cursor);
    }
    setBufNow();
}

void editableTranslator::delOverMax() {
    if (!m_au) return;
    // Whole words leave, so the line may end up well under the limit. With limit 20, a single run
    // of 21 characters goes out entirely and leaves the line empty. The units stay in the arrays;
    // only the head moves.
    while (m_head < m_auCount && m_au[m_auCount].pos > m_au[m_head].pos + m_lineLimit) {
        const short before = m_head;
        sendOneVocOut();
        if (m_head == before) break;
    }
}

short editableTranslator::delOneVocaFromHead() {
    if (!m_au || m_auCount == 0) return 0;
    const short unitsBefore = m_auCount;
    // A commit may analyse and so remove words itself; only committed words are dropped below.
    while (m_head < m_auCount && m_head < sendOutSize(0)) {
        const short head = m_head;
        sendOneVocOut();
        if (m_head == head) break;
    }
    // Computed again because an analysis during the commits may have removed units or changed the
    // length of the first word.
    const short n = sendOutSize(0);
    if (n > 0 && m_head >= n) {
        bool merged = false;
        deleteUnits(0, n, merged);
        if (m_cursor < n) {
            m_cursor = 0;
            m_cursorOffset = offsetAtStart(0);
        } else {
            m_cursor = static_cast<short>(m_cursor - n);
        }
        // Every index kept into the unit array drops by n along with the units, and stops at 0
        // when it pointed into the removed word.
        m_head = static_cast<short>(std::max(0, m_head - n));
        m_settledUnits = static_cast<short>(std::max(0, m_settledUnits - n));
        m_updStart = static_cast<short>(std::max(0, m_updStart - n));
        m_updEnd = static_cast<short>(std::max(0, m_updEnd - n));
        setBufNow();
    }
    // Counting from the size at entry includes units that a nested analysis removed, so
    // insertStringSpace sees that progress was made.
    return static_cast<short>(unitsBefore - m_auCount);
}

short editableTranslator::deleteAu(short first, short count) {
    bool merged = false;
    return deleteUnits(first, count, merged);
}

// Links, phrases and reading blocks are released first, while the unit indices still fit them.
// Cursor, head and update range are left to the caller, which knows where they should go.
short editableTranslator::deleteUnits(short first, short count, bool& merged) {
    merged = false;
    if (!m_au || count <= 0 || first < 0 || first + count > m_auCount) return offsetAtStart(std::max<short>(first, 0));
    pruneAdjacentLink(first);
    for (short u = first; u < first + count; ++u) {
        pruneAuLink(u, 1);
        clearPhrases(u);
        // With a single reading, code is a syllable index and owns no block, so there is nothing
        // to give back.
        if (m_au[u].code >= 0 && m_au[u].readings() > 1) blockRealloc(m_au[u].code, m_au[u].readings(), 0);
    }
    const short from = m_au[first].pos;
    const short bytes = static_cast<short>(m_au[first + count].pos - from);
    const short end = endPosition();
    if (bytes > 0) {
        for (char* buffer : {m_text, m_fixed, m_attr})
            std::memmove(buffer + from, buffer + from + bytes, static_cast<std::size_t>(end - from - bytes));
        std::fill(m_text + end - bytes, m_text + end, 0);
        std::fill(m_fixed + end - bytes, m_fixed + end, 0);
        std::fill(m_attr + end - bytes, m_attr + end, ' ');
    }
    // The extra one in the count carries the end unit along, and the loop below corrects its
    // position too.
    std::memmove(m_au + first, m_au + first + count, static_cast<std::size_t>(m_auCount - first - count + 1) * sizeof(au));
    m_auCount = static_cast<short>(m_auCount - count);
    for (short u = first; u <= m_auCount; ++u) m_au[u].pos = static_cast<short>(m_au[u].pos - bytes);

    short offset = offsetAtStart(first);
    // Runs that the gap brings together become one (never into a committed run).
    if (first > 0 && first - 1 >= m_head && first < m_auCount && isRunUnit(first - 1) &&
        m_au[first - 1].code == m_au[first].code && sameRunClass(m_au[first - 1].runClass, m_au[first].runClass)) {
        // Joining "ab" and "cd" returns offset 2 and makes length 4. Their bytes are already
        // adjacent, so only the second unit is removed.
        offset = m_au[first - 1].length;
        m_au[first - 1].length = static_cast<short>(m_au[first - 1].length + m_au[first].length);
        std::memmove(m_au + first, m_au + first + 1, static_cast<std::size_t>(m_auCount - first) * sizeof(au));
        --m_auCount;
        if (m_au[first - 1].code == kAuBig5Run) drawBig5RunMarks(static_cast<short>(first - 1));
        merged = true;
    }
    if (first >= m_head) getAdjacentLink(first);
    return offset;
}
