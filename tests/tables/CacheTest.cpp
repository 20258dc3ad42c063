// Tests of the profile store over fixture files: sightings, promotion, custom toggles, eviction, the detail log and failures.
#include "tables/Cache.h"

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SqlFixture.h"
#include "support/TestSupport.h"
#include "tables/FackCache.h"
#include "tables/ProfileManager.h"

namespace {

using TablesTest::SqlFile;

// A statement whose every step fails, as a statement would on a disk or lock error.
class FailingStatement : public SQLite3Statement {
public:
    // No prepared statement lies underneath. Resetting and binding are overridden to succeed, so
    // the caller gets as far as the step before it meets the error.
    FailingStatement() : SQLite3Statement(nullptr) {}
    int reset() override { return SQLITE_OK; }
    int bind_text(int, const std::string&) override { return SQLITE_OK; }
    int bind_int(int, int) override { return SQLITE_OK; }
    // SQLITE_IOERR is 10, the number the tests below look for as code=10 in the error text.
    int step() override { return SQLITE_IOERR; }
};

// A store in which chosen statements fail.
class FaultyCache : public Cache {
public:
    using Cache::Cache;
    // These are public names for the store's statement ids, so that a test can choose which
    // statement fails.
    static constexpr int KeyCheck = SelectKey;
    static constexpr int CustomCheck = SelectHits;
    static constexpr int HitUpdate = UpdateHits;
    static constexpr int Insert = InsertProfile;
    static constexpr int PromotionCheck = SelectLearnedHits;
    static constexpr int RecordInsert = InsertRecord;
    static constexpr int Delete = DeleteProfile;
    static constexpr int Newest = SelectNewest;
    static constexpr int Keys = StoredKeys;

    // Failures add up until heal clears them all, so one test can break a statement, watch the
    // effect and go on with a working store.
    void fail(int id) { m_failing.insert(id); }
    void heal() { m_failing.clear(); }
    /// How many times the newest words of a key string were read from the file.
    int newestReads() const { return m_newestReads; }

protected:
    // Overriding this lookup swaps in the failing statement without touching the file. A read of
    // the newest words is counted before the failure check, so a failed attempt counts too. The
    // method is const, which is why the counter and the failing statement are mutable.
    SQLite3Statement* statement(StatementId id) const override
    {
        if (id == SelectNewest) ++m_newestReads;
        if (m_failing.count(id)) return &m_failure;
        return Cache::statement(id);
    }

private:
    std::set<int> m_failing;
    mutable FailingStatement m_failure;
    mutable int m_newestReads = 0;
};

// The helpers look at the file through a connection of their own, so a test sees what was really
// stored and not what the cache remembers. Each test gets a fresh fixture and with it an empty
// folder.
class CacheTest : public ::testing::Test {
protected:
    std::string path() const { return dir.file("profile.db"); }
    // "hits|isCustom" of a row, "" when absent.
    std::string row(const std::string& keys, const std::string& word)
    {
        // Keys and word are pasted into the SQL text, so they must not contain a single quote.
        SqlFile f(path());
        return f.value("SELECT hits || '|' || isCustom FROM profile WHERE keystrokes='" + keys + "' AND pattern='" +
                       word + "'");
    }
    std::string count(const std::string& where)
    {
        SqlFile f(path());
        return f.value("SELECT COUNT(*) FROM profile WHERE " + where);
    }
    // Creates the store's file, then writes count rows into it in one transaction, as another
    // program would; rowOf(i) gives the VALUES of row i.
    void seed(const std::string& table, int count, const std::function<std::string(int)>& rowOf)
    {
        { Cache create(path()); }
        SqlFile f(path());
        // A single transaction keeps the seeding fast: otherwise each of up to 50000 inserts would
        // be committed to disk by itself.
        f.exec("BEGIN");
        for (int i = 0; i < count; ++i) f.exec("INSERT INTO " + table + " VALUES (" + rowOf(i) + ")");
        f.exec("COMMIT");
    }
    static Profile learned(const std::string& keys, const std::string& word) { return Profile(keys, word); }
    static Profile custom(const std::string& keys, const std::string& word)
    {
        return Profile(keys, word, Profile::Custom);
    }

    ZeltoTest::TempDir dir;
};

TEST_F(CacheTest, OpeningCreatesTheSchemaAndKeepsAnOldVersionRow)
{
    {
        Cache cache(path());
        ASSERT_TRUE(cache.isOpen());
    }
    SqlFile f(path());
    EXPECT_EQ(f.rows("SELECT name FROM sqlite_master WHERE type='table' ORDER BY name"),
              (std::vector<std::string>{"DbInfo", "profile", "profileDetail"}));
    EXPECT_EQ(f.rows("SELECT name FROM sqlite_master WHERE type='index' AND name LIKE 'index_%' ORDER BY name"),
              (std::vector<std::string>{"index_profile_keystrokes", "index_profile_keystrokes_hits_timestamp",
                                        "index_profile_unique"}));
    EXPECT_EQ(f.rows("SELECT key, value FROM DbInfo ORDER BY key"),
              (std::vector<std::string>{"filename|profile.db", "kernelversion|4.1"}));

    // An altered version row has to survive the next opening: creating the schema may add missing
    // rows but must not overwrite present ones.
    f.exec("UPDATE DbInfo SET value='3.0' WHERE key='kernelversion'");
    { Cache again(path()); }
    EXPECT_EQ(f.value("SELECT value FROM DbInfo WHERE key='kernelversion'"), "3.0");
}

// Promotion needs both three sightings and two characters. 學習 reaches 3|1 on its third sighting,
// 天氣 stays at 2|0 after two, and 你 stays learned even after ten. Length is counted in characters,
// as 你 alone already takes three bytes.
TEST_F(CacheTest, LearnedWordsOfTwoOrMoreCharactersBecomeCustomOnTheThirdSighting)
{
    const struct {
        const char* keys;
        const char* word;
        int sightings;
        const char* expected;
    } cases[] = {
        {"ㄉㄧㄢˋ-ㄋㄠˇ", "電腦", 1, "1|0"},
        {"ㄊㄧㄢ-ㄑㄧˋ", "天氣", 2, "2|0"},
        {"ㄒㄩㄝˊ-ㄒㄧˊ", "學習", 3, "3|1"},
        {"ㄋㄧˇ", "你", 10, "10|0"},  // a single character stays learned
    };
    Cache cache(path());
    for (const auto& c : cases) {
        for (int i = 0; i < c.sightings; ++i) {
            // A new object is made for each sighting because add takes it by non-const reference;
            // the count must therefore come from the file, not from anything left in the object.
            Profile p = learned(c.keys, c.word);
            EXPECT_TRUE(cache.add(p));
        }
        EXPECT_EQ(row(c.keys, c.word), c.expected) << c.word;
    }
}

// A row is identified by key string and word together, so a sighting of 乙 neither inherits nor
// changes the two hits of 甲.
TEST_F(CacheTest, ANewWordUnderAKnownKeyStringStartsAtOneHit)
{
    Cache cache(path());
    Profile first = learned("k", "甲");
    Profile second = learned("k", "乙");
    ASSERT_TRUE(cache.add(first));
    ASSERT_TRUE(cache.add(first));
    ASSERT_TRUE(cache.add(second));
    EXPECT_EQ(row("k", "甲"), "2|0");
    EXPECT_EQ(row("k", "乙"), "1|0");
}

// For a custom word, a false from add can mean that the word was removed, not that something
// failed. hasProfile answers with the hits of the row, or 0 when there is none.
TEST_F(CacheTest, CustomWordsToggle)
{
    Cache cache(path());
    Profile p = custom("d-n", "電腦");
    EXPECT_TRUE(cache.add(p));
    EXPECT_EQ(row("d-n", "電腦"), "1|1");
    EXPECT_EQ(cache.hasProfile(p), 1);
    EXPECT_FALSE(cache.add(p));  // present: removed
    EXPECT_EQ(row("d-n", "電腦"), "");
    EXPECT_EQ(cache.hasProfile(p), 0);
    EXPECT_TRUE(cache.add(p));
    EXPECT_EQ(row("d-n", "電腦"), "1|1");
}

TEST_F(CacheTest, CustomAndLearnedSightingsOfTheSamePair)
{
    Cache cache(path());
    Profile l = learned("t-q", "天氣");
    cache.add(l);
    cache.add(l);
    Profile c = custom("t-q", "天氣");
    EXPECT_TRUE(cache.add(c));  // the learned row becomes custom, counted afresh
    EXPECT_EQ(row("t-q", "天氣"), "1|1");
    EXPECT_TRUE(cache.add(l));  // a learned sighting of a custom row only counts
    EXPECT_EQ(row("t-q", "天氣"), "2|1");
    // hasProfile looks for a row of the same type as its argument. The pair is custom by now, so
    // the learned profile finds nothing, while the custom one finds 2 hits: 1 from the conversion
    // and 1 from the later sighting.
    EXPECT_EQ(cache.hasProfile(l), 0);  // no learned row of the pair
    EXPECT_EQ(cache.hasProfile(c), 2);
}

TEST_F(CacheTest, ARowOverItsTypesLimitEvictsTheOldestOfThatType)
{
    const struct {
        const char* name;
        // The limit is written out as a number and compared with the store's constant, so changing
        // the constant alone makes the test fail.
        std::int64_t limit;
        std::int64_t storesLimit;
        Profile newcomer;
        Profile older;  // of the other type, older than all the rest: it stays
    } cases[] = {
        {"learned", 50, Cache::TEMPORARY_PROFILE_LIMIT, learned("new", "新"), custom("c", "自訂")},
        {"custom", 20000, Cache::PERMANENT_PROFILE_LIMIT, custom("newest", "新詞"), learned("l", "學")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(c.storesLimit, c.limit);
        const std::string type = std::to_string(c.newcomer.isCustom);
        const std::string otherType = std::to_string(c.older.isCustom);
        // The store is filled exactly to its limit with timestamps rising from 1000, which makes
        // k0 the oldest row of its type and the first to go.
        seed("profile", static_cast<int>(c.limit), [&](int i) {
            return "'k" + std::to_string(i) + "', '字', 1, " + type + ", " + std::to_string(1000 + i);
        });
        // This row has timestamp 1, older than k0. If eviction ignored the type, it would be
        // deleted instead.
        SqlFile(path()).exec("INSERT INTO profile VALUES ('" + c.older.keystrokes + "', '" + c.older.pattern +
                             "', 1, " + otherType + ", 1)");
        {
            Cache cache(path());
            Profile p = c.newcomer;
            ASSERT_TRUE(cache.add(p));
        }
        // The newcomer brought the type to one row above its limit, so exactly one row had to
        // leave: k0 is gone and k1 is still there.
        EXPECT_EQ(count("isCustom=" + type), std::to_string(c.limit));
        EXPECT_EQ(row("k0", "字"), "");
        EXPECT_EQ(row("k1", "字"), "1|" + type);
        EXPECT_EQ(row(c.newcomer.keystrokes, c.newcomer.pattern), "1|" + type);
        EXPECT_EQ(row(c.older.keystrokes, c.older.pattern), "1|" + otherType);
        // Both cases share one file, so the table is emptied before the next one fills it to a
        // different limit.
        SqlFile(path()).exec("DELETE FROM profile");
    }
}

TEST_F(CacheTest, FetchGivesTheThreeNewestOrNull)
{
    { Cache create(path()); }
    {
        SqlFile f(path());
        // The order is by timestamp, not by hits: b at 50 precedes e at 40 although e has more
        // hits, and c at 30 takes the third place ahead of d and a. The row of the other key
        // string is the newest of all and must not appear.
        f.exec("INSERT INTO profile VALUES ('k', 'a', 1, 0, 10), ('k', 'b', 4, 1, 50), ('k', 'c', 2, 0, 30), "
               "('k', 'd', 1, 0, 20), ('k', 'e', 7, 1, 40), ('other', 'z', 1, 0, 99)");
    }
    Cache cache(path());
    std::vector<Profile>* got = cache.fetch("k");
    ASSERT_NE(got, nullptr);
    ASSERT_EQ(got->size(), 3u);
    const struct {
        const char* pattern;
        int hits;
        Profile::ProfileType type;
        int timestamp;
    } expected[] = {{"b", 4, Profile::Custom, 50}, {"e", 7, Profile::Custom, 40}, {"c", 2, Profile::Learned, 30}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ((*got)[i].keystrokes, "k");
        EXPECT_EQ((*got)[i].pattern, expected[i].pattern);
        EXPECT_EQ((*got)[i].hits, expected[i].hits);
        EXPECT_EQ((*got)[i].isCustom, expected[i].type);
        EXPECT_EQ((*got)[i].timestamp, expected[i].timestamp);
    }
    // A key string without rows gives a null pointer, not an empty list, so callers have to test
    // the pointer before using it.
    EXPECT_EQ(cache.fetch("none"), nullptr);
}

// The phraseologist asks for the same key strings at every key: fetch answers them from memory,
// follows the store's own writes at once and other connections' (another program, the editor's
// connection in this process) from the next refresh; a failed read is not remembered.
TEST_F(CacheTest, FetchAnswersFromMemoryUntilTheWordsChange)
{
    { Cache create(path()); }
    SqlFile(path()).exec("INSERT INTO profile VALUES ('k', 'a', 1, 0, 10)");
    FaultyCache cache(path());
    // The patterns are joined in the order fetched, newest first, and a null answer becomes an
    // empty string, so one comparison checks both content and order.
    auto patterns = [&cache](const std::string& keys) {
        std::string out;
        if (std::vector<Profile>* got = cache.fetch(keys))
            for (const Profile& p : *got) out += p.pattern;
        return out;
    };
    cache.refresh();
    // The first pass may read the file; the second has to be answered from memory. The refresh
    // after it finds no change and must keep what is remembered, which leaves a single read in
    // total.
    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_EQ(patterns("k"), "a");
        EXPECT_EQ(patterns("none"), "");
    }
    cache.refresh();
    EXPECT_EQ(patterns("k"), "a");
    EXPECT_EQ(cache.newestReads(), 1) << "a key string without rows needs no read of its own";

    // The key string was just answered as having no words. The store's own write must replace that
    // remembered answer at once, without a refresh.
    Profile own = learned("none", "b");
    ASSERT_TRUE(cache.add(own));
    EXPECT_EQ(patterns("none"), "b");

    SqlFile(path()).exec("INSERT INTO profile VALUES ('k', 'c', 1, 0, 20)");
    cache.refresh();
    // The new row has timestamp 20 against 10 for a, so c comes first.
    EXPECT_EQ(patterns("k"), "ca");
    SQLite3 editor;
    ASSERT_EQ(editor.open(path().c_str(), false), SQLITE_OK);
    ASSERT_EQ(editor.execute("DELETE FROM profile WHERE pattern = 'c';"_sql), SQLITE_OK);
    cache.refresh();
    EXPECT_EQ(patterns("k"), "a");

    SqlFile(path()).exec("INSERT INTO profile VALUES ('other', 'd', 1, 0, 30)");
    cache.refresh();
    // The refresh comes before the failure is switched on, so the change is already noticed and
    // only the reading of the words breaks. After heal the same key string must be answered
    // without another refresh, which shows that the empty answer was not kept.
    cache.fail(FaultyCache::Newest);
    EXPECT_EQ(patterns("other"), "");
    cache.heal();
    EXPECT_EQ(patterns("other"), "d");

    // Without the list of stored key strings each is read on its own.
    FaultyCache unlisted(path());
    unlisted.fail(FaultyCache::Keys);
    std::vector<Profile>* got = unlisted.fetch("other");
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got->front().pattern, "d");
    // This key string has had a row since the store's own write above, so it is found here too.
    EXPECT_EQ(unlisted.fetch("none")->front().pattern, "b");
}

// What remembers answers of the store across keys keeps them while the stamp stays: it moves on
// at each write of the store and when a refresh finds another connection's change, never on reads.
TEST_F(CacheTest, TheAnswerStampMovesExactlyWhenAnswersMayHaveChanged)
{
    Cache cache(path());
    FackCache fack(&cache);
    cache.refresh();
    std::uint64_t stamp = cache.answerStamp();
    // Each call compares with the stamp of the previous call and then takes over the new one, so
    // every check covers only what happened since the check before it.
    auto moved = [&cache, &stamp] {
        const std::uint64_t now = cache.answerStamp();
        const bool changed = now != stamp;
        stamp = now;
        return changed;
    };
    cache.fetch("k");
    cache.refresh();
    EXPECT_FALSE(moved()) << "reads and a refresh without a change";

    Profile sighting = learned("k", "甲");
    ASSERT_TRUE(cache.add(sighting));
    EXPECT_TRUE(moved()) << "a learned sighting";
    ASSERT_TRUE(cache.addRecord(sighting));
    EXPECT_TRUE(moved()) << "a detail-log row";
    Profile word = custom("c", "乙丙");
    ASSERT_TRUE(cache.add(word));
    EXPECT_TRUE(moved()) << "a custom word";
    ASSERT_TRUE(cache.remove(word));
    EXPECT_TRUE(moved()) << "a removal";

    SqlFile(path()).exec("INSERT INTO profile VALUES ('k', 'x', 1, 0, 20)");
    // The stamp reflects what the store has noticed so far. Until a refresh looks at the file, it
    // goes on giving its old answers and so keeps its old stamp.
    EXPECT_FALSE(moved()) << "another connection's change is followed from the next refresh";
    cache.refresh();
    EXPECT_TRUE(moved()) << "another connection's change";
    cache.refresh();
    EXPECT_FALSE(moved());

    // The stand-in writes nothing and carries the real store's stamp.
    EXPECT_FALSE(fack.add(sighting));
    EXPECT_EQ(fack.answerStamp(), cache.answerStamp());
    EXPECT_EQ(FackCache(nullptr).answerStamp(), FackCache(nullptr).answerStamp());
}

// A store that cannot tell whether its answers changed never lets them be kept.
TEST(CacheInterfaceTest, AStoreWithoutItsOwnStampGivesANewOneEachTime)
{
    // This class implements the other store methods but leaves answerStamp alone, so the calls
    // below reach the interface's own version.
    class Plain : public CacheInterface {
    public:
        bool add(Profile&) override { return false; }
        bool addRecord(const Profile&) override { return false; }
        std::vector<Profile>* fetch(const std::string&) override { return nullptr; }
        std::vector<Profile>* fetchRec() override { return nullptr; }
        std::int64_t getPermanentLimit() override { return 0; }
        std::int64_t getTempLimit() override { return 0; }
        std::int64_t getRecordLimit() override { return 0; }
        std::int64_t hasProfile(const Profile&) override { return 0; }
    } plain;
    const std::uint64_t first = plain.answerStamp();
    EXPECT_NE(plain.answerStamp(), first);
}

// The clock is read on both sides of the write, so a second that ticks over in between cannot fail
// the test.
TEST_F(CacheTest, StoredTimestampsAreTheCurrentUnixTime)
{
    Cache cache(path());
    const long long before = static_cast<long long>(time(nullptr));
    Profile p = learned("k", "字");
    cache.add(p);
    const long long after = static_cast<long long>(time(nullptr));
    std::vector<Profile>* got = cache.fetch("k");
    ASSERT_NE(got, nullptr);
    EXPECT_GE(got->front().timestamp, before);
    EXPECT_LE(got->front().timestamp, after);
}

TEST_F(CacheTest, DetailLogRoundTripsEveryByteThroughItsRotation)
{
    std::string everyByte;
    // Byte values 1 to 255 are all tried; zero is left out.
    for (int b = 1; b < 256; ++b) everyByte.push_back(static_cast<char>(b));
    {
        Cache cache(path());
        Profile p("ignored", everyByte);
        p.apString = "註解";
        EXPECT_TRUE(cache.addRecord(p));
        Profile q("", "第二");
        EXPECT_TRUE(cache.addRecord(q));
    }
    {
        SqlFile f(path());
        const std::vector<std::string> raw = f.rows("SELECT pattern, addLearnInfo FROM profileDetail ORDER BY rowid");
        ASSERT_EQ(raw.size(), 2u);
        const std::string stored = raw[0].substr(0, raw[0].size() - 1);  // drop "|" of the empty addLearnInfo
        // The stored text differs from the original but has the same length and holds no zero
        // byte, so it can be kept as text without being cut short.
        EXPECT_EQ(stored.size(), everyByte.size());
        EXPECT_NE(stored, everyByte);
        EXPECT_EQ(stored.find('\0'), std::string::npos);
    }
    // A new store reads the log back, so the original bytes have to be recovered from the file
    // alone.
    Cache cache(path());
    std::vector<Profile>* log = cache.fetchRec();
    ASSERT_NE(log, nullptr);
    ASSERT_EQ(log->size(), 2u);
    EXPECT_EQ((*log)[0].pattern, everyByte);
    EXPECT_EQ((*log)[0].apString, "註解");
    // The key string of a record is not logged: it went in as "ignored" and comes back empty.
    EXPECT_TRUE((*log)[0].keystrokes.empty());
    EXPECT_EQ((*log)[1].pattern, "第二");
}

TEST_F(CacheTest, DetailLogKeepsTheNewestRowsUpToItsLimit)
{
    ASSERT_EQ(Cache::MAXNNUMBER_RECORD, 50000);
    // The log starts exactly full, with r0 the oldest by position and by timestamp. The record
    // added next is number 50001, so r0 has to go while r1 stays.
    seed("profileDetail", 50000,
         [](int i) { return "'r" + std::to_string(i) + "', '', '', " + std::to_string(i + 1); });
    {
        Cache cache(path());
        EXPECT_TRUE(cache.addRecord(Profile("", "新")));
    }
    SqlFile f(path());
    EXPECT_EQ(f.value("SELECT COUNT(*) FROM profileDetail"), "50000");
    EXPECT_EQ(f.value("SELECT COUNT(*) FROM profileDetail WHERE pattern='r0'"), "0");
    EXPECT_EQ(f.value("SELECT COUNT(*) FROM profileDetail WHERE pattern='r1'"), "1");
}

// Unhindered, a custom sighting would delete this row and a learned one would raise its hits to 6.
// Under each failure add must answer false and leave the row as it was, at 5|1|77.
TEST_F(CacheTest, AFailedStatementWritesNothing)
{
    const struct {
        const char* name;
        int failing;
        bool customSighting;
        const char* stderrText;
    } cases[] = {
        {"key check, learned", FaultyCache::KeyCheck, false, ""},
        {"key check, custom", FaultyCache::KeyCheck, true, ""},
        {"custom check", FaultyCache::CustomCheck, true, ""},
        {"hit update", FaultyCache::HitUpdate, false, "Cache::add() SQLite3 error! code=10"},
        {"custom deletion", FaultyCache::Delete, true, "Cache::add() SQLite3 error! code=10"},
    };
    for (const auto& c : cases) {
        // A folder for each case keeps one case's file from influencing the next.
        ZeltoTest::TempDir own;
        const std::string file = own.file("profile.db");
        {
            SqlFile f(file);
            // The table is made by hand, so that the row can start with known hits and a known
            // timestamp before the store opens the file.
            f.exec("CREATE TABLE profile (keystrokes TEXT, pattern TEXT, hits INTEGER, isCustom INTEGER, "
                   "timestamp INTEGER);");
            f.exec("INSERT INTO profile VALUES ('d-n', '電腦', 5, 1, 77)");
        }
        FaultyCache cache(file);
        cache.fail(c.failing);
        Profile p("d-n", "電腦", c.customSighting ? Profile::Custom : Profile::Learned);
        testing::internal::CaptureStderr();
        EXPECT_FALSE(cache.add(p)) << c.name;
        EXPECT_NE(testing::internal::GetCapturedStderr().find(c.stderrText), std::string::npos) << c.name;
        SqlFile f(file);
        EXPECT_EQ(f.rows("SELECT keystrokes, pattern, hits, isCustom, timestamp FROM profile"),
                  std::vector<std::string>{"d-n|電腦|5|1|77"})
            << c.name;
    }
}

// add answers false for a completed removal and for a failed one alike, so that answer alone
// cannot decide whether to announce a deletion. Here the row is still stored, so neither event may
// fire.
TEST_F(CacheTest, AFailedDeletionIsNotAnnouncedAsOne)
{
    FaultyCache cache(path());
    Profile stored = custom("d-n", "電腦");
    ASSERT_TRUE(cache.add(stored));
    cache.fail(FaultyCache::Delete);

    ProfileManager manager(&cache);
    std::vector<std::string> events;
    struct Listener {
        // The listener holds a pointer to the test's own list, so events it receives can be
        // checked after the call.
        std::vector<std::string>* seen;
        void added(const ProfileManagerEventArg& a) { seen->push_back("added " + a.word); }
        void deleted(const ProfileManagerEventArg& a) { seen->push_back("deleted " + a.word); }
    } listener{&events};
    manager.customWordAdded.addHandler(createMemberFun(&listener, &Listener::added));
    manager.customWordDeleted.addHandler(createMemberFun(&listener, &Listener::deleted));

    testing::internal::CaptureStderr();
    EXPECT_FALSE(manager.customize(Candidate("電腦", "d-n", "2u04 s03"), ""));
    testing::internal::GetCapturedStderr();
    EXPECT_TRUE(events.empty()) << "the word is still stored";
    EXPECT_EQ(row("d-n", "電腦"), "1|1");
}

TEST_F(CacheTest, FailedWritesAreReportedAsFailures)
{
    {
        FaultyCache cache(path());
        cache.fail(FaultyCache::Insert);
        Profile p = learned("k", "字");
        testing::internal::CaptureStderr();
        EXPECT_FALSE(cache.add(p));
        EXPECT_NE(testing::internal::GetCapturedStderr().find("Cache::insert() SQLite3 error! code=10"),
                  std::string::npos);
        Profile c = custom("k", "字");
        EXPECT_FALSE(cache.add(c));
        // The condition 1 is true for every row, so this counts the whole table.
        EXPECT_EQ(count("1"), "0");
    }
    {
        FaultyCache cache(path());
        cache.fail(FaultyCache::RecordInsert);
        testing::internal::CaptureStderr();
        EXPECT_FALSE(cache.addRecord(Profile("", "字")));
        EXPECT_NE(testing::internal::GetCapturedStderr().find("Cache::insertRecord() SQLite3 error! code=10"),
                  std::string::npos);
    }
    {
        // Without the promotion check the sighting is still counted.
        FaultyCache cache(path());
        // Three sightings of a two-character word would normally end at 3|1. With the promotion
        // check failing, the hits are still written and the word stays learned at 3|0.
        cache.fail(FaultyCache::PromotionCheck);
        Profile p = learned("t-q", "天氣");
        for (int i = 0; i < 3; ++i) EXPECT_TRUE(cache.add(p));
        EXPECT_EQ(row("t-q", "天氣"), "3|0");
    }
}

// One path holds a file that is no database, the other lies in a folder that does not exist. In
// both cases the calls must answer as for an empty store, with false, null or 0, and do nothing
// worse.
TEST_F(CacheTest, AnUnusableFileBehavesAsAnEmptyStoreAndIsLeftAlone)
{
    const std::string garbage = "this is not a database, but the user's file all the same\n";
    ASSERT_TRUE(ZeltoTest::writeFile(path(), garbage));
    const std::string missingFolder = dir.file("no/such/folder/profile.db");
    for (const std::string& file : {path(), missingFolder}) {
        Cache cache(file);
        EXPECT_FALSE(cache.isOpen()) << file;
        Profile p = learned("k", "字");
        Profile c = custom("k", "字");
        EXPECT_FALSE(cache.add(p));
        EXPECT_FALSE(cache.add(c));
        EXPECT_FALSE(cache.addRecord(p));
        EXPECT_EQ(cache.fetch("k"), nullptr);
        EXPECT_EQ(cache.fetchRec(), nullptr);
        EXPECT_EQ(cache.hasProfile(c), 0);
        EXPECT_FALSE(cache.hasKey("k"));
    }
    // The file must be byte for byte as before: failing to open it is no reason to replace it with
    // a new store.
    EXPECT_EQ(ZeltoTest::readFile(path()), garbage);
}

TEST_F(CacheTest, DisconnectAndReconnect)
{
    Cache cache(path());
    Profile p = custom("k", "字");
    ASSERT_TRUE(cache.add(p));
    EXPECT_TRUE(cache.hasKey("k"));
    cache.disconnect();
    EXPECT_FALSE(cache.isOpen());
    // A word that is stored must not be served while the store is disconnected, not even from
    // memory.
    EXPECT_EQ(cache.fetch("k"), nullptr);
    EXPECT_FALSE(cache.reconnect());  // true would mean the reopening failed
    EXPECT_TRUE(cache.hasKey("k"));
    EXPECT_TRUE(cache.remove(p));
    EXPECT_FALSE(cache.hasKey("k"));
}

// The row is inserted by a second connection while the store is already open. It counts as the
// user's own custom word, so a custom add removes it just as if the store had written it.
TEST_F(CacheTest, RowsWrittenByTheWordEditorAreSeen)
{
    Cache cache(path());
    {
        SqlFile editor(path());
        editor.exec("INSERT INTO profile (keystrokes, pattern, hits, isCustom, timestamp) VALUES ('e-d', '編輯', 1, 1, 5)");
    }
    std::vector<Profile>* got = cache.fetch("e-d");
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got->front().pattern, "編輯");
    Profile p = custom("e-d", "編輯");
    EXPECT_FALSE(cache.add(p));  // the user's word is toggled off
    EXPECT_EQ(row("e-d", "編輯"), "");
}

TEST_F(CacheTest, TheStoreKeepsARollbackJournal)
{
    Cache cache(path());
    ASSERT_TRUE(cache.isOpen());
    // A connection in the same shared cache sees the store's own pager and so its journal mode.
    sqlite3* shared = nullptr;
    ASSERT_EQ(sqlite3_open_v2(path().c_str(), &shared, SQLITE_OPEN_READWRITE | SQLITE_OPEN_SHAREDCACHE, nullptr),
              SQLITE_OK);
    sqlite3_stmt* s = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(shared, "PRAGMA journal_mode;", -1, &s, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
    // The text is copied into a string at once, because SQLite's pointer is no longer valid after
    // the statement is finalized.
    const std::string mode = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    sqlite3_finalize(s);
    sqlite3_close_v2(shared);
    // With journalling off SQLite cannot roll back, and a journal in memory is lost if the program
    // dies in the middle of a write; either could leave a damaged file.
    EXPECT_NE(mode, "off");
    EXPECT_NE(mode, "memory");
}

// The permanent limit applies to custom words, the temporary one to learned words and the record
// limit to the detail log.
TEST_F(CacheTest, LimitsComeFromTheCapacityTable)
{
    Cache cache(path());
    EXPECT_EQ(cache.getPermanentLimit(), 20000);
    EXPECT_EQ(cache.getTempLimit(), 50);
    EXPECT_EQ(cache.getRecordLimit(), 50000);
}

TEST_F(CacheTest, FackCacheWritesNothingAndReadsThrough)
{
    Cache cache(path());
    Profile stored = custom("k", "字");
    ASSERT_TRUE(cache.add(stored));
    FackCache fack(&cache);
    Profile p = learned("k", "字");
    Profile c = custom("k", "字");
    EXPECT_FALSE(fack.add(p));
    EXPECT_FALSE(fack.add(c));
    EXPECT_FALSE(fack.addRecord(p));
    EXPECT_EQ(row("k", "字"), "1|1");
    EXPECT_EQ(cache.fetchRec(), nullptr);
    ASSERT_NE(fack.fetch("k"), nullptr);
    EXPECT_EQ(fack.fetch("k")->front().pattern, "字");
    EXPECT_EQ(fack.hasProfile(c), 1);
    EXPECT_EQ(fack.getTempLimit(), 50);
    EXPECT_EQ(fack.getPermanentLimit(), 20000);
    EXPECT_EQ(fack.getRecordLimit(), 50000);
}

}  // namespace
