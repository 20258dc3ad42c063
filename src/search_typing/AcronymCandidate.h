// An English acronym candidate and its ranking.
#pragma once

#include "search_typing/SearchTypingCandidate.h"

/// A candidate of the English acronym search.
class AcronymCandidate : public SearchTypingCandidate {
public:
    AcronymCandidate() = default;
    AcronymCandidate(const std::string& text, std::uint16_t freq, std::uint16_t learnedCount)
        : SearchTypingCandidate(text, freq, learnedCount) {}

    /// True when this goes before other: a frequency lead of 10 or more, then the smaller rank, the larger
    /// learned count, the larger frequency, the longer stored length, the smaller text (byte-wise, signed).
    bool operator<(const AcronymCandidate& other) const;
};
