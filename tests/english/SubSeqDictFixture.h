// A small DictEn.db for the sub-sequence mode's tests: short words, a few longer ones and two phrases.
#pragma once

#include <string>

namespace EnglishTest {

/// Words: a, i, in, to, the, cat, is (short); hello, help, hell, helpful, helper, world, word, words, colour,
/// colours, coloured, new, york, times, nba (each with a frequency of its own). Phrases: "in the world",
/// "new york times", "see you later", "national basketball association". Fails the test when it cannot be written.
void writeSubSeqDictionary(const std::string& path);

}  // namespace EnglishTest
