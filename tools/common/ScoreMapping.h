// How a word's frequency becomes the base scores A and B of its main-dictionary record.
//
// The engine's word competitions compare base scores with the fixed scores of the other word
// sources: user words 20 (A) / 19 (B), learned words 22 / 21, rule-made words 8 / 8. A dictionary
// word must therefore sit in that range: common words near the user words, rare words below the
// rule-made ones, and none above the learned words, so that what the user taught still wins.
// Score B grows linearly with log10 of the word's relative frequency between the two anchor
// points and is held at the anchors' scores beyond them; score A is score B plus a fixed step.
// These are the knobs the evaluation tunes; the defaults were tuned on the development set
// (shared/eval/dev.tsv through zhuyin-convert). Where two words overlap by one syllable the later
// one wins when its B exceeds the earlier one's A, so A one point below B lets the later word win
// ties: that gave 93.9 % of characters and 63.2 % of clauses, against 93.7 % and 62.2 % with A = B
// and 93.3 % and 61.3 % with A one above B. The anchors moved the figures by less than 0.2 %.
#pragma once

#include <cstdint>

namespace DataBuild {

struct ScoreMapping {
    double commonLog10 = -3.5;   ///< log10 relative frequency at and above which score B is commonScoreB
    double rareLog10 = -8.0;     ///< log10 relative frequency at and below which score B is rareScoreB
    int commonScoreB = 18;       ///< score B of the most common words
    int rareScoreB = 2;          ///< score B of the rarest words
    int scoreAOverB = -1;        ///< score A minus score B

    /// Score B of a word of that log10 relative frequency, 0..255.
    std::uint8_t scoreB(double log10Frequency) const;
    /// Score A of a word of that log10 relative frequency, 0..255.
    std::uint8_t scoreA(double log10Frequency) const;
    /// False, with the reason in why, when the knobs cannot give a sound mapping (anchors in the
    /// wrong order, scores outside 0..255, common words above the learned words).
    bool valid(const char** why = nullptr) const;
};

}  // namespace DataBuild
