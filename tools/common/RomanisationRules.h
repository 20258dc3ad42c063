// Spelling of toneless Zhuyin syllables in MPS II and in Wade-Giles, by the published rules.
//
// Plain ASCII, lower case. Wade-Giles is written without diacritics: the aspiration mark is the
// apostrophe, ê is "e^", and ü is plain "u" except after l, where "lu_" keeps lü apart from lu
// (ㄋㄩ stays "nu", as the engine's table has it). ㄜ after k, k' and h is "he, ho" for ㄏ and
// "ko", "k'o" for ㄍ and ㄎ. ㄝ alone is "eh" in both systems.
#pragma once

#include "common/Syllable.h"

#include <string>

namespace DataBuild {

class RomanisationRules {
public:
    /// The MPS II spelling (tone ignored); empty when the system has none for the syllable.
    static std::string mps2(const SyllableParts& syllable);
    /// The Wade-Giles spelling (tone ignored); empty when the system has none.
    static std::string wadeGiles(const SyllableParts& syllable);
};

}  // namespace DataBuild
