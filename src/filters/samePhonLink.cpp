// Candidate words and their sense cells sharing one fixed store.
#include "filters/samePhonLink.h"

#include <algorithm>

namespace S2P {

// Manages candidate words and runs of sense cells against one shared budget of slots. Words grow
// upward from the front at two slots each and cells grow downward from the back at one each; both
// allocators keep 2 * m_wordTop at or below m_cellLow. Released space is reused before the free
// middle is touched. The store must be installed before use, and a reset makes all earlier indices
// meaningless.
void samePhonLink::install(std::size_t slots) {
    m_slots = slots;
    m_words.assign(slots / 2, CandidateWord());
    m_cells.assign(slots, SenseCell());
    m_released.clear();
    m_released.reserve(slots);
    reset();
}

void samePhonLink::reset() {
    m_wordTop = 0;
    m_cellLow = m_slots;
    m_released.clear();
}

// Counts the middle only, not released runs or free word slots below the top. With 90 as the
// lowest cell and 3 words it gives (90 - 6) * 10 = 840.
std::size_t samePhonLink::spaceLeft() const { return (m_cellLow - 2 * m_wordTop) * 10; }

short samePhonLink::newVoc() {
    for (std::size_t i = 0; i < m_wordTop; ++i)
        if (!m_words[i].inUse()) {
            m_words[i] = CandidateWord();
            m_words[i].semantic = 1;
            return static_cast<short>(i);
        }
    if (2 * (m_wordTop + 1) > m_cellLow || m_wordTop >= m_words.size()) return -1;
    m_words[m_wordTop] = CandidateWord();
    m_words[m_wordTop].semantic = 1;
    return static_cast<short>(m_wordTop++);
}

short samePhonLink::newRule(int count) {
    if (count <= 0) return -1;
    for (std::size_t r = 0; r < m_released.size(); ++r) {
        // A larger run is cut from its front, so the remainder keeps its place in the sorted list.
        Run& run = m_released[r];
        if (run.count < count) continue;
        const short at = run.at;
        if (run.count == count) {
            m_released.erase(m_released.begin() + static_cast<long>(r));
        } else {
            run.at = static_cast<short>(run.at + count);
            run.count -= count;
        }
        return at;
    }
    // The first test keeps the unsigned subtraction in the second from wrapping around.
    if (m_cellLow < static_cast<std::size_t>(count) || m_cellLow - static_cast<std::size_t>(count) < 2 * m_wordTop) return -1;
    m_cellLow -= static_cast<std::size_t>(count);
    for (std::size_t k = 0; k < static_cast<std::size_t>(count); ++k) m_cells[m_cellLow + k] = SenseCell();
    return static_cast<short>(m_cellLow);
}

void samePhonLink::delRule(short at, int count) {
    if (at < 0 || count <= 0) return;
    Run run{at, count};
    // Runs stay sorted by position, so only the two direct neighbours can touch the new one.
    auto it = std::lower_bound(m_released.begin(), m_released.end(), run,
                               [](const Run& a, const Run& b) { return a.at < b.at; });
    it = m_released.insert(it, run);
    // Merge with the neighbours.
    if (it + 1 != m_released.end() && it->at + it->count == (it + 1)->at) {
        it->count += (it + 1)->count;
        m_released.erase(it + 1);
    }
    if (it != m_released.begin() && (it - 1)->at + (it - 1)->count == it->at) {
        (it - 1)->count += it->count;
        it = m_released.erase(it) - 1;
    }
    // A run at the lowest cell goes back to the middle. With m_cellLow at 90 and a released run of
    // 2 at 94, releasing 4 cells at 90 merges both and moves m_cellLow to 96.
    if (static_cast<std::size_t>(it->at) == m_cellLow) {
        m_cellLow += static_cast<std::size_t>(it->count);
        m_released.erase(it);
    }
}

void samePhonLink::delVoc(short w) {
    if (w < 0 || static_cast<std::size_t>(w) >= m_wordTop) return;
    CandidateWord& word = m_words[static_cast<std::size_t>(w)];
    if (!word.inUse()) return;
    delRule(word.firstCell, word.cells());
    // Clearing the in-use bit must come before the loop, which lowers the top past every unused
    // slot at the end.
    word.semantic = 0;
    while (m_wordTop > 0 && !m_words[m_wordTop - 1].inUse()) --m_wordTop;
}

// Unlinks inactive words in one pass. If 4 and 9 are inactive in the list 4, 7, 9, the result is 7
// with -1 as its next; a list with no active word gives -1.
short samePhonLink::pruneSamePhonLink(short head) {
    short newHead = head, prev = -1;
    for (short w = head; w >= 0;) {
        const short next = m_words[static_cast<std::size_t>(w)].next;
        if (!m_words[static_cast<std::size_t>(w)].active()) {
            if (prev < 0) newHead = next;
            else m_words[static_cast<std::size_t>(prev)].next = next;
            delVoc(w);
        } else {
            prev = w;
        }
        w = next;
    }
    return newHead;
}

}  // namespace S2P
