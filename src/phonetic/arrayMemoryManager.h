// arrayMemoryManager: allocator of single elements of an array, with runs of freed elements kept as holes.
#pragma once

#include "phonetic/bottomUpMemoryManager.h"

/// Element 0 holds the head mark of the hole list and is never handed out, so 0 is the failure value.
/// A hole's first element holds a mark (run length, index of the next hole); holes are kept in index
/// order and merged with their neighbours when elements are freed.
template <typename T>
class arrayMemoryManager {
public:
    virtual ~arrayMemoryManager() = default;

    /// A free element: from the first hole (its last element), else the next fresh index, growing the
    /// array when it is full. 0 when the array cannot grow.
    T elemAlloc() {
        holeMark<T> head;
        readHoleMark(head, 0);
        if (head.next > 0) {
            const T at = head.next;
            holeMark<T> hole;
            readHoleMark(hole, at);
            if (hole.size <= 1) {
                head.next = hole.next;
                writeHoleMark(0, head);
                return at;
            }
            hole.size = static_cast<T>(hole.size - 1);
            writeHoleMark(at, hole);
            return static_cast<T>(at + hole.size);
        }
        if (m_fresh == std::numeric_limits<T>::max()) return 0;
        while (m_fresh >= m_capacity) {
            const T before = m_capacity;
            if (spaceIncrement(0) != 0 || m_capacity <= before) return 0;
        }
        return m_fresh++;
    }

    /// Returns element i to the hole list, merged with the holes just before and after it.
    void elemFree(T i) {
        if (i <= 0 || i >= m_fresh) return;
        T prevOff = 0;
        holeMark<T> prev;
        readHoleMark(prev, 0);
        while (prev.next > 0 && prev.next < i && prev.next > prevOff) {
            prevOff = prev.next;
            readHoleMark(prev, prevOff);
        }
        const T nextOff = prev.next > i ? prev.next : 0;
        holeMark<T> next{0, 0};
        if (nextOff) readHoleMark(next, nextOff);
        const bool joinPrev = prevOff != 0 && prevOff + prev.size == i;
        const bool joinNext = nextOff != 0 && nextOff == i + 1;
        if (joinPrev && joinNext) {
            prev.size = static_cast<T>(prev.size + 1 + next.size);
            prev.next = next.next;
            writeHoleMark(prevOff, prev);
        } else if (joinPrev) {
            prev.size = static_cast<T>(prev.size + 1);
            writeHoleMark(prevOff, prev);
        } else {
            holeMark<T> mark = joinNext ? holeMark<T>{static_cast<T>(1 + next.size), next.next} : holeMark<T>{1, nextOff};
            writeHoleMark(i, mark);
            prev.next = i;
            writeHoleMark(prevOff, prev);
        }
    }

    /// Empties the array: fresh index 1, no hole.
    void resetElems() {
        m_fresh = 1;
        writeHoleMark(0, holeMark<T>{0, 0});
    }

    T freshIndex() const { return m_fresh; }
    T elemCapacity() const { return m_capacity; }

protected:
    virtual void readHoleMark(holeMark<T>& mark, T index) = 0;
    virtual void writeHoleMark(T index, const holeMark<T>& mark) = 0;
    /// Grows the array (n = 0: by the owner's step) and raises the capacity; 0 on success.
    virtual int spaceIncrement(T n) = 0;

    T m_fresh = 1;
    T m_capacity = 0;
};
