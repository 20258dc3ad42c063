// How a word's or a reading's frequency becomes the values of its text-to-phonetic record.
//
// The polyphone analysis scores a word of two or more characters with its two record values
// (weight A, 8 bits, and weight B, 4 bits) and a single character with 8 minus the rank of its
// reading, so words of common use must outweigh the characters they cover, and rare words must
// not override a common reading. Both weights grow linearly with log10 of the relative frequency
// between the anchors and are held at the anchors' values beyond them; the 20-bit record score
// spans its range the same way (kept below the 0xF nibble, which marks records scored far down).
#pragma once

#include <cstdint>

namespace DataBuild {

struct ReadingWeights {
    double commonLog10 = -3.5;  ///< log10 relative frequency at and above which the weights are highest
    double rareLog10 = -8.0;    ///< at and below which they are lowest
    int commonA = 16;           ///< weight A of the most common words
    int rareA = 6;              ///< weight A of the rarest words
    int commonB = 12;           ///< weight B (at most 15) of the most common words
    int rareB = 2;

    std::uint8_t weightA(double log10Frequency) const;
    std::uint8_t weightB(double log10Frequency) const;
    /// The record score, 0 .. 0xEFFFF.
    std::uint32_t score(double log10Frequency) const;
    /// False, with the reason, when the anchors are in the wrong order or a weight leaves its field.
    bool valid(const char** why = nullptr) const;
};

}  // namespace DataBuild
