// One written form of an English system-dictionary word, held in pooled runs while a dictionary is loaded.
#pragma once

#include <cstdint>

#include "english/SyllableInfo.h"

/// Pointers and counts are zero as constructed, ready to be filled; the texts and records belong to pools.
struct ZtCorpusText {
    const char* mWord = nullptr;          ///< The form, zero-terminated UTF-8.
    const char* mKeystroke = nullptr;     ///< Its keys, zero-terminated.
    SyllableInfo* mSyllables = nullptr;   ///< Its syllable records.
    std::uint32_t mCode = 0;              ///< Letter signature of the keys.
    std::int32_t mSyllableCount = 0;      ///< Number of records in mSyllables.
};
