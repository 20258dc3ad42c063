// The candidate store of the polyphone analysis: candidate words from the front, runs of sense
// cells from the back, in a fixed number of 10-byte slots (a word takes two, a cell one).
#pragma once

#include <cstdint>
#include <vector>

namespace S2P {

/// A two-byte attribute that matches in either byte order.
struct abnormalAttr {
    std::uint8_t a = 0;
    std::uint8_t b = 0;
    bool operator==(const abnormalAttr& o) const { return (a == o.a && b == o.b) || (a == o.b && b == o.a); }
};

/// One sense of a candidate word: its class and the rule cluster that supports it.
struct SenseCell {
    std::uint8_t semantic = 0;
    std::uint32_t cluster = 0;     ///< rule-area offset of the cluster (24 bits)
    std::uint16_t clusterSize = 0; ///< 0: no rules
    std::uint8_t score = 0;        ///< added to as a signed value, compared unsigned
    std::uint8_t flags = 0;        ///< bit 0 alive, 1 matched on the left, 2-3 rule class, 4-7 tone modifiers

    bool alive() const { return flags & 1; }
    int ruleClass() const { return ((flags >> 3) & 1) + 2 * ((flags >> 2) & 1); }
    bool mustConfirm() const { return flags & 4; }
    int toneModifiers() const { return flags >> 4; }
};

/// One candidate word at a position.
struct CandidateWord {
    std::uint16_t readings[4] = {};
    std::int16_t firstCell = -1;
    std::uint8_t weightA = 0;
    std::uint8_t weightB = 0;
    std::uint8_t bonus = 0;
    std::uint16_t flags = 0;  ///< 0-2 length, 3-5 cells, 6-7 table mark (6: a user word), 9 active, 10-14 chosen cell (31 none)
    std::uint8_t semantic = 0;  ///< lowest bit: the slot is in use
    std::uint8_t ownClass = 0;  ///< the word's own class: that of its first sense
    std::int16_t next = -1;

    int length() const { return flags & 7; }
    int cells() const { return (flags >> 3) & 7; }
    int mark() const { return (flags >> 6) & 3; }
    bool active() const { return flags & 0x200; }
    void setActive(bool on) { flags = static_cast<std::uint16_t>(on ? flags | 0x200 : flags & ~0x200); }
    int chosen() const { return (flags >> 10) & 31; }
    void setChosen(int c) { flags = static_cast<std::uint16_t>((flags & ~(31 << 10)) | ((c & 31) << 10)); }
    bool inUse() const { return semantic & 1; }
};

class samePhonLink {
public:
    /// Sets the store up for slots 10-byte slots.
    void install(std::size_t slots);
    /// Empties the store.
    void reset();
    /// A word slot (a released one first); -1 when words and cells would meet.
    short newVoc();
    /// A run of count cells (first fit among released runs, else from the middle); -1 when full.
    short newRule(int count);
    /// Releases a word and its cells.
    void delVoc(short word);
    void delRule(short at, int count);
    /// Releases the words of a list that are no longer active; the new head.
    short pruneSamePhonLink(short head);
    /// Free bytes between the two ends.
    std::size_t spaceLeft() const;
    /// Adds score to the first alive sense of the word whose class lies below cls (per the
    /// given test), else to the word's bonus.
    template <typename Below>
    void addScoreTo(short word, std::uint8_t cls, int score, Below below);

    CandidateWord& word(short i) { return m_words[static_cast<std::size_t>(i)]; }
    const CandidateWord& word(short i) const { return m_words[static_cast<std::size_t>(i)]; }
    SenseCell& cell(short i) { return m_cells[static_cast<std::size_t>(i)]; }
    const SenseCell& cell(short i) const { return m_cells[static_cast<std::size_t>(i)]; }
    std::size_t slots() const { return m_slots; }

private:
    struct Run {
        short at;
        int count;
    };
    std::size_t m_slots = 0;
    std::vector<CandidateWord> m_words;
    std::vector<SenseCell> m_cells;
    std::vector<Run> m_released;  // reserved at install: never grows during an analysis
    std::size_t m_wordTop = 0;    // word slots taken from the front
    std::size_t m_cellLow = 0;    // first cell taken from the back
};

template <typename Below>
void samePhonLink::addScoreTo(short w, std::uint8_t cls, int score, Below below) {
    CandidateWord& word = m_words[static_cast<std::size_t>(w)];
    if (cls != 0) {
        for (int k = 0; k < word.cells(); ++k) {
            SenseCell& c = m_cells[static_cast<std::size_t>(word.firstCell + k)];
            if (c.alive() && below(cls, c.semantic)) {
                c.score = static_cast<std::uint8_t>(c.score + score);
                return;
            }
        }
    }
    word.bonus = static_cast<std::uint8_t>(word.bonus + score);
}

}  // namespace S2P
