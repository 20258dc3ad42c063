// The candidate-list cache: least recently used entries go, replaced items are freed, cleaning empties it.
#include "english/CachePool.h"
#include "english/CandicateVecCacheItem.h"
#include "english/ZtInputCondition.h"

#include <gtest/gtest.h>

namespace {

// An item that counts how many of its kind are alive, so leaks and double frees show.
struct Counted {
    // Only this constructor counts up, while every destruction counts down. An implicit copy would
    // lower the count wrongly, so items are handed over by pointer.
    explicit Counted(int v) : value(v) { ++alive; }
    ~Counted() { --alive; }
    int value;
    static int alive;
};
int Counted::alive = 0;

TEST(CachePool, ElevenKeysInARowForgetTheFirst) {
    CachePool<Counted> pool(10);
    // With room for 10, putting k10 in removes k0, the entry unused for longest, and deletes its
    // item.
    for (int i = 0; i < 11; ++i) pool.PutItem("k" + std::to_string(i), new Counted(i));
    EXPECT_EQ(pool.size(), 10u);
    EXPECT_EQ(Counted::alive, 10);
    EXPECT_FALSE(pool.getItem("k0", nullptr));
    for (int i = 1; i < 11; ++i) {
        CachePool<Counted>::ManagerItem* entry = nullptr;
        ASSERT_TRUE(pool.getItem("k" + std::to_string(i), &entry)) << i;
        EXPECT_EQ(entry->mItem->value, i);
    }
}

TEST(CachePool, AHitKeepsItsKeyAndTheLeastRecentOtherGoes) {
    CachePool<Counted> pool(10);
    for (int i = 0; i < 10; ++i) pool.PutItem("k" + std::to_string(i), new Counted(i));
    // A hit makes k0 the most recently used entry, so when k10 needs room, k1 is the oldest and
    // goes. A null second argument asks only whether the key is there.
    ASSERT_TRUE(pool.getItem("k0", nullptr));
    pool.PutItem("k10", new Counted(10));
    EXPECT_TRUE(pool.getItem("k0", nullptr));
    EXPECT_FALSE(pool.getItem("k1", nullptr));
}

TEST(CachePool, ReplacingFreesTheOldItemAndCleaningFreesAll) {
    {
        CachePool<Counted> pool(10);
        pool.Clean();
        EXPECT_EQ(pool.size(), 0u);
        pool.PutItem("a", new Counted(1));
        pool.PutItem("b", new Counted(2));
        // The same key keeps one entry: the item with 1 is deleted and 3 takes its place, leaving
        // two items alive.
        pool.PutItem("a", new Counted(3));
        EXPECT_EQ(pool.size(), 2u);
        EXPECT_EQ(Counted::alive, 2);
        CachePool<Counted>::ManagerItem* entry = nullptr;
        ASSERT_TRUE(pool.getItem("a", &entry));
        EXPECT_EQ(entry->mItem->value, 3);
        // Cleaning deletes the items as well, so entry must not be used after this.
        pool.Clean();
        EXPECT_EQ(Counted::alive, 0);
        pool.PutItem("c", new Counted(4));
    }
    EXPECT_EQ(Counted::alive, 0) << "the destructor frees what is left";
}

TEST(CachePool, CandidateListsAreCopies) {
    std::vector<ZtCandidateInfo> list{ZtCandidateInfo("later", "later")};
    CachePool<CandicateVecCacheItem> pool(10);
    pool.PutItem("see you:", new CandicateVecCacheItem(list));
    list.clear();
    CachePool<CandicateVecCacheItem>::ManagerItem* entry = nullptr;
    ASSERT_TRUE(pool.getItem("see you:", &entry));
    ASSERT_EQ(entry->mItem->mList.size(), 1u);
    EXPECT_EQ(entry->mItem->mList[0].mWord, "later");
    // A fixed clock makes the timestamp of a new entry predictable. The clock is shared, so it
    // goes back to system time at the end.
    AVClock::set(100);
    pool.PutItem("x", new CandicateVecCacheItem());
    ASSERT_TRUE(pool.getItem("x", &entry));
    EXPECT_EQ(entry->mTimestamp, 100);
    AVClock::useSystemTime();
}

TEST(ZtInputCondition, KeepsTheLastFiveHundredCharacters) {
    ZtInputCondition condition;
    EXPECT_TRUE(condition.mText.empty());
    EXPECT_EQ(condition.mNoStore, 0);
    // 550 characters go in and the first 50 are dropped, which leaves 400 of a and puts the first
    // b at index 400.
    condition.setText(std::string(450, 'a') + std::string(100, 'b'));
    EXPECT_EQ(condition.mText.size(), 500u);
    EXPECT_EQ(condition.mText.substr(400), std::string(100, 'b'));
}

}  // namespace
