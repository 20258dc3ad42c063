// The semantic tree.
#include "phonetic/semnTable.h"

#include <cstring>

#include "phonetic/EngineBytes.h"
#include "phonetic/bFile.h"
#include "util/Z8Utility.h"

// Loads a tree of semantic classes as an array of parent numbers and answers questions about
// ancestry and names. Loading accepts a table only if every parent has a lower number than its
// child; branchTo and coparent rely on that order to climb towards root 0 and stop. Names are
// optional, and without them the name lookups find nothing. This count is shared by all tables and
// keeps the size of the last one loaded, even after a release.
short semnTable::csCount = 0;

namespace {
// Stamp of 4 bytes, three 16-bit counts and 9 special bytes: 4 + 6 + 9.
constexpr int kHeadSize = 19;
constexpr short kLoadFailed = -249;
}  // namespace

semnTable::semnTable() = default;

void semnTable::releaseSemn() {
    m_semnStamp = 0;
    m_categoryCount = 0;
    m_nodeCount = 0;
    std::memset(m_special, 0, sizeof m_special);
    std::memset(m_parent, 0, sizeof m_parent);
    m_nameOffset.clear();
    m_names.clear();
}

// Reads into locals and fills the members after the last check. The old table is released first,
// so a failed load leaves an empty table, not the previous one.
short semnTable::loadTable(const std::string& path, bool withNames) {
    releaseSemn();
    bFile file;
    if (file.open(path, bFile::Read) != 0) return kLoadFailed;
    std::uint8_t head[kHeadSize];
    if (file.read(head, kHeadSize) != kHeadSize) return kLoadFailed;
    std::uint16_t categories = readLE16(head + 4);
    std::uint16_t nodes = readLE16(head + 6);
    std::uint16_t nameSize = readLE16(head + 8);
    // Node numbers have to fit the one-byte parent entries, with 0 kept for the root.
    if (nodes > 255 || categories > nodes) return kLoadFailed;
    std::uint8_t parents[256] = {};
    if (file.read(parents + 1, nodes) != nodes) return kLoadFailed;
    for (int k = 1; k <= nodes; ++k)
        if (parents[k] >= k) return kLoadFailed;
    std::vector<std::int16_t> offsets;
    std::string names;
    if (withNames) {
        std::vector<std::uint8_t> raw(2u * nodes);
        names.assign(nameSize, '\0');
        if (file.read(raw.data(), raw.size()) != raw.size()) return kLoadFailed;
        if (nameSize && file.read(&names[0], nameSize) != nameSize) return kLoadFailed;
        for (int k = 0; k < nodes; ++k) {
            // Offsets from 0x8000 up turn negative here and are refused by the check below.
            std::int16_t offset = static_cast<std::int16_t>(readLE16(raw.data() + 2 * k));
            // A name must start inside the area and end with a NUL there.
            if (offset < 0 || offset >= nameSize || names.find('\0', offset) == std::string::npos) return kLoadFailed;
            offsets.push_back(offset);
        }
    }
    m_semnStamp = readLE32(head);
    m_categoryCount = static_cast<short>(categories);
    m_nodeCount = static_cast<short>(nodes);
    std::memcpy(m_special, head + 10, 9);
    std::memcpy(m_parent, parents, sizeof m_parent);
    m_nameOffset.swap(offsets);
    m_names.swap(names);
    csCount = m_nodeCount;
    return 0;
}

std::uint8_t semnTable::semnParent(short node) const {
    if (node < 1 || node > m_nodeCount) return 0;
    return m_parent[node];
}

// Climbs while the node number is above the ancestor's. With parents 9 to 5 to 2, asking for
// ancestor 3 stops at 2 and fails. Ancestor 0 holds for every node of the table.
bool semnTable::branchTo(short ancestor, short node) const {
    if (ancestor == node) return true;
    while (node > ancestor) {
        if (node > m_nodeCount) return false;
        node = m_parent[node];
    }
    return node == ancestor;
}

// The first node on the way up from a whose branch holds b is the deepest common one: if 7 and 6
// both have parent 4, the result is 4.
short semnTable::coparent(short a, short b) const {
    if (a < 0 || a > m_nodeCount) return 0;
    for (short x = a; x > 0; x = m_parent[x])
        if (branchTo(x, b)) return x;
    return 0;
}

short semnTable::nameMatch(const char* name, short from, short to) const {
    if (m_nameOffset.empty() || !name) return 0;
    // Nodes count from 1 and the offsets from 0, hence k - 1. An empty range gives 0.
    for (short k = from; k <= to; ++k)
        if (Z8Utility::compareStringIngoreCase(m_names.c_str() + m_nameOffset[k - 1], name)) return k;
    return 0;
}

short semnTable::getSemnNum(const char* name) const {
    // Nodes above the categories are searched first, so a name used by both resolves to the node
    // that is not a category.
    if (short k = nameMatch(name, static_cast<short>(m_categoryCount + 1), m_nodeCount)) return k;
    return nameMatch(name, 1, m_categoryCount);
}

short semnTable::getCateNum(const char* name) const { return nameMatch(name, 1, m_categoryCount); }

void semnTable::getSemanticString(std::string& out, short node) const {
    if (node < 1 || node > m_nodeCount || m_nameOffset.empty()) {
        out = "?";
        return;
    }
    out = m_names.c_str() + m_nameOffset[node - 1];
}
