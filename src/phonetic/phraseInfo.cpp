// Phrase records: their score and equality.
#include "phonetic/phraseInfo.h"

// Scores a phrase record and compares two of them; monopoly 2 with rule score 1 and neither flag
// set gives 9.
short phraseInfo::execScore() const {
    return static_cast<short>((monopoly + ruleScore) * 3 + ((flags & kRecLeftContextMatched) ? 1 : 0) -
                              ((flags & kRecNoContextMatched) ? 2 : 0));
}

bool phraseInfo::operator==(const phraseInfo& other) const {
    if (kind != other.kind || partCount != other.partCount) return false;
    // Includes index partCount, so the phrase lengths are compared too.
    for (int i = 0; i <= partCount && i < kMaxPhraseEnds; ++i)
        if (partEnds[i] != other.partEnds[i]) return false;
    return true;
}
