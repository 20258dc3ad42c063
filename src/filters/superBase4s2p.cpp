// Dictionary and user answers together, with the default reading of a character no record names.
#include "filters/superBase4s2p.h"

#include "filters/S2PCode.h"
#include "phonetic/PhoneticCode.h"

namespace S2P {

// Joins dictionary answers with those of the user store for the analysis. Dictionary answers come
// first, and user answers are appended only while room is left. A single character with neither
// gets a default answer built from the polyphone table.
short superBase4s2p::getChrIndices(vocaIndexInfo* out, std::uint16_t big5Char, short max) {
    if (max < 1) return 0;
    short n = getMainChars(out, big5Char, max);
    char word[2] = {static_cast<char>(big5Char & 0xFF), static_cast<char>(big5Char >> 8)};
    if (n < max) n = static_cast<short>(n + getCustVocs(out + n, word, 1));
    if (n > 0) return n;
    out[0] = vocaIndexInfo();
    const int i = charIndexOf(big5Char);
    short code = 0;
    for (short k = 0; k < multiPcodeBase::kMaxReadings; ++k) {
        // Past the last reading pcode gives 0, so a character with two readings, both marked in
        // the user store, ends up with code 0.
        code = i < 0 ? 0 : pcode(static_cast<short>(i), k);
        const int initial = pcodeInitial(static_cast<std::uint16_t>(code));
        if (initial < 1 || initial > 23) break;
        if (!existCustVoc(&code, word, 1, 1)) break;
    }
    out[0].codes[0] = static_cast<std::uint16_t>(code);
    out[0].first = 8;
    out[0].flags = 1;
    return 1;
}

short superBase4s2p::getVocIndices(vocaIndexInfo* out, const void* word, short n, short max) {
    short got = getMainVocs(out, word, n, max);
    if (got < max) got = static_cast<short>(got + getCustVocs(out + got, word, n));
    return got;
}

// The three sources are independent bits: 5 means that the dictionary has the word and the user
// store has it with flag 1.
short superBase4s2p::exist(const short* codes, const void* word, short n) {
    short bits = existMainVoc(codes, word, n) ? 1 : 0;
    if (existCustVoc(codes, word, n, 1)) bits = static_cast<short>(bits | 4);
    if (existCustVoc(codes, word, n, 0)) bits = static_cast<short>(bits | 2);
    return bits;
}

}  // namespace S2P
