// The four optional lists of an English candidate set: key-corrected words and syllable matches, prefix words and
// prefix syllable matches.
#pragma once

#include "english/IndexVector.h"
#include "english/ZtCandidateInfo.h"

/// The lists are borrowed; a null list is not searched.
struct ZtCandidateResultSet {
    /// Source kinds written to mAuxValue.
    enum { kPrefixWord = 8, kPrefixSyllable = 9, kKeyCorrectedWord = 10, kKeyCorrectedSyllable = 11 };

    IndexVector<ZtCandidateInfo>* mKeyCorrectedWords = nullptr;
    IndexVector<ZtCandidateInfo>* mKeyCorrectedSyllables = nullptr;
    IndexVector<ZtCandidateInfo>* mPrefixWords = nullptr;
    IndexVector<ZtCandidateInfo>* mPrefixSyllables = nullptr;
};
