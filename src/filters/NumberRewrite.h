// Rewriting a sentence so that it can be read aloud: numbers, ASCII symbols and letters, inline tags.
#pragma once

#include "filters/voiceUnit.h"

#include <cstddef>

namespace S2P {

/// Bytes the rewritten text holds at most.
constexpr std::size_t kRewriteLimit = 299;

/// Rewrites the NUL-terminated Big5 sentence in place (its buffer holds capacity bytes, which
/// bounds the rewrite below kRewriteLimit) and records the forced readings of its "/CP=" and
/// "/CT=" tags in forced. Returns the bytes of the sentence consumed: the rest (past the element
/// that no longer fit) is for the caller to read as a sentence of its own; never 0 for a non-empty
/// sentence.
std::size_t analysisNumInSentence(char* sentence, std::size_t capacity, setPhObj* forced);

}  // namespace S2P
