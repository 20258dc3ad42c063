// Reading the sense tree and walking it toward the root.
#include "filters/semnTable.h"

#include "filters/S2PFile.h"
#include "phonetic/EngineBytes.h"

#include <cstring>

namespace S2P {

// Loads the sense tree as an array of parent numbers and answers ancestry questions by climbing
// it. Loading first empties the table and does so again on failure, so a partly read tree never
// stays behind. Until a load succeeds, every node has the root as its parent.
bool semnTable::loadTable(const std::string& path) {
    releaseSemn();
    std::FILE* f = openTableFile(path);
    if (!f) return false;
    std::uint8_t head[19];
    bool ok = std::fread(head, 1, sizeof head, f) == sizeof head;
    if (ok) {
        m_semnStamp = readLE32(head);
        m_kept = readLE16(head + 4);
        m_nodeCount = readLE16(head + 6);
        std::memcpy(m_special, head + 10, 9);
        // The limit is tested before reading because m_parent has room for nodes 1 to 255 only.
        ok = m_nodeCount <= 255 &&
             std::fread(m_parent + 1, 1, m_nodeCount, f) == m_nodeCount;
    }
    std::fclose(f);
    m_parent[0] = 0;
    if (!ok) releaseSemn();
    return ok;
}

bool semnTable::branchTo(std::uint8_t ancestor, std::uint8_t node) const {
    // Parents are numbered below their children; the step bound also stops a damaged table's loop.
    for (int steps = 0; steps < 256; ++steps) {
        // Equality is tested before the root, so ancestor 0 matches any node whose path reaches
        // the root.
        if (node == ancestor) return true;
        if (node == 0) return false;
        node = m_parent[node];
    }
    return false;
}

std::string semnTable::pack() const {
    std::string out;
    appendLE32(out, m_semnStamp);
    appendLE16(out, m_kept);
    appendLE16(out, m_nodeCount);
    appendLE16(out, 0);
    out.append(reinterpret_cast<const char*>(m_special), 9);
    out.append(reinterpret_cast<const char*>(m_parent + 1), 255);
    // The text is 10 + 9 + 255 = 274 bytes long before this cut, so the parents of nodes 254 and
    // 255 are left out.
    out.resize(272, '\0');
    return out;
}

void semnTable::releaseSemn() {
    m_semnStamp = 0;
    m_kept = 0;
    m_nodeCount = 0;
    std::memset(m_special, 0, sizeof m_special);
    std::memset(m_parent, 0, sizeof m_parent);
}

}  // namespace S2P
