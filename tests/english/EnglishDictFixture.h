// A small DictEn.db written by the real writer, for the English store's tests.
#pragma once

#include <string>
#include <vector>

#include "english/EnglishDictWriter.h"

namespace EnglishTest {

/// Patterns: a "s ed ing", b "s _ing", c "s *ed *ing", d "es". Words: walk (a, 5000), walker, wall (tag z, no
/// such pattern), make (b), stop (c), go (d), do, is, i, a, the (20000, next words "end first same"), don't
/// (exact-only "dont"); the phrase "see you later".
EnglishDictWriter smallDictionary();
/// Writes the small dictionary to path; fails the test when it cannot.
void writeSmallDictionary(const std::string& path);
/// A word row.
EnglishDictEntry word(const std::string& word, unsigned type, const std::string& tag, int freq,
                      const std::string& next = "");

}  // namespace EnglishTest
