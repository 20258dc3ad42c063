// The English sub-sequence ranking of two candidates.
#include "search_typing/SubSeqCandidate.h"

#include "search_typing/SignedBytes.h"

// Ranks by the first field that differs, larger counts and frequencies first, then shorter length;
// the signed byte order of the texts settles full ties.
bool SubSeqCandidate::operator<(const SubSeqCandidate& o) const {
    if (learnedCount != o.learnedCount) return learnedCount > o.learnedCount;
    if (dictFreq != o.dictFreq) return dictFreq > o.dictFreq;
    if (freq != o.freq) return freq > o.freq;
    if (length != o.length) return length < o.length;
    return SignedBytes::less(text, o.text);
}
