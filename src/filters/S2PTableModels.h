// In-memory models of the text-to-phonetic engine's files B2P.TAB, S2P.TAB and B5EFAKEB5.TBL.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace S2P {

/// B2P.TAB: the readings of every character from firstCode on, in Big5 order.
/// Limits: at most 13 readings a character, at most 32 characters with five to eight readings
/// (the wide list, made by the writer), none with nine or more readings beyond what the packed
/// numbers reach (see the S2P.TAB limits), every first-reading offset below 4,096 codes, a body of
/// at most 65,535 bytes, codes below 0x4000 and not 0.
struct PolyphoneModel {
    std::uint32_t stamp = 0;
    std::uint16_t firstCode = 0x40A4;                   ///< Big5 word of character index 0 (一)
    std::vector<std::vector<std::uint16_t>> readings;  ///< by character index; principal first
};

/// One record of S2P.TAB: a character or word (1..4 Big5 characters) with one reading.
struct WordRecordModel {
    std::vector<std::uint16_t> chars;   ///< Big5 words
    std::vector<std::uint8_t> readings; ///< reading number of each character in B2P.TAB
    std::uint32_t score = 0;            ///< 20 bits; a high nibble of 0xF scores far below every other
    std::uint8_t classBits = 0;         ///< 3 bits
    std::uint8_t firstValue = 0;        ///< words of 2..4: weight A (8 bits)
    std::uint8_t secondValue = 0;       ///< words of 2..4: weight B (4 bits)
};

/// The general rules and the rule area of S2P.TAB (the data build writes none).
struct S2PRuleModel {
    std::vector<std::uint8_t> ruleData;                   ///< general rule items
    std::vector<std::array<std::uint8_t, 4>> ruleTable;   ///< two entries per general rule
    std::vector<std::array<std::uint8_t, 4>> ruleIndex;   ///< the second table (r entries)
    std::vector<std::uint8_t> ruleArea;                   ///< sense data and clusters that records name
};

/// S2P.TAB. Limits: at most 65,535 records of each length; every character inside B2P.TAB and
/// every reading number below the character's count; further characters read 4 and up only for
/// wide-list characters. The writer orders the records as the look-ups need (by bucket, first
/// character, further characters; a word's records keep their model order, adjacent).
struct WordTableModel {
    std::vector<WordRecordModel> records;
    S2PRuleModel rules;
};

/// One rare-character pair of B5EFAKEB5.TBL (bytes in file order: lead, then trail).
struct RareCharacterPair {
    std::uint16_t key = 0;    ///< lead × 256 + trail
    std::uint16_t value = 0;  ///< lead × 256 + trail of the same-sound standard character
};

}  // namespace S2P
