// The allocators under the stores (bottom-up blocks, array elements) and the candidate store's records and lists.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "PhoneticFixture.h"
#include "RuleTestLine.h"
#include "phonetic/bottomUpMemoryManager.h"

using PhoneticTest::b5char;

namespace {

// A bottom-up store of ints in a vector that grows by `step` units up to `limit`.
class VectorStore : public bottomUpMemoryManager<int> {
public:
    // The vector must have its size before the manager starts, because the hooks below index it
    // directly. Calling resetManager from this constructor body lets it reach these overrides,
    // which the base class constructor could not do.
    VectorStore(int minBlock, int capacity, int limit, int step = 16) : m_limit(limit), m_step(step) {
        m_minBlock = minBlock;
        m_capacity = capacity;
        units.resize(static_cast<std::size_t>(capacity));
        resetManager();
    }
    std::vector<int> units;
    // The hole list as (offset, size) pairs, the head excluded.
    std::vector<std::pair<int, int>> holes() {
        std::vector<std::pair<int, int>> out;
        // A hole keeps its size in its first unit and the offset of the next hole in its second.
        // The head sits at offset 0, so its link is units[1], and 0 can end the list because no
        // hole can start there.
        for (int at = units[1]; at != 0; at = units[at + 1]) out.emplace_back(at, units[at]);
        return out;
    }

protected:
    void blockMove(int to, int from, int n) override {
        // The temporary copy lets the source and target ranges overlap.
        std::vector<int> copy(units.begin() + from, units.begin() + from + n);
        std::copy(copy.begin(), copy.end(), units.begin() + to);
    }
    void readHoleMark(holeMark<int>& mark, int offset) override { mark = {units[offset], units[offset + 1]}; }
    void writeHoleMark(int offset, const holeMark<int>& mark) override {
        units[offset] = mark.size;
        units[offset + 1] = mark.next;
    }
    // Grows by one fixed step whatever amount is asked for. On failure the capacity stays as it
    // was. Growing may relocate the vector, so blocks are known by offset and not by pointer.
    int spaceIncrement(int) override {
        if (m_capacity + m_step > m_limit) return -1;
        m_capacity += m_step;
        units.resize(static_cast<std::size_t>(m_capacity));
        return 0;
    }

private:
    int m_limit;
    int m_step;
};

// The order a, b, d, c covers each way of joining: a hole growing at its end, a hole apart from
// the others, and finally a block that closes the gap, turning (4, 8), the 4 units at 12 and (16,
// 4) into (4, 16).
TEST(BottomUpAllocatorTest, FreedNeighboursMergeIntoOneHole) {
    VectorStore store(4, 64, 64);
    const int a = store.blockRealloc(0, 0, 4), b = store.blockRealloc(0, 0, 4), c = store.blockRealloc(0, 0, 4),
              d = store.blockRealloc(0, 0, 4);
    // With a minimum block of 4, offsets 0 to 3 belong to the head, so the first block starts at
    // 4.
    ASSERT_EQ((std::vector<int>{4, 8, 12, 16}), (std::vector<int>{a, b, c, d}));
    EXPECT_EQ(0, store.blockRealloc(a, 4, 0));
    EXPECT_EQ(0, store.blockRealloc(b, 4, 0));
    EXPECT_EQ((std::vector<std::pair<int, int>>{{4, 8}}), store.holes()) << "two adjacent blocks";
    EXPECT_EQ(0, store.blockRealloc(d, 4, 0));
    EXPECT_EQ((std::vector<std::pair<int, int>>{{4, 8}, {16, 4}}), store.holes());
    EXPECT_EQ(0, store.blockRealloc(c, 4, 0));
    EXPECT_EQ((std::vector<std::pair<int, int>>{{4, 16}}), store.holes()) << "the block between two holes";
}

// After the two frees the holes are (4, 6) and (14, 12). A request for 4 would leave 2 units of
// the first, too few for a hole, so it takes the last 4 units of the second, at 14 + 8 = 22. The
// request for 6 then fits the first hole exactly.
TEST(BottomUpAllocatorTest, FirstFitTakesExactHolesWholeAndSplitsLargerOnesFromTheEnd) {
    VectorStore store(4, 64, 64);
    const int a = store.blockRealloc(0, 0, 6);
    store.blockRealloc(0, 0, 4);
    const int c = store.blockRealloc(0, 0, 12);
    store.blockRealloc(0, 0, 4);
    store.blockRealloc(a, 6, 0);
    store.blockRealloc(c, 12, 0);
    EXPECT_EQ(c + 8, store.blockRealloc(0, 0, 4)) << "6 is neither 4 nor 4 + the minimum block: the 12-hole splits";
    EXPECT_EQ(a, store.blockRealloc(0, 0, 6));
    EXPECT_EQ((std::vector<std::pair<int, int>>{{c, 8}}), store.holes());
}

// Taking 5 of 6 units would leave a single unit, which cannot hold the size and link of a hole, so
// the block comes from the top instead.
TEST(BottomUpAllocatorTest, ShortRequestSkipsAHoleOneUnitTooLarge) {
    VectorStore store(2, 64, 64);
    const int a = store.blockRealloc(0, 0, 6);
    store.blockRealloc(0, 0, 2);
    store.blockRealloc(a, 6, 0);
    const int top = store.top();
    EXPECT_EQ(top, store.blockRealloc(0, 0, 5)) << "a 6-entry hole is not used for 5 entries";
    EXPECT_EQ((std::vector<std::pair<int, int>>{{a, 6}}), store.holes());
}

TEST(BottomUpAllocatorTest, ResizingMovesOnlyWhenItCannotStayInPlace) {
    VectorStore store(4, 64, 64);
    const int a = store.blockRealloc(0, 0, 8);
    // The guard occupies the units right behind a, so there is no hole that the one unit given up
    // could join.
    const int guard = store.blockRealloc(0, 0, 4);
    // Distinct values show that the move carries over the seven entries that remain.
    for (int i = 0; i < 8; ++i) store.units[static_cast<std::size_t>(a + i)] = 100 + i;
    const int moved = store.blockRealloc(a, 8, 7);
    EXPECT_NE(a, moved) << "no hole follows and the rest is below the minimum block";
    for (int i = 0; i < 7; ++i) EXPECT_EQ(100 + i, store.units[static_cast<std::size_t>(moved + i)]);
    EXPECT_EQ((std::vector<std::pair<int, int>>{{a, 8}}), store.holes()) << "the old block is freed";
    EXPECT_GT(guard, a);
}

// The block stays at a through all three calls. Shrinking from 12 to 4 frees 8 units behind it,
// growing to 8 takes 4 of them and leaves exactly the minimum block, and growing to 12 takes the
// rest, so the hole leaves the list.
TEST(BottomUpAllocatorTest, ShrinkingLeavesAHoleAndGrowingUsesTheFollowingHole) {
    VectorStore store(4, 64, 64);
    const int a = store.blockRealloc(0, 0, 12);
    store.blockRealloc(0, 0, 4);
    EXPECT_EQ(a, store.blockRealloc(a, 12, 4));
    EXPECT_EQ((std::vector<std::pair<int, int>>{{a + 4, 8}}), store.holes());
    EXPECT_EQ(a, store.blockRealloc(a, 4, 8)) << "the following hole keeps the minimum block";
    EXPECT_EQ((std::vector<std::pair<int, int>>{{a + 8, 4}}), store.holes());
    EXPECT_EQ(a, store.blockRealloc(a, 8, 12)) << "the following hole is used up";
    EXPECT_TRUE(store.holes().empty());
}

// The head and the first block fill 12 of 16 units, so 8 more force the growth to 32. Another 20
// would need 40, and the next step to 48 passes the limit. A failed resize returns 0 but the old
// block is still owned and keeps its contents.
TEST(BottomUpAllocatorTest, GrowthFailureGivesZeroAndKeepsTheBlock) {
    VectorStore store(4, 16, 32, 16);
    const int a = store.blockRealloc(0, 0, 8);
    EXPECT_NE(0, store.blockRealloc(0, 0, 8)) << "the store grows once";
    EXPECT_EQ(0, store.blockRealloc(0, 0, 20)) << "and then cannot";
    store.units[static_cast<std::size_t>(a)] = 7;
    EXPECT_EQ(0, store.blockRealloc(a, 8, 24));
    EXPECT_EQ(7, store.units[static_cast<std::size_t>(a)]);
}

class CandidateStoreTest : public ::testing::Test {
protected:
    RuleTest::RuleTables trees;
};

TEST_F(CandidateStoreTest, FreedRecordsMergeAndAreHandedOutFromTheFirstHole) {
    RuleTest::TestLine line(trees.tables());
    std::vector<short> r;
    for (int i = 0; i < 6; ++i) r.push_back(line.newVoc(0));
    EXPECT_EQ((std::vector<short>{1, 2, 3, 4, 5, 6}), r);
    // Freeing 3 and 5 leaves two separate holes, and freeing 4 joins them into one of three
    // records.
    line.delVoc(3);
    line.delVoc(5);
    line.delVoc(4);
    holeMark<short> head, hole;
    // A free record holds its hole mark in its own bytes: the size in the first two, the next hole
    // in the following two. Slot 0 is the list head and is never handed out. memcpy reads the
    // shorts whatever the alignment of the raw bytes.
    std::memcpy(&head.next, line.slot(0).raw + 2, 2);
    EXPECT_EQ(3, head.next);
    std::memcpy(&hole.size, line.slot(3).raw, 2);
    std::memcpy(&hole.next, line.slot(3).raw + 2, 2);
    EXPECT_EQ(3, hole.size);
    EXPECT_EQ(0, hole.next);
    EXPECT_EQ(5, line.newVoc(0)) << "a longer hole gives its last record";
    EXPECT_EQ(4, line.newVoc(0));
    EXPECT_EQ(3, line.newVoc(0));
    // The hole is used up, so the next record comes from the top, after the 6 given out at the
    // start.
    EXPECT_EQ(7, line.newVoc(0));
}

TEST_F(CandidateStoreTest, FullPoolsGiveZeroAndFreeWhatTheyTook) {
    // Three record slots include the head, which leaves records 1 and 2.
    RuleTest::TestLine line(trees.tables(), 3, 12);
    EXPECT_EQ(1, line.newVoc(2));  // 10 entries after the 2-entry head
    EXPECT_EQ(0, line.newVoc(1)) << "no room for the tags: the record is given back";
    // Getting record 2 here proves that the failed call before it did not keep that record.
    EXPECT_EQ(2, line.newVoc(0));
    EXPECT_EQ(0, line.newVoc(0)) << "the pool cannot grow";
    line.delVoc(1);
    EXPECT_EQ(1, line.newVoc(2)) << "the freed tag block is reused";
}

// Writes both tags of one record, with a negative and a very large rule offset, since the sign and
// the high bits are what a packed field loses first. 0x7FFFFF is the largest signed 24-bit value.
TEST_F(CandidateStoreTest, TagsKeepTheirFieldsInTheSemanticStore) {
    RuleTest::TestLine line(trees.tables());
    const short r = line.newVoc(2);
    ruleInfo t;
    t.semClass = 200;
    t.ruleOffset = -5;
    t.firstSize = 700;
    t.secondSize = 9;
    t.score = 12;
    t.tagFlags = kTagValid | kTagLeftContextMatched;
    line.writeTag(r, 1, t);
    const ruleInfo back = line.readTag(r, 1);
    EXPECT_EQ(200, back.semClass);
    EXPECT_EQ(-5, back.ruleOffset);
    EXPECT_EQ(700, back.firstSize);
    EXPECT_EQ(9, back.secondSize);
    // The score counts three times. A matched left context adds 1 (37), and a context that did not
    // match takes away 2 (34).
    EXPECT_EQ(12 * 3 + 1, back.execScore());
    t.ruleOffset = 0x7FFFFF;
    t.tagFlags = kTagNoContextMatched;
    line.writeTag(r, 0, t);
    EXPECT_EQ(0x7FFFFF, line.readTag(r, 0).ruleOffset);
    EXPECT_EQ(12 * 3 - 2, line.readTag(r, 0).execScore());
}

TEST_F(CandidateStoreTest, ScoresOfWordsAndPhrases) {
    vocaInfo v{};
    v.ruleScore = 7;
    EXPECT_EQ(21, v.execScore());
    phraseInfo p{};
    p.monopoly = 2;
    p.ruleScore = 3;
    struct Case {
        // The base is (2 + 3) * 3 = 15. The two flags add 1 and take away 2 independently, so both
        // together give 14.
        std::uint16_t flags;
        short score;
    } cases[] = {{0, 15}, {kRecLeftContextMatched, 16}, {kRecNoContextMatched, 13},
                 {kRecLeftContextMatched | kRecNoContextMatched, 14}};
    for (const Case& c : cases) {
        p.flags = c.flags;
        EXPECT_EQ(c.score, p.execScore()) << c.flags;
    }
    phraseInfo q = p;
    EXPECT_TRUE(q == p);
    // Same number of parts but a different end, 2 against 3, is enough to make two phrases
    // unequal.
    q.partCount = 1;
    q.partEnds[1] = 2;
    p.partCount = 1;
    p.partEnds[1] = 3;
    EXPECT_FALSE(q == p);
}

TEST_F(CandidateStoreTest, LinkedWordsAreDistinctMultiSyllableDictionaryWords) {
    RuleTest::TestLine line(trees.tables());
    const short u = line.addSyllable();
    line.addSyllable();
    line.addSyllable();
    line.end();
    const std::uint16_t a = b5char("你"), b = b5char("好"), c = b5char("是");
    line.addWord(u, {a, b}, {}, true, 1);
    line.addWord(u, {a, b}, {}, true, 0);  // the same text from another source
    line.addWord(u, {a});                   // single characters never
    line.addWord(u, {a, c}, {}, true, kWordSourceRules);  // nor words made by rules
    line.addWord(u, {a, b, c}, {}, true, 2);
    line.addPhrase(u, RuleTest::kNP, {0, 2});
    char words[64];
    char kinds[8];
    // Two words are left of six records: the repeated text is reported once, and the single
    // character, the word made by rules and the phrase are passed over.
    EXPECT_EQ(2, line.getLinkedVocs(line.auFirstRecord(u), words, sizeof words, kinds, sizeof kinds, 0));
    EXPECT_EQ(PhoneticTest::b5("你好"), std::string(words));
    // 你好 takes four Big5 bytes and a terminator, so the next word starts at byte 5.
    EXPECT_EQ(PhoneticTest::b5("你好是"), std::string(words + 5));
    EXPECT_EQ(1, kinds[0]) << "the first source met";
    EXPECT_EQ(2, kinds[1]);
    EXPECT_EQ(1, line.getLinkedVocs(line.auFirstRecord(u), words, sizeof words, kinds, sizeof kinds, 3));
    // Six bytes hold the first word with its terminator but not the second, which is left out
    // whole.
    EXPECT_EQ(1, line.getLinkedVocs(line.auFirstRecord(u), words, 6, kinds, sizeof kinds, 0)) << "bounded by the buffer";
}

TEST_F(CandidateStoreTest, PruningKeepsShortWordsAndPhrases) {
    RuleTest::TestLine line(trees.tables());
    const short u = line.addSyllable();
    line.end();
    const std::uint16_t a = b5char("你"), b = b5char("好");
    const short longWord = line.addWord(u, {a, b});
    const short single = line.addWord(u, {a});
    const short phrase = line.addPhrase(u, RuleTest::kNP, {0, 3});
    const short another = line.addWord(u, {a, b, a});
    // Words of two or more syllables go, while the phrase stays although it spans three. The first
    // record of the list is itself removed, so the caller must go on with the returned head.
    const short head = line.pruneSamePhonLink(line.auFirstRecord(u), 2);
    std::vector<short> left;
    for (short r = head; r > 0; r = line.voc(r).next) left.push_back(r);
    EXPECT_EQ((std::vector<short>{single, phrase}), left);
    // The kept records lie between the two freed ones, so these form two holes of one record each
    // and do not merge.
    EXPECT_EQ(longWord, line.newVoc(0)) << "pruned records are free again, the first hole first";
    EXPECT_EQ(another, line.newVoc(0));
}

}  // namespace
