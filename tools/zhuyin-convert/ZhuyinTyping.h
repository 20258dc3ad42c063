// Typing a line of Zhuyin syllables into a token vector, predicting through the adapter after each syllable.
#pragma once

#include <string>
#include <vector>

#include "phonetic/IZtph32Bridge.h"
#include "phonetic/Zelto8Adapter.h"

namespace ZhuyinTyping {

/// Syllables the engine's line holds (its 128 bytes of text).
constexpr std::size_t kMaxSyllables = 64;

/// An input line read as syllables, or why it cannot be converted.
struct ParsedLine {
    std::vector<std::string> syllables;  ///< UTF-8 Zhuyin, the neutral tone mark last
    std::string error;                   ///< empty when the line can be converted
};

/// Splits a line at blanks into toned Zhuyin syllables (first tone unmarked; "˙" before or after the
/// syllable) and checks each against the bridge's table; a line longer than kMaxSyllables is refused.
ParsedLine parseLine(const std::string& line, IZtph32Bridge& bridge);

/// What typing one line gave.
struct TypedLine {
    std::string text;                      ///< the converted words of the tokens, UTF-8
    std::string marks;                     ///< one engine mark per character of the line
    std::vector<long long> microseconds;   ///< time of each syllable's insert and predict
};

/// Types the syllables one at a time into a fresh token vector (each inserted before the caret, then
/// predicted through the adapter) and reads the result back.
TypedLine typeLine(const std::vector<std::string>& syllables, IZtph32Bridge& bridge, Zelto8Adapter& adapter);

}  // namespace ZhuyinTyping
