// Zhuyin syllables as their four parts and their UTF-8 text.
#include "common/Syllable.h"

#include <array>

namespace DataBuild {
namespace {

// Turns syllables from text into numbers and back through four symbol tables. A number is the
// place in its table plus one, which leaves 0 free for an absent part. Composing looks the numbers
// up, parsing searches the tables in the order initial, medial, final, tone, and toneless does
// both with the tone cleared in between. The order of the entries is therefore the numbering
// itself: moving one changes what the numbers held by callers mean.
const std::array<const char*, 21> kInitials = {"ㄅ", "ㄆ", "ㄇ", "ㄈ", "ㄉ", "ㄊ", "ㄋ", "ㄌ", "ㄍ", "ㄎ", "ㄏ",
                                               "ㄐ", "ㄑ", "ㄒ", "ㄓ", "ㄔ", "ㄕ", "ㄖ", "ㄗ", "ㄘ", "ㄙ"};
const std::array<const char*, 3> kMedials = {"ㄧ", "ㄨ", "ㄩ"};
const std::array<const char*, 13> kFinals = {"ㄚ", "ㄛ", "ㄜ", "ㄝ", "ㄞ", "ㄟ", "ㄠ",
                                             "ㄡ", "ㄢ", "ㄣ", "ㄤ", "ㄥ", "ㄦ"};
const std::array<const char*, 4> kTones = {"ˊ", "ˇ", "ˋ", "˙"};
// Kept out of kTones because the first tone is number 0: parsing accepts the mark but composing
// does not write it, so "ㄇㄚˉ" comes back as "ㄇㄚ".
const char* const kFirstToneMark = "ˉ";

// Gives the matching entry's number from 1 and its byte length in len; on a miss it returns 0 and
// leaves len alone.
template <std::size_t N>
int indexAt(const std::array<const char*, N>& table, const std::string& text, std::size_t pos, std::size_t& len) {
    for (std::size_t i = 0; i < N; ++i) {
        std::string sym = table[i];
        if (text.compare(pos, sym.size(), sym) == 0) {
            len = sym.size();
            return static_cast<int>(i) + 1;
        }
    }
    return 0;
}

}  // namespace

std::string initialSymbol(int initial) { return initial >= 1 && initial <= 21 ? kInitials[initial - 1] : ""; }
std::string medialSymbol(int medial) { return medial >= 1 && medial <= 3 ? kMedials[medial - 1] : ""; }
std::string finalSymbol(int final) { return final >= 1 && final <= 13 ? kFinals[final - 1] : ""; }
std::string toneMark(int tone) { return tone >= 1 && tone <= 4 ? kTones[tone - 1] : ""; }

std::string composeSyllable(const SyllableParts& p) {
    // Without this check a bad field would just vanish, since the symbol functions return empty
    // text for it: initial 22 with final 1 would pass as "ㄚ".
    if (p.initial < 0 || p.initial > 21 || p.medial < 0 || p.medial > 3 || p.final < 0 || p.final > 13 ||
        p.tone < 0 || p.tone > 4)
        return std::string();
    return initialSymbol(p.initial) + medialSymbol(p.medial) + finalSymbol(p.final) + toneMark(p.tone);
}

bool parseSyllable(const std::string& text, SyllableParts& parts) {
    parts = SyllableParts();
    // 0 nothing read, 1 initial, 2 medial, 3 final, 4 tone: each part must come after the ones before it.
    int stage = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t len = 0;
        int v = 0;
        // The stage may skip ahead but not go back. "ㄓㄨㄥ" gives initial 15, medial 2, final 12; in
        // "ㄚㄅ" the stage is 3 after "ㄚ", so "ㄅ" is no longer looked for and the text is refused.
        if (stage < 1 && (v = indexAt(kInitials, text, pos, len)) != 0) {
            parts.initial = v;
            stage = 1;
        } else if (stage < 2 && (v = indexAt(kMedials, text, pos, len)) != 0) {
            parts.medial = v;
            stage = 2;
        } else if (stage < 3 && (v = indexAt(kFinals, text, pos, len)) != 0) {
            parts.final = v;
            stage = 3;
        } else if (stage < 4 && (v = indexAt(kTones, text, pos, len)) != 0) {
            parts.tone = v;
            stage = 4;
        } else if (stage < 4 && text.compare(pos, 2, kFirstToneMark) == 0) {
            // The mark is two bytes in UTF-8. The tone stays 0, and stage 4 bars anything after
            // it.
            len = 2;
            stage = 4;
        } else {
            return false;
        }
        pos += len;
    }
    return parts.hasLetter();
}

std::string toneless(const std::string& syllable) {
    SyllableParts p;
    if (!parseSyllable(syllable, p)) return syllable;
    p.tone = 0;
    return composeSyllable(p);
}

}  // namespace DataBuild
