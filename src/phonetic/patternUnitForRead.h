// patternUnitForRead: one unit of a pattern set (a literal word, a semantic class, a stop, a variable or a phrase).
#pragma once

#include <cstddef>
#include <cstdint>

#include "phonetic/candidateBase.h"

class gnRuleManager;

// Unit encodings (first 16-bit value u, kind = bits 0-1):
//   kind 0, 2 bytes      a one-character word; character = DLL_b5Seek(u >> 2)
//   kind 1, 2L bytes     a word of L = (second value & 3) + 2 characters, each value >> 2 a Big5 index
//   kind 2, 2 bytes      a tag in the semantic branch of byte 1; byte 0 bits 2-4 points, bits 5-7 length
//                        (1 one character only, 2 two or more)
//   kind 3, byte 0 < 32  1 byte, a stop: matches only at a sentence edge
//   kind 3, L = bits 5-7 in 1-6: L + 2 bytes, a variable over a word of L syllables, byte 1 its class
//                        (0 none), bytes 2.. its letters; bits 2-4 points (7 means 10)
//   kind 3, bits 5-7 = 7: 3 bytes, a phrase in the phrase-tree branch of byte 2; byte 1 not 0: one tag
//                        vote per tag of the phrase in that semantic branch; bits 2-4 points

/// Vote kinds.
enum : std::uint8_t {
    kVoteWord = 0,
    kVoteVariable = 1,
    kVotePhrase = 2,
    kVoteTag = 3,
    kVoteStop = 4,
    kVoteRunTag = 5,  ///< a tag of a run or of an empty edge word: pays nothing
};

/// One vote of a matched unit.
struct ruleVote {
    std::uint8_t kind = 0;
    std::uint8_t points = 0;
    short unit = 0;       ///< where the candidate starts
    short tag = 0;        ///< tag index (tag votes)
    short index = 0;      ///< record index, or variable index once registered
    short stop = 0;       ///< stop entry of the set that matched
    std::uint8_t semClass = 0;  ///< class of the tag (tag votes)
    const std::uint8_t* unitBytes = nullptr;  ///< the unit (variables read their letters from it)
};

/// What one unit is matched against: a record of the line, or a stand-in (a run, an empty edge word).
struct ruleCandidate {
    short unit = 0;
    short record = 0;  ///< 0 for a stand-in
    const candidateSlot* slot = nullptr;
    const ruleInfo* tags = nullptr;
    short tagCount = 0;
    std::uint8_t flags = 0;  ///< bit 0 at a sentence edge, bit 1 a single-character unit

    bool isPhrase() const { return slot->voc.isPhrase(); }
    bool isValid() const { return slot->voc.isValid(); }
    short length() const { return isPhrase() ? slot->phrase.length() : slot->voc.length(); }
    bool atEdge() const { return (flags & 1) != 0; }
};

class patternUnitForRead {
public:
    /// Most votes one unit yields (one per tag).
    static constexpr int kMaxVotes = 32;

    /// Size in bytes of the unit at p (within avail), 0 when it does not fit.
    static std::size_t size(const std::uint8_t* p, std::size_t avail);
    /// Matches the unit against the candidate; writes its votes (at most kMaxVotes) and returns their
    /// number, 0 when it does not match.
    static short match(const std::uint8_t* unit, const ruleCandidate& candidate, const gnRuleManager& tables,
                       ruleVote* votes);
};
