// editableTranslator: the editor of the engine's input line: cursor, head, line limit, insertions and the commit path.
#pragma once

#include <cstdint>

#include "phonetic/translator.h"

/// A typed key: its low byte is the character, its high byte travels in the fixed buffer.
using KEYIN = std::uint16_t;

// The line is the translator's unit array and its text, fixed and attribute buffers. Units before
// the head unit have been committed and wait in the arrays until delOneVocaFromHead removes them;
// position 0 of the visible line is the head unit's byte position. The cursor stands at a unit;
// inside a run (a unit of negative kind) the cursor offset counts the characters before it, on a
// syllable it is -1. The end of the line is the end unit (index unitCount(), kind -1000).
//
// A word-boundary mark is a run of kind -1005 and length 0: it takes no bytes and splits the analysis.
class editableTranslator : public translator {
public:
    /// Bytes of the process-wide output buffer used when the send-key mode is off.
    static constexpr int kOutBufSize = 2000;
    /// Readings a syllable unit holds at most.
    static constexpr short kMaxReadings = 15;

    editableTranslator() = default;
    ~editableTranslator() override = default;

    // --- editing ---
    /// Empties the line: only the end unit remains; head, cursor and offset 0.
    void reset();
    /// Inserts a syllable of count readings (syllable indices, clipped to 15) at the cursor. The
    /// provisional Big5 character of the unit, 0 when no unit could be made.
    short insert(const short* codes, short count);
    /// Inserts a syllable of one reading with the Big5 character big5 fixed at it; as insert.
    short stableInsert(short code, std::uint16_t big5);
    /// Types a key at the cursor into a letter, digit or other run; 0, or -1 when no room could be made.
    short operator<<(KEYIN key);
    /// Inserts one Big5 character at the cursor into a Big5 run; 0, or -1 when no room could be made.
    short insBig5(std::uint16_t big5);
    /// Sets a word-boundary mark before the cursor, or removes the one there; only when the cursor
    /// stands at the start of a unit after the head.
    void toggleDisconnect();
    /// Sets a word-boundary mark before the cursor as toggleDisconnect does, but teaches nothing (the
    /// line is being rebuilt with a mark it already learned); nothing when a mark stands there.
    void restoreDisconnect();
    /// The units before the cursor are the rebuilt part of a line already converted (see
    /// translator::settledUnits); an empty line (reset) has none.
    void settleBeforeCursor() { setSettledUnits(m_cursor); }
    /// Converts the sentences around the update range (translator::translate); 0 when there was nothing to do.
    short translate();

    // --- cursor ---
    /// Cursor to the head unit.
    void goHome();
    /// Cursor to the end unit; the cursor's byte distance from the head (the line's text length).
    short goEnd();
    /// Moves the cursor one step: +1 right, -1 left; nothing at the end or the head.
    void proceed(short direction);
    /// The nearest unit at or before the cursor whose length is not 0 (0 when none).
    short focusPos() const;
    /// Syllable index of the chosen reading at the focus unit (-1 when it is no syllable).
    short focusPcode() const;

    // --- reading back ---
    /// Candidate words starting at the focus: NUL-terminated Big5 words into words (wordsCapacity
    /// bytes), one source byte each into kinds (at most kindsCapacity words); code receives the focus
    /// unit's chosen reading. The number of words; -1 when the focus is no syllable.
    short getFocusVocs(short& code, char* words, int wordsCapacity, char* kinds, int kindsCapacity) const;
    /// Copies text and attributes from the head's byte position up to position (exclusive), at
    /// most capacity - 1 bytes each, and NUL-terminates both; the number of bytes copied.
    short getDispBufToPos(short position, char* text, char* attrs, int capacity) const;
    /// Byte length of the visible line (end position - head position).
    short getTotal() const;

    // --- inside operations, also used by the translator and the entity ---
    /// Recomputes the cursor byte position.
    void setBufNow();
    /// Links the cursor unit's words, steps past it and commits what exceeds the limit; the provisional character.
    short getLinksAndProceed();
    /// Opens bytes bytes and a new unit at the cursor (two when the cursor splits a run; the cursor
    /// then stands at the new unit). 0, or -1 with nothing changed when no unit or byte room could be had.
    short insertEmptyAuHere(short bytes);
    /// Opens bytes bytes in the three buffers at the cursor, committing head words while the buffers
    /// are full; false when not even an empty line would hold them.
    bool insertStringSpace(short bytes);
    /// Drops count units from first (their words and readings too) and merges runs the gap joins;
    /// the cursor offset that fits the unit now at first (the merged run's former length after a merge).
    short deleteAu(short first, short count);
    /// Sends the text of count units from first to sendKey or to the output buffer.
    void sendAuOut(short first, short count);
    /// Commits the first word of the visible line and moves the head past it.
    void sendOneVocOut();
    /// Commits (when needed) and removes the oldest word held in the arrays; the units removed (0: none).
    short delOneVocaFromHead() override;
    /// Commits head words while the visible line is longer than the line limit.
    void delOverMax();
    /// Units the word at unit commits: its length for a syllable, 1 for a run (2 for a mark).
    short sendOutSize(short unit) const;

    // --- state ---
    short headUnit() const { return m_head; }
    /// Head words committed since the line was last emptied (reset).
    int sentWordsSinceReset() const { return m_sentWords; }
    short cursorUnit() const { return m_cursor; }
    short cursorOffset() const { return m_cursorOffset; }
    /// Byte offset of the cursor in the line buffers.
    short cursorBytePosition() const { return m_bufNow; }
    /// Byte position of the end unit.
    short endPosition() const { return m_au ? m_au[m_auCount].pos : 0; }
    /// Longest visible line in bytes.
    short lineLimit() const { return m_lineLimit; }
    bool sendKeyMode() const { return m_sendKeyMode; }
    /// The value handed to the next-special-word cycling (the limit of cycled homophones).
    short spWordMode() const { return m_spWordMode; }
    void setSpWordMode(short mode) { m_spWordMode = mode; }
    /// The process-wide output buffer (NUL-terminated) and its length in bytes.
    static const char* outBuffer() { return s_outBuf; }
    static short outCount() { return s_oCount; }
    static void clearOutBuffer();

protected:
    /// Grows the unit array by some units; 0 on success.
    virtual short incrementAu() = 0;
    /// Hands one committed key on; see zeltoApBase::sendKey.
    virtual short sendKey(short key, short code, short flag) = 0;

    bool isRunUnit(short unit) const { return unit >= 0 && unit <= m_auCount && m_au[unit].code < 0; }
    bool isMark(short unit) const {
        return unit >= 0 && unit < m_auCount && m_au[unit].code == kAuOtherRun && m_au[unit].length == 0;
    }

    short m_head = 0;
    short m_cursor = 0;
    short m_cursorOffset = 0;
    bool m_sendKeyMode = false;
    short m_lineLimit = 0;
    short m_bufNow = 0;
    short m_spWordMode = 0;

private:
    short insertSyllable(const short* codes, short count, std::uint16_t fixed);
    /// Opens a word-boundary mark at the cursor and steps past it; false, nothing changed, without room.
    bool insertMark();
    short typeIntoRun(short kind, std::uint8_t runClass, char low, char high);
    /// Opens the unit(s) of insertEmptyAuHere once the bytes are open; -1 when the array cannot grow.
    short openUnitsAtCursor(short bytes);
    /// True when the cursor stands inside a run (not at its start).
    bool splitsRun() const;
    /// Grows the unit array until k more units fit; false when it cannot grow.
    bool ensureUnitRoom(short k);
    /// Removes bytes bytes at position from the three buffers (undoes insertStringSpace).
    void closeBytes(short position, short bytes);
    void shiftPositions(short fromUnit, short bytes);
    short deleteUnits(short first, short count, bool& merged);
    void drawBig5RunMarks(short unit);
    short byteWidth(short unit) const;
    short offsetAtStart(short unit) const { return isRunUnit(unit) ? 0 : -1; }
    short sendCode(short unit) const;
    void emit(short key, short code, short flag);

    bool m_analysing = false;
    int m_sentWords = 0;

    static char s_outBuf[kOutBufSize];
    static short s_oCount;
};
