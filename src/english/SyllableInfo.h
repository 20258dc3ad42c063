// One syllable of an English dictionary word, held in pooled runs.
#pragma once

#include <cstdint>
#include <string>

#include "english/SyllableChar.h"
#include "util/AVAllocate.h"
#include "util/AVCharAllocate.h"

/// The syllable's letters and its variants; every pointer and count is zero as constructed. The pointed-to
/// records and texts belong to the pools of their owner, not to this record.
struct SyllableInfo {
    /// Most two-letter clusters one piece may hold (2^8 variants).
    static constexpr int kMaxClusters = 8;
    /// Most characters of one variant.
    static constexpr std::size_t kMaxVariantLength = 63;

    /// Fills the record from one syllable piece ("[th]ink"), allocating from the three pools. ending is the
    /// word's last two letters. False, the record untouched, when the piece equals the keystroke, holds more than
    /// 8 clusters or makes a variant of more than 63 characters.
    bool setNoParseSyllableText(const std::string& piece, const std::string& keystroke, const std::string& ending,
                                AVAllocate<SyllableChar>& charPool, AVAllocate<char*>& variantPool,
                                AVCharAllocate& stringPool);

    std::uint64_t mVariantCount = 0;  ///< Number of texts in mVariants.
    SyllableChar* mChars = nullptr;   ///< The letters, one record per letter or cluster.
    char** mVariants = nullptr;       ///< The variants, zero-terminated texts.
    std::uint64_t mCharCount = 0;     ///< Number of records in mChars.
};
