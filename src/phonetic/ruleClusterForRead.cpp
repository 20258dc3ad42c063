// Expanding stored rules into normal sections, and running normalised clusters.
#include "phonetic/ruleClusterForRead.h"

#include <algorithm>
#include <cstring>

#include "phonetic/EngineBytes.h"
#include "phonetic/RuleDataSize.h"
#include "phonetic/gnRuleManager.h"
#include "phonetic/patternSetForRead.h"
#include "phonetic/ruleSectionForRead.h"

namespace {

// Expands stored rules, which may refer to shared table entries, into flat normal sections in a
// bounded buffer, and runs the clusters made that way. Sections are copied one by one, and one
// that does not fit is taken back whole. A cluster is one count byte followed by its sections; the
// count is filled in last, once the number written is known. Appending and running both need a
// cluster already in this form, and rules are gathered from the most specific class or kind up to
// its ancestors.
bool put(ruleOutput& out, const std::uint8_t* p, std::size_t n) {
    if (static_cast<std::size_t>(out.end - out.at) < n) return false;
    std::memcpy(out.at, p, n);
    out.at += n;
    return true;
}

bool put16(ruleOutput& out, std::uint16_t v) {
    std::uint8_t b[2];
    writeLE16(b, v);
    return put(out, b, 2);
}

// Writes the set at p in normal form.
bool putSet(ruleOutput& out, const std::uint8_t* p, std::size_t size) {
    // A clear low bit means the set is already in normal form and is copied as it is.
    if (!(p[0] & 1)) return put(out, p, size);
    const patternSetHead h = patternSetForRead::head(p);
    std::uint8_t head[4];
    // The one-byte head grows to four bytes: optional in bit 1, alternatives from bit 7. An
    // optional set with 2 alternatives gives 0x0102. Bit 0 stays clear, so the result reads as
    // normal.
    writeLE16(head, static_cast<std::uint16_t>((h.optional ? 2 : 0) | (h.alternatives << 7)));
    head[2] = static_cast<std::uint8_t>(h.exclusions);
    head[3] = 0;
    return put(out, head, 4) && put(out, p + 1, size - 1);
}

// Writes one normal section from its parts; false (nothing kept) when it does not fit or is damaged.
bool putSection(ruleOutput& out, std::uint16_t head, const std::uint8_t* env, const std::uint8_t* sets,
                const std::uint8_t* end, const std::uint8_t* phrases, short mode) {
    // Kept so that a failure halfway can take back the bytes already written.
    std::uint8_t* const start = out.at;
    const short envCount = (head >> 4) & 7;
    // The set count is the sum of two four-bit fields: head 0x2130 has 3 environment bytes and 1 +
    // 2 = 3 sets.
    const short setCount = static_cast<short>(((head >> 8) & 0xF) + (head >> 12));
    // Scoring drops the phrase bit before the head is written, and the test further down then
    // leaves the phrase block out as well, so head and content agree.
    if (mode & kExpandScoring) head = static_cast<std::uint16_t>(head & ~0x80);
    bool ok = put16(out, head) && put(out, env, static_cast<std::size_t>(envCount));
    const std::uint8_t* p = sets;
    for (short i = 0; ok && i < setCount; ++i) {
        const std::size_t size = patternSetSize(p, static_cast<std::size_t>(end - p));
        ok = size != 0 && putSet(out, p, size);
        p += size;
    }
    // The block is a count byte and 6 bytes for each phrase: 2 phrases take 13 bytes.
    if (ok && phrases && (head & 0x80)) ok = put(out, phrases, 1 + 6u * phrases[0]);
    if (!ok) out.at = start;
    return ok;
}

// Section-table entry index: its rules and count.
bool tableEntry(const gnRuleManager& tables, int index, const std::uint8_t*& rules, short& count) {
    if (!tables.hasRules() || index < 0 || index >= tables.nrTotal()) return false;
    const std::uint8_t* e = tables.sectionTable() + 4 * index;
    const std::uint16_t offset = readLE16(e);
    // Entries take 4 bytes: a 16-bit offset into the rule area, then the number of rules. The
    // offset is checked before a pointer is made from it.
    if (offset > tables.saveTop()) return false;
    rules = tables.ruleArea() + offset;
    count = e[2];
    return true;
}

const std::uint8_t* ruleAreaEnd(const gnRuleManager& tables) { return tables.ruleArea() + tables.saveTop(); }

// Reads a 4-byte list reference, offset and then count. Both the class index and the phrase index
// begin their lists with this layout.
short expandList(const gnRuleManager& tables, ruleOutput& out, const std::uint8_t* entry, short mode) {
    const std::uint16_t offset = readLE16(entry);
    const short count = static_cast<short>(readLE16(entry + 2));
    if (count == 0 || offset >= tables.saveTop()) return 0;
    return ruleClusterForRead::expand(tables, out, tables.ruleArea() + offset, ruleAreaEnd(tables), count, mode);
}

}  // namespace

short ruleClusterForRead::expand(const gnRuleManager& tables, ruleOutput& out, const std::uint8_t* rules,
                                 const std::uint8_t* rulesEnd, short count, short mode, int depth) {
    short written = 0;
    const std::uint8_t* p = rules;
    for (short i = 0; i < count; ++i) {
        const std::size_t avail = p < rulesEnd ? static_cast<std::size_t>(rulesEnd - p) : 0;
        const std::size_t size = ruleSectionSize(p, avail);
        // A damaged or cut-off section ends the list, since the start of the next one is unknown.
        // Sections written before it stay.
        if (size == 0) break;
        if (p[0] & 1) {
            // Seven bits hold the table index, and 127 means the next byte holds it: 0x0B is entry
            // 5, FF C8 is entry 200.
            const int index = (p[0] >> 1) == 127 ? p[1] : p[0] >> 1;
            const std::uint8_t* target = nullptr;
            short targetCount = 0;
            // The depth limit ends chains of references that lead back to themselves. A reference
            // that cannot be followed is skipped and the list goes on.
            if (depth < kMaxDepth && tableEntry(tables, index, target, targetCount))
                written = static_cast<short>(written +
                                             expand(tables, out, target, ruleAreaEnd(tables), targetCount, mode, depth + 1));
        } else {
            const std::uint16_t head = readLE16(p);
            const bool phrases = (head >> 7) & 1;
            // Phrasing mode keeps only sections that carry a phrase block.
            if (!(mode & kExpandPhrasing) || phrases) {
                const short envCount = (head >> 4) & 7;
                const std::uint8_t* sets = p + 2 + envCount;
                const std::uint8_t* phraseBlock = nullptr;
                if (phrases) {
                    const std::uint8_t* q = sets;
                    const short setCount = static_cast<short>(((head >> 8) & 0xF) + (head >> 12));
                    // The block has no stored offset; it is found by stepping over all the sets in
                    // front of it.
                    for (short k = 0; k < setCount; ++k) q += patternSetSize(q, static_cast<std::size_t>(p + size - q));
                    phraseBlock = q;
                }
                // Ends this level only. The failed section has left no bytes behind, so the count
                // still matches the output.
                if (!putSection(out, head, p + 2, sets, p + size, phraseBlock, mode)) break;
                ++written;
            }
        }
        // Steps by the stored size, which can differ from the size just written.
        p += size;
    }
    return written;
}

short ruleClusterForRead::expandFromSemn(const gnRuleManager& tables, ruleOutput& out, std::uint8_t semClass, short list,
                                         short mode) {
    if (!tables.hasRules() || list < 0 || list > 2) return 0;
    short written = 0;
    short c = semClass;
    // Climbs from the class towards the root, so its own rules come before those of its ancestors.
    // Class 0 ends the climb and its lists are not read here.
    for (int guard = 0; c != 0 && guard < 256; ++guard) {
        // A class beyond the index has no lists of its own, but its ancestors are still tried.
        // Each class takes 12 bytes, three lists of 4.
        if (c < tables.classRuleCount())
            written = static_cast<short>(written + expandList(tables, out, tables.classRuleIndex() + 12 * c + 4 * list, mode));
        const short parent = tables.semnParent(c);
        // A parent that is not lower would let the climb go round in circles.
        if (parent >= c) break;
        c = parent;
    }
    return written;
}

short ruleClusterForRead::expandFromPhrase(const gnRuleManager& tables, ruleOutput& out, std::uint8_t kind,
                                           std::uint8_t semClass, short mode) {
    if (!tables.hasRules()) return 0;
    short written = 0;
    const std::uint8_t* index = tables.phraseRuleIndex();
    const int entries = tables.prTotal();
    short k = kind;
    // Tries each kind with each class on the way up. Kind 7 under 3 and class 9 under 0 give
    // (7,9), (7,0), (3,9), (3,0), and list 2 of class 9 follows at the end. Kind 0 goes straight
    // to that list.
    for (int guardK = 0; k != 0 && guardK < 256; ++guardK) {
        short c = semClass;
        for (int guardC = 0; guardC < 256; ++guardC) {
            // Finds the first entry not below (kind, class), so the index must be sorted by kind
            // and then by class.
            int lo = 0, hi = entries;
            while (lo < hi) {
                const int mid = (lo + hi) / 2;
                const std::uint8_t* e = index + 6 * mid;
                if (e[4] < k || (e[4] == k && e[5] < c))
                    lo = mid + 1;
                else
                    hi = mid;
            }
            // The search may stop past the end or at a larger key, so both key bytes are compared
            // again.
            if (lo < entries && index[6 * lo + 4] == k && index[6 * lo + 5] == c)
                written = static_cast<short>(written + expandList(tables, out, index + 6 * lo, mode));
            if (c == 0) break;
            const short parent = tables.semnParent(c);
            // A parent that is not lower counts as 0, so the entry for class 0 is still tried once
            // before the loop ends.
            c = parent < c ? parent : 0;
        }
        const short parent = tables.phraseParent(k);
        if (parent >= k) break;
        k = parent;
    }
    return static_cast<short>(written + expandFromSemn(tables, out, semClass, 2, mode));
}

namespace {

// Sets the count byte of a cluster of sections, keeping what fits the byte.
void setCount(std::uint8_t* cluster, int sections) {
    // The count sits in bits 2-7, so 5 sections give 0x14. The two low bits stay clear, which
    // marks a plain cluster for normalize and run.
    cluster[0] = static_cast<std::uint8_t>(std::min(sections, ruleClusterForRead::kMaxSections) << 2);
}

// End of the first `sections` sections of a normalised cluster body.
std::uint8_t* sectionsEnd(std::uint8_t* body, std::uint8_t* end, int sections) {
    std::uint8_t* p = body;
    for (int i = 0; i < sections; ++i) {
        const std::size_t size = ruleSectionSize(p, static_cast<std::size_t>(end - p));
        if (size == 0) break;
        p += size;
    }
    return p;
}

// Output area after the count byte, kept to the sections one count byte can hold.
std::size_t finish(std::uint8_t* out, ruleOutput& body, int sections) {
    if (sections > ruleClusterForRead::kMaxSections) {
        // Cuts the bytes of the surplus sections too, so the returned size covers exactly the
        // sections counted.
        body.at = sectionsEnd(out + 1, body.at, ruleClusterForRead::kMaxSections);
        sections = ruleClusterForRead::kMaxSections;
    }
    setCount(out, sections);
    return static_cast<std::size_t>(body.at - out);
}

}  // namespace

std::size_t ruleClusterForRead::normalize(const gnRuleManager& tables, std::uint8_t* out, std::size_t room,
                                          const std::uint8_t* stored, const std::uint8_t* storedEnd, short mode) {
    if (room == 0) return 0;
    // Makes the output a valid empty cluster, which the early return below hands back as 1 byte.
    out[0] = 0;
    ruleOutput body{out + 1, out + room};
    int sections = 0;
    const std::size_t avail = stored < storedEnd ? static_cast<std::size_t>(storedEnd - stored) : 0;
    if (ruleClusterSize(stored, avail) == 0) return 1;
    const std::uint8_t b = stored[0];
    // The low bits choose the form: bit 0 is a single packed section, bit 1 a section-table
    // reference, and neither means a list of sections with its count in bits 2-7.
    if (b & 1) {
        const std::uint8_t attr = joinAttr[b >> 4];
        const short envCount = attr & 3;
        // Rebuilds the two-byte head from the packed attributes: with 0x25 and bits 1-3 of b
        // clear, there is 1 environment byte and one set in each field, giving 0x1110. Bit 7 stays
        // clear, so there is no phrase block and phrasing mode yields an empty cluster.
        const std::uint16_t head = static_cast<std::uint16_t>(((b >> 1) & 7) << 1 | envCount << 4 |
                                                              ((attr >> 2) & 7) << 8 | (attr >> 5) << 12);
        if (!(mode & kExpandPhrasing) && putSection(body, head, stored + 1, stored + 1 + envCount, storedEnd, nullptr, mode))
            sections = 1;
    } else if (b & 2) {
        const std::uint8_t* target = nullptr;
        short count = 0;
        // Starts at depth 1, because the reference just followed counts as one level.
        if (tableEntry(tables, b >> 2, target, count))
            sections = expand(tables, body, target, ruleAreaEnd(tables), count, mode, 1);
    } else {
        sections = expand(tables, body, stored + 1, storedEnd, static_cast<short>(b >> 2), mode);
    }
    return finish(out, body, sections);
}

std::size_t ruleClusterForRead::expandFromPhrase(const gnRuleManager& tables, std::uint8_t* out, std::size_t room,
                                                 std::uint8_t kind, std::uint8_t semClass, short mode) {
    if (room == 0) return 0;
    // The first byte is left free for the count, which finish writes.
    ruleOutput body{out + 1, out + room};
    const int sections = expandFromPhrase(tables, body, kind, semClass, mode);
    return finish(out, body, sections);
}

std::size_t ruleClusterForRead::appendFromSemn(const gnRuleManager& tables, std::uint8_t* cluster, std::size_t used,
                                               std::size_t room, std::uint8_t semClass, short list, short mode) {
    // Without an existing count byte, or with a size beyond the buffer, there is nothing to append
    // to and the size is returned unchanged.
    if (used == 0 || used > room) return used;
    ruleOutput body{cluster + used, cluster + room};
    // Adds the new sections to those already counted. If the total is too high, finish cuts from
    // the end, so the newest go first.
    const int sections = (cluster[0] >> 2) + expandFromSemn(tables, body, semClass, list, mode);
    return finish(cluster, body, sections);
}

std::uint16_t ruleClusterForRead::run(const std::uint8_t* cluster, std::size_t size, ruleLine& line,
                                      std::uint8_t semClass, short sentenceStart, short wordStart, short wordEnd,
                                      short sentenceEnd) {
    // Only the normal form can be run; a packed section or a table reference still has one of
    // these bits set and gives 0.
    if (size == 0 || (cluster[0] & 3)) return 0;
    const int count = cluster[0] >> 2;
    const std::uint8_t* p = cluster + 1;
    const std::uint8_t* const end = cluster + size;
    int sum = 0;
    std::uint16_t bits = 0;
    for (int i = 0; i < count && p < end; ++i) {
        const std::uint8_t* next = nullptr;
        const std::uint16_t r = ruleSectionForRead::run(p, static_cast<std::size_t>(end - p), line, semClass,
                                                        sentenceStart, wordStart, wordEnd, sentenceEnd, next);
        // A failure in the first section returns the bare flag. A later one keeps the points and
        // context bits of the sections before it, but adds none of its own.
        if (r & kRuleFailed)
            return static_cast<std::uint16_t>(i == 0 ? kRuleFailed : (sum | bits | kRuleFailed));
        // Capped at the mask, so that many sections cannot carry the sum over into the flag bits.
        sum = std::min<int>(sum + (r & kRulePointsMask), kRulePointsMask);
        // The context flags add up over the sections: one section setting a flag is enough for the
        // result.
        bits = static_cast<std::uint16_t>(bits | (r & (kRuleNoContext | kRuleLeftContext)));
        // Without a start for the next section, the run ends with what it has so far.
        if (!next) break;
        p = next;
    }
    return count == 0 ? 0 : static_cast<std::uint16_t>(sum | bits);
}
