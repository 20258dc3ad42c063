// Rule records as bytes.
#include "RuleBytes.h"

#include "S2PFixture.h"
#include "phonetic/PhoneticCode.h"

namespace FiltersTest {

namespace {
// Builds rule records from the inside out: units go into sets, sets into sections or compact
// clusters, sections into clusters, and a cluster closes a sense entry. Each level writes its
// header and appends the finished bytes it is given. Low bits of the first byte tell the forms
// apart, and 16-bit values are stored low byte first. Scores are masked to their fields, but
// counts, lengths and reference numbers are not, so callers must keep them in range.
void put16(Bytes& b, std::uint16_t v) {
    b.push_back(static_cast<std::uint8_t>(v & 0xFF));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}
std::uint16_t symbolIndex(std::uint16_t big5) { return static_cast<std::uint16_t>(b5Diff(big5, 0x40A1)); }
}  // namespace

Bytes join(const std::vector<Bytes>& parts) {
    Bytes out;
    for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

Bytes charUnit(const std::string& c) {
    Bytes b;
    put16(b, static_cast<std::uint16_t>(symbolIndex(b5char(c)) << 2));
    return b;
}

Bytes charsUnit(const std::string& chars) {
    const std::string big5 = b5(chars);
    const int n = static_cast<int>(big5.size() / 2);
    Bytes b;
    for (int k = 0; k < n; ++k) {
        const std::uint16_t w = static_cast<std::uint16_t>(static_cast<unsigned char>(big5[2 * k]) |
                                                           static_cast<unsigned char>(big5[2 * k + 1]) << 8);
        // The two low bits describe the run: 1 marks the first character, the second holds n - 2,
        // the rest hold 0. Five characters give 1, 3, 0, 0, 0; a sixth would need 4 and spill into
        // the symbol index.
        const int low = k == 0 ? 1 : k == 1 ? n - 2 : 0;
        put16(b, static_cast<std::uint16_t>(symbolIndex(w) << 2 | low));
    }
    return b;
}

Bytes semanticUnit(std::uint8_t cls, int lengthCondition, int score) {
    // Masking fits a negative score into three bits: -1 becomes 7, so length condition 1 with
    // score -1 gives 32 + 28 + 2 = 0x3E.
    return {static_cast<std::uint8_t>(lengthCondition << 5 | (score & 7) << 2 | 2), cls};
}

Bytes breakUnit() { return {0x03}; }

Bytes variableUnit(int length, std::uint8_t cls, int score) {
    Bytes b{static_cast<std::uint8_t>(length << 5 | (score & 7) << 2 | 3), cls};
    b.resize(b.size() + static_cast<std::size_t>(length), 0);
    return b;
}

Bytes variableUnit(const std::string& names, std::uint8_t cls, int score, bool noNewWord) {
    Bytes b = variableUnit(static_cast<int>(names.size()), cls, score);
    for (std::size_t k = 0; k < names.size(); ++k) b[2 + k] = static_cast<std::uint8_t>(names[k]);
    // The flag shares the first name's byte, so names must not be empty and that name must stay
    // below 0x80.
    if (noNewWord) b[2] = static_cast<std::uint8_t>(b[2] | 0x80);
    return b;
}

Bytes patternSet(const std::vector<Bytes>& positive, const std::vector<Bytes>& exclusions, bool optional, bool gap,
                 int distance) {
    Bytes b;
    // Bit 0 stays clear, which sets this form apart from compactSet; the positive count starts at
    // bit 7, so one plain unit gives 0x0080.
    put16(b, static_cast<std::uint16_t>((optional ? 2 : 0) | (gap ? 4 : 0) | (distance & 15) << 3 | positive.size() << 7));
    b.push_back(static_cast<std::uint8_t>(exclusions.size()));
    b.push_back(0);
    for (const Bytes& u : exclusions) b.insert(b.end(), u.begin(), u.end());
    for (const Bytes& u : positive) b.insert(b.end(), u.begin(), u.end());
    return b;
}

Bytes compactSet(const std::vector<Bytes>& positive, bool optional) {
    Bytes b{static_cast<std::uint8_t>(1 | (optional ? 2 : 0) | positive.size() << 2)};
    for (const Bytes& u : positive) b.insert(b.end(), u.begin(), u.end());
    return b;
}

Bytes section(int baseScore, const std::vector<Bytes>& left, const std::vector<Bytes>& right,
              const std::vector<std::uint8_t>& environments) {
    Bytes b;
    // Four bits per count allow at most 15 environments, left sets and right sets. Base score 2
    // with one left set gives 4 + 256 = 0x0104.
    put16(b, static_cast<std::uint16_t>((baseScore & 7) << 1 | environments.size() << 4 | left.size() << 8 |
                                        right.size() << 12));
    b.insert(b.end(), environments.begin(), environments.end());
    for (const Bytes& s : left) b.insert(b.end(), s.begin(), s.end());
    for (const Bytes& s : right) b.insert(b.end(), s.begin(), s.end());
    return b;
}

Bytes sectionReference(int n) { return {static_cast<std::uint8_t>(n << 1 | 1)}; }

Bytes cluster(const std::vector<Bytes>& sections, int ruleClass) {
    Bytes b{static_cast<std::uint8_t>(sections.size() << 4 | (ruleClass & 3) << 1)};
    for (const Bytes& s : sections) b.insert(b.end(), s.begin(), s.end());
    return b;
}

Bytes compactCluster(int attr, int baseScore, const std::vector<Bytes>& sets) {
    Bytes b{static_cast<std::uint8_t>(attr << 5 | (baseScore & 3) << 3 | 1)};
    for (const Bytes& s : sets) b.insert(b.end(), s.begin(), s.end());
    return b;
}

// Bit 3 tells a reference from the header of cluster, which leaves it clear: rule 2 gives 0x28.
Bytes clusterReference(int n) { return {static_cast<std::uint8_t>(n << 4 | 8)}; }

Bytes senseEntry(std::uint8_t cls, const Bytes& c, const std::vector<std::pair<std::uint16_t, std::uint8_t>>& tones) {
    Bytes b{cls, static_cast<std::uint8_t>(tones.size())};
    for (const auto& t : tones) {
        // Three bytes per modifier put the cluster 2 + 3 * count bytes into the entry, at 5 for
        // one modifier.
        put16(b, t.first);
        b.push_back(t.second);
    }
    b.insert(b.end(), c.begin(), c.end());
    return b;
}

}  // namespace FiltersTest
