// In-memory models of the six engine tables, from which the table writers emit the files the engine loads.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// All text is Big5; characters are Big5 values (the two bytes as a little-endian word, lead byte low).
// Each writer checks its model against the limits of its file format and refuses, with a message,
// a model that the loader would misread.

/// One character of a same-phonetic entry.
struct SamePhoneticChar {
    std::uint16_t big5 = 0;   ///< valid Big5 value
    bool principal = false;   ///< this syllable is the character's principal reading
};

/// One syllable or symbol entry of "p2b.tab" with its characters in candidate order.
struct SamePhoneticEntry {
    std::uint16_t code = 0;  ///< phonetic code: a syllable 0x0200..0x2DFF (not 0x2C00) or a symbol 0x2E00..0x2EFF
    std::vector<SamePhoneticChar> chars;
};

/// "p2b.tab". Limits: 1..1501 entries with distinct codes; body (4 * (entries + 1) + 2 * characters)
/// at most 65535 bytes. The writer sorts the entries by signed code; an entry's index in that order
/// is its syllable index.
struct SamePhoneticModel {
    std::uint32_t stamp = 0;
    std::vector<SamePhoneticEntry> entries;
};

/// One word of the main dictionary.
/// Limits: 1..4 syllables, as many characters; each character must be listed under its syllable in the
/// same-phonetic model, the first at a position below 512, the others below the record divisor
/// (65536 / entries, at most 512). Rule data: either inline semantic classes (at most 2, none 0xFF)
/// or tagCount (1..7) entries of rule information (semantic class, flags, clusters) that fill
/// ruleData exactly; at most 0xEFFFF bytes of rule data in all; no reference cluster byte of 252 or more.
struct MainDictionaryWord {
    std::vector<std::uint16_t> codes;  ///< phonetic code of each syllable
    std::vector<std::uint16_t> chars;  ///< Big5 value of each character
    std::uint8_t scoreA = 0;           ///< base score A (not stored for one character)
    std::uint8_t scoreB = 0;           ///< base score B (not stored for one character)
    std::vector<std::uint8_t> classes; ///< inline semantic classes, used when ruleData is empty
    std::uint8_t tagCount = 0;         ///< entries in ruleData
    std::vector<std::uint8_t> ruleData;
};

/// "zelto.tab". Limits: at most 65535 words of each length. Words keep their model order within
/// one group of equal syllables.
struct MainDictionaryModel {
    std::vector<MainDictionaryWord> words;
};

/// One node of a tree file: its parent (a lower node number; 0 is the root) and its Big5 name.
struct TreeNode {
    std::uint8_t parent = 0;
    std::string name;
};

/// "camn.tab". Nodes are numbered from 1 in list order; nodes 1..categoryCount are categories, the
/// rest semantic classes. Limits: at most 255 nodes, names without NUL, name area of at most 32767 bytes.
struct SemanticTreeModel {
    std::uint32_t stamp = 0;
    std::uint16_t categoryCount = 0;
    std::vector<TreeNode> nodes;
    std::array<std::uint8_t, 9> specialClasses{};  ///< byte k is special class k
};

/// One node of the environment tree.
struct EnvironmentNode {
    std::uint8_t parent = 0;
    std::string englishName;  ///< at most 15 bytes
    std::string chineseName;
};

/// "env.tab". Limits: at most 255 nodes; all names together at most 4095 bytes.
struct EnvironmentTreeModel {
    std::uint32_t stamp = 0;
    std::array<std::uint8_t, 8> kept{};  ///< the eight bytes kept with the tree
    std::vector<EnvironmentNode> nodes;
};

/// "phrase.tab". Limits: at most 255 nodes, names without NUL, name area of at most 65535 bytes.
struct PhraseTreeModel {
    std::uint32_t stamp = 0;
    std::vector<TreeNode> nodes;
};

/// A run of rule sections in the rule area.
struct GnRuleList {
    std::uint16_t offset = 0;        ///< byte offset in the rule area
    std::uint16_t sectionCount = 0;  ///< sections stored there (at most 255 in the section table)
};

/// One entry of the phrase-rule index.
struct GnPhraseRule {
    GnRuleList rules;
    std::uint8_t phraseKind = 0;
    std::uint8_t semClass = 0;
};

/// "gnrule.tab": the general rules. The stamps of the three trees come from their models.
/// classRules holds rule lists 0, 1 and 2 of classes 0, 1, ...: shorter than the semantic tree's
/// node count + 1 it is padded with empty lists, longer is refused. The section table is padded to
/// an even length; phrase rules are sorted by (kind, class). Limits: rule area at most 65535 bytes,
/// every list inside it and made of whole sections, section references inside the table, and the
/// whole body at most 65535 bytes (its size is a 16-bit field of the format).
struct GeneralRuleModel {
    std::uint32_t stamp = 0;
    std::vector<GnRuleList> sectionTable;
    std::vector<GnPhraseRule> phraseRules;
    std::vector<std::array<GnRuleList, 3>> classRules;
    std::vector<std::uint8_t> ruleArea;
};
