// Spelling of toneless Zhuyin syllables in Hanyu Pinyin and in Tongyong Pinyin, by the published rules.
//
// Both spellings are plain lower-case ASCII, as typed: ü is written "v" in Hanyu Pinyin (nv, lve)
// and ê (ㄝ alone) is "eh" in both systems, so that no two syllables share a spelling.
#pragma once

#include "common/Syllable.h"

#include <string>

namespace DataBuild {

class PinyinRules {
public:
    /// The Hanyu Pinyin of the syllable (its tone is ignored); empty when Hanyu Pinyin has no
    /// spelling for it, as for an initial other than ㄓ ㄔ ㄕ ㄖ ㄗ ㄘ ㄙ standing alone.
    static std::string hanyu(const SyllableParts& syllable);
    /// The Tongyong Pinyin of the syllable (tone ignored); empty when there is no spelling.
    static std::string tongyong(const SyllableParts& syllable);
};

}  // namespace DataBuild
