// A run of consecutive committed tokens that the learning analysis treats as one word.
#pragma once

#include <cstdint>
#include <string>

#include "model/TokenVector.h"

/// One word of a committed sentence: its tokens' codes and words and what the user did with them.
class Chunk {
public:
    /// Summarises the tokens (in order); bound starts false.
    explicit Chunk(const ZELTO::TokenVector& tokens);
    virtual ~Chunk() = default;

    /// The first code of each token joined with "-" (a token without codes gives an empty code).
    std::string fullCode() const { return m_fullCode; }
    /// The tokens' words concatenated (UTF-8).
    std::string words() const { return m_words; }
    /// Whether the chunk is a function word or starts with a Latin letter or digit (set by tagging).
    bool isBound() const { return m_bound; }
    /// Whether any token comes from a candidate the user chose.
    bool isSelected() const { return m_selected; }
    /// Whether any token is a symbol entry of the engine.
    bool hasSymbol() const { return m_hasSymbol; }
    /// Number of tokens.
    std::uint64_t length() const { return m_length; }
    void setBound(bool bound) { m_bound = bound; }

private:
    bool m_bound = false;
    bool m_selected = false;
    bool m_hasSymbol = false;
    std::uint64_t m_length = 0;
    std::string m_fullCode;
    std::string m_words;
};
