// The sense tree as the text-to-phonetic engine reads CAMN.TAB: the parent of every node.
#pragma once

#include <cstdint>
#include <string>

// CAMN.TAB as read here (integers little-endian): 0 u32 stamp; 4 u16 (kept); 6 u16 node count N
// (at most 255); 8 two bytes skipped; 10 nine special classes (byte k is special class k);
// 19 + (k - 1) the parent of node k for k = 1..N. Node 0 is the root and its own parent.

namespace S2P {

/// Special classes the tables provide (CAMN.TAB bytes 10-18).
namespace SpecialClass {
constexpr int Foreign = 1;    ///< runs of letters
constexpr int Unit = 2;       ///< unit symbols
constexpr int Default = 3;    ///< words without sense data
constexpr int Number = 4;     ///< digit runs
constexpr int Surname = 7;
constexpr int GivenName = 8;
}  // namespace SpecialClass

class semnTable {
public:
    virtual ~semnTable() = default;

    /// Reads the tree; false (tree empty) when the file cannot be opened or is short.
    bool loadTable(const std::string& path);
    /// True when ancestor is node or lies on node's path to the root.
    bool branchTo(std::uint8_t ancestor, std::uint8_t node) const;
    /// The first 272 bytes of the tree as the file holds them.
    std::string pack() const;
    void releaseSemn();

    std::uint32_t semnStamp() const { return m_semnStamp; }
    std::uint16_t semnNodeCount() const { return m_nodeCount; }
    /// Special class k (0..8); 0 for another k.
    std::uint8_t specialClass(int k) const { return k >= 0 && k < 9 ? m_special[k] : 0; }
    std::uint8_t semnParent(int node) const { return node >= 0 && node < 256 ? m_parent[node] : 0; }

private:
    std::uint32_t m_semnStamp = 0;
    std::uint16_t m_kept = 0;
    std::uint16_t m_nodeCount = 0;
    std::uint8_t m_special[9] = {};
    std::uint8_t m_parent[256] = {};
};

}  // namespace S2P
