// What the grid source tests share: sentences made by hand and their links.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "model/TokenVector.h"

namespace ChineseTest {

/// A sentence of one token per character of words, each token a word of its own unless joined
/// by links: "[0-1][2]" joins tokens 0 and 1. Each token's code is "c<index>"; the caret is at caret.
inline void makeSentence(ZELTO::TokenVector& tokens, const std::vector<std::string>& words, const std::string& links,
                         int caret)
{
    tokens.clear();
    for (std::size_t i = 0; i < words.size(); ++i) {
        auto t = std::make_shared<ZELTO::Token>();
        t->setWordInUTF8(words[i]);
        t->charStrVec = {"c" + std::to_string(i)};
        tokens.push_back(t);
    }
    std::size_t index = 0;
    for (std::size_t p = 0; p < links.size(); ++p) {
        const char c = links[p];
        if (c >= '0' && c <= '9') index = static_cast<std::size_t>(c - '0');
        if (c == '-' && index + 1 < tokens.size()) {
            tokens[index]->withSuffix = true;
            tokens[index]->withSuffixInZelto8 = true;
            tokens[index + 1]->withPrefix = true;
        }
    }
    tokens.caret = caret;
}

/// Which tokens are fixed ("F"), selected ("S") or neither ("."), one letter pair a token.
inline std::string fixedSelected(const ZELTO::TokenVector& tokens)
{
    std::string out;
    for (const ZELTO::TokenPtr& t : tokens) {
        out += t->isFixed ? "F" : ".";
        out += t->isSelected ? "S" : ".";
    }
    return out;
}

}  // namespace ChineseTest
