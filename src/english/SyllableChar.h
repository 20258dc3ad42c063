// One letter, or one bracketed two-letter cluster, of an English syllable description.
#pragma once

/// Four bytes, all filled by the user (no constructor: pooled runs of it stay cheap).
struct SyllableChar {
    char mLetter;         ///< The letter, or 0 for a cluster.
    char mCoverLetter;    ///< For a cluster, the letter that stands for it when typed short.
    char mClusterFirst;   ///< The cluster's first letter; 0 for a plain letter.
    char mClusterSecond;  ///< The cluster's second letter; 0 for a plain letter.
};
