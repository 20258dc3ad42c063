// Tests of the block allocator, the chained hash table, the reuse pool and the owned character array.
#include "util/AVAllocate.h"
#include "util/AVCharPointer.h"
#include "util/AVCharString.h"
#include "util/AVHashTable.h"
#include "util/AVReusePool.h"
#include "util/AVString.h"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

namespace {

// The build stops if one of these four becomes copyable. Callers hold raw pointers into their
// storage, so it must be clear which object that storage belongs to.
static_assert(!std::is_copy_constructible_v<AVAllocate<int>>);
static_assert(!std::is_copy_constructible_v<AVHashTable<std::string>>);
static_assert(!std::is_copy_constructible_v<AVReusePool<int>>);
static_assert(!std::is_copy_constructible_v<AVCharString<char>>);

TEST(AVAllocate, RunsComeFromBlocksAndNeverSpanTwo) {
    AVAllocate<int> pool(4);
    EXPECT_EQ(pool.blockCount(), 0u);
    int* first = pool.newItem(1);
    for (int i = 1; i < 4; ++i) EXPECT_EQ(pool.newItem(1), first + i);
    EXPECT_EQ(pool.blockCount(), 1u);
    int* fifth = pool.newItem(1);
    EXPECT_EQ(pool.blockCount(), 2u);
    EXPECT_EQ(*fifth, 0);  // value-initialised

    AVAllocate<int> skipping(4);
    int* a = skipping.newItem(1);
    EXPECT_EQ(skipping.newItem(1), a + 1);
    // Runs are contiguous, so three records cannot be split over the two left and a new block.
    // Those two stay unused: the next single record follows the run at run + 3.
    int* run = skipping.newItem(3);  // does not fit the two records left
    EXPECT_EQ(skipping.blockCount(), 2u);
    EXPECT_NE(run, a + 2);
    EXPECT_EQ(skipping.newItem(1), run + 3);
    EXPECT_EQ(skipping.blockCount(), 2u);

    AVAllocate<int> whole(4);
    // A run as long as the block fits exactly and needs no second one; the next record does.
    int* block = whole.newItem(4);
    EXPECT_EQ(whole.blockCount(), 1u);
    block[3] = 7;
    whole.newItem(1);
    EXPECT_EQ(whole.blockCount(), 2u);
    EXPECT_EQ(whole.newItem(0), nullptr);
}

TEST(AVAllocate, ARunLongerThanABlockGetsABlockOfItsOwn) {
    AVAllocate<char*> pool(4);
    char** before = pool.newItem(1);
    // 65 records exceed the block length of 4, so the run gets separate storage. The current block
    // keeps its three free records, which the request after the loop shows.
    char** big = pool.newItem(65);
    ASSERT_NE(big, nullptr);
    for (int i = 0; i < 65; ++i) {
        EXPECT_EQ(big[i], nullptr);
        big[i] = reinterpret_cast<char*>(big);  // writes the whole run: ASan reports an overrun
    }
    EXPECT_EQ(pool.newItem(1), before + 1);  // the current block goes on
    EXPECT_EQ(pool.blockCount(), 2u);
}

TEST(AVAllocate, ReleaseAllStartsAfresh) {
    AVAllocate<AVCharPointer> pool(64);
    // 130 records in blocks of 64 make 64 + 64 + 2, hence three blocks.
    for (int i = 0; i < 130; ++i) pool.newItem(1)->text = "x";
    EXPECT_EQ(pool.blockCount(), 3u);
    pool.releaseAll();
    EXPECT_EQ(pool.blockCount(), 0u);
    AVCharPointer* fresh = pool.newItem(2);
    EXPECT_EQ(pool.blockCount(), 1u);
    // Records must be cleared again after a release; text set before it must not shine through.
    EXPECT_EQ(fresh[0].text, nullptr);
    EXPECT_EQ(fresh[1].text, nullptr);
}

// The table takes the hash from its caller and does not compute one, so storing and looking up a
// key must use the same function.
std::uint32_t hashOf(const std::string& s) { return AVString::hashcode(s.c_str()); }

// The table keeps the pointer it is given and compares what it points to. A second equal key is
// refused and the first stays, so get returns &first for &second. Stored objects must outlive
// their use in the table.
TEST(AVHashTable, EqualKeysAreStoredOnce) {
    AVHashTable<std::string> table(8);
    std::string first = "apple", second = "apple";
    EXPECT_TRUE(table.put(&first, hashOf(first)));
    EXPECT_FALSE(table.put(&second, hashOf(second)));
    EXPECT_EQ(table.get(&second, hashOf(second)), &first);
    EXPECT_TRUE(table.exist(&second, hashOf(second)));
    std::string other = "pear";
    EXPECT_FALSE(table.exist(&other, hashOf(other)));
    EXPECT_EQ(table.get(&other, hashOf(other)), nullptr);
    EXPECT_FALSE(table.put(nullptr, 1));
    EXPECT_EQ(table.get(nullptr, 1), nullptr);
}

TEST(AVHashTable, ChainsHoldCollidingKeys) {
    // With four buckets the bucket is the hash modulo 4: 1 and 5 both give 1.
    AVHashTable<AVCharPointer> table(4);
    AVCharPointer a{"a"}, b{"b"}, c{"c"}, keyA{"a"}, keyB{"b"}, keyC{"c"};
    // Hashes 1 and 5 share bucket 1; hash 2 is another bucket.
    EXPECT_TRUE(table.put(&a, 1));
    EXPECT_TRUE(table.put(&b, 5));
    EXPECT_TRUE(table.put(&c, 2));
    // Found with hash 5 although stored with 1: the hash picks the bucket, and within the chain
    // the key's text decides.
    EXPECT_EQ(table.get(&keyA, 5), &a);
    EXPECT_EQ(table.get(&keyB, 1), &b);
    EXPECT_EQ(table.get(&keyC, 2), &c);
    EXPECT_FALSE(table.exist(&keyC, 1));  // not in their chain
    EXPECT_FALSE(table.exist(&keyA, 3));  // an empty bucket ends the search at once
    // The first key of a bucket needs no link. Just "b" was chained behind "a", so one block of
    // links suffices.
    EXPECT_EQ(table.linkBlockCount(), 1u);

    AVCharPointer none;
    EXPECT_TRUE(table.put(&none, 3));  // a null key is a key of its own
    EXPECT_FALSE(table.put(&none, 3));
    // Bucket 3 now holds the null key, so comparing "a" with it must cope with null and report no
    // match.
    EXPECT_FALSE(table.exist(&keyA, 3));

    table.clean();
    EXPECT_FALSE(table.exist(&keyA, 1));
    EXPECT_EQ(table.linkBlockCount(), 0u);
    // Accepted again, which shows that clean forgot the earlier entry.
    EXPECT_TRUE(table.put(&a, 1));
}

TEST(AVHashTable, OneBucketHoldsAnyNumberOfKeys) {
    for (unsigned long buckets : {1ul, 0ul}) {  // no buckets is taken as one
        AVHashTable<std::string> table(buckets);
        EXPECT_EQ(table.bucketCount(), 1u);
        std::vector<std::string> words;
        for (int i = 0; i < 100; ++i) words.push_back("w" + std::to_string(i));
        // Pointers are taken after the vector is complete; growing it would move the strings and
        // leave the table with dangling pointers.
        for (std::string& w : words) EXPECT_TRUE(table.put(&w, hashOf(w)));
        for (const std::string& w : words) {
            // A copy has another address, so finding it depends on the contents.
            const std::string key = w;
            EXPECT_EQ(table.get(&key, hashOf(key)), &w);
        }
        // Six blocks hold 96 links and the remaining three need a seventh.
        EXPECT_EQ(table.linkBlockCount(), 7u);  // 99 further links, 16 to a block
    }
}

struct Feature {
    int value = 0;
};

// Setting useCount to 0 starts a new pass: useItem then hands out the existing objects in the same
// order and creates one when they run out. Objects are not reset in between, so a user must
// overwrite what the last pass left.
TEST(AVReusePool, ReusesObjectsInOrderFromPassToPass) {
    AVReusePool<Feature> pool;
    pool.useCount = 0;
    Feature* first[3];
    for (Feature*& f : first) {
        f = pool.useItem();
        EXPECT_EQ(f->value, 0);
        f->value = 5;
    }
    EXPECT_EQ(pool.size(), 3u);
    pool.useCount = 0;
    for (Feature* f : first) {
        Feature* again = pool.useItem();
        EXPECT_EQ(again, f);
        EXPECT_EQ(again->value, 5);  // what the last user left
    }
    Feature* fourth = pool.useItem();
    EXPECT_EQ(pool.size(), 4u);
    EXPECT_EQ(fourth->value, 0);
    pool.clean();
    EXPECT_EQ(pool.size(), 0u);
    // Works without setting useCount back to 0, so clean has to restart the count along with
    // dropping the objects.
    EXPECT_EQ(pool.useItem()->value, 0);
}

// The arguments are the source, the start and the length: 2 and 3 cut "cde" out of "abcdef".
// Before the first assign the pointer is null; after it there is a string, an empty one for length
// 0 or a null source.
TEST(AVCharString, AssignCopiesAPiece) {
    AVCharString<char> piece;
    EXPECT_EQ(piece.c_str(), nullptr);
    piece.assign("abcdef", 2, 3);
    EXPECT_STREQ(piece.c_str(), "cde");
    piece.assign("abcdef", 2, 0);
    EXPECT_STREQ(piece.c_str(), "");
    piece.assign(nullptr, 0, 4);
    EXPECT_STREQ(piece.c_str(), "");

    AVCharString<wchar_t> wide;
    // Start and length count characters, not bytes, so 1 and 2 select the last two of three.
    wide.assign(L"\u4e2d\u6587\u5b57", 1, 2);
    EXPECT_EQ(std::wstring(wide.c_str()), L"\u6587\u5b57");
}

}  // namespace
