// Sizes and normal forms of the text-to-phonetic engine's rule records (clusters, sections,
// pattern sets, pattern units) as they lie in the rule area of S2P.TAB.
//
// All 16-bit fields are little-endian.
//   cluster, first byte h:
//     h bit 0 (compact): j = joinAttr[h >> 5]; j & 3 environment bytes, then (j >> 2) & 7 left and
//                        j >> 5 right pattern sets; one section of base score (h >> 3) & 3.
//     h bit 3:           general rule h >> 4 (15: the number is in the next byte, size 2).
//     otherwise:         h >> 4 rule sections follow.
//   section, header w:   bit 0: general-rule reference (1 byte; 2 when the low byte is 254 or more);
//                        else base score (w >> 1) & 7, environments (w >> 4) & 15, left sets
//                        (w >> 8) & 15, right sets w >> 12; then the environment bytes and the sets.
//   pattern set:         ordinary: w, exclusion count, reserved byte, units (exclusions first);
//                        w bit 1 optional, bit 2 gap, (w >> 3) & 15 distance, w >> 7 positive units.
//                        compact (first byte b, bit 0): b bit 1 optional, (b >> 2) & 15 positive units,
//                        b >> 6 exclusion units.
//   unit, w & 3:         0 one character (2 bytes); 1 several characters ((second word & 3) + 2 words);
//                        2 semantic class (2 bytes); 3 clause break (1 byte, low byte below 32) or a
//                        variable of (w & 0xFF) >> 5 bytes behind its 2-byte header, one name a
//                        character (a name stands for one character wherever it comes); bit 7 of
//                        the first name keeps the variable from making a word.
#pragma once

#include <cstddef>
#include <cstdint>

namespace S2P {

/// Attributes of compact clusters by h >> 5.
extern const std::uint8_t joinAttr[8];

// Each size function measures the record at p within avail bytes; 0 when it is malformed or does
// not fit, so that a damaged table is never read past its end.
std::size_t patternUnitSize(const std::uint8_t* p, std::size_t avail);
/// Size of count units in a row (patListSize).
std::size_t patListSize(const std::uint8_t* p, std::size_t avail, std::size_t count);
std::size_t patternSetSize(const std::uint8_t* p, std::size_t avail);
/// Size of count sets in a row (patSetsSize).
std::size_t patSetsSize(const std::uint8_t* p, std::size_t avail, std::size_t count);
std::size_t ruleSectionSize(const std::uint8_t* p, std::size_t avail);
std::size_t ruleClusterSize(const std::uint8_t* p, std::size_t avail);

/// Writes the ordinary form of the pattern set at p into out (at most outAvail bytes); returns
/// the bytes written, 0 when the set is malformed or does not fit. inSize receives its size at p.
std::size_t normalizePatternSet(const std::uint8_t* p, std::size_t avail, std::uint8_t* out, std::size_t outAvail,
                                std::size_t* inSize);

/// Header fields of an ordinary section.
struct SectionHeader {
    int baseScore = 0;
    int environments = 0;
    int leftSets = 0;
    int rightSets = 0;
};
inline SectionHeader sectionHeader(std::uint16_t w) {
    return SectionHeader{(w >> 1) & 7, (w >> 4) & 15, (w >> 8) & 15, w >> 12};
}
inline std::uint16_t sectionWord(const SectionHeader& h) {
    return static_cast<std::uint16_t>((h.baseScore & 7) << 1 | (h.environments & 15) << 4 | (h.leftSets & 15) << 8 |
                                      (h.rightSets & 15) << 12);
}

}  // namespace S2P
