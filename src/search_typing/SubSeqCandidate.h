// An English sub-sequence candidate with its dictionary frequency.
#pragma once

#include "search_typing/SearchTypingCandidate.h"

/// A candidate of the English sub-sequence search.
class SubSeqCandidate : public SearchTypingCandidate {
public:
    SubSeqCandidate() = default;
    SubSeqCandidate(const std::string& text, std::uint16_t freq, std::uint16_t dictFreq_, std::uint16_t learnedCount)
        : SearchTypingCandidate(text, freq, learnedCount), dictFreq(dictFreq_) {}

    /// True when this goes before other: the larger learned count, dictionary frequency and frequency, the
    /// shorter stored length, then the smaller text (byte-wise, signed).
    bool operator<(const SubSeqCandidate& other) const;

    std::uint16_t dictFreq = 0;  ///< The text's frequency in the English dictionaries.
};
