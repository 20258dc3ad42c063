// The lexicon that the data build makes from the open sources.
#include "common/Lexicon.h"

#include "common/Syllable.h"

#include <algorithm>

namespace DataBuild {

// Packs the parts into one integer, initial in the top bits and tone in the lowest three, so plain
// integer comparison gives the syllable order. ㄅㄨˊ (initial 1, medial 2, no final, tone 1) gives
// 512 + 256 + 0 + 1 = 769.
std::uint32_t syllableSortKey(const std::string& zhuyin) {
    SyllableParts p;
    if (!parseSyllable(zhuyin, p)) return 0xFFFFFFFFu;
    // A missing initial parses as 0 and would sort first; 22 puts it after the 21 initials.
    const std::uint32_t initial = p.initial ? static_cast<std::uint32_t>(p.initial) : 22u;
    return initial << 9 | static_cast<std::uint32_t>(p.medial) << 7 | static_cast<std::uint32_t>(p.final) << 3 |
           static_cast<std::uint32_t>(p.tone);
}

// Both maps hold indexes into the syllables vector, so reordering syllables or their characters
// makes the look-ups stale until this runs again.
void Lexicon::reindex() {
    m_syllableIndex.clear();
    m_big5Positions.clear();
    for (std::size_t i = 0; i < syllables.size(); ++i) {
        m_syllableIndex[syllables[i].zhuyin] = i;
        int pos = 0;
        // Other characters take no number: Big5, other, Big5 gives positions 0 and 1.
        for (const SyllableCharacter& c : syllables[i].characters)
            if (c.big5) m_big5Positions.emplace(std::make_pair(i, c.character), pos++);
    }
}

// The pointer refers into the syllables vector and does not outlast a reallocation of it.
const SyllableEntry* Lexicon::findSyllable(const std::string& zhuyin) const {
    auto it = m_syllableIndex.find(zhuyin);
    return it == m_syllableIndex.end() ? nullptr : &syllables[it->second];
}

int Lexicon::big5Position(const std::string& zhuyin, const std::string& character) const {
    auto s = m_syllableIndex.find(zhuyin);
    if (s == m_syllableIndex.end()) return -1;
    // The key includes the syllable's index because one character may sit under several syllables.
    auto it = m_big5Positions.find(std::make_pair(s->second, character));
    return it == m_big5Positions.end() ? -1 : it->second;
}

std::uint32_t Lexicon::sourceDate() const {
    std::int64_t newest = 0;
    for (const SourceInfo& s : sources) newest = std::max(newest, s.modified);
    // A time that is zero, negative or too large for 32 bits becomes 1 instead of being cut short.
    return newest > 0 && newest <= 0xFFFFFFFFll ? static_cast<std::uint32_t>(newest) : 1u;
}

std::size_t Lexicon::big5CharacterCount() const {
    std::size_t n = 0;
    // A character with two readings counts twice, once under each syllable.
    for (const SyllableEntry& s : syllables)
        for (const SyllableCharacter& c : s.characters) n += c.big5 ? 1 : 0;
    return n;
}

std::size_t Lexicon::big5SyllableCount() const {
    std::size_t n = 0;
    for (const SyllableEntry& s : syllables) {
        for (const SyllableCharacter& c : s.characters) {
            if (c.big5) {
                ++n;
                // One Big5 character is enough, so the syllable counts once.
                break;
            }
        }
    }
    return n;
}

}  // namespace DataBuild
