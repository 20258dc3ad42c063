// Tests of the profile manager over a recording store: what a commit teaches, custom words and their events.
#include "tables/ProfileManager.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RecordingCache.h"
#include "TableTestTokens.h"

namespace {

using TablesTest::appendWord;
using TablesTest::RecordingCache;
using TablesTest::single;
using TablesTest::TokenSpec;
using Pairs = std::vector<std::pair<std::string, std::string>>;

// Keeps order and duplicates, so a comparison checks the sequence and the number of profiles as
// well as their text; isCustom and hits are dropped and need checks of their own.
Pairs pairsOf(const std::vector<Profile>& profiles)
{
    Pairs out;
    for (const Profile& p : profiles) out.emplace_back(p.keystrokes, p.pattern);
    return out;
}

// Collects the events a manager raises.
struct EventLog {
    // Each event becomes one text such as "added 電腦 [2u04 s03]", so a single list shows the kind,
    // the content and the order of what was raised.
    void onAdded(const ProfileManagerEventArg& a) { events.push_back("added " + a.word + " [" + a.keys + "]"); }
    void onDeleted(const ProfileManagerEventArg& a) { events.push_back("deleted " + a.word + " [" + a.keys + "]"); }
    // The handlers are bound to this object's address, so the log must stay in place for as long
    // as the manager can raise events.
    void attach(ProfileManager& m)
    {
        m.customWordAdded.addHandler(createMemberFun(this, &EventLog::onAdded));
        m.customWordDeleted.addHandler(createMemberFun(this, &EventLog::onDeleted));
    }
    std::vector<std::string> events;
};

class ProfileManagerTest : public ::testing::Test {
protected:
    // Declared before the manager, which takes its address: members are built in this order and
    // destroyed in reverse, so the store outlives its user.
    RecordingCache cache;
    ProfileManager manager{&cache};
    EventLog log;
};

TEST_F(ProfileManagerTest, ComposeAddsEachRuleProfileOnceInRuleOrder)
{
    // Only the middle two-token word was picked; nothing was learned before.
    ZELTO::TokenVector v;
    appendWord(v, {single("我", "w")});
    // Two specs in one call are flagged as prefix and suffix of each other, which makes them one
    // chunk; the separate calls around it make one-token chunks.
    appendWord(v, {single("喜", "x", true), single("歡", "h", true)});
    appendWord(v, {single("你", "n")});
    manager.compose(Morphologist(v));
    // The picked chunk x-h is joined with both neighbours, then with the left one, then with the
    // right one, and comes last on its own.
    EXPECT_EQ(pairsOf(cache.added),
              (Pairs{{"w-x-h-n", "我喜歡你"}, {"w-x-h", "我喜歡"}, {"x-h-n", "喜歡你"}, {"x-h", "喜歡"}}));
    for (const Profile& p : cache.added) {
        EXPECT_EQ(p.isCustom, Profile::Learned);
        EXPECT_EQ(p.hits, 0);
    }
}

TEST_F(ProfileManagerTest, ComposeKeepsDuplicatesOfTheThreeChunkListOnly)
{
    // Two picked chunks whose left pair, right pair and three-chunk compounds meet.
    ZELTO::TokenVector v;
    appendWord(v, {single("甲", "a")});
    appendWord(v, {single("甲", "a", true)});
    appendWord(v, {single("甲", "a", true)});
    appendWord(v, {single("甲", "a")});
    // Chunk two gives a-a-a from chunks 1-3 and chunk three gives it from chunks 2-4. The pairs
    // 1-2, 2-3 and 3-4 all read a-a. A picked single character is not added alone.
    manager.compose(Morphologist(v));
    // The three-chunk list holds a-a-a twice and both are added; the pairs a-a collapse to one.
    EXPECT_EQ(pairsOf(cache.added), (Pairs{{"a-a-a", "甲甲甲"}, {"a-a-a", "甲甲甲"}, {"a-a", "甲甲"}}));
}

TEST_F(ProfileManagerTest, ComposeCountsAgainWhatWasLearnedBefore)
{
    // The last part of the key is isCustom, so this entry answers only a question about the
    // learned profile, not about a custom one.
    cache.hits[{{"t-q", "天氣"}, 0}] = 1;
    ZELTO::TokenVector v;
    appendWord(v, {single("天", "t"), single("氣", "q")});  // not picked this time
    appendWord(v, {single("好", "h")});
    manager.compose(Morphologist(v));
    // The earlier hit is enough to add the word again without a pick, but it brings no compound
    // with the neighbour 好.
    EXPECT_EQ(pairsOf(cache.added), (Pairs{{"t-q", "天氣"}}));
}

TEST_F(ProfileManagerTest, AddRecordSkipsChunksStartingWithAscii)
{
    ZELTO::TokenVector v;
    appendWord(v, {single("的", "d")});
    appendWord(v, {single("A", "a")});
    appendWord(v, {single("1", "1")});
    appendWord(v, {single(" ", " ")});
    appendWord(v, {single("!", "!")});
    // 0x7F lies just past the printable ASCII characters and is still recorded, which pins the
    // upper end of the skipped range.
    appendWord(v, {single("\x7F", "x")});
    // An empty word has no first character to test and must be skipped as well.
    appendWord(v, {single("", "e")});
    appendWord(v, {single("電", "d1"), single("腦", "n3")});
    manager.addRecord(Morphologist(v));
    EXPECT_EQ(pairsOf(cache.records), (Pairs{{"d", "的"}, {"x", "\x7F"}, {"d1-n3", "電腦"}}));
    for (const Profile& p : cache.records) EXPECT_TRUE(p.apString.empty());
}

TEST_F(ProfileManagerTest, CustomizeTogglesAndRaisesTheMatchingEvent)
{
    log.attach(manager);
    // The second argument ends up as the keystrokes of the stored profile, the third as the keys
    // shown in the events; the checks below tell them apart.
    const Candidate word("電腦", "ㄉㄧㄢˋ-ㄋㄠˇ", "2u04 s03");
    EXPECT_TRUE(manager.customize(word, "unused"));
    // False here reports a deletion: the store found the word from the first call and erased it,
    // which is why the third call adds it again.
    EXPECT_FALSE(manager.customize(word, "unused"));
    EXPECT_TRUE(manager.customize(word, "unused"));
    EXPECT_EQ(log.events, (std::vector<std::string>{"added 電腦 [2u04 s03]", "deleted 電腦 [2u04 s03]",
                                                    "added 電腦 [2u04 s03]"}));
    ASSERT_FALSE(cache.added.empty());
    EXPECT_EQ(cache.added.front().keystrokes, "ㄉㄧㄢˋ-ㄋㄠˇ");
    EXPECT_EQ(cache.added.front().isCustom, Profile::Custom);
}

TEST_F(ProfileManagerTest, RefusedCustomWordIsNeitherAddedNorDeleted)
{
    log.attach(manager);
    const Candidate word("電腦", "d-n", "2u04 s03");

    // The store now returns false before it touches its map. A deletion also returns false, so the
    // manager has to tell the two apart to keep the log empty.
    cache.failWrites = true;  // a store failure
    EXPECT_FALSE(manager.customize(word, ""));
    cache.failWrites = false;

    manager.enable(false);  // learning off: a present custom word is not deleted either
    // Written straight into the store, because the manager is switched off; with learning on, the
    // next call would toggle this word away.
    cache.hits[{{"d-n", "電腦"}, 1}] = 1;
    EXPECT_FALSE(manager.customize(word, ""));
    EXPECT_EQ(cache.hasProfile(Profile("d-n", "電腦", Profile::Custom)), 1);
    EXPECT_TRUE(log.events.empty());
}

TEST_F(ProfileManagerTest, LearningOffWritesNothingButStillReads)
{
    Profile stored("x-h", "喜歡", Profile::Custom);
    cache.stored["x-h"] = {stored};
    manager.enable(false);
    EXPECT_FALSE(manager.isEnabled());

    ZELTO::TokenVector v;
    appendWord(v, {single("喜", "x", true), single("歡", "h", true)});
    manager.compose(Morphologist(v));
    manager.addRecord(Morphologist(v));
    EXPECT_TRUE(cache.added.empty());
    EXPECT_TRUE(cache.records.empty());

    // The pointer leads to the store's own result buffer, which the next successful fetch
    // overwrites, so it is read before anything else is fetched.
    std::vector<Profile>* fetched = manager.fetch("x-h");
    ASSERT_NE(fetched, nullptr);
    EXPECT_EQ(pairsOf(*fetched), (Pairs{{"x-h", "喜歡"}}));
    EXPECT_EQ(manager.fetch("none"), nullptr);

    // The same tokens are now added, which shows that the switch and not the input kept the store
    // empty above.
    manager.enable(true);
    manager.compose(Morphologist(v));
    EXPECT_EQ(pairsOf(cache.added), (Pairs{{"x-h", "喜歡"}}));
}

TEST_F(ProfileManagerTest, AddIfUniqueCollapsesByKeystrokesAndPattern)
{
    std::vector<Profile> to{Profile("a", "甲")};
    Profile sameIdOtherHits("a", "甲", Profile::Custom);
    sameIdOtherHits.hits = 9;
    // The first entry is dropped although its isCustom and hits differ. The second "乙" is dropped
    // against the one added earlier in this same call, while sharing only the keystrokes or only
    // the pattern is no match.
    manager.addIfUnique({sameIdOtherHits, Profile("a", "乙"), Profile("b", "甲"), Profile("a", "乙")}, to);
    EXPECT_EQ(pairsOf(to), (Pairs{{"a", "甲"}, {"a", "乙"}, {"b", "甲"}}));
}

}  // namespace
