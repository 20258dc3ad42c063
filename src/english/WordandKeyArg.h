// The argument of the English selected-candidate event: the chosen word and what was typed for it.
#pragma once

#include <string>

struct WordandKeyArg {
    WordandKeyArg(std::string chosen, std::string typed) : word(std::move(chosen)), key(std::move(typed)) {}

    std::string word;  ///< The chosen word or phrase (ASCII).
    std::string key;   ///< The typed text the candidate answered.
};
