// Whether a text holds a word as a whole word, not inside another one.
#pragma once

#include <string>

/// True when word occurs in text bounded on both sides by a blank, a hyphen or an end of the text (bytes,
/// case-sensitive). An empty word is never held.
bool holdsWholeWord(const std::string& text, const std::string& word);
