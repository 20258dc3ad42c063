// Word records: their text and the expansion of their characters into codes.
#include "phonetic/vocaInfo.h"

#include <cstring>

void vocaInfo::getVocString(char* out) const {
    short n = length();
    // The length field is three bits wide and can read up to 7, so the clamp keeps the loop inside
    // chars and the text within 9 bytes.
    if (n > kMaxWordLength) n = kMaxWordLength;
    for (short i = 0; i < n; ++i) {
        out[2 * i] = static_cast<char>(chars[i].big5 & 0xFF);
        out[2 * i + 1] = static_cast<char>(chars[i].big5 >> 8);
    }
    out[2 * n] = '\0';
}

void expandTaggedVoc(std::int16_t* out, const taggedVocWord* chars, short n) {
    for (short i = 0; i < n; ++i) out[i] = static_cast<std::int16_t>(chars[i].big5);
}

void expandTaggedVocEx(std::int16_t* codes, void* big5, const pcodeArray* readings, const taggedVocWord* chars, short n) {
    auto* characters = static_cast<unsigned char*>(big5);
    for (short i = 0; i < n; ++i) {
        const pcodeArray& r = readings[i];
        // A reading index at or past the unit's count yields code 0 instead of a read beyond
        // codes.
        codes[i] = chars[i].reading < r.count ? r.codes[chars[i].reading] : 0;
        std::uint16_t c = chars[i].big5;
        // A byte copy lets big5 point at a buffer without 16-bit alignment.
        std::memcpy(characters + 2 * i, &c, 2);
    }
}
