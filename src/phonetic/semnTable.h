// semnTable: the semantic tree "camn.tab" of categories and semantic classes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// "camn.tab", integers little-endian:
//   0   4  stamp (checked by "gnrule.tab")
//   4   2  categories C (nodes 1..C)
//   6   2  nodes N, at most 255 (nodes C+1..N are semantic classes)
//   8   2  size S of the name area
//   10  9  special class numbers (byte k is special class k)
//   19  N  parent of nodes 1..N, each below its child; 0 is the root
//   19+N  2N  offset of each node's name in the name area (signed 16-bit)
//   19+3N S   NUL-terminated Big5 names

class semnTable {
public:
    /// Node count of the tree loaded last (the class-rule index of "gnrule.tab" has csCount + 1 entries).
    static short csCount;

    semnTable();
    virtual ~semnTable() = default;

    /// Loads the tree at path (UTF-8), with or without its names. 0, or -249 when the file cannot be
    /// opened or is short or damaged (the tree is then empty).
    short loadTable(const std::string& path, bool withNames);
    /// Empties the tree.
    void releaseSemn();
    /// True when ancestor is node or lies on its parent chain.
    bool branchTo(short ancestor, short node) const;
    /// The nearest node that is a or an ancestor of a and also b or an ancestor of b; 0 when only the root is shared.
    short coparent(short a, short b) const;
    /// Number of the semantic class named name (ASCII case ignored), else of the category, else 0. Needs the names.
    short getSemnNum(const char* name) const;
    /// Number of the category named name, or 0. Needs the names.
    short getCateNum(const char* name) const;
    /// The node's Big5 name; "?" for node 0, a node above N or a tree loaded without names.
    void getSemanticString(std::string& out, short node) const;

    std::uint32_t semnStamp() const { return m_semnStamp; }
    short semnNodeCount() const { return m_nodeCount; }
    short semnCategoryCount() const { return m_categoryCount; }
    /// Special class k (0..8).
    std::uint8_t specialClass(int k) const { return k >= 0 && k < 9 ? m_special[k] : 0; }
    /// Parent of a node, 0 for the root or a node out of range.
    std::uint8_t semnParent(short node) const;

private:
    short nameMatch(const char* name, short from, short to) const;

    std::uint32_t m_semnStamp = 0;
    short m_categoryCount = 0;
    short m_nodeCount = 0;
    std::uint8_t m_special[9] = {};
    std::uint8_t m_parent[256] = {};
    std::vector<std::int16_t> m_nameOffset;  // empty without names
    std::string m_names;
};
