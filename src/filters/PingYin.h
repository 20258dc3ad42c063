// The romanisation table: each toneless Mandarin syllable in Zhuyin (Big5) and in four romanisations.
#pragma once

#include <cstddef>

namespace S2P {

/// One row, 45 bytes of zero-padded text columns.
struct PingYinRow {
    char zhuyin[7];      ///< Big5 Zhuyin without tone
    char mps2[8];        ///< Mandarin Phonetic Symbols II
    char wadeGiles[16];  ///< Wade-Giles without diacritics (ê as "e^", ü after l as "u_")
    char hanyu[7];       ///< Hanyu Pinyin, ü as "v"
    char tongyong[7];    ///< Tongyong Pinyin
};

/// The rows in Zhuyin order (syllables of ㄅ first, those without initial last).
extern const PingYinRow PingYin[];
extern const std::size_t kPingYinRows;

}  // namespace S2P
