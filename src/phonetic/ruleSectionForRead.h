// ruleSectionForRead: runs one normal rule section (its context pattern sets, points and phrase definitions) over the line.
#pragma once

#include <cstddef>
#include <cstdint>

class ruleLine;

// Normal section (first 16-bit value h, bit 0 clear):
//   bits 1-3 points, bits 4-6 environment bytes e, bit 7 phrase definitions follow,
//   bits 8-11 left pattern sets, bits 12-15 right pattern sets;
//   then e environment bytes, the left sets (nearest first), the right sets (nearest first) and,
//   with bit 7, a count byte n and n phrase definitions of 6 bytes:
//     0 kind (0: segmentation only); 1 bits 0-2 level, bit 3 monopoly, bit 4 class from the tags;
//     2-3 bits 0-4 first stop f, bits 5-9 last stop l (both signed); 4 class (or, with bit 4, the
//     stop whose tag votes give it; 0 the class of the running tag); 5 reserved.
// Stops: entry 16 the word's start, 17 its end; left set d (1 the nearest) at 16 - d, right set d at 17 + d.

/// Result bits of a section or cluster run.
enum : std::uint16_t {
    kRulePointsMask = 0x1FFF,
    kRuleNoContext = 0x2000,    ///< a section without pattern sets matched
    kRuleLeftContext = 0x4000,  ///< a section with left sets matched
    kRuleFailed = 0x8000,       ///< a veto
};

class ruleSectionForRead {
public:
    static constexpr int kStops = 34;

    /// Runs the section at section (within avail bytes) for the word [wordStart, wordEnd) of the
    /// sentence [sentenceStart, sentenceEnd), for a tag of class semClass. next receives the end of
    /// the section (null when it is malformed). Result: 0 no match, 0x8000 a veto, else the points
    /// (bits 0-12) with bit 14 when it had left sets and bit 13 when it had no sets.
    static std::uint16_t run(const std::uint8_t* section, std::size_t avail, ruleLine& line, std::uint8_t semClass,
                             short sentenceStart, short wordStart, short wordEnd, short sentenceEnd,
                             const std::uint8_t*& next);

    /// Run limits and stops of the section running now (process-wide: one rule run at a time).
    static short lMost, rMost, rNear, rPats;
    static short lStopTotal, rStopTotal;
    static short psetStop[kStops];
};
