// One inflected form held by an English word.
#pragma once

#include <cstdint>
#include <string>

#include "english/SyllableInfo.h"

/// Empty texts and zero numbers as constructed.
struct ZtCorpusChild {
    /// Sets every field; the keystroke length follows from the keystroke.
    void assign(const std::string& word, const std::string& keystroke, std::uint64_t syllableCount,
                SyllableInfo* syllables, const std::string& userKeystroke, const std::string& shorthand) {
        mWord = word;
        mKeystroke = keystroke;
        mUserKeystroke = userKeystroke;
        mShorthand = shorthand;
        mSyllables = syllables;
        mKeyLength = keystroke.size();
        mSyllableCount = syllableCount;
    }

    std::string mWord;                   ///< The form (UTF-8).
    std::string mKeystroke;              ///< Its keys.
    std::string mUserKeystroke;          ///< Its item of the word's user-keystroke list.
    std::string mShorthand;              ///< Its item of the word's shorthand list.
    SyllableInfo* mSyllables = nullptr;  ///< Its syllable records, owned by a pool.
    std::uint64_t mKeyLength = 0;        ///< Length of mKeystroke in bytes.
    std::uint64_t mSyllableCount = 0;    ///< Number of records in mSyllables.
};
