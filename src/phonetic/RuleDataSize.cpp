// Sizes of the compiled rule encodings.
#include "phonetic/RuleDataSize.h"

#include "phonetic/EngineBytes.h"

// Measures compiled rule data by stepping over it: a cluster is sized from its sections, a section
// from its pattern sets and a set from its units, and each size found gives the start of the next
// item. Callees get only the bytes still left and answer no more than that, so the avail - used
// subtractions cannot wrap. A 0 from an inner item is passed outward as failure. As an example of
// this table, 36 means no environment bytes, one left set and one right set.
const std::uint8_t joinAttr[16] = {32, 1, 4, 0, 64, 36, 2, 8, 17, 96, 12, 25, 40, 68, 128, 13};

namespace {

// Size of n units from p, or 0.
std::size_t unitsSize(const std::uint8_t* p, std::size_t avail, std::size_t n) {
    std::size_t used = 0;
    for (std::size_t i = 0; i < n; ++i) {
        std::size_t s = patternUnitSize(p + used, avail - used);
        if (s == 0) return 0;
        used += s;
    }
    return used;
}

// Size of n pattern sets from p, or 0 (n may be 0: then 0 bytes, reported through ok).
std::size_t setsSize(const std::uint8_t* p, std::size_t avail, std::size_t n, bool& ok) {
    std::size_t used = 0;
    ok = true;
    for (std::size_t i = 0; i < n; ++i) {
        std::size_t s = patternSetSize(p + used, avail - used);
        if (s == 0) {
            ok = false;
            return 0;
        }
        used += s;
    }
    return used;
}

}  // namespace

std::size_t patternUnitSize(const std::uint8_t* p, std::size_t avail) {
    if (avail == 0) return 0;
    std::uint8_t kind = p[0] & 3;
    std::size_t size = 0;
    switch (kind) {
        case 0:
        case 2:
            size = 2;
            break;
        case 1:
            if (avail < 4) return 0;
            // The low two bits of the second word count the words beyond the first two: 3 gives 2
            // * (3 + 2) = 10 bytes. That word may be read only after the check for 4 bytes.
            size = 2 * (static_cast<std::size_t>(readLE16(p + 2) & 3) + 2);
            break;
        default: {
            // The top three bits choose the form: 0x63 gives length 3 and so 5 bytes, while 0xE3
            // gives 7 and a fixed 3 bytes.
            std::uint8_t length = p[0] >> 5;
            if (length == 0)
                size = 1;  // a stop
            else if (length == 7)
                size = 3;  // a phrase
            else
                size = length + 2u;  // a variable
            break;
        }
    }
    return size <= avail ? size : 0;
}

std::size_t patternSetSize(const std::uint8_t* p, std::size_t avail) {
    if (avail == 0) return 0;
    std::size_t head = 0;
    std::size_t alternatives = 0;
    std::size_t exclusions = 0;
    // The compact head packs both counts into one byte: 0x4D gives 3 alternatives and 1 exclusion,
    // so four units follow.
    if (p[0] & 1) {
        head = 1;
        alternatives = (p[0] >> 2) & 0xF;
        exclusions = p[0] >> 6;
    } else {
        if (avail < 4) return 0;
        head = 4;
        alternatives = readLE16(p) >> 7;
        exclusions = p[2];
    }
    std::size_t units = exclusions + alternatives;
    // A set without units is valid and consists of its head alone. It must return here, because
    // unitsSize would answer 0 for it and that means failure below.
    if (units == 0) return head;
    std::size_t body = unitsSize(p + head, avail - head, units);
    return body == 0 ? 0 : head + body;
}

std::size_t ruleSectionSize(const std::uint8_t* p, std::size_t avail, const RuleSizeLimits* limits) {
    if (avail == 0) return 0;
    if (p[0] & 1) {  // a reference to a section-table entry
        std::size_t size = 1;
        int index = p[0] >> 1;
        // Index 127 is an escape: a first byte of 0xFF says that the index itself is in the next
        // byte.
        if (index == 127) {
            if (avail < 2) return 0;
            index = p[1];
            size = 2;
        }
        if (limits && limits->sectionTableSize >= 0 && index >= limits->sectionTableSize) return 0;
        return size;
    }
    if (avail < 2) return 0;
    // For example, 0x1290 announces 1 environment byte, a phrase list, 2 left sets and 1 right
    // set.
    std::uint16_t h = readLE16(p);
    std::size_t environment = (h >> 4) & 7;
    bool phrases = (h >> 7) & 1;
    std::size_t left = (h >> 8) & 0xF;
    std::size_t right = (h >> 12) & 0xF;
    std::size_t used = 2 + environment;
    if (used > avail) return 0;
    bool ok = true;
    used += setsSize(p + used, avail - used, left + right, ok);
    if (!ok) return 0;
    if (phrases) {
        if (used >= avail) return 0;
        // The count byte is followed by 6 bytes for each phrase, so a count of 2 adds 13 bytes.
        used += 1 + 6u * p[used];
        if (used > avail) return 0;
    }
    return used;
}

// A count of 0 also answers 0, which looks like failure, so a caller must handle that case first,
// as ruleClusterSize does.
std::size_t ruleSectionsSize(const std::uint8_t* p, std::size_t avail, std::size_t count, const RuleSizeLimits* limits) {
    std::size_t used = 0;
    for (std::size_t i = 0; i < count; ++i) {
        std::size_t s = ruleSectionSize(p + used, avail - used, limits);
        if (s == 0) return 0;
        used += s;
    }
    return used;
}

std::size_t ruleClusterSize(const std::uint8_t* p, std::size_t avail, const RuleSizeLimits* limits) {
    if (avail == 0) return 0;
    std::uint8_t b = p[0];
    if (b & 1) {  // simple: one section with a compact head
        // The high four bits pick the row: 0x51 picks row 5, which holds 36, so two pattern sets
        // follow the head byte directly.
        std::uint8_t attr = joinAttr[b >> 4];
        std::size_t used = 1 + (attr & 3);
        if (used > avail) return 0;
        bool ok = true;
        used += setsSize(p + used, avail - used, ((attr >> 2) & 7) + (attr >> 5), ok);
        return ok ? used : 0;
    }
    if (b & 2) {  // a reference
        if (b >= 252) {
            if (limits && limits->refuseWideClusterReference) return 0;
            return avail >= 2 ? 2 : 0;
        }
        if (limits && limits->sectionTableSize >= 0 && (b >> 2) >= limits->sectionTableSize) return 0;
        return 1;
    }
    std::size_t count = b >> 2;
    if (count == 0) return 1;
    std::size_t body = ruleSectionsSize(p + 1, avail - 1, count, limits);
    return body == 0 ? 0 : 1 + body;
}

std::size_t candidateInfoSize(const std::uint8_t* p, std::size_t avail, const RuleSizeLimits* limits) {
    if (avail < 2) return 0;
    std::uint8_t flags = p[1];
    std::size_t used = 2;
    // Each of the two flags adds one cluster: flags 6 means two clusters back to back, and flags 0
    // leaves just the two head bytes.
    if (flags & 4) {
        std::size_t s = ruleClusterSize(p + used, avail - used, limits);
        if (s == 0) return 0;
        used += s;
    }
    if (flags & 2) {
        std::size_t s = ruleClusterSize(p + used, avail - used, limits);
        if (s == 0) return 0;
        used += s;
    }
    return used;
}
