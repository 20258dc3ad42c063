// One syllable of an English dictionary word, held in pooled runs.
#pragma once

#include <cstdint>

#include "english/SyllableChar.h"

/// The syllable's letters and its variants; every pointer and count is zero as constructed. The pointed-to
/// records and texts belong to the pools of their owner, not to this record.
struct SyllableInfo {
    std::uint64_t mVariantCount = 0;  ///< Number of texts in mVariants.
    SyllableChar* mChars = nullptr;   ///< The letters, one record per letter or cluster.
    char** mVariants = nullptr;       ///< The variants, zero-terminated texts.
    std::uint64_t mCharCount = 0;     ///< Number of records in mChars.
};
