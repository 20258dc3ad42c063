// The editable line: insertions at the cursor, runs, the word-boundary mark, cursor moves and reading back.
#include "phonetic/editableTranslator.h"

#include <algorithm>
#include <cstring>

#include "phonetic/superBase.h"

namespace {

// Special classes of the semantic tree that runs carry.
constexpr int kLetterClass = 1;
constexpr int kDigitClass = 4;

// The test uses plain ASCII ranges and no locale, so a byte of 0x80 or above is neither a letter
// nor a digit and operator<< puts it into an "other" run.
bool isAsciiLetter(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool isAsciiDigit(unsigned char c) { return c >= '0' && c <= '9'; }

}  // namespace

// The line state is zeroed even before the arrays exist, so a query on a line without arrays sees
// cursor and head 0. The base reset, which works on those arrays, runs once all three are there.
// The line limit and the send-key mode are kept.
void editableTranslator::reset() {
    m_bufNow = 0;
    m_head = 0;
    m_cursor = 0;
    m_cursorOffset = 0;
    m_sentWords = 0;
    if (!m_au || !m_links || !m_semn) return;
    translator::reset();
}

short editableTranslator::translate() {
    // A commit may ask for an analysis; inside one, the words already stand analysed.
    const bool outer = !m_analysing;
    m_analysing = true;
    const short result = translator::translate();
    // A nested call leaves the flag set. If it cleared the flag, the next commit inside the outer
    // analysis would see m_analysing false in sendOneVocOut and could start another analysis.
    if (outer) m_analysing = false;
    return result;
}

// --- syllables ---

short editableTranslator::insert(const short* codes, short count) { return insertSyllable(codes, count, 0); }

short editableTranslator::stableInsert(short code, std::uint16_t big5) { return insertSyllable(&code, 1, big5); }

// A unit's code has two meanings: with one reading it is the syllable index itself, with several
// it is the offset of a block in m_semn that holds them. The block is reserved before the unit is
// opened, so a failure at either step can be undone without touching the line's units.
short editableTranslator::insertSyllable(const short* codes, short count, std::uint16_t fixed) {
    if (!m_au || !codes || count <= 0) return 0;
    // Clipping comes before sorting, so the readings dropped beyond the limit are the last ones in
    // the caller's order, not the largest.
    count = std::min(count, kMaxReadings);
    short sorted[kMaxReadings];
    std::copy(codes, codes + count, sorted);
    std::sort(sorted, sorted + count);
    short code = sorted[0];
    if (count > 1) {
        code = blockRealloc(0, 0, count);
        if (code == 0) return 0;
        std::copy(sorted, sorted + count, m_semn + code);
    }
    // A syllable takes two bytes, the width of one Big5 character. When no unit can be opened, the
    // reading block has no owner yet and is given back here.
    if (insertEmptyAuHere(2) != 0) {
        if (count > 1) blockRealloc(code, count, 0);
        return 0;
    }
    au& unit = m_au[m_cursor];
    unit.code = code;
    unit.setReadings(count);
    unit.setChosenReading(0);
    unit.runClass = 0;
    unit.length = 1;
    // The low byte is stored first, as insBig5 does in the text: 0xA440 becomes 0x40, then 0xA4.
    // With fixed 0 the two bytes keep the zeros from insertStringSpace.
    if (fixed != 0) {
        m_fixed[unit.pos] = static_cast<char>(fixed & 0xFF);
        m_fixed[unit.pos + 1] = static_cast<char>(fixed >> 8);
    }
    // openUnitsAtCursor leaves the offset alone, so after splitting a run it still holds the run's
    // character count. It must become -1 before proceed looks at it.
    m_cursorOffset = -1;
    return getLinksAndProceed();
}

// The order matters: the link is made while the cursor still stands at the new unit, and the
// result is saved before proceed moves on and delOverMax possibly commits head words.
short editableTranslator::getLinksAndProceed() {
    const short c = getRelatedLink(m_cursor);
    proceed(+1);
    delOverMax();
    return c;
}

// --- runs ---

short editableTranslator::operator<<(KEYIN key) {
    // The low byte alone picks the kind of run. For key 0x0141 the low byte 0x41 ('A') goes into a
    // letter run and 0x01 into m_fixed, from where sendAuOut joins the two again.
    if (!m_au) return -1;
    const unsigned char c = static_cast<unsigned char>(key & 0xFF);
    short kind = kAuOtherRun;
    std::uint8_t cls = 0;
    if (isAsciiLetter(c)) {
        kind = kAuLetterRun;
        cls = base().specialClass(kLetterClass);
    } else if (isAsciiDigit(c)) {
        kind = kAuDigitRun;
        cls = base().specialClass(kDigitClass);
    }
    return typeIntoRun(kind, cls, static_cast<char>(c), static_cast<char>(key >> 8));
}

short editableTranslator::insBig5(std::uint16_t big5) {
    if (!m_au) return -1;
    return typeIntoRun(kAuBig5Run, base().specialClass(kLetterClass), static_cast<char>(big5 & 0xFF),
                       static_cast<char>(big5 >> 8));
}

// Opens the bytes first, then finds a unit to own them: the run under the cursor, the run that
// ends at the cursor, or a new one. The characters are written last, at the position where the gap
// was opened.
short editableTranslator::typeIntoRun(short kind, std::uint8_t runClass, char low, char high) {
    const short width = kind == kAuBig5Run ? 2 : 1;
    // Room first: committing head words renumbers the units the decision below looks at.
    if (!insertStringSpace(width)) return -1;
    // Read after the gap is open, because committing and removing head words moves m_bufNow.
    const short at = m_bufNow;
    const bool atStart = m_cursorOffset <= 0;
    short unit;
    if (m_cursor < m_auCount && m_au[m_cursor].code == kind) {
        // Into the run the cursor stands in.
        unit = m_cursor;
        // The run's own start stays put and only later units move. Typing x at offset 1 of "abc"
        // gives "axbc" with length 4, and the proceed below moves the offset to 2.
        shiftPositions(static_cast<short>(unit + 1), width);
        ++m_au[unit].length;
    } else if (atStart && m_cursor - 1 >= m_head && m_au[m_cursor - 1].code == kind) {
        // Onto the end of the run before the cursor; the cursor stays at its unit.
        unit = static_cast<short>(m_cursor - 1);
        // The lower bound in the condition keeps a run before the head from growing, as its text
        // has already been sent. With the cursor at the end unit nothing is shifted here, since
        // that unit has already moved.
        shiftPositions(m_cursor, width);
        ++m_au[unit].length;
    } else {
        // On failure no unit has been moved yet, so closing the gap is enough to make bytes and
        // positions agree again.
        if (openUnitsAtCursor(width) < 0) {
            closeBytes(at, width);
            return -1;
        }
        unit = m_cursor;
        au& run = m_au[unit];
        run.code = kind;
        run.runClass = runClass;
        run.setReadings(1);
        run.length = 1;
        // With offset 0 and length 1, the proceed below counts to 1, reaches the length and steps
        // to the next unit.
        m_cursorOffset = 0;
    }
    if (kind == kAuBig5Run) {
        m_text[at] = low;
        m_text[at + 1] = high;
        drawBig5RunMarks(unit);
    } else {
        m_text[at] = low;
        m_fixed[at] = high;
    }
    // After an append the cursor's unit is unchanged, but its byte position has moved by width, so
    // setBufNow is needed in that case too.
    if (unit == m_cursor) proceed(+1);
    setBufNow();
    // This precedes delOverMax because sendOneVocOut compares the head word with m_updStart to
    // decide whether to analyse before sending.
    markUpdate(unit);
    delOverMax();
    return 0;
}

// The whole run is redrawn because an insertion leaves blanks in the middle and a merge leaves old
// end marks at the seam. Three characters take six bytes and give "<---->".
void editableTranslator::drawBig5RunMarks(short unit) {
    const short from = m_au[unit].pos;
    const short bytes = static_cast<short>(2 * m_au[unit].length);
    if (bytes <= 0 || from < 0 || from + bytes > m_bufSize) return;
    std::fill(m_attr + from, m_attr + from + bytes, '-');
    m_attr[from] = '<';
    m_attr[from + bytes - 1] = '>';
}

// --- the word-boundary mark ---

void editableTranslator::toggleDisconnect() {
    // A boundary can stand between units but not inside a run, and not before the first visible
    // unit.
    if (!m_au || m_cursor <= m_head || m_cursorOffset > 0) return;
    const short before = static_cast<short>(m_cursor - 1);
    if (isMark(before)) {
        // The user takes the boundary back.
        learnDisconnect(before, -2);
        // The unit after the mark slides down into the mark's index, so the cursor takes that
        // index before the removal.
        m_cursor = before;
        bool merged = false;
        const short offset = deleteUnits(before, 1, merged);
        // Removing the mark between "ab" and "cd" can join them. The cursor then belongs to the
        // joined run one unit earlier, at offset 2, which is still between b and c.
        if (merged) m_cursor = static_cast<short>(before - 1);
        m_cursorOffset = offset;
        setBufNow();
        setPendingLesson(m_cursor, 0, 2);
        return;
    }
    learnInclude(m_cursor, 0, -2);
    setPendingLesson(m_cursor, -1, 2);
    if (!insertMark()) setPendingLesson(0, 0, 0);
}

void editableTranslator::restoreDisconnect() {
    if (!m_au || m_cursor <= m_head || m_cursorOffset > 0 || isMark(static_cast<short>(m_cursor - 1))) return;
    insertMark();
}

bool editableTranslator::insertMark() {
    if (insertEmptyAuHere(0) != 0) return false;
    au& mark = m_au[m_cursor];
    mark.code = kAuOtherRun;
    mark.runClass = 0;
    mark.setReadings(1);
    // Length 0 is what makes isMark true. openUnitsAtCursor had set 1, and without this change
    // proceed and focusPos would stop at the unit.
    mark.length = 0;
    m_cursorOffset = 0;
    getLinksAndProceed();
    return true;
}

// --- units and bytes ---

short editableTranslator::insertEmptyAuHere(short bytes) {
    if (!m_au || bytes < 0) return -1;
    // Unit room first, so that a refusal leaves the line as it was.
    if (!ensureUnitRoom(splitsRun() ? 2 : 1)) return -1;
    if (!insertStringSpace(bytes)) return -1;
    if (openUnitsAtCursor(bytes) < 0) {
        closeBytes(m_bufNow, bytes);
        return -1;
    }
    return 0;
}

// Keeps the end position strictly below m_bufSize. With a size of 100 and an end of 99, two bytes
// do not fit; removing a two-byte word brings the end to 97, and 97 + 2 passes. A removal that
// yields no units ends the loop with false.
bool editableTranslator::insertStringSpace(short bytes) {
    if (!m_au || bytes < 0) return false;
    while (endPosition() + bytes >= m_bufSize) {
        if (delOneVocaFromHead() <= 0) return false;
    }
    if (bytes == 0) return true;
    // Both positions are read after the loop because each removal shifts them.
    const short at = m_bufNow;
    const short end = endPosition();
    for (char* buffer : {m_text, m_fixed, m_attr}) std::memmove(buffer + at + bytes, buffer + at, static_cast<std::size_t>(end - at));
    std::fill(m_text + at, m_text + at + bytes, 0);
    std::fill(m_fixed + at, m_fixed + at + bytes, 0);
    std::fill(m_attr + at, m_attr + at + bytes, ' ');
    // The end unit holds the end of the text; the gap belongs to no unit yet.
    m_au[m_auCount].pos = static_cast<short>(end + bytes);
    return true;
}

// Valid while the units after the gap still have their old positions, since it corrects the end
// unit alone.
void editableTranslator::closeBytes(short position, short bytes) {
    if (bytes <= 0) return;
    const short end = endPosition();
    for (char* buffer : {m_text, m_fixed, m_attr})
        std::memmove(buffer + position, buffer + position + bytes, static_cast<std::size_t>(end - position - bytes));
    std::fill(m_text + end - bytes, m_text + end, 0);
    std::fill(m_fixed + end - bytes, m_fixed + end, 0);
    std::fill(m_attr + end - bytes, m_attr + end, ' ');
    m_au[m_auCount].pos = static_cast<short>(end - bytes);
}

void editableTranslator::shiftPositions(short fromUnit, short bytes) {
    // The end unit has been moved already by insertStringSpace.
    for (short u = fromUnit; u < m_auCount; ++u) m_au[u].pos = static_cast<short>(m_au[u].pos + bytes);
}

bool editableTranslator::splitsRun() const {
    const short c = m_cursor;
    // Offsets 0 and length are the run's edges and do not split it; in a run of three, offsets 1
    // and 2 do.
    return c < m_auCount && isRunUnit(c) && m_cursorOffset > 0 && m_cursorOffset < m_au[c].length;
}

// The end unit needs a slot of its own at index m_auCount, so the capacity must exceed the count
// plus k. The check on the old capacity stops the loop if a growth call succeeds without adding
// room.
bool editableTranslator::ensureUnitRoom(short k) {
    while (m_auCount + k >= m_auCapacity) {
        const short before = m_auCapacity;
        if (incrementAu() != 0 || m_auCapacity <= before) return false;
    }
    return true;
}

// In "abcd" at offset 1, unit c keeps "a", c + 1 is the new unit and c + 2 holds "bcd", placed
// after the opened bytes. Without a split the new unit takes index c and the old one moves to c +
// 1.
short editableTranslator::openUnitsAtCursor(short bytes) {
    const short c = m_cursor;
    const bool split = splitsRun();
    const short k = split ? 2 : 1;
    if (!ensureUnitRoom(k)) return -1;
    // Units from the cursor on move up by k; the end unit already carries the new end position.
    std::memmove(m_au + c + k, m_au + c, static_cast<std::size_t>(m_auCount - c + 1) * sizeof(au));
    m_auCount = static_cast<short>(m_auCount + k);
    short fresh = c;
    if (split) {
        // The run keeps its first characters; the rest becomes a unit of its own after the new one.
        const short kept = m_cursorOffset;
        // The move by two put a full copy of the run here, so kind and class are already right.
        // Clearing first keeps the two halves from sharing one list of linked words.
        au& rest = m_au[c + 2];
        rest.length = static_cast<short>(m_au[c].length - kept);
        rest.first = 0;
        rest.pos = static_cast<short>(m_bufNow + bytes);
        m_au[c].length = kept;
        fresh = static_cast<short>(c + 1);
        for (short u = static_cast<short>(c + 3); u < m_auCount; ++u) m_au[u].pos = static_cast<short>(m_au[u].pos + bytes);
    } else {
        for (short u = static_cast<short>(c + 1); u < m_auCount; ++u) m_au[u].pos = static_cast<short>(m_au[u].pos + bytes);
    }
    au& unit = m_au[fresh];
    // The slot still holds a copy of the unit that moved up, including its links, so it is cleared
    // before use.
    unit = au{};
    unit.code = kAuOtherRun;
    unit.setReadings(1);
    unit.pos = m_bufNow;
    unit.length = 1;
    m_cursor = fresh;
    // A range with start above end is empty and stays so. The start moves only when it lies beyond
    // c, so new units at the start fall inside: 3..5 with one unit opened at 3 becomes 3..6.
    if (m_updStart <= m_updEnd) {
        if (m_updEnd >= c) m_updEnd = static_cast<short>(m_updEnd + k);
        if (m_updStart > c) m_updStart = static_cast<short>(m_updStart + k);
    }
    pruneRelatedLink(fresh);
    return fresh;
}

short editableTranslator::byteWidth(short unit) const { return m_au[unit].code == kAuBig5Run ? 2 : 1; }

// --- cursor ---

void editableTranslator::setBufNow() {
    if (!m_au) {
        m_bufNow = 0;
        return;
    }
    short p = m_au[m_cursor].pos;
    // Offsets 0 and -1 both mean the unit's start. In a Big5 run at byte 10, offset 3 gives 16.
    if (m_cursor < m_auCount && isRunUnit(m_cursor) && m_cursorOffset > 0)
        p = static_cast<short>(p + m_cursorOffset * byteWidth(m_cursor));
    m_bufNow = p;
}

void editableTranslator::goHome() {
    if (!m_au) return;
    m_cursor = m_head;
    m_cursorOffset = offsetAtStart(m_cursor);
    setBufNow();
}

short editableTranslator::goEnd() {
    if (!m_au) return 0;
    m_cursor = m_auCount;
    m_cursorOffset = 0;
    setBufNow();
    return static_cast<short>(m_bufNow - m_au[m_head].pos);
}

// The place after a run's last character is represented as the start of the next unit. Going
// right, the cursor therefore leaves a run when the offset reaches its length; going left it
// enters at length - 1, so from behind "abc" it lands between b and c.
void editableTranslator::proceed(short direction) {
    if (!m_au) return;
    if (direction > 0) {
        if (m_cursor < m_auCount) {
            bool advance = true;
            if (isRunUnit(m_cursor) && m_cursorOffset >= 0) {
                ++m_cursorOffset;
                advance = m_cursorOffset >= m_au[m_cursor].length;
            }
            if (advance) {
                short u = static_cast<short>(m_cursor + 1);
                while (u < m_auCount && m_au[u].length == 0) ++u;
                m_cursor = u;
                m_cursorOffset = offsetAtStart(u);
            }
        }
    } else if (direction < 0) {
        if (isRunUnit(m_cursor) && m_cursorOffset >= 1) {
            --m_cursorOffset;
        } else if (m_cursor > m_head) {
            short u = static_cast<short>(m_cursor - 1);
            while (u > m_head && m_au[u].length == 0) --u;
            // If the walk ends at a head unit of length 0, there is nothing to stand on and the
            // cursor stays where it was.
            if (m_au[u].length != 0) {
                m_cursor = u;
                m_cursorOffset = isRunUnit(u) ? static_cast<short>(std::max(0, m_au[u].length - 1)) : -1;
            }
        }
    }
    setBufNow();
}

short editableTranslator::focusPos() const {
    if (!m_au) return 0;
    for (short u = std::min(m_cursor, m_auCount); u >= 0; --u)
        if (m_au[u].length != 0) return u;
    return 0;
}

short editableTranslator::focusPcode() const {
    if (!m_au) return -1;
    const short f = focusPos();
    return auPcode(f, isSyllable(f) ? m_au[f].chosenReading() : 0);
}

// --- reading back ---

short editableTranslator::getFocusVocs(short& code, char* words, int wordsCapacity, char* kinds, int kindsCapacity) const {
    if (!m_au) return -1;
    const short f = focusPos();
    if (!isSyllable(f)) return -1;
    code = auPcode(f, m_au[f].chosenReading());
    return getLinkedVocs(m_au[f].first, words, wordsCapacity, kinds, kindsCapacity, 0);
}

short editableTranslator::getDispBufToPos(short position, char* text, char* attrs, int capacity) const {
    if (capacity <= 0) return 0;
    short n = 0;
    if (m_au) {
        const short from = m_au[m_head].pos;
        // The position counts from the start of the buffer, not from the head: with the head at
        // byte 10, position 14 copies 4 bytes. A position before the head gives a negative count,
        // raised to 0 below.
        n = static_cast<short>(std::min<int>({position - from, capacity - 1, m_bufSize - from}));
        n = std::max<short>(n, 0);
        std::memcpy(text, m_text + from, static_cast<std::size_t>(n));
        std::memcpy(attrs, m_attr + from, static_cast<std::size_t>(n));
    }
    text[n] = 0;
    attrs[n] = 0;
    return n;
}

short editableTranslator::getTotal() const {
    return m_au ? static_cast<short>(m_au[m_auCount].pos - m_au[m_head].pos) : 0;
}
