// What one automatic commit of the first term took from the sentence.
#pragma once

#include <memory>
#include <string>

#include "model/TokenVector.h"

/// The committed term: its text, its keys and copies of its tokens.
class KeyCommitResult {
public:
    KeyCommitResult() = default;

    /// Appends the token's word to text, its legal keys and a blank to keys, and a copy of it to tokens.
    void setResult(const std::shared_ptr<ZELTO::Token>& token);

    std::string text;          ///< The words of the committed tokens, UTF-8, no separator.
    std::string keys;          ///< Each committed token's legal keys followed by a blank.
    bool reachedEnd = false;   ///< The commit took the last token, or there was none to take.
    ZELTO::TokenVector tokens; ///< Copies of the committed tokens, in order.
};
