// One phrase of the English system dictionary, held in memory for the next-word search.
#pragma once

#include <cstdint>

/// The texts live in the corpus store's phrase arena.
struct ZtPhraseCorpus {
    const char* mWord = nullptr;       ///< The phrase, zero-terminated UTF-8.
    const char* mKeystroke = nullptr;  ///< Its lower-case keys.
    std::int32_t mFreq = 0;
    std::uint32_t mCode = 0;  ///< Phrase signature of the keys.
};
