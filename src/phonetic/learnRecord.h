// A learned record: one word of 1-4 syllables with its accumulated learning score (18 bytes, also in USER.LRN).
#pragma once

#include <cstdint>

/// Layout, in memory and in USER.LRN (little-endian):
///   0  1  score, signed
///   1  1  bits 0-2 length (1-4), bit 3 dead, bit 4 tentative
///   2  8  four 16-bit codes: syllable indices in memory, phonetic codes in the file
///   10 8  four 16-bit Big5 characters
struct learnRecord {
    std::int8_t score;
    std::uint8_t flags;
    std::uint16_t codes[4];
    std::uint16_t chars[4];

    static constexpr std::uint8_t kLengthMask = 0x07;
    static constexpr std::uint8_t kDead = 0x08;
    static constexpr std::uint8_t kTentative = 0x10;
    static constexpr int kBytes = 18;

    short length() const { return static_cast<short>(flags & kLengthMask); }
    bool isDead() const { return (flags & kDead) != 0; }
    bool isTentative() const { return (flags & kTentative) != 0; }

    /// The 18 bytes of the record.
    void toBytes(std::uint8_t* out) const;
    /// The record read from 18 bytes.
    static learnRecord fromBytes(const std::uint8_t* in);
};
static_assert(sizeof(learnRecord) == learnRecord::kBytes, "a learned record takes 18 bytes");
