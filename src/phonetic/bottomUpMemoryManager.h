// bottomUpMemoryManager: first-fit allocator of variable blocks in a store that grows from offset 0 upwards.
#pragma once

#include <algorithm>
#include <limits>

/// The mark at the start of a free hole: its size and the offset of the next hole (0 ends the list).
template <typename T>
struct holeMark {
    T size;
    T next;
};

/// Sizes and offsets are in units of the owner's store (16-bit units of the custom body, entries of
/// the semantic store). The owner keeps the store and supplies the four virtual operations; the hole
/// marks live inside the store. The mark at offset 0 heads the hole list and reserves the first
/// minimum block, so offset 0 is never handed out and serves as the failure value.
template <typename T>
class bottomUpMemoryManager {
public:
    virtual ~bottomUpMemoryManager() = default;

    /// Allocates (offset 0 or old size 0), resizes, or frees (new size 0) a block. Returns the block's
    /// offset, or 0 after freeing or when no space could be had (the old block is then kept).
    T blockRealloc(T offset, T oldSize, T newSize) {
        if (offset == 0 || oldSize == 0) return allocate(newSize);
        const long mb = m_minBlock;
        const long old = std::max<long>(oldSize, mb);
        const long size = newSize == 0 ? 0 : std::max<long>(newSize, mb);
        const long oldEnd = offset + old, newEnd = offset + size;

        T prevOff = 0;
        holeMark<T> prev;
        readHoleMark(prev, 0);
        while (prev.next != 0 && prev.next < offset && prev.next > prevOff) {
            prevOff = prev.next;
            readHoleMark(prev, prevOff);
        }
        const bool prevIsHole = prevOff != 0;  // the head reserves its block: nothing merges into it
        const long prevEnd = static_cast<long>(prevOff) + prev.size;
        const T nextOff = prev.next > offset ? prev.next : 0;
        holeMark<T> next{0, 0};
        if (nextOff != 0) readHoleMark(next, nextOff);

        if (nextOff != 0 && nextOff == oldEnd) {
            const long nextEnd = static_cast<long>(nextOff) + next.size;
            if (size == 0 && prevIsHole && prevEnd == offset) {
                prev.size = static_cast<T>(prev.size + old + next.size);
                prev.next = next.next;
                writeHoleMark(prevOff, prev);
                return 0;
            }
            if (newEnd == nextEnd) {
                prev.next = next.next;
                writeHoleMark(prevOff, prev);
                return offset;
            }
            if (nextEnd >= newEnd + mb) {
                holeMark<T> moved{static_cast<T>(nextEnd - newEnd), next.next};
                writeHoleMark(static_cast<T>(newEnd), moved);
                prev.next = static_cast<T>(newEnd);
                writeHoleMark(prevOff, prev);
                return size == 0 ? 0 : offset;
            }
        } else {
            if (size == 0 && prevIsHole && prevEnd == offset) {
                prev.size = static_cast<T>(prev.size + old);
                writeHoleMark(prevOff, prev);
                return 0;
            }
            if (oldEnd >= newEnd + mb) {
                holeMark<T> rest{static_cast<T>(oldEnd - newEnd), nextOff};
                writeHoleMark(static_cast<T>(newEnd), rest);
                prev.next = static_cast<T>(newEnd);
                writeHoleMark(prevOff, prev);
                return size == 0 ? 0 : offset;
            }
        }
        T moved = allocate(static_cast<T>(size));
        if (moved == 0) return 0;
        blockMove(moved, offset, static_cast<T>(std::min(old, size)));
        blockRealloc(offset, static_cast<T>(old), 0);
        return moved;
    }

    /// Empties the store: top = minimum block, a head mark of that size and no hole.
    void resetManager() {
        m_top = m_minBlock;
        writeHoleMark(0, holeMark<T>{m_minBlock, 0});
    }

    T top() const { return m_top; }
    T capacity() const { return m_capacity; }
    T minBlock() const { return m_minBlock; }

protected:
    /// Moves n units from offset from to offset to (the areas may overlap).
    virtual void blockMove(T to, T from, T n) = 0;
    virtual void readHoleMark(holeMark<T>& mark, T offset) = 0;
    virtual void writeHoleMark(T offset, const holeMark<T>& mark) = 0;
    /// Grows the store (n = 0: by the owner's step) and raises capacity; 0 on success.
    virtual int spaceIncrement(T n) = 0;

    T m_top = 0;
    T m_capacity = 0;
    T m_minBlock = 4;

private:
    T allocate(T request) {
        const long s = std::max<long>(request, m_minBlock);
        T prevOff = 0;
        holeMark<T> prev;
        readHoleMark(prev, 0);
        while (prev.next != 0 && prev.next > prevOff) {
            const T holeOff = prev.next;
            holeMark<T> hole;
            readHoleMark(hole, holeOff);
            if (hole.size == s) {
                prev.next = hole.next;
                writeHoleMark(prevOff, prev);
                return holeOff;
            }
            if (hole.size >= s + m_minBlock) {
                hole.size = static_cast<T>(hole.size - s);
                writeHoleMark(holeOff, hole);
                return static_cast<T>(holeOff + hole.size);
            }
            prevOff = holeOff;
            prev = hole;
        }
        if (static_cast<long>(m_top) + s > static_cast<long>(std::numeric_limits<T>::max())) return 0;
        while (static_cast<long>(m_top) + s > m_capacity) {
            const T before = m_capacity;
            if (spaceIncrement(0) != 0 || m_capacity <= before) return 0;
        }
        const T at = m_top;
        m_top = static_cast<T>(m_top + s);
        return at;
    }
};
