// The index keys of a learned English word: its letters two and three at a time, in order, gaps allowed.
#pragma once

#include <set>
#include <string>

class GappyTrigram {
public:
    /// The word without a last ASCII punctuation byte and without the bytes of remove, lower-cased: itself
    /// when two bytes long, else every in-order pair and triple of its bytes whose first lies before the last
    /// two positions; empty for fewer than two bytes.
    static std::set<std::string> getWordGappyTrigramIndex(const std::string& word, const std::string& remove);
};
