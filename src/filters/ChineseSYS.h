// Zhuyin text to phonetic codes, as the inline reading tags need it.
#pragma once

#include <cstddef>
#include <cstdint>

namespace ChineseSYS {

/// Class of a Bopomofo symbol.
enum class PhClass { None = 0, Initial = 1, Medial = 2, Final = 3, Tone = 4 };

/// Classifies one Bopomofo symbol (lead byte 0xA3, trail byte trail): its class and its rank
/// (initials 1-21, medials 1-3, finals 1-13, tones ˉ ˊ ˇ ˋ 0-3 and ˙ 4).
PhClass getPhSeq(unsigned char lead, unsigned char trail, int& rank);

/// The 14-bit codes of the syllables of a Big5 Zhuyin text into codes (at most capacity - 1 of
/// them), terminated by 0; returns how many were stored.
std::size_t getPcode(const unsigned char* zhuyin, std::uint16_t* codes, std::size_t capacity);

}  // namespace ChineseSYS
