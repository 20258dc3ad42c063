// One next-word list of the English master-detail index: a master word and its detail words.
#pragma once

#include <cstring>

/// The master word is the record's key in its hash table. Null pointers and a zero count as constructed; the
/// texts and the pointer run belong to the index's pools.
struct ZtDetailListOfMaster {
    char* mMaster = nullptr;         ///< The master word, zero-terminated.
    char** mDetails = nullptr;       ///< The run of detail-word pointers (from an AVAllocate<char*>).
    unsigned long mDetailCount = 0;  ///< Number of pointers in mDetails.

    /// Position of the first detail word equal to the word (byte-wise); -1 when there is none or it is null.
    long index(const char* word) const {
        if (!word || !mDetails) return -1;
        for (unsigned long i = 0; i < mDetailCount; ++i)
            if (mDetails[i] && std::strcmp(mDetails[i], word) == 0) return static_cast<long>(i);
        return -1;
    }
};

/// Key equality for AVHashTable: the master words compare equal byte-wise; null equals only null.
inline bool avHashKeyEquals(const ZtDetailListOfMaster& a, const ZtDetailListOfMaster& b) {
    if (!a.mMaster || !b.mMaster) return a.mMaster == b.mMaster;
    return std::strcmp(a.mMaster, b.mMaster) == 0;
}
