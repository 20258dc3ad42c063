// Builds committed token vectors for the learning tests from a compact description.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "model/TokenVector.h"

namespace TablesTest {

/// One committed token: its word, code and flags.
struct TokenSpec {
    std::string word;
    std::string code;
    bool withPrefix = false;
    bool withSuffix = false;
    bool z8 = false;  // withSuffixInZelto8
    bool selected = false;
    bool symbol = false;
};

/// A single token (its own word).
inline TokenSpec single(const std::string& word, const std::string& code, bool selected = false)
{
    TokenSpec t;
    t.word = word;
    t.code = code;
    t.selected = selected;
    return t;
}

/// Appends the tokens; each user word given as a list of specs gets its prefix/suffix flags.
inline void appendWord(ZELTO::TokenVector& v, std::vector<TokenSpec> word)
{
    for (std::size_t i = 0; i < word.size(); ++i) {
        auto t = std::make_shared<ZELTO::Token>();
        t->word = word[i].word;
        if (!word[i].code.empty()) t->charStrVec.push_back(word[i].code);
        t->withPrefix = word[i].withPrefix || (word.size() > 1 && i > 0);
        t->withSuffix = word[i].withSuffix || (word.size() > 1 && i + 1 < word.size());
        t->withSuffixInZelto8 = word[i].z8;
        t->isSelected = word[i].selected;
        t->isBig5SymbolByZelto8 = word[i].symbol;
        v.push_back(t);
    }
}

}  // namespace TablesTest
