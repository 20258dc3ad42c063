// A small compiler for the tests: emits pattern units, pattern sets, rule sections and clusters as the rule engine reads them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace RuleTest {

using Bytes = std::vector<std::uint8_t>;

/// Joins byte strings.
Bytes join(const std::vector<Bytes>& parts);

// Units.
/// A one-character word (Big5 value).
Bytes charUnit(std::uint16_t big5);
/// A word of 2-5 characters.
Bytes wordUnit(const std::vector<std::uint16_t>& chars);
/// A tag in the branch of semClass; lengthRule 1 one character only, 2 two or more.
Bytes classUnit(std::uint8_t semClass, int points = 0, int lengthRule = 0);
/// A stop: matches at a sentence edge only.
Bytes stopUnit();
/// A variable over a word of letters.size() syllables (points 7 means 10).
Bytes varUnit(const std::string& letters, std::uint8_t semClass = 0, int points = 0);
/// A phrase in the phrase-tree branch kindBranch; semClass not 0 votes for its tags in that branch.
Bytes phraseUnit(std::uint8_t kindBranch, std::uint8_t semClass = 0, int points = 0);

/// A pattern set.
struct Set {
    std::vector<Bytes> alternatives;
    std::vector<Bytes> exclusions;
    bool optional = false;
    bool skip = false;
    int gap = 0;
};
Bytes normalSet(const Set& set);
/// The compact form (no gap, no skip; at most 15 alternatives and 3 exclusions).
Bytes compactSet(const Set& set);

/// A phrase definition: stops from first (0 the word's start, -1 the nearest left set) to last
/// (0 the word's end, 1 the nearest right set's match).
struct PhraseDef {
    std::uint8_t kind = 0;
    int level = 0;
    bool monopoly = false;
    bool classFromTags = false;
    int first = 0;
    int last = 0;
    std::uint8_t semClass = 0;
};

/// A normal section; sets are given already encoded (normal or compact).
struct Section {
    int points = 0;
    Bytes environment;
    std::vector<Bytes> left;
    std::vector<Bytes> right;
    std::vector<PhraseDef> phrases;
    bool phraseBlock = false;  ///< write the phrase block even when phrases is empty
};
Bytes section(const Section& s);
/// A stored reference to section-table entry index.
Bytes sectionRef(int index);

/// A cluster of stored sections (count byte first) - also the normalised form when the sections are normal.
Bytes cluster(const std::vector<Bytes>& sections);
/// A reference cluster to section-table entry index (0..62).
Bytes clusterRef(int index);
/// A simple cluster: points, an index into joinAttr, then environment bytes and compact sets.
Bytes simpleCluster(int points, int joinIndex, const Bytes& environment, const std::vector<Bytes>& sets);

}  // namespace RuleTest
