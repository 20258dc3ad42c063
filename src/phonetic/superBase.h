// superBase: look-ups across the main dictionary, the user's custom words and the learned words.
#pragma once

#include <cstdint>

#include "phonetic/heuristicBase.h"

class superBase : public heuristicBase {
public:
    /// Source bits of a look-up.
    enum Source { MainWords = 1, CustomWords = 2, LearnedWords = 4 };
    /// Bits answered by exist.
    enum Existence { InMain = 1, InCustom = 2, Suppressed = 4, Learned = 8 };

    superBase() = default;
    ~superBase() override = default;

    /// Candidates of one unit (n alternative syllables, ascending): main characters, then custom and
    /// learned words of one character, each when its source bit is set; at most room records. With
    /// none, one fallback record: the first character of the syllables that the user has not
    /// suppressed (the last tried when all are); 0 only when the syllables have no character at all.
    short getChrIndices(vocaIndexInfo* out, short room, const std::int16_t* syllables, short n, short sources);
    /// Words of length units (readings, one per unit): main, custom, then learned, by the source bits.
    short getVocIndices(vocaIndexInfo* out, short room, const pcodeArray* readings, short length, short sources);
    /// Where word (Big5 values) with these syllables is known: bits of Existence.
    short exist(const std::int16_t* syllables, const std::uint16_t* word, short length);
};
