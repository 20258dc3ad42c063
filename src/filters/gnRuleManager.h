// The general rules of S2P.TAB and the expansion of rule references into ordinary sections.
#pragma once

#include "filters/environment.h"
#include "filters/semnTable.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// In S2P.TAB after the three stamps: u16 rule count r, i16 table entries t, i16 data size d, then
// d bytes of rule data, t 4-byte entries and r 4-byte entries. Entry 2N is the first variant of
// general rule N, entry 2N + 1 the second: i16 offset into the rule data (negative: none), a
// count byte (the items at that offset) and a byte not read.

namespace S2P {

class gnRuleManager : public semnTable, public environment {
public:
    static constexpr std::size_t kClusterArea = 2048;
    static constexpr int kMaxDepth = 16;

    /// Reads the general rules at the file's position; false when the header is unsound or the
    /// file holds fewer bytes than it announces (left bytes known to the caller).
    bool loadGnRule(std::FILE* file, long bytesAvailable);
    /// Copies count rule items from src (avail bytes) into out (outCap bytes), writing sections
    /// and expanding general-rule references: mode value 2 expands a rule's first variant, 1 its
    /// second. Returns the sections written, -1 when the items are malformed or do not fit;
    /// end receives the bytes written.
    short expand(std::uint8_t* out, std::size_t outCap, const std::uint8_t* src, std::size_t avail, short count,
                 short mode, std::size_t& end) const;
    /// Nothing in this engine expands from the sense tree; returns 0 at once.
    short expandFromSemn() const { return 0; }
    /// Writes the normal form of the cluster at p (avail bytes) into out: a u16 section count, then
    /// ordinary sections with ordinary pattern sets. Returns the sections, -1 when malformed or too big.
    short normalizeCluster(const std::uint8_t* p, std::size_t avail, std::uint8_t* out, std::size_t outCap,
                           short mode) const;
    /// The three header values and the rule buffer.
    std::string packRules() const;
    void releaseRules();

    std::uint16_t ruleCount() const { return m_ruleCount; }
    short ruleTableEntries() const { return m_tableEntries; }
    short ruleDataSize() const { return m_dataSize; }

private:
    short expandItems(std::uint8_t* out, std::size_t outCap, const std::uint8_t* src, std::size_t avail, short count,
                      short mode, std::size_t& end, int depth) const;
    short expandReference(int number, std::uint8_t* out, std::size_t outCap, short mode, std::size_t& end,
                          int depth) const;
    short copySection(const std::uint8_t* src, std::size_t avail, std::uint8_t* out, std::size_t outCap,
                      std::size_t& inSize, std::size_t& outSize, int extraBase, const std::uint8_t* envs,
                      int envCount, int left, int right) const;

    std::uint16_t m_ruleCount = 0;
    short m_tableEntries = 0;
    short m_dataSize = 0;
    std::vector<std::uint8_t> m_rules;
};

}  // namespace S2P
