// Random damage to text documents, for the tests that feed damaged files to our readers.
#pragma once

#include <cstddef>
#include <random>
#include <string>

namespace ZeltoTest {

/// What a damaged document may contain and how large one edit may be.
struct TextMutation {
    std::string markup;         ///< bytes the edits favour (markup characters, NUL, partial UTF-8)
    std::size_t maxChunk = 8;   ///< bytes inserted at once, at most
    std::size_t maxErase = 24;  ///< bytes removed at once, at most
    std::size_t maxRepeat = 40; ///< bytes of a slice repeated elsewhere, at most
};

/// One to three random edits of original: flipped bytes, markup bytes, a cut, an insertion,
/// a removed slice or a repeated slice. The same generator state gives the same result.
std::string mutateText(const std::string& original, std::mt19937& rng, const TextMutation& how);

}  // namespace ZeltoTest
