// userVocIndex: one index entry of the custom words, and the 56-byte header of the custom blocks.
#pragma once

#include <cstddef>
#include <cstdint>

/// One group of custom words that share kind and syllables (8 bytes).
struct userVocIndex {
    std::uint32_t offset;  ///< the group's body block, in 16-bit units
    std::uint8_t words;    ///< 1..16
    std::uint8_t info;     ///< bits 0-2 syllables n (1..4), bits 3-7 kind (0 user word, 1 suppressed word)
    std::uint16_t reserved;

    short syllables() const { return info & 7; }
    short kind() const { return info >> 3; }
};
static_assert(sizeof(userVocIndex) == 8, "an index entry is 8 bytes");

/// Header of the custom-word blocks (56 bytes).
struct customHeader {
    std::uint32_t indexCapacity;  ///< entries (index block size / 8)
    std::uint32_t indexCount;     ///< entries in use
    std::uint64_t indexSize;      ///< index block size in bytes
    std::uint64_t bodySize;       ///< body block size in bytes
    std::uint32_t initialized;    ///< 1 once set up
    std::uint32_t unused28[2];
    std::uint32_t carried;        ///< the value carried in USER.UDB
    std::uint8_t unused40[16];
};
static_assert(sizeof(customHeader) == 56, "the custom header is 56 bytes");
static_assert(offsetof(customHeader, initialized) == 24 && offsetof(customHeader, carried) == 36,
              "custom header layout");
