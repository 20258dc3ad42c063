// The 32-bit letter signatures of English words and phrases: the cheap prefilter before any string match.
#pragma once

#include <cstdint>
#include <string>

/// Stateless. A stored entry with signature S can match typed keys with signature K only when (S & K) == K.
/// Every operation reads the text byte-wise (ASCII classes, no locale); the empty text gives 0.
class HashCodeUtility {
public:
    /// True when, after the leading spaces, a space is followed somewhere by a non-space byte.
    bool IsPhrase(const std::string& text) const;
    /// GeneratePhraseHashCode for a phrase, else GenerateWordHashCode.
    std::uint32_t GenerateHashCode(const std::string& text) const;
    /// a..z set bits 0..25, a digit d bit 25 + d / 2, a space nothing, any other byte bit 31.
    std::uint32_t GenerateWordHashCode(const std::string& text) const;
    /// Letter pairs (a-b, c-d, ...) at a word start set bits 0..12, elsewhere 16..28; digits 13..14 at a start,
    /// 29..30 elsewhere; space and "-" start a word; any other byte bit 15 at a start, else bit 31.
    std::uint32_t GeneratePhraseHashCode(const std::string& text) const;
    /// The phrase signature under another name.
    std::uint32_t GenerateChineseDejavuHashCode(const std::string& text) const;
    /// The word signature, except that a capital A sets no bit.
    std::uint32_t GenerateChineseDejavuHashCode2(const std::string& text) const;
};
