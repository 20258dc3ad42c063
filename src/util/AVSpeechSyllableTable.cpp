// Lookup in the speech syllable table through its UTF-8 map, filled on first use.
#include "util/AVSpeechSyllableTable.h"

std::map<avu8string, avu8string> g_mapBpmfCodeSetToUniqueSoundChar;

namespace AVSpeechSyllableTable {

avu8string charForSyllable(const avu8string& syllable) {
    if (g_mapBpmfCodeSetToUniqueSoundChar.empty()) {
        // Converted once; the first pair for a key would win (the table has no repeated keys).
        for (std::size_t i = 0; i + 1 < kEntryCount; i += 2)
            g_mapBpmfCodeSetToUniqueSoundChar.insert(
                {U16ToU8(g_bpmfCodeSetToUniqueSoundChar[i]), U16ToU8(g_bpmfCodeSetToUniqueSoundChar[i + 1])});
    }
    auto found = g_mapBpmfCodeSetToUniqueSoundChar.find(syllable);
    return found == g_mapBpmfCodeSetToUniqueSoundChar.end() ? avu8string() : found->second;
}

}  // namespace AVSpeechSyllableTable
