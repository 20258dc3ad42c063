// The look-ups the analysis asks: dictionary answers joined with the user's words.
#pragma once

#include "filters/customBase4s2p.h"

namespace S2P {

class superBase4s2p : public customBase4s2p {
public:
    /// The readings of one character: dictionary answers, then its user word; with neither, one
    /// default answer (weight 8) with the first reading the user store does not mark with "%".
    /// Returns the number written (at most max).
    short getChrIndices(vocaIndexInfo* out, std::uint16_t big5Char, short max = kMaxVocaAnswers);
    /// The dictionary answers of a word of n (2..4) characters, then its user word.
    short getVocIndices(vocaIndexInfo* out, const void* big5Word, short n, short max = kMaxVocaAnswers);
    /// Bit 0: the dictionary holds the word with these codes; 4: the user store with flag 1; 2: with flag 0.
    short exist(const short* codes, const void* word, short n);

    bool lock() { return true; }
    void unlock() {}
};

}  // namespace S2P
