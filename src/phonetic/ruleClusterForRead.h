// ruleClusterForRead: rule clusters - their expansion into normal sections (from dictionary data and from the general rules) and their run.
#pragma once

#include <cstddef>
#include <cstdint>

class gnRuleManager;
class ruleLine;

// Stored rule cluster (first byte b):
//   bit 0 set: a simple cluster, one section with a compact head: bits 1-3 points, bits 4-7 an index
//              into joinAttr (environment bytes, left and right set counts); then the environment
//              bytes and the sets.
//   bit 1 set: a reference to section-table entry b >> 2 (the index is read from this byte only).
//   else:      b >> 2 stored sections follow.
// Stored section: bit 0 set a reference to a section-table entry (byte >> 1; 127: the index is the
// next byte), else a normal section (see ruleSectionForRead.h) whose sets may be compact.
// A normalised cluster is a count byte (sections << 2) and that many normal sections with normal sets.

/// Modes of expansion.
enum : short {
    kExpandScoring = 1,   ///< phrase definitions dropped
    kExpandPhrasing = 2,  ///< only sections with phrase definitions
};

/// An output area for expanded rules: writes never pass end.
struct ruleOutput {
    std::uint8_t* at;
    std::uint8_t* end;
};

class ruleClusterForRead {
public:
    /// Bytes of the buffer rules are expanded into.
    static constexpr std::size_t kBufferSize = 4096;
    /// Most sections a normalised cluster holds (its count byte is sections << 2).
    static constexpr int kMaxSections = 63;
    /// Deepest chain of section-table references followed.
    static constexpr int kMaxDepth = 16;

    /// Expands count stored sections at [rules, rulesEnd) into out as normal sections, following
    /// references through the general rules' section table. Returns the sections written; a damaged
    /// section or a full output ends the expansion (out.at stays past the last whole section).
    static short expand(const gnRuleManager& tables, ruleOutput& out, const std::uint8_t* rules,
                        const std::uint8_t* rulesEnd, short count, short mode, int depth = 0);
    /// Rule list (0, 1 or 2) of the class and of each of its ancestors (not the root 0).
    static short expandFromSemn(const gnRuleManager& tables, ruleOutput& out, std::uint8_t semClass, short list,
                                short mode);
    /// Phrase rules of (kind and its ancestors except the root) x (class and its ancestors down to 0),
    /// then rule list 2 of the class.
    static short expandFromPhrase(const gnRuleManager& tables, ruleOutput& out, std::uint8_t kind,
                                  std::uint8_t semClass, short mode);
    /// Normalises the stored cluster at [stored, storedEnd) into a cluster at out (count byte first).
    /// Returns the bytes written (at least 1 when out has room), 0 when out has no room.
    static std::size_t normalize(const gnRuleManager& tables, std::uint8_t* out, std::size_t room,
                                 const std::uint8_t* stored, const std::uint8_t* storedEnd, short mode);
    /// A cluster of the phrase rules of kind and class (see expandFromPhrase) at out; bytes written.
    static std::size_t expandFromPhrase(const gnRuleManager& tables, std::uint8_t* out, std::size_t room,
                                        std::uint8_t kind, std::uint8_t semClass, short mode);
    /// Appends rule list `list` of the class and its ancestors to the normalised cluster of used bytes
    /// at cluster (room bytes in all), raising its count byte; returns the cluster's new size.
    static std::size_t appendFromSemn(const gnRuleManager& tables, std::uint8_t* cluster, std::size_t used,
                                      std::size_t room, std::uint8_t semClass, short list, short mode);

    /// Runs the normalised cluster of size bytes for the word [wordStart, wordEnd). 0 without sections;
    /// else the points of the matching sections (bits 0-12, summed) with bits 13 and 14 or'ed in; a
    /// veto gives 0x8000 in the first section, or sets bit 15 on the sum so far.
    static std::uint16_t run(const std::uint8_t* cluster, std::size_t size, ruleLine& line, std::uint8_t semClass,
                             short sentenceStart, short wordStart, short wordEnd, short sentenceEnd);
};
