// A small compiler of the text-to-phonetic engine's rule records into bytes, for test fixtures.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace FiltersTest {

using Bytes = std::vector<std::uint8_t>;

/// Pattern units.
Bytes charUnit(const std::string& utf8Char);
Bytes charsUnit(const std::string& utf8Chars);  ///< two to five characters
Bytes semanticUnit(std::uint8_t cls, int lengthCondition, int score);
Bytes breakUnit();
Bytes variableUnit(int length, std::uint8_t cls, int score);
/// A variable whose characters are named by names (one byte each; the same name is the same
/// character); noNewWord keeps it from making a word.
Bytes variableUnit(const std::string& names, std::uint8_t cls, int score, bool noNewWord = false);

/// An ordinary pattern set: exclusions first, then the positive units.
Bytes patternSet(const std::vector<Bytes>& positive, const std::vector<Bytes>& exclusions = {}, bool optional = false,
                 bool gap = false, int distance = 0);
/// A compact pattern set of positive units.
Bytes compactSet(const std::vector<Bytes>& positive, bool optional = false);
/// An ordinary section.
Bytes section(int baseScore, const std::vector<Bytes>& left, const std::vector<Bytes>& right,
              const std::vector<std::uint8_t>& environments = {});
/// A reference to general rule n inside a run of sections (short form below 127).
Bytes sectionReference(int n);
/// An ordinary cluster of sections with its rule-class bits (bit 0: must be confirmed).
Bytes cluster(const std::vector<Bytes>& sections, int ruleClass = 0);
/// A compact cluster: joinAttr index, base score, its sets.
Bytes compactCluster(int attr, int baseScore, const std::vector<Bytes>& sets);
/// A reference cluster to general rule n.
Bytes clusterReference(int n);
/// One sense entry of the rule area: class, tone modifiers {value, place}, then the cluster.
Bytes senseEntry(std::uint8_t cls, const Bytes& cluster, const std::vector<std::pair<std::uint16_t, std::uint8_t>>& tones = {});

/// Concatenation.
Bytes join(const std::vector<Bytes>& parts);

}  // namespace FiltersTest
