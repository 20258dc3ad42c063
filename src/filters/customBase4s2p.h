// The user word store of the text-to-phonetic engine, in the user area of the loaded image.
#pragma once

#include "filters/dataBase4s2p.h"

#include <cstdint>
#include <string>

// The user area is capacity 16-bit units:
//   from unit 0 up, the index: one 2-unit entry per word (the unit offset of its storage; n + 8 ×
//   flag, n its length), sorted by the word's Big5 bytes, then length, then flag;
//   from the top down, word storage: n units of Big5 characters, then n units of codes;
//   freed storage is a free list of blocks in address order (unit 0 the block's size, unit 1 the
//   next block, 0 ending the list); neighbouring blocks merge and a block at the free top lifts it.

namespace S2P {

/// Results of the user store.
constexpr short kCustAlreadyThere = 3873;
constexpr short kCustFull = 3874;
constexpr short kCustNotThere = 3875;

class customBase4s2p : public dataBase4s2p {
public:
    /// Slots 10 and 11: units of the user area (bounded by its capacity).
    virtual void readCustUnits(void* out, std::uint16_t unit, std::uint16_t count) const = 0;
    virtual void writeCustUnits(std::uint16_t unit, const void* in, std::uint16_t count) = 0;

    /// Sets capacity and free top and empties the store and the file name; returns 2 × capacity (bytes).
    long initBounds(long capacity);

    /// Loads the user word file (Big5 lines: optional "-", optional "%", 1..4 characters, a space,
    /// their syllables). 1 read, 2 no such file (the store stays empty, nothing is created), 0 the
    /// file cannot be read.
    short loadCustomBase(const std::string& path);

    /// 0 added, kCustAlreadyThere, kCustFull.
    short _addCustVoc(const short* codes, const void* word, short n, short flag);
    /// 0 deleted, kCustNotThere (not there, or stored with other codes).
    short _delCustVoc(const short* codes, const void* word, short n, short flag);
    bool existCustVoc(const short* codes, const void* word, short n, short flag) const;
    /// The flag-0 entry of the word as an answer; 1 or 0.
    short getCustVocs(vocaIndexInfo* out, const void* word, short n) const;
    /// Bisection over the index: the entry's position (its two units copied to entry when given),
    /// or -1 with the insertion position in insertAt.
    short phonTypeSearch(const void* word, short n, short flag, std::uint16_t* entry = nullptr,
                         short* insertAt = nullptr) const;

    std::uint16_t allocCustUnits(std::uint16_t size);
    /// Moves a block to a new size; a new size of 0 frees it. The new offset (0 when freed or failed).
    std::uint16_t reallocCustUnits(std::uint16_t at, std::uint16_t oldSize, std::uint16_t newSize);
    void moveCustUnits(std::uint16_t to, std::uint16_t from, std::uint16_t count);
    /// Units between the index and the free top.
    long spaceLeft() const;

    std::uint16_t custCapacity() const { return m_capacity; }
    std::uint16_t custWordCount() const { return m_wordCount; }
    std::uint16_t custFreeTop() const { return m_freeTop; }
    std::uint16_t custFreeHead() const { return m_freeHead; }
    /// The user word file read last ("" when none).
    const std::string& custFileName() const { return m_fileName; }

protected:
    std::uint16_t unitAt(std::uint16_t u) const;
    void setUnit(std::uint16_t u, std::uint16_t v);
    void freeBlock(std::uint16_t at, std::uint16_t size);
    short compareEntry(short position, const void* word, short n, short flag) const;

    std::uint16_t m_capacity = 0;
    std::uint16_t m_freeTop = 0;
    std::uint16_t m_freeHead = 0;
    std::uint16_t m_wordCount = 0;
    std::string m_fileName;
};

}  // namespace S2P
