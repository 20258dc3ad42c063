// The tests' rule compiler.
#include "RuleCompiler.h"

#include <algorithm>

#include "phonetic/PhoneticCode.h"

namespace RuleTest {

namespace {

// Packs readable rule descriptions into the byte strings of the rule format. Units are built
// first, sets collect units, sections collect sets and clusters collect sections, each level
// joining the finished bytes of the one below. Low bits of the first byte tell the forms apart,
// and 16-bit fields go low byte first. Ranges are not checked, so a value too large for its field
// spills into the next one or is cut off.
void put16(Bytes& out, unsigned v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}

// The mask keeps 14 bits, so the index still fits 16 bits after the shift by 2: 0x40A2 has index
// 157, and charUnit stores 0x0274.
unsigned indexOf(std::uint16_t big5) { return static_cast<unsigned>(DLL_b5Diff(big5)) & 0x3FFF; }

Bytes units(const Set& set) {
    Bytes out;
    // Exclusions come first; the set header gives both counts, which tell where the alternatives
    // begin.
    for (const Bytes& u : set.exclusions) out.insert(out.end(), u.begin(), u.end());
    for (const Bytes& u : set.alternatives) out.insert(out.end(), u.begin(), u.end());
    return out;
}

}  // namespace

Bytes join(const std::vector<Bytes>& parts) {
    Bytes out;
    for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

Bytes charUnit(std::uint16_t big5) {
    Bytes out;
    put16(out, indexOf(big5) << 2);
    return out;
}

Bytes wordUnit(const std::vector<std::uint16_t>& chars) {
    Bytes out;
    for (std::size_t i = 0; i < chars.size(); ++i) {
        // The first character carries the form mark 1 and the second the length minus 2, so two
        // bits cover 2 to 5 characters. Three characters get the low bits 1, 1, 0.
        unsigned low = i == 0 ? 1 : i == 1 ? static_cast<unsigned>(chars.size() - 2) : 0;
        put16(out, (indexOf(chars[i]) << 2) | low);
    }
    return out;
}

Bytes classUnit(std::uint8_t semClass, int points, int lengthRule) {
    return Bytes{static_cast<std::uint8_t>(2 | (points << 2) | (lengthRule << 5)), semClass};
}

Bytes stopUnit() { return Bytes{3}; }

// The letter count sits in the top three bits. Keep it from 1 to 6, since stopUnit has 0 there and
// phraseUnit 7.
Bytes varUnit(const std::string& letters, std::uint8_t semClass, int points) {
    // Made at its full size: no growing of a two-byte vector.
    Bytes out(2 + letters.size());
    out[0] = static_cast<std::uint8_t>(3 | (points << 2) | (letters.size() << 5));
    out[1] = semClass;
    std::copy(letters.begin(), letters.end(), out.begin() + 2);
    return out;
}

Bytes phraseUnit(std::uint8_t kindBranch, std::uint8_t semClass, int points) {
    return Bytes{static_cast<std::uint8_t>(3 | (points << 2) | (7 << 5)), semClass, kindBranch};
}

// Bit 0 stays clear here and is set in compactSet. An optional set with gap 2 and one alternative
// starts with 2 + 16 + 128 = 0x92.
Bytes normalSet(const Set& set) {
    Bytes out;
    put16(out, (set.optional ? 2u : 0u) | (set.skip ? 4u : 0u) | (static_cast<unsigned>(set.gap) << 3) |
                   (static_cast<unsigned>(set.alternatives.size()) << 7));
    out.push_back(static_cast<std::uint8_t>(set.exclusions.size()));
    out.push_back(0);
    Bytes u = units(set);
    out.insert(out.end(), u.begin(), u.end());
    return out;
}

Bytes compactSet(const Set& set) {
    Bytes out{static_cast<std::uint8_t>(1 | (set.optional ? 2 : 0) | (set.alternatives.size() << 2) |
                                        (set.exclusions.size() << 6))};
    Bytes u = units(set);
    out.insert(out.end(), u.begin(), u.end());
    return out;
}

// Header bits: points from 1, environment count from 4, phrase flag 7, left sets from 8, right
// sets from 12. Bit 0 stays clear, unlike in sectionRef.
Bytes section(const Section& s) {
    const bool phrases = s.phraseBlock || !s.phrases.empty();
    Bytes out;
    put16(out, (static_cast<unsigned>(s.points) << 1) | (static_cast<unsigned>(s.environment.size()) << 4) |
                   (phrases ? 0x80u : 0u) | (static_cast<unsigned>(s.left.size()) << 8) |
                   (static_cast<unsigned>(s.right.size()) << 12));
    out.insert(out.end(), s.environment.begin(), s.environment.end());
    for (const Bytes& set : s.left) out.insert(out.end(), set.begin(), set.end());
    for (const Bytes& set : s.right) out.insert(out.end(), set.begin(), set.end());
    if (phrases) {
        out.push_back(static_cast<std::uint8_t>(s.phrases.size()));
        for (const PhraseDef& d : s.phrases) {
            out.push_back(d.kind);
            out.push_back(static_cast<std::uint8_t>(d.level | (d.monopoly ? 8 : 0) | (d.classFromTags ? 0x10 : 0)));
            // Each stop takes five bits, negatives in two's complement: first -1 and last 1 give
            // 31 + 32 = 0x3F.
            put16(out, (static_cast<unsigned>(d.first) & 0x1F) | ((static_cast<unsigned>(d.last) & 0x1F) << 5));
            out.push_back(d.semClass);
            out.push_back(0);
        }
    }
    return out;
}

Bytes sectionRef(int index) {
    // Index 127 would give 0xFF in the short form, which is the mark of the two-byte form.
    if (index < 127) return Bytes{static_cast<std::uint8_t>((index << 1) | 1)};
    return Bytes{0xFF, static_cast<std::uint8_t>(index)};
}

Bytes cluster(const std::vector<Bytes>& sections) {
    Bytes out{static_cast<std::uint8_t>(sections.size() << 2)};
    Bytes body = join(sections);
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

Bytes clusterRef(int index) { return Bytes{static_cast<std::uint8_t>((index << 2) | 2)}; }

Bytes simpleCluster(int points, int joinIndex, const Bytes& environment, const std::vector<Bytes>& sets) {
    const Bytes body = join(sets);
    Bytes out(1 + environment.size() + body.size());
    out[0] = static_cast<std::uint8_t>(1 | (points << 1) | (joinIndex << 4));
    // The inner copy runs first and returns the end of the environment bytes, where the sets then
    // go.
    std::copy(body.begin(), body.end(), std::copy(environment.begin(), environment.end(), out.begin() + 1));
    return out;
}

}  // namespace RuleTest
