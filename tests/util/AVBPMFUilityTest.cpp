// Tests of the Bopomofo tone-mark functions.
#include "util/AVBPMFUility.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

const std::string kM = "\xE3\x84\x87";    // ㄇ
const std::string kA = "\xE3\x84\x9A";    // ㄚ
const std::string kT2 = "\xCB\x8A";       // ˊ
const std::string kT3 = "\xCB\x87";       // ˇ
const std::string kT4 = "\xCB\x8B";       // ˋ
const std::string kT5 = "\xCB\x99";       // ˙
const std::string kT1 = "\xCB\x89";       // ˉ first-tone mark, not one of the four

// Only a mark at the end of the text counts as its tone. Text without one gets the number 1, even
// if a mark stands in front, but empty text gets no number.
TEST(AVBPMFUility, ReplaceAndRemoveTone) {
    struct Case {
        std::string in, numbered, removed;
    };
    const std::vector<Case> cases = {
        {kM + kA + kT2, kM + kA + "2", kM + kA},
        {kM + kA + kT3, kM + kA + "3", kM + kA},
        {kM + kA + kT4, kM + kA + "4", kM + kA},
        {kM + kA + kT5, kM + kA + "5", kM + kA},
        {kM + kA, kM + kA + "1", kM + kA},
        {"", "", ""},
        {"x", "x1", "x"},
        {kT5 + kM + kA, kT5 + kM + kA + "1", kT5 + kM + kA},
        {kM + kA + kT1, kM + kA + kT1 + "1", kM + kA + kT1},
        // The final mark is replaced wherever it occurs.
        {kT3 + kM + kT3, "3" + kM + "3", kM},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AVBPMFUility::replaceToneWithNumber(c.in), c.numbered) << c.in;
        EXPECT_EQ(AVBPMFUility::removeToneOfBpmfs(c.in), c.removed) << c.in;
    }
}

// The numbers put the tones in spoken order; by raw bytes ˇ (CB 87) would come before ˊ (CB 8A).
TEST(AVBPMFUility, CompareOrdersByNumberedForm) {
    EXPECT_TRUE(AVBPMFUility::compareBPMF(kM + kA, kM + kA + kT4));
    EXPECT_FALSE(AVBPMFUility::compareBPMF(kM + kA + kT4, kM + kA));
    // Equal texts must compare false, because std::sort needs a strict ordering.
    EXPECT_FALSE(AVBPMFUility::compareBPMF(kM + kA, kM + kA));
    std::vector<std::string> words = {kM + kA + kT5, kM + kA + kT3, kM, kM + kA, kM + kA + kT2};
    std::sort(words.begin(), words.end(), AVBPMFUility::compareBPMF);
    // ㄇ alone comes first since its added "1" is a smaller byte than the first byte of ㄚ.
    EXPECT_EQ(words, (std::vector<std::string>{kM, kM + kA, kM + kA + kT2, kM + kA + kT3, kM + kA + kT5}));
}

}  // namespace
