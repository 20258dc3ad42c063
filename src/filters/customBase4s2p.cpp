// User words: a sorted index growing up, storage growing down, and a merging free list between.
#include "filters/customBase4s2p.h"

#include "filters/S2PCode.h"
#include "filters/S2PFile.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

namespace S2P {

// Capacity counts 16-bit units and is held to 0xFFFF so that offsets fit in one unit; the result
// is the size in bytes, 2000 for 1000 units. All words are forgotten, and a free head of 0 means
// an empty list.
long customBase4s2p::initBounds(long capacity) {
    if (capacity < 0) capacity = 0;
    if (capacity > 0xFFFF) capacity = 0xFFFF;
    m_capacity = static_cast<std::uint16_t>(capacity);
    m_freeTop = m_capacity;
    m_freeHead = 0;
    m_wordCount = 0;
    m_fileName.clear();
    return 2 * capacity;
}

std::uint16_t customBase4s2p::unitAt(std::uint16_t u) const {
    std::uint16_t v = 0;
    readCustUnits(&v, u, 1);
    return v;
}

void customBase4s2p::setUnit(std::uint16_t u, std::uint16_t v) { writeCustUnits(u, &v, 1); }

// Measures only the gap between the index, two units per word, and the free top; blocks in the
// free list are not included. A top of 1000 with 10 words leaves 980.
long customBase4s2p::spaceLeft() const { return static_cast<long>(m_freeTop) - 2L * m_wordCount; }

// Orders entries by characters, then length, then flag, and returns -1 when the stored entry comes
// first. An entry's second unit holds flag * 8 + length, so 10 is a two-character word with flag
// 1.
short customBase4s2p::compareEntry(short position, const void* word, short n, short flag) const {
    const std::uint16_t at = unitAt(static_cast<std::uint16_t>(2 * position));
    const std::uint16_t info = unitAt(static_cast<std::uint16_t>(2 * position + 1));
    const short len = static_cast<short>(info & 7);
    const short entryFlag = static_cast<short>(info >> 3);
    const char* text = static_cast<const char*>(word);
    const short common = len < n ? len : n;
    for (short k = 0; k < common; ++k) {
        // Character words keep the lead byte low, so both sides are turned round to compare by
        // lead byte first.
        const std::uint16_t stored = big5Order(unitAt(static_cast<std::uint16_t>(at + k)));
        const std::uint16_t wanted = big5Order(big5Word(text + 2 * k));
        if (stored != wanted) return stored < wanted ? -1 : 1;
    }
    if (len != n) return len < n ? -1 : 1;
    if (entryFlag != flag) return entryFlag < flag ? -1 : 1;
    return 0;
}

short customBase4s2p::phonTypeSearch(const void* word, short n, short flag, std::uint16_t* entry,
                                     short* insertAt) const {
    int lo = 0, hi = m_wordCount - 1;
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        const short c = compareEntry(static_cast<short>(mid), word, n, flag);
        if (c == 0) {
            // The offset and info units are copied out, so the caller keeps them even when the
            // index moves afterwards.
            if (entry) readCustUnits(entry, static_cast<std::uint16_t>(2 * mid), 2);
            return static_cast<short>(mid);
        }
        if (c < 0) lo = mid + 1;
        else hi = mid - 1;
    }
    // On a miss, lo is the first entry that sorts after the word, or the word count when there is
    // none; inserting there keeps the index sorted.
    if (insertAt) *insertAt = static_cast<short>(lo);
    return -1;
}

// Takes the first free block that fits, else cuts from the free top. A free block keeps its size
// in its first unit and the next block's offset in its second.
std::uint16_t customBase4s2p::allocCustUnits(std::uint16_t size) {
    if (size == 0) return 0;
    std::uint16_t prev = 0;
    for (std::uint16_t b = m_freeHead; b != 0;) {
        const std::uint16_t blockSize = unitAt(b);
        const std::uint16_t next = unitAt(static_cast<std::uint16_t>(b + 1));
        if (blockSize == size) {
            if (prev) setUnit(static_cast<std::uint16_t>(prev + 1), next);
            else m_freeHead = next;
            return b;
        }
        // A split must leave two units for the size and link, so a block just one unit too large
        // is passed over. The tail is handed out and the links stay as they are: 4 units from a
        // block of 10 at 500 leave 6 and return 506.
        if (blockSize >= size + 2) {
            setUnit(b, static_cast<std::uint16_t>(blockSize - size));
            return static_cast<std::uint16_t>(b + blockSize - size);
        }
        if (next != 0 && next <= b) break;  // a damaged list must not loop
        prev = b;
        b = next;
    }
    // Unit 0 is the index's; an offset of 0 means no block.
    if (spaceLeft() >= size && m_freeTop > size) {
        m_freeTop = static_cast<std::uint16_t>(m_freeTop - size);
        return m_freeTop;
    }
    return 0;
}

// Gives a block back to the free top or links it into the list in ascending order, joined with its
// neighbours. A listed block needs at least two units, which the 2 * n units of a word provide.
void customBase4s2p::freeBlock(std::uint16_t at, std::uint16_t size) {
    if (size == 0) return;
    if (at == m_freeTop) {
        m_freeTop = static_cast<std::uint16_t>(m_freeTop + size);
        // The lowest free block may now touch the free top: lift the top over it.
        while (m_freeHead != 0 && m_freeHead == m_freeTop) {
            const std::uint16_t blockSize = unitAt(m_freeHead);
            m_freeTop = static_cast<std::uint16_t>(m_freeTop + blockSize);
            m_freeHead = unitAt(static_cast<std::uint16_t>(m_freeHead + 1));
        }
        return;
    }
    std::uint16_t prev = 0;
    std::uint16_t next = m_freeHead;
    // Afterwards prev lies below the block and next at or above it; 0 stands for no neighbour.
    while (next != 0 && next < at) {
        prev = next;
        next = unitAt(static_cast<std::uint16_t>(next + 1));
    }
    std::uint16_t block = at;
    std::uint16_t blockSize = size;
    // Freeing 4 units at 100 with a free block of 6 at 104 makes one of 10 at 100, and the link
    // then skips the absorbed block.
    if (next != 0 && at + size == next) {
        blockSize = static_cast<std::uint16_t>(blockSize + unitAt(next));
        next = unitAt(static_cast<std::uint16_t>(next + 1));
    }
    if (prev != 0 && prev + unitAt(prev) == at) {
        block = prev;
        blockSize = static_cast<std::uint16_t>(blockSize + unitAt(prev));
    }
    setUnit(block, blockSize);
    setUnit(static_cast<std::uint16_t>(block + 1), next);
    // After joining with prev the list already points to the block; only a separate one has to be
    // linked in.
    if (block != prev) {
        if (prev) setUnit(static_cast<std::uint16_t>(prev + 1), block);
        else m_freeHead = block;
    }
}

// The new block is taken before the old one is freed, so both must fit at once. When that fails
// the old block is untouched; 0 is also the result for a new size of 0, where it has been freed.
std::uint16_t customBase4s2p::reallocCustUnits(std::uint16_t at, std::uint16_t oldSize, std::uint16_t newSize) {
    if (newSize == 0) {
        freeBlock(at, oldSize);
        return 0;
    }
    const std::uint16_t to = allocCustUnits(newSize);
    if (to == 0) return 0;
    // The contents must be moved before the block is freed, because freeing may write a size and a
    // link over its first units.
    moveCustUnits(to, at, oldSize < newSize ? oldSize : newSize);
    freeBlock(at, oldSize);
    return to;
}

void customBase4s2p::moveCustUnits(std::uint16_t to, std::uint16_t from, std::uint16_t count) {
    if (count == 0 || to == from) return;
    std::uint16_t buffer[256];
    // Copy in chunks in the direction that never overwrites what is still to be read.
    if (to < from) {
        for (std::uint16_t done = 0; done < count;) {
            const std::uint16_t n = static_cast<std::uint16_t>(count - done < 256 ? count - done : 256);
            readCustUnits(buffer, static_cast<std::uint16_t>(from + done), n);
            writeCustUnits(static_cast<std::uint16_t>(to + done), buffer, n);
            done = static_cast<std::uint16_t>(done + n);
        }
    } else {
        for (std::uint16_t left = count; left > 0;) {
            const std::uint16_t n = left < 256 ? left : 256;
            // Going upward, the last chunk moves first: of 600 units, 344 to 599 are copied, then
            // 88 to 343, then the rest.
            left = static_cast<std::uint16_t>(left - n);
            readCustUnits(buffer, static_cast<std::uint16_t>(from + left), n);
            writeCustUnits(static_cast<std::uint16_t>(to + left), buffer, n);
        }
    }
}

short customBase4s2p::_addCustVoc(const short* codes, const void* word, short n, short flag) {
    if (n < 1 || n > 4) return kCustFull;
    short insertAt = 0;
    // The codes play no part in this test, so a word already present with the same flag is refused
    // even with another reading.
    if (phonTypeSearch(word, n, flag, nullptr, &insertAt) >= 0) return kCustAlreadyThere;
    const std::uint16_t size = static_cast<std::uint16_t>(2 * n);
    const std::uint16_t at = allocCustUnits(size);
    if (at == 0) return kCustFull;
    // The block may have used up the gap, and the index still needs two units. With 5 units left,
    // a two-character word takes 4 and has to be given back.
    if (spaceLeft() < 2) {
        freeBlock(at, size);
        return kCustFull;
    }
    const char* text = static_cast<const char*>(word);
    for (short k = 0; k < n; ++k) {
        // A block holds the n characters followed by the n codes.
        setUnit(static_cast<std::uint16_t>(at + k), big5Word(text + 2 * k));
        setUnit(static_cast<std::uint16_t>(at + n + k), static_cast<std::uint16_t>(codes[k]));
    }
    // The entries from insertAt on move up by one before the new one is written. With 10 words and
    // insertAt 4, units 8 to 19 go to 10 to 21.
    moveCustUnits(static_cast<std::uint16_t>(2 * (insertAt + 1)), static_cast<std::uint16_t>(2 * insertAt),
                  static_cast<std::uint16_t>(2 * (m_wordCount - insertAt)));
    setUnit(static_cast<std::uint16_t>(2 * insertAt), at);
    setUnit(static_cast<std::uint16_t>(2 * insertAt + 1), static_cast<std::uint16_t>(flag * 8 + n));
    ++m_wordCount;
    return 0;
}

bool customBase4s2p::existCustVoc(const short* codes, const void* word, short n, short flag) const {
    std::uint16_t entry[2];
    if (phonTypeSearch(word, n, flag, entry) < 0) return false;
    for (short k = 0; k < n; ++k)
        if (unitAt(static_cast<std::uint16_t>(entry[0] + n + k)) != static_cast<std::uint16_t>(codes[k])) return false;
    return true;
}

short customBase4s2p::_delCustVoc(const short* codes, const void* word, short n, short flag) {
    // The codes must agree as well, so a word stored with another reading is not deleted.
    if (n < 1 || n > 4 || !existCustVoc(codes, word, n, flag)) return kCustNotThere;
    std::uint16_t entry[2];
    const short pos = phonTypeSearch(word, n, flag, entry);
    freeBlock(entry[0], static_cast<std::uint16_t>(2 * n));
    // Closes the gap in the index; for the last entry the count is 0 and nothing moves.
    moveCustUnits(static_cast<std::uint16_t>(2 * pos), static_cast<std::uint16_t>(2 * (pos + 1)),
                  static_cast<std::uint16_t>(2 * (m_wordCount - pos - 1)));
    --m_wordCount;
    return 0;
}

// Finds only words with flag 0 and returns the number found, 0 or 1. On a miss, out is left
// unchanged.
short customBase4s2p::getCustVocs(vocaIndexInfo* out, const void* word, short n) const {
    std::uint16_t entry[2];
    if (n < 1 || n > 4 || phonTypeSearch(word, n, 0, entry) < 0) return 0;
    // The high byte of the caller's flags has to be saved before the record is reset, as it is
    // carried into the result.
    const std::uint16_t high = static_cast<std::uint16_t>(out->flags & 0xFF00);
    *out = vocaIndexInfo();
    for (short k = 0; k < n; ++k) out->codes[k] = unitAt(static_cast<std::uint16_t>(entry[0] + n + k));
    out->first = static_cast<std::uint8_t>(n == 1 ? 9 : 19);
    out->second = static_cast<std::uint8_t>(n == 1 ? 0 : 20);
    out->flags = static_cast<std::uint16_t>(high | n | kVocaFromUser);
    return 1;
}

// Returns 1 after reading, 2 when the file does not exist and 0 for other failures. The base is
// emptied first, so a failure leaves no words and no file name.
short customBase4s2p::loadCustomBase(const std::string& path) {
    initBounds(m_capacity);
    const std::string name = defaultName(path, ".DIC");
    const std::string resolved = resolvedPath(name);
    // Cleared so that an error left by an earlier call cannot be taken for a missing file.
    errno = 0;
    std::FILE* f = openTableFile(name);
    if (!f) return errno == ENOENT ? 2 : 0;
    struct stat st;
    if (::fstat(::fileno(f), &st) != 0 || !S_ISREG(st.st_mode)) {
        std::fclose(f);
        return 0;
    }
    m_fileName = resolved;
    char line[256];
    while (lreadGets(line, sizeof line, f)) {
        const char* p = line;
        while (*p == ' ' || *p == '\t' || *p == '\n') ++p;
        if (!*p) continue;
        // A line is an optional minus sign, an optional percent sign, one to four two-byte
        // characters, a space and the codes. The signs are accepted in that order only.
        const bool remove = *p == '-';
        if (remove) ++p;
        short flag = 0;
        if (*p == '%') {
            flag = 1;
            ++p;
        }
        char word[8];
        short n = 0;
        while (static_cast<unsigned char>(*p) >= 0x80 && p[1] != '\0') {
            if (n == 4) {
                // Five marks a word that is too long; the check after the loop then skips the line
                // and does not cut the word to four.
                n = 5;
                break;
            }
            word[2 * n] = p[0];
            word[2 * n + 1] = p[1];
            ++n;
            p += 2;
        }
        if (n < 1 || n > 4 || *p != ' ') continue;
        short codes[8];
        // Each character needs exactly one code, otherwise the line is skipped.
        if (str2pcodeArr14(codes, 8, p + 1) != n) continue;
        if (remove) {
            // Lines take effect in order and the base began empty, so a removal reaches only words
            // added further up.
            _delCustVoc(codes, word, n, flag);
        } else if (_addCustVoc(codes, word, n, flag) == kCustFull) {
            // When there is no room, the remaining lines are not read, removals included, and the
            // load still reports 1 with the words stored so far.
            break;
        }
    }
    std::fclose(f);
    return 1;
}

}  // namespace S2P
