// A reading (Zhuyin syllables in Big5, each followed by one space) rewritten as Braille or a romanisation.
#pragma once

#include <string>

namespace S2P {

/// Notation types.
namespace Notation {
constexpr long Zhuyin = 1;
constexpr long Tongyong = 2;
constexpr long Hanyu = 3;
constexpr long Braille = 4;
constexpr long Mps2 = 5;
constexpr long WadeGiles = 6;
}  // namespace Notation

/// The reading in notation type: type 1 copies it; Braille (ASCII Braille letters) writes no
/// spaces; the romanisations keep the spaces and, with tone, add each syllable's tone digit. Other
/// types copy what is not Zhuyin and drop the syllables. A pending syllable holds at most four
/// symbols; a fifth before the next space is dropped.
std::string convt2String(const std::string& reading, long type, bool tone);
/// The Braille cells of one syllable (its two-byte Big5 symbols).
std::string Pho2Brl(const std::string& syllable);
/// One syllable in another notation: kind 2 or 3 a Zhuyin syllable, 1 Tongyong and 0 Hanyu Pinyin
/// ending in a tone digit. A syllable the table lacks comes back as written.
std::string getConvertMapCode(const std::string& syllable, int kind, int type, bool tone);
/// Position, in two-byte units, of the two-byte symbol in a list of two-byte symbols; -1 if absent.
int cmpPhCode(const char* list, const void* symbol);

}  // namespace S2P
