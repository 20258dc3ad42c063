// An English sub-sequence candidate with its dictionary frequency.
#pragma once

#include "search_typing/SearchTypingCandidate.h"

/// A candidate of the English sub-sequence search; its ordering belongs to the English finder.
class SubSeqCandidate : public SearchTypingCandidate {
public:
    SubSeqCandidate() = default;
    SubSeqCandidate(const std::string& text, std::uint16_t freq, std::uint16_t dictFreq_, std::uint16_t learnedCount)
        : SearchTypingCandidate(text, freq, learnedCount), dictFreq(dictFreq_) {}

    std::uint16_t dictFreq = 0;  ///< The text's frequency in the English dictionaries.
};
