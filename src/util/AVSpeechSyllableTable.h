// The speech syllable table: toned Zhuyin syllables and the one character the speech output reads for each.
#pragma once

#include <cstddef>
#include <map>
#include <string>

#include "util/AVUtf8.h"

namespace AVSpeechSyllableTable {

/// Number of syllables in the table.
constexpr std::size_t kPairCount = 1424;
/// Number of strings in g_bpmfCodeSetToUniqueSoundChar (a key and a value per syllable).
constexpr std::size_t kEntryCount = 2 * kPairCount;

/// The character (UTF-8) for a toned syllable (UTF-8 Zhuyin, tone mark last, none for the first tone),
/// matched byte for byte; an empty text when the text is no key of the table. Fills the map on first use.
avu8string charForSyllable(const avu8string& syllable);

}  // namespace AVSpeechSyllableTable

/// Pairs of wide strings: element 2k is a syllable, element 2k + 1 its character; the order carries no meaning.
extern const std::wstring g_bpmfCodeSetToUniqueSoundChar[AVSpeechSyllableTable::kEntryCount];

/// UTF-8 syllable to UTF-8 character, ordered byte-wise; empty until the first lookup fills it (main thread).
extern std::map<avu8string, avu8string> g_mapBpmfCodeSetToUniqueSoundChar;
