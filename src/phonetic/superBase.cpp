// Look-ups across the word sources.
#include "phonetic/superBase.h"

// Each source writes behind the records already found and gets only the room left: with room 1024
// and 1000 main characters, custom words have 24 places. The fallback runs only when the selected
// sources together gave nothing.
short superBase::getChrIndices(vocaIndexInfo* out, short room, const std::int16_t* syllables, short n, short sources) {
    if (room <= 0) return 0;
    short found = 0;
    // The alternatives make up a single unit, so the custom and learned look-ups are asked for
    // words of length 1.
    pcodeArray unit{syllables, n};
    if (sources & MainWords) found = static_cast<short>(found + getMainChars(out, room, syllables, n));
    if (sources & CustomWords) found = static_cast<short>(found + getCustVocs(out + found, static_cast<short>(room - found), &unit, 1));
    if (sources & LearnedWords) found = static_cast<short>(found + getHeurVocs(out + found, static_cast<short>(room - found), &unit, 1));
    if (found > 0) return found;

    // Fallback: the first character that is not suppressed as a word of its own, else the last tried.
    bool tried = false;
    bool free = false;
    taggedVocWord chosen{0, 0};
    for (short a = 0; a < n && !free; ++a) {
        std::int16_t s = syllables[a];
        short size = sameCodeSz(s);
        for (short k = 0; k < size && !free; ++k) {
            std::uint16_t big5 = getBig5(s, k);
            // Skipped before tried is set, so syllables that yield only zeros still end in the
            // result 0.
            if (big5 == 0) continue;
            tried = true;
            chosen = taggedVocWord{big5, static_cast<std::uint8_t>(a)};
            // A result of 0 means not suppressed and ends both loops; otherwise the next character
            // overwrites chosen.
            free = existCustVoc(&s, &big5, 1, 1) == 0;
        }
    }
    if (!tried) return 0;
    vocaIndexInfo& r = out[0];
    r = vocaIndexInfo{};
    r.chars[0] = chosen;
    r.wordByte = 1;
    r.baseA = 0;
    r.baseB = static_cast<std::uint8_t>(recordDivisor() & 0xFF);
    // insert reads a negative source as two inline classes; both low bytes of -1 are 0xFF, so this
    // record gets no tag.
    r.tagSource = -1;
    return 1;
}

short superBase::getVocIndices(vocaIndexInfo* out, short room, const pcodeArray* readings, short length, short sources) {
    if (room <= 0) return 0;
    short found = 0;
    if (sources & MainWords) found = static_cast<short>(found + getMainVocs(out, room, readings, length));
    if (sources & CustomWords) found = static_cast<short>(found + getCustVocs(out + found, static_cast<short>(room - found), readings, length));
    if (sources & LearnedWords) found = static_cast<short>(found + getHeurVocs(out + found, static_cast<short>(room - found), readings, length));
    return found;
}

short superBase::exist(const std::int16_t* syllables, const std::uint16_t* word, short length) {
    // The four tests are independent and their bits add up: a main word that the user suppressed
    // gives 1 | 4 = 5.
    short bits = 0;
    if (existMainVoc(syllables, word, length)) bits |= InMain;
    if (existCustVoc(syllables, word, length, 0)) bits |= InCustom;
    if (existCustVoc(syllables, word, length, 1)) bits |= Suppressed;
    if (existHeurVoc(syllables, word, length)) bits |= Learned;
    return bits;
}
