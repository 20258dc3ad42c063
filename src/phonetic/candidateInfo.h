// Rule information of a dictionary word (candidateInfo) and the tag it becomes (ruleInfo).
#pragma once

#include <cstddef>
#include <cstdint>

/// Tag flag bits (ruleInfo::tagFlags).
enum : std::uint8_t {
    kTagClusterClass = 0x01,
    kTagValid = 0x02,
    kTagNoContextMatched = 0x04,
    kTagLeftContextMatched = 0x08,
};

/// 16-bit entries of the semantic store one tag takes.
constexpr int kTagEntries = 5;

/// A tag: semantic class, rule offset (24 bits, signed, negative none), the sizes of the word's two
/// rule clusters (the second follows the first in the dictionary), tag score and tag flags.
/// In the semantic store it takes five 16-bit entries:
///   [0] bits 0-7 class, 8-15 rule offset bits 0-7; [1] rule offset bits 8-23;
///   [2] second cluster size; [3] first cluster size; [4] bits 0-7 score, 8-15 flags.
struct ruleInfo {
    std::uint8_t semClass = 0;
    std::int32_t ruleOffset = -1;
    std::uint16_t secondSize = 0;
    std::uint16_t firstSize = 0;
    std::uint8_t score = 0;
    std::uint8_t tagFlags = 0;

    bool isValid() const { return (tagFlags & kTagValid) != 0; }
    /// tag score x 3, +1 with a left-context match, -2 with a context-free match.
    short execScore() const {
        return static_cast<short>(score * 3 + ((tagFlags & kTagLeftContextMatched) ? 1 : 0) -
                                  ((tagFlags & kTagNoContextMatched) ? 2 : 0));
    }
    /// The tag read from its five semantic-store entries.
    static ruleInfo unpack(const std::int16_t* entries);
    /// Writes the tag as five entries (the rule offset kept to 24 bits).
    void pack(std::int16_t* entries) const;
};

/// Reader of one rule-information entry in rule data: byte 0 semantic class, byte 1 flags (bit 2 a
/// first cluster follows, bit 1 a second cluster follows, bit 0 cluster class), then the clusters.
class candidateInfo {
public:
    /// Over the avail bytes at p.
    candidateInfo(const std::uint8_t* p, std::size_t avail) : m_p(p), m_avail(avail) {}

    /// Bytes of the entry (2 plus its clusters), 0 when it is malformed or runs past avail.
    std::size_t size() const;
    /// Fills the tag's class, both cluster sizes and the cluster-class bit; false when malformed.
    bool operator>>(ruleInfo& tag) const;

private:
    const std::uint8_t* m_p;
    std::size_t m_avail;
};
