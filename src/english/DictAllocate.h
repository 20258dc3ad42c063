// The pools behind English syllable records and packed dictionary texts.
#pragma once

#include "english/SyllableChar.h"
#include "english/SyllableInfo.h"
#include "english/ZtCorpusText.h"
#include "util/AVAllocate.h"
#include "util/AVCharAllocate.h"

/// Records handed out stay valid until clean. Owned by the corpus manager and lent to its store. Not copied.
class DictAllocate {
public:
    static constexpr unsigned long kBlockSize = 1024;

    DictAllocate()
        : mSyllableInfos(kBlockSize), mSyllableChars(kBlockSize), mCorpusTexts(kBlockSize), mStrings(kBlockSize) {}
    DictAllocate(const DictAllocate&) = delete;
    DictAllocate& operator=(const DictAllocate&) = delete;

    /// Releases every block of all five pools; the next allocations start afresh.
    void clean() {
        mSyllableInfos.releaseAll();
        mSyllableChars.releaseAll();
        mCorpusTexts.releaseAll();
        mStrings.releaseAll();
        mChars.clean();
    }

    AVAllocate<SyllableInfo> mSyllableInfos;  ///< Syllable records.
    AVAllocate<SyllableChar> mSyllableChars;  ///< Their letters.
    AVAllocate<ZtCorpusText> mCorpusTexts;    ///< Packed dictionary texts.
    AVAllocate<char*> mStrings;               ///< Syllable variant pointers.
    AVCharAllocate mChars;                    ///< The texts themselves.
};
