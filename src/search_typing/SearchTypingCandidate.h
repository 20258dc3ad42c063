// A word found by a search-typing query, with what the queries rank it by.
#pragma once

#include <cstdint>
#include <string>

#include "search_typing/Word.h"

/// The common candidate record of the acronym, sub-sequence and Chinese queries.
class SearchTypingCandidate : public Word {
public:
    SearchTypingCandidate() = default;
    /// Word(text, byte length, freq, first byte); keystrokes empty, timestamp 0.
    SearchTypingCandidate(const std::string& text, std::uint16_t freq, std::uint16_t learnedCount);

    std::string userKeystroke;        ///< The keys the user typed (English use).
    std::uint16_t learnedCount = 0;   ///< Times learned during the process (English use; 0 in Chinese).
    std::uint16_t rank = 0;           ///< Rank of an English acronym match.
    std::int64_t timestamp = 0;       ///< Seconds since 1970 of the last use.
    std::string keystroke;            ///< The entry's keystroke string (English use).
};
