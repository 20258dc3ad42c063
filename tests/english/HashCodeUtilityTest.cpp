// Letter signatures of words and phrases and the candidate record that carries them.
#include "english/HashCodeUtility.h"
#include "english/ZtCandidateInfo.h"

#include <gtest/gtest.h>

namespace {

// The operand is unsigned because bit 31 is used below; n must stay within 0 to 31.
constexpr std::uint32_t bit(int n) { return 1u << n; }

TEST(HashCodeUtility, WordSignatures) {
    HashCodeUtility h;
    // Lower-case letters take bits 0 to 25, so "abc" gives 1 + 2 + 4 = 7. A capital, a hyphen and
    // the bytes of a multi-byte character all fall on bit 31, and a trailing blank adds nothing.
    EXPECT_EQ(h.GenerateWordHashCode("abc"), 7u);
    EXPECT_EQ(h.GenerateWordHashCode("z1"), bit(25));
    EXPECT_EQ(h.GenerateWordHashCode("Ab"), bit(31) | bit(1));
    EXPECT_EQ(h.GenerateWordHashCode("29"), bit(26) | bit(29));
    EXPECT_EQ(h.GenerateWordHashCode("to "), h.GenerateWordHashCode("to"));
    EXPECT_EQ(h.GenerateWordHashCode("a-b"), bit(0) | bit(1) | bit(31));
    EXPECT_EQ(h.GenerateWordHashCode(""), 0u);
    EXPECT_EQ(h.GenerateWordHashCode("\xe4\xb8\x80"), bit(31));
    // Unlike the word signature, this one gives the capital no bit at all, so only the b counts.
    EXPECT_EQ(h.GenerateChineseDejavuHashCode2("Ab"), bit(1));
}

TEST(HashCodeUtility, PhraseSignatures) {
    HashCodeUtility h;
    // Letters share bits in pairs, from bit 0 at a word start and from bit 16 inside a word. t is
    // letter 19, so 19 / 2 = 9; o is 14, so 16 + 7 = 23; m gives 6 and e gives 16 + 2 = 18.
    EXPECT_EQ(h.GeneratePhraseHashCode("to me"), bit(9) | bit(23) | bit(6) | bit(18));
    EXPECT_EQ(h.GeneratePhraseHashCode("to-me"), h.GeneratePhraseHashCode("to me"));
    EXPECT_EQ(h.GeneratePhraseHashCode(""), 0u);
    // Digits at a word start and inside; another byte at a start, then inside, and the next byte is inner.
    EXPECT_EQ(h.GeneratePhraseHashCode("4 a7"), bit(13) | bit(0) | bit(30));
    EXPECT_EQ(h.GeneratePhraseHashCode("'a"), bit(15) | bit(16));
    EXPECT_EQ(h.GeneratePhraseHashCode("a'"), bit(0) | bit(31));
    EXPECT_EQ(h.GenerateChineseDejavuHashCode("to me"), h.GeneratePhraseHashCode("to me"));
}

TEST(HashCodeUtility, PhrasesNeedAWordAfterASpace) {
    HashCodeUtility h;
    EXPECT_TRUE(h.IsPhrase("to me"));
    EXPECT_TRUE(h.IsPhrase("  to me  "));
    EXPECT_FALSE(h.IsPhrase("to"));
    EXPECT_FALSE(h.IsPhrase("to "));
    // Leading blanks do not count as a break between words, just as a trailing one does not.
    EXPECT_FALSE(h.IsPhrase("   to"));
    EXPECT_FALSE(h.IsPhrase(""));
    EXPECT_EQ(h.GenerateHashCode("to me"), h.GeneratePhraseHashCode("to me"));
    // The choice follows IsPhrase: "to " has no second word, so it gets the word signature.
    EXPECT_EQ(h.GenerateHashCode("to "), h.GenerateWordHashCode("to"));
}

TEST(ZtCandidateInfo, ConstructorsSetTheirFields) {
    const ZtCandidateInfo empty;
    EXPECT_EQ(empty.mFreq, 0);
    EXPECT_EQ(empty.mType, 0u);
    EXPECT_EQ(empty.mHighlight.mCount, 0u);
    EXPECT_EQ(empty.mChildren, nullptr);

    const ZtCandidateInfo user("Hello", "hello");
    EXPECT_EQ(user.mWord, "Hello");
    EXPECT_EQ(user.mFreq, 1);
    EXPECT_EQ(user.mType, 2u);
    EXPECT_EQ(user.mCode, 0u);

    const ZtCandidateInfo computed(std::string("to me"), std::string("to me"), std::string("tm"), 5, 77, 10, 0);
    EXPECT_EQ(computed.mCode, ZtCandidateInfo::mHashCodeUtil.GeneratePhraseHashCode("to me"));
    EXPECT_EQ(computed.mUserKeystroke, "tm");
    EXPECT_EQ(computed.mTimestamp, 77);

    // With character pointers the code stays 0, though "abc" would sign as 7, and null keystrokes
    // become empty strings.
    const ZtCandidateInfo kept("abc", nullptr, nullptr, 3, 0, 6, 0);
    EXPECT_EQ(kept.mCode, 0u);
    EXPECT_TRUE(kept.mKeystroke.empty());
    EXPECT_TRUE(kept.mUserKeystroke.empty());
}

TEST(ZtCandidateInfo, CopiesShareSyllablesAndShiftHighlights) {
    SyllableInfo syllable;
    ZtCandidateInfo a("caf\xc3\xa9", "cafe");
    // Copying takes the pointer and not the syllable, so the syllable must outlive both records.
    a.mSyllables = &syllable;
    a.mSyllableCount = 1;
    a.mHighlight.push_back(0);
    a.mHighlight.push_back(2);
    ZtCandidateInfo b(a);
    EXPECT_EQ(b.mSyllables, &syllable);
    // The copy's positions move from 0 and 2 to 3 and 5 while the original keeps 2, so highlights
    // are held by value.
    b.ShiftHightlight(3);
    EXPECT_EQ(b.mHighlight.mCount, 2u);
    EXPECT_EQ(b.mHighlight.mPositions[0], 3u);
    EXPECT_EQ(b.mHighlight.mPositions[1], 5u);
    EXPECT_EQ(a.mHighlight.mPositions[1], 2u);
    // The word is five bytes but four characters, as its last letter takes two bytes.
    EXPECT_EQ(b.getWordLen(), 4u);
}

}  // namespace
