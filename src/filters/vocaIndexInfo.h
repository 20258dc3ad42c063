// The answer record of the text-to-phonetic engine's dictionary look-ups, and the rule entries of a word.
#pragma once

#include <cstdint>

namespace S2P {

/// One reading of a character or word, as the look-ups answer it.
struct vocaIndexInfo {
    std::uint16_t codes[5] = {};  ///< 14-bit phonetic code of each character; zero beyond the word
    std::uint8_t first = 0;       ///< weight A: 8 - reading number (characters), the word's first value, 9/19 user, 8 default
    std::uint8_t second = 0;      ///< weight B: 0 characters, the word's second value, 20 user words
    std::uint8_t reserved = 0;
    std::uint16_t flags = 0;      ///< bits 0-2 length, 3-5 class bits, 6 from the user store
    std::int32_t ruleOffset = 0;  ///< rule-area offset of the word's sense cells (negative: inline classes); 0 none
    std::uint8_t cellCount = 0;   ///< sense cells the rule offset names
    std::int32_t score = 0;       ///< dictionary score (records only)

    int length() const { return flags & 7; }
    int classBits() const { return (flags >> 3) & 7; }
    bool fromUser() const { return (flags & 0x40) != 0; }
};

/// Flag of an answer that comes from the user store.
constexpr std::uint16_t kVocaFromUser = 0x40;
/// Answers a look-up writes at most.
constexpr short kMaxVocaAnswers = 32;

/// One sense entry of a word's rule data (getCamnInfo).
struct ruleInfo {
    std::uint8_t first = 0;          ///< the entry's first byte (its semantic class)
    std::uint32_t clusterOffset = 0; ///< rule-area offset of the entry's rule cluster (24 bits)
    std::uint16_t clusterSize = 0;   ///< bytes of the cluster; 0 when its first byte is 0
    std::uint8_t flags = 0;          ///< bits 4-7 tone modifiers, bits 2-3 rule class
};

/// One tone modifier of a sense: a value and where it goes.
struct sparseToneElem {
    std::uint16_t value = 0;
    std::uint8_t place = 0;  ///< unit index in the low 4 bits, prosody field in the high 4 bits
};

}  // namespace S2P
