// One typed letter of the converter-based matcher, as the characters it may stand for.
#pragma once

#include <string>
#include <vector>

/// The alternatives of one typed letter (bytes). A value.
struct ToSearchToken {
    std::vector<char> mAlternatives;

    ToSearchToken() = default;
    /// Every byte of the text is one alternative.
    explicit ToSearchToken(const std::string& alternatives) : mAlternatives(alternatives.begin(), alternatives.end()) {}
    /// The alternatives as one text.
    std::string getAllTokens() const { return std::string(mAlternatives.begin(), mAlternatives.end()); }
};

/// The tokens of one typed segment, one per letter.
using ToSearchTokenList = std::vector<ToSearchToken>;
