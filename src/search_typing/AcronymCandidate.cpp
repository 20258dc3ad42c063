// The English acronym ranking: a clear frequency lead decides before the match rank.
#include "search_typing/AcronymCandidate.h"

#include "search_typing/SignedBytes.h"

bool AcronymCandidate::operator<(const AcronymCandidate& o) const {
    const int df = static_cast<int>(freq) - static_cast<int>(o.freq);
    if (df >= 10 || df <= -10) return freq > o.freq;
    if (rank != o.rank) return rank < o.rank;
    if (learnedCount != o.learnedCount) return learnedCount > o.learnedCount;
    if (freq != o.freq) return freq > o.freq;
    if (length != o.length) return length > o.length;
    return SignedBytes::less(text, o.text);
}
