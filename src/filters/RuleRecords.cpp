// Bounded size measures and the ordinary form of pattern sets.
#include "filters/RuleRecords.h"

#include <cstring>

namespace S2P {

// Measures variable-length rule records in place and rewrites compact pattern sets in ordinary
// form. Sizes are built bottom up: clusters add up sections or pattern sets, sets add up units,
// and each level passes down only the bytes still left. A size of 0 means malformed or cut off and
// travels up to the outermost call. The list functions also give 0 for a count of zero, so their
// callers deal with empty lists first.
const std::uint8_t joinAttr[8] = {0x20, 0x04, 0x01, 0x00, 0x24, 0x40, 0x08, 0x02};

namespace {
std::uint16_t le16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
}  // namespace

std::size_t patternUnitSize(const std::uint8_t* p, std::size_t avail) {
    if (avail < 1) return 0;
    std::size_t size = 0;
    switch (p[0] & 3) {
        case 0:
        case 2:
            size = 2;
            break;
        case 1:
            // The length sits in the second word, so four bytes must be there before it is read.
            // Low bits of 1 in that word give 2 * (1 + 2) = 6 bytes.
            if (avail < 4) return 0;
            size = 2 * ((le16(p + 2) & 3) + 2);
            break;
        default:
            // A first byte of 0x43 gives (0x43 >> 5) + 2 = 4 bytes, two of them names.
            size = p[0] < 32 ? 1 : (p[0] >> 5) + 2u;
            break;
    }
    return size <= avail ? size : 0;
}

std::size_t patListSize(const std::uint8_t* p, std::size_t avail, std::size_t count) {
    std::size_t total = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t s = patternUnitSize(p + total, avail - total);
        if (s == 0) return 0;
        total += s;
    }
    return total;
}

std::size_t patternSetSize(const std::uint8_t* p, std::size_t avail) {
    if (avail < 1) return 0;
    std::size_t header = 0;
    std::size_t units = 0;
    if (p[0] & 1) {
        header = 1;
        // A first byte of 0x49 counts 2 positive units and 1 exclusion, 3 units in all.
        units = ((p[0] >> 2) & 15) + (p[0] >> 6);
    } else {
        if (avail < 4) return 0;
        header = 4;
        units = (le16(p) >> 7) + p[2];
    }
    // A set without units is valid and consists of its header alone.
    if (units == 0) return header;
    const std::size_t list = patListSize(p + header, avail - header, units);
    return list ? header + list : 0;
}

std::size_t patSetsSize(const std::uint8_t* p, std::size_t avail, std::size_t count) {
    std::size_t total = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t s = patternSetSize(p + total, avail - total);
        if (s == 0) return 0;
        total += s;
    }
    return total;
}

std::size_t ruleSectionSize(const std::uint8_t* p, std::size_t avail) {
    if (avail < 1) return 0;
    if (p[0] & 1) {
        const std::size_t size = p[0] >= 254 ? 2 : 1;
        return size <= avail ? size : 0;
    }
    if (avail < 2) return 0;
    const SectionHeader h = sectionHeader(le16(p));
    const std::size_t fixed = 2 + static_cast<std::size_t>(h.environments);
    if (fixed > avail) return 0;
    const std::size_t sets = static_cast<std::size_t>(h.leftSets + h.rightSets);
    if (sets == 0) return fixed;
    const std::size_t s = patSetsSize(p + fixed, avail - fixed, sets);
    return s ? fixed + s : 0;
}

std::size_t ruleClusterSize(const std::uint8_t* p, std::size_t avail) {
    if (avail < 1) return 0;
    const std::uint8_t h = p[0];
    if (h & 1) {
        // For h = 0x81 the index is 4 and the attribute 0x24: no environment bytes, one left set
        // and one right set.
        const std::uint8_t j = joinAttr[h >> 5];
        const std::size_t fixed = 1 + (j & 3);
        if (fixed > avail) return 0;
        const std::size_t sets = static_cast<std::size_t>((j >> 5) + ((j >> 2) & 7));
        if (sets == 0) return fixed;
        const std::size_t s = patSetsSize(p + fixed, avail - fixed, sets);
        return s ? fixed + s : 0;
    }
    if (h & 8) {
        const std::size_t size = h > 239 ? 2 : 1;
        return size <= avail ? size : 0;
    }
    // The header byte counts from the start, so a cluster with no sections has size 1 and is not
    // taken for a failure.
    std::size_t total = 1;
    for (int i = 0; i < (h >> 4); ++i) {
        const std::size_t s = ruleSectionSize(p + total, avail - total);
        if (s == 0) return 0;
        total += s;
    }
    return total;
}

std::size_t normalizePatternSet(const std::uint8_t* p, std::size_t avail, std::uint8_t* out, std::size_t outAvail,
                                std::size_t* inSize) {
    const std::size_t size = patternSetSize(p, avail);
    // Written before the checks on out, so a sound set that is too large for the buffer still
    // tells the caller how far to step.
    if (inSize) *inSize = size;
    if (size == 0) return 0;
    if (!(p[0] & 1)) {
        if (size > outAvail) return 0;
        std::memcpy(out, p, size);
        return size;
    }
    const std::size_t units = size - 1;
    // The header grows from one byte to four, so the result is three bytes longer than its source.
    if (units + 4 > outAvail) return 0;
    const std::uint8_t b = p[0];
    // Bit 0 stays clear, which marks the result as ordinary. The compact byte 0x49 becomes the
    // header 00 01 01 00: two positive units from bit 7 up, one exclusion in the third byte.
    const std::uint16_t w = static_cast<std::uint16_t>((b & 2) | (((b >> 2) & 15) << 7));
    out[0] = static_cast<std::uint8_t>(w);
    out[1] = static_cast<std::uint8_t>(w >> 8);
    out[2] = static_cast<std::uint8_t>(b >> 6);
    out[3] = 0;
    if (units) std::memcpy(out + 4, p + 1, units);
    return units + 4;
}

}  // namespace S2P
