// Reader of libchewing's binary dictionary ("index_tree.dat" and "dictionary.dat").
//
// "index_tree.dat" is an array of 8-byte records, little-endian:
//   bytes 0-1  key: 0 for a leaf, else a syllable code
//   bytes 2-4  a (24 bits)
//   bytes 5-7  b (24 bits)
// Record 0 is the root; its children are the records [a, b). A node (key != 0) stands for one
// more syllable of the phrases below it, its children are the records [a, b). A leaf ends a
// phrase: a is the byte offset of its NUL-terminated UTF-8 text in "dictionary.dat" and b its
// frequency. A syllable code is initial << 9 | medial << 7 | final << 3 | tone, with the parts
// numbered as in SyllableParts except the tone: 0 first, 1 neutral (˙), 2 ˊ, 3 ˇ, 4 ˋ.
// Single characters are the one-syllable phrases; their order under a syllable is the candidate
// order, and their frequency is 0.
#pragma once

#include "common/DataResult.h"
#include "common/Syllable.h"

#include <cstdint>
#include <string>
#include <vector>

namespace DataBuild {

/// One phrase of the dictionary with one of its readings.
struct ChewingPhrase {
    std::string text;                    ///< UTF-8, one character per syllable
    std::vector<std::string> syllables;  ///< UTF-8 Zhuyin, tone mark last, first tone unmarked
    std::uint32_t frequency = 0;         ///< the leaf's frequency (0 for single characters)
    std::size_t order = 0;               ///< position in the file's depth-first order (candidate order)
};

class ChewingReader {
public:
    /// Deepest phrase accepted, in syllables; deeper trees are reported as damaged.
    static constexpr std::size_t kMaxSyllables = 64;

    /// Reads both files; Unreadable when one is missing, Damaged (naming the record) when they break the format.
    static DataResult read(const std::string& indexPath, const std::string& dictionaryPath,
                           std::vector<ChewingPhrase>& phrases);

    /// Parses the two files' bytes; the names only label messages. Phrases come in depth-first order.
    static DataResult parse(const std::string& index, const std::string& dictionary, const std::string& indexName,
                            const std::string& dictionaryName, std::vector<ChewingPhrase>& phrases);

    /// The parts of a syllable code; false when a part is out of range or the code is 0.
    static bool decodeSyllable(std::uint16_t key, SyllableParts& parts);
    /// The syllable code of the parts (tone numbered as SyllableParts); the inverse of decodeSyllable.
    static std::uint16_t encodeSyllable(const SyllableParts& parts);
};

}  // namespace DataBuild
