// The English engine's records as the utility containers hold them: zeroed when handed out, keyed as the index expects.
#include "english/KeyFeature.h"
#include "english/SearchTokens.h"
#include "english/SyllableInfo.h"
#include "english/ZtCorpusChild.h"
#include "english/ZtCorpusText.h"
#include "english/ZtDetailListOfMaster.h"
#include "util/AVAllocate.h"
#include "util/AVArray.h"
#include "util/AVCharAllocate.h"
#include "util/AVHashTable.h"
#include "util/AVReusePool.h"
#include "util/AVString.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(EnglishRecords, PooledRecordsStartEmpty) {
    AVAllocate<ZtCorpusText> texts(256);
    // The pool is asked for three records in one call, and the loop reads each of them, because
    // zeroing just the first would leave null checks on the others reading garbage.
    ZtCorpusText* t = texts.newItem(3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(t[i].mWord, nullptr);
        EXPECT_EQ(t[i].mSyllables, nullptr);
        EXPECT_EQ(t[i].mSyllableCount, 0);
        EXPECT_EQ(t[i].mCode, 0u);
    }
    AVAllocate<SyllableInfo> syllables(256);
    SyllableInfo* s = syllables.newItem(1);
    EXPECT_EQ(s->mChars, nullptr);
    EXPECT_EQ(s->mCharCount, 0u);
    EXPECT_EQ(s->mVariantCount, 0u);
    AVAllocate<SyllableChar> letters(256);
    SyllableChar* c = letters.newItem(2);
    // Only the second letter is written; the first stays as the pool handed it out.
    c[1] = SyllableChar{0, 'k', 'c', 'k'};
    s->mChars = c;
    s->mCharCount = 2;
    EXPECT_EQ(s->mChars[1].mClusterSecond, 'k');
    // The four one-byte fields must fill the record with no padding; a wider or extra field stops
    // the build here.
    static_assert(sizeof(SyllableChar) == 4);

    AVArray<ZtCorpusChild> children(2);
    EXPECT_TRUE(children.data[1].mWord.empty());
    EXPECT_EQ(children.data[1].mKeyLength, 0u);
    EXPECT_EQ(children.data[1].mSyllables, nullptr);

    AVArray<ZudoveDudava::SearchTokens<std::string>> tokens(2);
    EXPECT_TRUE(tokens.data[0].mTokens.empty());
    EXPECT_EQ(tokens.data[0].mStartIndex, 0);

    AVReusePool<KeyFeature> features;
    // The count is set by hand, so the first useItem does not depend on what the pool starts with.
    features.useCount = 0;
    KeyFeature* f = features.useItem();
    EXPECT_EQ(f->levelSum, 0);
    EXPECT_TRUE(f->seqPath.empty());
}

TEST(EnglishRecords, NextWordListsAreKeyedByTheirMasterWord) {
    AVCharAllocate arena;
    AVAllocate<ZtDetailListOfMaster> records(64);
    AVAllocate<char*> pointers(64);
    AVHashTable<ZtDetailListOfMaster> index(4096);

    // A master word with more details than a pointer block holds.
    ZtDetailListOfMaster* list = records.newItem(1);
    EXPECT_EQ(list->mMaster, nullptr);
    EXPECT_EQ(list->mDetailCount, 0u);
    list->mMaster = arena.newString("good");
    // Set before the pointers are requested, since it sizes that request and bounds the loop. 70
    // pointers exceed the 64 the pool was built with, and entry 69 is read back later to show the
    // run is whole.
    list->mDetailCount = 70;
    list->mDetails = pointers.newItem(list->mDetailCount);
    for (unsigned long i = 0; i < list->mDetailCount; ++i) list->mDetails[i] = arena.newString("morning");
    EXPECT_TRUE(index.put(list, AVString::hashcode("good")));

    char good[] = "good", bad[] = "bad";
    // A second record whose key has the same text at another address. The refused put and the get
    // that returns the first record show that keys match by text, not by pointer, and that a
    // duplicate does not replace the stored entry.
    ZtDetailListOfMaster again;
    again.mMaster = good;
    EXPECT_FALSE(index.put(&again, AVString::hashcode("good")));
    ZtDetailListOfMaster* found = index.get(&again, AVString::hashcode("good"));
    ASSERT_EQ(found, list);
    EXPECT_STREQ(found->mDetails[69], "morning");
    ZtDetailListOfMaster missing;
    missing.mMaster = bad;
    EXPECT_FALSE(index.exist(&missing, AVString::hashcode("bad")));
}

}  // namespace
