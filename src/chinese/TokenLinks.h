// Connection-flag changes that keep the flag's old value, as word boundaries can later be restored.
#pragma once

#include "model/Token.h"
#include "model/TokenVector.h"

#include <cstddef>

namespace TokenLinks {

/// Saves withPrefix into previousWithPrefix, then sets it to on.
inline void setPrefix(ZELTO::Token& token, bool on)
{
    token.previousWithPrefix = token.withPrefix;
    token.withPrefix = on;
}

/// Saves withSuffix into previousWithSuffix, then sets it to on.
inline void setSuffix(ZELTO::Token& token, bool on)
{
    token.previousWithSuffix = token.withSuffix;
    token.withSuffix = on;
}

/// From index on, every token joined to its left loses both links (saved): the word that began
/// before index falls apart; the first token not joined to its left ends the walk.
inline void dissolveWordFrom(ZELTO::TokenVector& tokens, std::size_t index)
{
    for (std::size_t k = index; k < tokens.size() && tokens[k]->withPrefix; ++k) {
        setPrefix(*tokens[k], false);
        setSuffix(*tokens[k], false);
    }
}

/// Cuts the tokens first..last (within the vector) out of every word: each loses both links, the
/// token before them its right link and engine join, and the word that followed is dissolved.
inline void cutOut(ZELTO::TokenVector& tokens, std::size_t first, std::size_t last)
{
    for (std::size_t k = first; k <= last && k < tokens.size(); ++k) {
        setPrefix(*tokens[k], false);
        setSuffix(*tokens[k], false);
    }
    if (first > 0 && first <= tokens.size()) {
        ZELTO::Token& before = *tokens[first - 1];
        setSuffix(before, false);
        before.withSuffixInZelto8 = false;
    }
    dissolveWordFrom(tokens, last + 1);
}

/// Fixes every token before index, so a later prediction keeps them.
inline void fixTokensBefore(ZELTO::TokenVector& tokens, std::size_t index)
{
    for (std::size_t k = 0; k < index && k < tokens.size(); ++k) tokens[k]->isFixed = true;
}

}  // namespace TokenLinks
