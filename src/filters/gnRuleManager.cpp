// General rules and the normal form of rule clusters that the rule engine runs.
#include "filters/gnRuleManager.h"

#include "filters/RuleRecords.h"
#include "phonetic/EngineBytes.h"

#include <cstring>

namespace S2P {

// Keeps the general rules in one buffer and rewrites rule clusters as plain sections with their
// sets in ordinary form. Rules have to be loaded before references can be expanded, because the
// look-up goes by the counts and buffer that loading fills. A cluster comes in one of three forms,
// and normalizing it leads to a single section copy, a rule look-up or a list of items. Items and
// rule look-ups call each other when rules refer to further rules, and they share one running
// output position. Malformed or oversized input ends the expansion with -1.
bool gnRuleManager::loadGnRule(std::FILE* file, long bytesAvailable) {
    releaseRules();
    std::uint8_t head[6];
    if (bytesAvailable < 6 || std::fread(head, 1, 6, file) != 6) return false;
    const std::uint16_t r = readLE16(head);
    const short t = static_cast<short>(readLE16(head + 2));
    const short d = static_cast<short>(readLE16(head + 4));
    if (t < 0 || d < 0) return false;
    // The sum is at most 32767 + 4 * 32767 + 4 * 65535 = 425975, so it cannot overflow a long. It
    // is compared with the bytes left before the buffer is allocated.
    const long size = static_cast<long>(d) + 4L * t + 4L * r;
    if (size > bytesAvailable - 6) return false;
    m_rules.assign(static_cast<std::size_t>(size), 0);
    if (size > 0 && std::fread(m_rules.data(), 1, m_rules.size(), file) != m_rules.size()) {
        m_rules.clear();
        return false;
    }
    // The counts are stored only after the whole buffer has been read, so a failed load leaves an
    // empty rule set.
    m_ruleCount = r;
    m_tableEntries = t;
    m_dataSize = d;
    return true;
}

void gnRuleManager::releaseRules() {
    m_ruleCount = 0;
    m_tableEntries = 0;
    m_dataSize = 0;
    m_rules.clear();
}

// Writes the layout that loadGnRule reads, including the r trailing entries, which the expansion
// here never looks up.
std::string gnRuleManager::packRules() const {
    std::string out;
    appendLE16(out, m_ruleCount);
    appendLE16(out, static_cast<std::uint16_t>(m_tableEntries));
    appendLE16(out, static_cast<std::uint16_t>(m_dataSize));
    out.append(reinterpret_cast<const char*>(m_rules.data()), m_rules.size());
    return out;
}

// On -1, end still counts the sections written before the failing item.
short gnRuleManager::expand(std::uint8_t* out, std::size_t outCap, const std::uint8_t* src, std::size_t avail,
                            short count, short mode, std::size_t& end) const {
    end = 0;
    return expandItems(out, outCap, src, avail, count, mode, end, 0);
}

// One ordinary section: its header (with the given extra base score, environments and set
// counts when it comes from a compact cluster), its environments, then its sets in ordinary form.
short gnRuleManager::copySection(const std::uint8_t* src, std::size_t avail, std::uint8_t* out, std::size_t outCap,
                                 std::size_t& inSize, std::size_t& outSize, int extraBase, const std::uint8_t* envs,
                                 int envCount, int left, int right) const {
    // Room for the header word and the environments is checked here; the sets are checked one by
    // one through the remaining capacity passed below.
    if (outCap < 2 + static_cast<std::size_t>(envCount)) return -1;
    SectionHeader h{extraBase, envCount, left, right};
    const std::uint16_t w = sectionWord(h);
    out[0] = static_cast<std::uint8_t>(w);
    out[1] = static_cast<std::uint8_t>(w >> 8);
    if (envCount) std::memcpy(out + 2, envs, static_cast<std::size_t>(envCount));
    std::size_t o = 2 + static_cast<std::size_t>(envCount);
    std::size_t i = 0;
    for (int s = 0; s < left + right; ++s) {
        std::size_t used = 0;
        // Input and output advance separately because a set may change size when it is put into
        // ordinary form.
        const std::size_t wrote = normalizePatternSet(src + i, avail - i, out + o, outCap - o, &used);
        if (wrote == 0) return -1;
        i += used;
        o += wrote;
    }
    inSize = i;
    outSize = o;
    return 1;
}

short gnRuleManager::expandItems(std::uint8_t* out, std::size_t outCap, const std::uint8_t* src, std::size_t avail,
                                 short count, short mode, std::size_t& end, int depth) const {
    // Depth grows by one with each reference followed, so a rule that refers to itself ends in -1
    // rather than in endless recursion.
    if (depth > kMaxDepth) return -1;
    short sections = 0;
    std::size_t i = 0;
    for (short item = 0; item < count; ++item) {
        if (i >= avail) return -1;
        const std::uint8_t b = src[i];
        // The lowest bit of an item's first byte tells the kinds apart, so a section header must
        // have it clear. For example, 0x0B is a reference to rule 5, while 0xFF gives 127 and
        // selects the long form.
        if (b & 1) {
            // A general-rule reference; the long form takes its number from the third byte, and the
            // next item starts at that byte.
            int number = b >> 1;
            std::size_t size = 1;
            if (number == 127) {
                if (i + 2 >= avail) return -1;
                number = src[i + 2];
                size = 2;
            }
            i += size;
            // The nested call gets the same out and end, so its sections land directly behind
            // those already written.
            const short n = expandReference(number, out, outCap, mode, end, depth + 1);
            if (n < 0) return -1;
            sections = static_cast<short>(sections + n);
            continue;
        }
        if (i + 2 > avail) return -1;
        const SectionHeader h = sectionHeader(readLE16(src + i));
        const std::size_t fixed = 2 + static_cast<std::size_t>(h.environments);
        if (i + fixed > avail) return -1;
        std::size_t used = 0, wrote = 0;
        if (copySection(src + i + fixed, avail - i - fixed, out + end, outCap - end, used, wrote, h.baseScore,
                        src + i + 2, h.environments, h.leftSets, h.rightSets) < 0)
            return -1;
        i += fixed + used;
        end += wrote;
        ++sections;
    }
    return sections;
}

short gnRuleManager::expandReference(int number, std::uint8_t* out, std::size_t outCap, short mode, std::size_t& end,
                                     int depth) const {
    // Zero rather than -1 lets the other items of the cluster survive a reference to an absent
    // rule.
    if (2 * number > m_tableEntries) return 0;  // no such rule: dropped
    short sections = 0;
    const std::uint8_t* table = m_rules.data() + m_dataSize;
    for (int variant = 0; variant < 2; ++variant) {
        const short wanted = variant == 0 ? 2 : 1;
        // Mode is a bit mask: with 3 both variants are written, the first one ahead of the second.
        if (!(mode & wanted)) continue;
        // The second variant of rule 5 is entry 11, at byte 44 of the table that follows the rule
        // data.
        const int entry = 2 * number + variant;
        if (entry >= m_tableEntries) continue;
        const std::uint8_t* e = table + 4 * entry;
        const short offset = static_cast<short>(readLE16(e));
        if (offset < 0 || offset >= m_dataSize) continue;
        // The length passed ends at the rule data, so the items cannot run on into the entry
        // table.
        const short n = expandItems(out, outCap, m_rules.data() + offset, static_cast<std::size_t>(m_dataSize - offset),
                                    e[2], mode, end, depth);
        if (n < 0) return -1;
        sections = static_cast<short>(sections + n);
    }
    return sections;
}

short gnRuleManager::normalizeCluster(const std::uint8_t* p, std::size_t avail, std::uint8_t* out, std::size_t outCap,
                                      short mode) const {
    if (avail < 1 || outCap < 2) return -1;
    const std::size_t size = ruleClusterSize(p, avail);
    if (size == 0) return -1;
    const std::uint8_t h = p[0];
    // The first two bytes are kept free for the section count, which is known only at the end.
    std::size_t end = 2;
    short sections = 0;
    if (h & 1) {
        // The looked-up byte packs three counts: bits 0-1 environments, bits 2-4 left sets, bits
        // 5-7 right sets. A value of 0x25 would mean one of each.
        const std::uint8_t j = joinAttr[h >> 5];
        const int envs = j & 3;
        std::size_t used = 0, wrote = 0;
        if (copySection(p + 1 + envs, size - 1 - envs, out + end, outCap - end, used, wrote, (h >> 3) & 3, p + 1, envs,
                        (j >> 2) & 7, j >> 5) < 0)
            return -1;
        end += wrote;
        sections = 1;
    } else if (h & 8) {
        // The high four bits hold the rule number, so 0x58 refers to rule 5; 15 there means that
        // the number is in the next byte.
        const int number = (h >> 4) == 15 ? p[1] : h >> 4;
        std::size_t e = 0;
        sections = expandReference(number, out + end, outCap - end, mode, e, 1);
        if (sections < 0) return -1;
        end += e;
    } else {
        std::size_t e = 0;
        // Here the high four bits count the items: 0x30 announces three, starting at the second
        // byte.
        sections = expandItems(out + end, outCap - end, p + 1, size - 1, static_cast<short>(h >> 4), mode, e, 0);
        if (sections < 0) return -1;
        end += e;
    }
    out[0] = static_cast<std::uint8_t>(sections);
    out[1] = static_cast<std::uint8_t>(sections >> 8);
    return sections;
}

}  // namespace S2P
