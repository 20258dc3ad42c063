// phraseTree: the tree of phrase kinds "phrase.tab" (stamp and parents; the names only serve building it).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// "phrase.tab", integers little-endian:
//   0  4  stamp ("gnrule.tab" must carry the same value)
//   4  2  node count N (signed)
//   6  2  size S of the name area
//   8     parent of nodes 1..N, one byte each, each below its child (0 is the root)
//   8+N   2N offset of each node's name;  8+3N  S  NUL-terminated names

class phraseTree {
public:
    /// Spare zeroed parent entries beyond the last node.
    static constexpr int kSpareParents = 10;

    phraseTree() = default;
    virtual ~phraseTree() = default;

    /// Loads the stamp, N and the parents from path (UTF-8). 0, or 1 when the file cannot be opened,
    /// is short, has a negative count or a parent that is not below its node (the tree is then empty).
    short loadTable(const std::string& path);
    /// True when walking up from node through the parents reaches branch (the walk stops below branch).
    bool branchTo(short branch, short node) const;
    /// Frees the parents.
    void freePhrase();

    std::uint32_t phraseStamp() const { return m_phraseStamp; }
    short phraseCount() const { return m_phraseCount; }
    /// Parent of node, 0 for the root or a node out of range.
    std::uint8_t phraseParent(short node) const;

protected:
    std::uint32_t m_phraseStamp = 0;
    short m_phraseCount = 0;
    std::vector<std::uint8_t> m_phraseParent;  // N + 10 entries, entry 0 the root
};
