// Syllable records from syllable pieces: letters, clusters and the variants typed short.
#include "english/SyllableInfo.h"

#include <vector>

namespace {

// Breaks a syllable piece into letters and bracketed clusters, then spells out each combination of
// full and shortened clusters. Everything is worked out in local vectors first; the pools and the
// record are touched only after the last check that can fail. An unclosed bracket counts as an
// ordinary letter.
bool isCluster(const std::string& piece, std::size_t i) {
    return i + 3 < piece.size() && piece[i] == '[' && piece[i + 3] == ']';
}

}  // namespace

bool SyllableInfo::setNoParseSyllableText(const std::string& piece, const std::string& keystroke,
                                          const std::string& ending, AVAllocate<SyllableChar>& charPool,
                                          AVAllocate<char*>& variantPool, AVCharAllocate& stringPool) {
    if (piece == keystroke) return false;
    std::vector<SyllableChar> chars;
    int clusters = 0;
    for (std::size_t i = 0; i < piece.size();) {
        if (isCluster(piece, i)) {
            chars.push_back(SyllableChar{0, piece[i + 1], piece[i + 1], piece[i + 2]});
            ++clusters;
            i += 4;
        } else {
            chars.push_back(SyllableChar{piece[i], 0, 0, 0});
            ++i;
        }
    }
    if (clusters > kMaxClusters) return false;
    const bool endingCluster = ending.size() == 2 && !chars.empty() && chars.back().mLetter == 0 &&
                               chars.back().mClusterFirst == ending[0] && chars.back().mClusterSecond == ending[1];

    // One bit per cluster: a set bit drops its second letter, so "[th]ink" gives "think" and
    // "tink".
    const unsigned variantCount = 1u << clusters;
    std::vector<std::string> variants;
    variants.reserve(variantCount);
    for (unsigned m = 0; m < variantCount; ++m) {
        std::string v;
        int n = 0;
        for (const SyllableChar& c : chars) {
            if (c.mLetter != 0) {
                v += c.mLetter;
            } else {
                ++n;
                v += c.mClusterFirst;
                if (!(m & (1u << (n - 1)))) v += c.mClusterSecond;
            }
            // From five characters on, a space follows each record: "[th]inker" becomes "think e
            // r".
            if (v.size() >= 5) v += ' ';
        }
        if (!v.empty() && v.back() == ' ') v.pop_back();
        // When the word's ending is this last cluster, its variants are marked: "si[ng]" with
        // ending "ng" gives "sing#" and, shortened, "sig".
        if (endingCluster) {
            if (!v.empty() && v.back() == ending[0]) v.back() = ending[1];
            else v += '#';
        }
        if (v.size() > kMaxVariantLength) return false;
        variants.push_back(v);
    }

    // Done after the variants, so the ending cluster is covered by its second letter, "g" for
    // "ng".
    if (endingCluster) chars.back().mCoverLetter = ending[1];
    mCharCount = chars.size();
    mChars = charPool.newItem(static_cast<unsigned long>(chars.size()));
    for (std::size_t i = 0; i < chars.size(); ++i) mChars[i] = chars[i];
    mVariantCount = variants.size();
    mVariants = variantPool.newItem(static_cast<unsigned long>(variants.size()));
    for (std::size_t i = 0; i < variants.size(); ++i) mVariants[i] = stringPool.newString(variants[i].c_str());
    return true;
}
