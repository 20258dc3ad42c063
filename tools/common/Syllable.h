// Zhuyin syllables as their four parts (initial, medial, final, tone) and their UTF-8 text.
#pragma once

#include <string>

namespace DataBuild {

/// One Zhuyin syllable split into its parts; 0 in a field means the part is absent.
struct SyllableParts {
    int initial = 0;  ///< 1..21 = ㄅ ㄆ ㄇ ㄈ ㄉ ㄊ ㄋ ㄌ ㄍ ㄎ ㄏ ㄐ ㄑ ㄒ ㄓ ㄔ ㄕ ㄖ ㄗ ㄘ ㄙ
    int medial = 0;   ///< 1..3 = ㄧ ㄨ ㄩ
    int final = 0;    ///< 1..13 = ㄚ ㄛ ㄜ ㄝ ㄞ ㄟ ㄠ ㄡ ㄢ ㄣ ㄤ ㄥ ㄦ
    int tone = 0;     ///< 0 first (unmarked), 1 ˊ, 2 ˇ, 3 ˋ, 4 ˙

    bool operator==(const SyllableParts& o) const {
        return initial == o.initial && medial == o.medial && final == o.final && tone == o.tone;
    }
    /// True when at least one Zhuyin letter is present (a tone mark alone is no syllable).
    bool hasLetter() const { return initial != 0 || medial != 0 || final != 0; }
};

/// UTF-8 text of the parts in the order initial, medial, final, tone mark; empty when a field is out of range.
std::string composeSyllable(const SyllableParts& parts);

/// Reads UTF-8 Zhuyin text of exactly one syllable in legal order (each part at most once, the tone
/// mark last, "ˉ" accepted as the first tone); false for any other text, parts then unspecified.
bool parseSyllable(const std::string& text, SyllableParts& parts);

/// The syllable text without its tone mark (text that is no syllable is returned unchanged).
std::string toneless(const std::string& syllable);

/// UTF-8 of one Zhuyin letter: the initial, medial or final of that number; empty when out of range.
std::string initialSymbol(int initial);
std::string medialSymbol(int medial);
std::string finalSymbol(int final);
/// UTF-8 of the tone mark of tone 1..4 (ˊ ˇ ˋ ˙); empty for 0 and out of range.
std::string toneMark(int tone);

}  // namespace DataBuild
