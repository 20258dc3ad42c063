// One English dictionary word while its packed group is built: the word and its inflected forms.
#pragma once

#include <cstdint>
#include <string>

#include "english/ZtCorpusText.h"

/// The texts belong to the builder's pools.
struct ZtCorpus {
    ZtCorpusText* mTexts = nullptr;  ///< The word itself, then its inflected forms.
    std::int32_t mFreq = 0;
    std::uint32_t mType = 0;
    std::uint64_t mTextCount = 0;
};

/// The dictionary row being packed.
struct ZtCorpusRefData {
    std::string mSyllable;
    std::string mTag;
    std::string mWord;
    std::string mKeystroke;
};
