// Rewriting a sentence so that it can be read aloud: numbers, ASCII symbols and letters, inline tags.
#pragma once

#include "filters/voiceUnit.h"

#include <cstddef>
#include <vector>

namespace S2P {

/// Bytes the rewritten text holds at most.
constexpr std::size_t kRewriteLimit = 299;

/// The modes of the rewrite where it stopped, so that the rest of a sentence reads on in them.
struct RewriteState {
    bool set = false;      ///< false: start from the settings
    bool number = false;   ///< numbers are read as numbers
    bool literal = false;  ///< numbers are read digit by digit
    int kept = 0;          ///< digit runs kept as digits since the last character
};

/// Rewrites the NUL-terminated Big5 sentence in place (its buffer holds capacity bytes, which
/// bounds the rewrite below kRewriteLimit) and records the forced readings of its "/CP=" and
/// "/CT=" tags in forced. Returns the bytes of the sentence consumed: the rest (past the element
/// that no longer fit) is for the caller to read as a sentence of its own; never 0 for a non-empty
/// sentence. state (optional) gives the modes to start in when set, and receives those at the stop.
/// rewrittenAt (optional) receives, for each byte of the sentence as given, the byte of the
/// rewritten sentence where what it became begins (every byte of a number the same), -1 for a
/// byte that was dropped or not consumed.
std::size_t analysisNumInSentence(char* sentence, std::size_t capacity, setPhObj* forced, RewriteState* state = nullptr,
                                  std::vector<int>* rewrittenAt = nullptr);

}  // namespace S2P
