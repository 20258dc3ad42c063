// Sizes of the compiled rule encodings (units, pattern sets, sections, clusters, rule information) in rule data.
#pragma once

#include <cstddef>
#include <cstdint>

// Every function measures the item that starts at p within avail bytes and answers its size in
// bytes, or 0 when the item is malformed or does not fit in avail (so a damaged table is never
// read past its end).

/// Extra checks a writer applies to rule data it emits.
struct RuleSizeLimits {
    /// Section references must name an entry below this (negative: not checked).
    int sectionTableSize = -1;
    /// Refuses reference clusters whose byte is 252 or more (their size is ambiguous).
    bool refuseWideClusterReference = false;
};

/// The joinAttr table of simple clusters: bits 0-1 environment bytes, 2-4 left sets, 5-7 right sets.
extern const std::uint8_t joinAttr[16];

/// Size of one pattern unit.
std::size_t patternUnitSize(const std::uint8_t* p, std::size_t avail);
/// Size of one pattern set, compact (first byte bit 0 set) or normal.
std::size_t patternSetSize(const std::uint8_t* p, std::size_t avail);
/// Size of one rule section, a reference or a normal section.
std::size_t ruleSectionSize(const std::uint8_t* p, std::size_t avail, const RuleSizeLimits* limits = nullptr);
/// Size of count consecutive rule sections.
std::size_t ruleSectionsSize(const std::uint8_t* p, std::size_t avail, std::size_t count,
                             const RuleSizeLimits* limits = nullptr);
/// Size of one rule cluster: simple, a reference, or a run of sections.
std::size_t ruleClusterSize(const std::uint8_t* p, std::size_t avail, const RuleSizeLimits* limits = nullptr);
/// Size of one rule-information entry (candidateInfo): class, flags, then the clusters its flags announce.
std::size_t candidateInfoSize(const std::uint8_t* p, std::size_t avail, const RuleSizeLimits* limits = nullptr);
