// Rule information of dictionary words.
#include "phonetic/candidateInfo.h"

#include "phonetic/RuleDataSize.h"

// Decodes a word's rule entry from dictionary bytes into a ruleInfo and converts that tag to and
// from its five store entries. size() checks the entry's bounds, and operator>> relies on it
// before touching a byte.
std::size_t candidateInfo::size() const { return candidateInfoSize(m_p, m_avail); }

bool candidateInfo::operator>>(ruleInfo& tag) const {
    if (size() == 0) return false;
    std::uint8_t flags = m_p[1];
    std::size_t used = 2;
    std::size_t first = 0;
    std::size_t second = 0;
    if (flags & 4) {
        first = ruleClusterSize(m_p + used, m_avail - used);
        used += first;
    }
    if (flags & 2) second = ruleClusterSize(m_p + used, m_avail - used);
    tag.semClass = m_p[0];
    tag.firstSize = static_cast<std::uint16_t>(first);
    tag.secondSize = static_cast<std::uint16_t>(second);
    // Merges in bit 0 alone, so the other flags, the rule offset and the score keep what the
    // caller set.
    tag.tagFlags = static_cast<std::uint8_t>((tag.tagFlags & ~1) | (flags & 1));
    return true;
}

ruleInfo ruleInfo::unpack(const std::int16_t* e) {
    ruleInfo t;
    auto u = [e](int i) { return static_cast<std::uint16_t>(e[i]); };
    t.semClass = static_cast<std::uint8_t>(u(0) & 0xFF);
    const std::uint32_t off = (u(0) >> 8) | (static_cast<std::uint32_t>(u(1)) << 8);
    // Bit 23 is the sign of the 24-bit offset: pack stores -1 as 0xFFFFFF, and filling the top
    // byte here gives -1 again.
    t.ruleOffset = (off & 0x800000) ? static_cast<std::int32_t>(off | 0xFF000000u) : static_cast<std::int32_t>(off);
    t.secondSize = u(2);
    t.firstSize = u(3);
    t.score = static_cast<std::uint8_t>(u(4) & 0xFF);
    t.tagFlags = static_cast<std::uint8_t>(u(4) >> 8);
    return t;
}

void ruleInfo::pack(std::int16_t* e) const {
    const std::uint32_t off = static_cast<std::uint32_t>(ruleOffset) & 0xFFFFFF;
    e[0] = static_cast<std::int16_t>(semClass | ((off & 0xFF) << 8));
    e[1] = static_cast<std::int16_t>(off >> 8);
    e[2] = static_cast<std::int16_t>(secondSize);
    e[3] = static_cast<std::int16_t>(firstSize);
    e[4] = static_cast<std::int16_t>(score | (tagFlags << 8));
}
