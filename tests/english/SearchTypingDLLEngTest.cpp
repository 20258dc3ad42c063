// The English search-typing engine: nothing is learned or found before it is initialized, the forwards over its
// own manager and store afterwards, the throttled full-store notice and the registration of its callback.
#include "english/SearchTypingDLLEng.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "EnglishDictFixture.h"
#include "support/TestSupport.h"
#include "util/AVClock.h"

namespace {

// Keeps what the engine reports in arrival order, so a test can compare whole lists: a missing,
// extra or reordered notice shows up at once. The data pointer is only counted when it is set, not
// followed.
struct RecordingCallBack : SearchTypingCallBack {
    void HandleSearchTypingEvent(int event, const std::string& text, void* data) override {
        events.push_back(event);
        texts.push_back(text);
        if (data) ++withData;
    }
    std::vector<int> events;
    std::vector<std::string> texts;
    int withData = 0;
};

bool holds(const std::vector<ZtCandidateInfo>& list, const std::string& word) {
    return std::any_of(list.begin(), list.end(), [&](const ZtCandidateInfo& c) { return c.mWord == word; });
}

// SetUp writes the dictionary and fills the configuration but does not initialize the engine. Each
// test makes that call itself, so it can first change the configuration or look at the engine
// before it is ready.
class Engine : public testing::Test {
protected:
    void SetUp() override {
        EnglishTest::writeSmallDictionary(dir.file("DictEn.db"));
        config.systemDictPath = dir.file("DictEn.db");
        config.userDbPath = dir.file("SearchTypingDataENG2.db");
        config.syncDbPath = dir.file("SearchTypingSyncENG.db");
        config.learnDBCapacity = 10000;
        config.capacity = 1000;
    }
    // writeWhenFull pins the clock for the whole process, so real time has to come back before the
    // next test runs.
    void TearDown() override { AVClock::useSystemTime(); }

    // A stored row of the user database: word and keystroke; empty when none.
    std::pair<std::string, std::string> userRow(const std::string& word) {
        // Bound parameters count from 1 and result columns from 0. The strings of the returned
        // pair are built while the statement still lives, because SQLite's column text dies with
        // it.
        auto s = engine.corpusStore().mUserDB.prepare("SELECT word, keystroke FROM ZeltoDict WHERE word = ?"_sql);
        s->bind_text(1, word);
        if (s->step() != SQLITE_ROW) return {};
        return {s->column_text(0), s->column_text(1)};
    }

    // A full explicit-word store: every further word answers "capacity reached" once the store checks.
    void fillStore() {
        // A capacity of 0 makes a single row enough to be full. The write below is still inserted
        // because the store has not counted its rows yet. Call this after initialize, which sets
        // the capacity from learnDBCapacity and would undo the 0.
        engine.corpusStore().mExplicitCapacity = 0;
        ASSERT_EQ(engine.writeDBSingle(1, "first", "fi", nullptr), ZtCorpusDBHelper::kAddInserted);
    }
    // The clock is set before the write because the notice is timed while the write runs. The
    // counter is raised on each call so that this very write makes the store count its rows,
    // instead of some later one.
    int writeWhenFull(const std::string& word, std::int64_t at) {
        AVClock::set(at);
        engine.corpusStore().mLearnCounters[0] = 100000;  // the store counts its row now
        return engine.writeDBSingle(1, word, word, nullptr);
    }

    // Members are destroyed in reverse order, so the engine is gone, with its databases, before
    // the directory that holds their files.
    ZeltoTest::TempDir dir;
    SpecialModeConfig config;
    SearchTypingDLLEng engine;
};

TEST_F(Engine, BeforeInitializeNothingIsLearnedOrFound) {
    EXPECT_FALSE(engine.isReady());
    // 0 differs from kAddInserted, the answer these tests expect when a word has been stored.
    EXPECT_EQ(engine.writeDBSingle(1, "walker", "wk", nullptr), 0);
    EXPECT_FALSE(engine.appendTextEn("see you", "see you", nullptr));

    std::vector<ZtCandidateInfo> out(1);
    // The marked entry tells a list left alone from one that was emptied: both would come with the
    // answer 0, but only the first still holds "kept".
    out[0].mWord = "kept";
    std::string keys = "wal";
    EXPECT_EQ(engine.GetCandidates(out, keys, 0, nullptr), 0);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].mWord, "kept");
}

TEST_F(Engine, FixedAnswers) {
    engine.initialize(config);
    // "walk" is in the small dictionary, as the list query in the next test shows, yet the
    // single-word query answers false for it as well. The answer does not depend on the text, be
    // it empty, a known word or a path.
    for (const std::string& text : {std::string(), std::string("walk"), std::string("/no/such/file")}) {
        EXPECT_FALSE(engine.isWordExistsInEnglishSystemDB(text)) << text;
        EXPECT_FALSE(engine.addDictEnPath(text)) << text;
        EXPECT_FALSE(engine.unloadDictEn(text)) << text;
    }
}

TEST_F(Engine, ShortWordTestNeedsAListOfShortDictionaryWords) {
    engine.initialize(config);
    std::vector<std::string> none;
    // An empty list answers false, although "every word of it exists" would hold for it trivially.
    EXPECT_FALSE(engine.isAllShortWordExistsInEnglishSystemDB(none));
    std::vector<std::string> shortWords = {"is", "a", "the"};
    EXPECT_TRUE(engine.isAllShortWordExistsInEnglishSystemDB(shortWords));
    // The unknown word stands between two known ones, so a test of just the first or the last word
    // would wrongly pass.
    std::vector<std::string> oneMissing = {"is", "zq", "a"};
    EXPECT_FALSE(engine.isAllShortWordExistsInEnglishSystemDB(oneMissing));
    std::vector<std::string> words = {"walk", "the"};
    EXPECT_TRUE(engine.isAllWordExistsInEnglishSystemDB(words));
}

TEST_F(Engine, InitializeWiresManagerAndStoreOverTheConfiguredFiles) {
    config.learnDBCapacity = 77;
    config.capacity = 88;
    config.corpusHelperConfig = 0x0100;  // only the low byte reaches the store
    engine.initialize(config);

    EXPECT_TRUE(engine.isReady());
    // 0x0100 has a low byte of 0x00, so a store that receives only that byte sees 0. If the whole
    // number got through, this would not be 0.
    EXPECT_EQ(engine.corpusStore().mConfig.mLoadOnWorker, 0);
    EXPECT_TRUE(engine.corpusStore().isSystemDictOpen());
    EXPECT_EQ(engine.corpusStore().mExplicitCapacity, 77);
    EXPECT_EQ(engine.corpusStore().mLearnedLimit, 88);
    // The two sides point at each other: the manager works on this engine's store, and the store
    // allocates from this manager's pools. Both pointers have to stay within one engine, or
    // records would live in pools that belong to another.
    EXPECT_EQ(engine.corpusManager().mCorpusDB, &engine.corpusStore());
    EXPECT_EQ(engine.corpusStore().mPools, &engine.corpusManager().mPools);
}

TEST_F(Engine, LearnsAndFindsOverItsFiles) {
    engine.initialize(config);
    // The word is learned under the keystroke "zbf" but searched with "zebra", so the hits below
    // come from the start of the word and not from its stored keys.
    EXPECT_EQ(engine.writeDBSingle(1, "zebrafish", "zbf", nullptr), ZtCorpusDBHelper::kAddInserted);

    std::vector<ZtCandidateInfo> out;
    std::string keys = "zebra";
    EXPECT_GT(engine.GetCandidates(out, keys, 0, nullptr), 0);
    EXPECT_TRUE(holds(out, "zebrafish"));

    // This drops only what is in memory. The row stays in the user database, and that is why
    // ReloadDB can bring the word back afterwards without learning it again.
    engine.freeCaches();
    // The list is emptied before every search, so a hit from an earlier one cannot satisfy or
    // spoil the next check.
    out.clear();
    engine.GetCandidates(out, keys, 0, nullptr);
    EXPECT_FALSE(holds(out, "zebrafish")) << "released from memory";

    EXPECT_EQ(engine.ReloadDB(config), 0);
    out.clear();
    engine.GetCandidates(out, keys, 0, nullptr);
    EXPECT_TRUE(holds(out, "zebrafish")) << "read back from the user database";

    EXPECT_TRUE(engine.deleteWordInEnglishSubseq("zebrafish"));
    out.clear();
    engine.GetCandidates(out, keys, 0, nullptr);
    EXPECT_FALSE(holds(out, "zebrafish"));
    EXPECT_FALSE(engine.deleteArconymSentence("see you never")) << "nothing holds it";
}

TEST_F(Engine, CleaningTheUserDatabaseForgetsItsWordsAndAnImportIsFoundAtOnce) {
    engine.initialize(config);
    engine.writeDBSingle(1, "zebrafish", "zbf", nullptr);
    // No reload follows before the search, so the word must have left memory too, not just the
    // file.
    EXPECT_EQ(engine.cleanUserDB(0), 1);
    std::vector<ZtCandidateInfo> out;
    std::string keys = "zebra";
    engine.GetCandidates(out, keys, 0, nullptr);
    EXPECT_FALSE(holds(out, "zebrafish"));

    // The word is found by the next search without ReloadDB or readDB in between, so an import has
    // to reach memory as well as the database.
    EXPECT_EQ(engine.importToUserDB(0, "zebrafish"), 1);
    out.clear();
    engine.GetCandidates(out, keys, 0, nullptr);
    EXPECT_TRUE(holds(out, "zebrafish"));
    // The path names a file that was never written, and the answer is 0 where the import above
    // gave 1.
    EXPECT_EQ(engine.importToUserDB(16, dir.file("missing.txt")), 0);
}

TEST_F(Engine, ReadDBLoadsTheUserCorpusOfAnotherFile) {
    {
        // The writer lives in a block of its own, so it is destroyed before the second engine
        // opens the same user database. What that engine finds later can only come from the file.
        SearchTypingDLLEng writer;
        writer.initialize(config);
        writer.writeDBSingle(1, "zebrafish", "zbf", nullptr);
    }
    engine.initialize(config);
    std::vector<ZtCandidateInfo> out;
    std::string keys = "zebra";
    engine.GetCandidates(out, keys, 0, nullptr);
    EXPECT_FALSE(holds(out, "zebrafish")) << "initialize loads no user corpus";
    // Here 0 means success, as it does for ReloadDB, whereas the write and import calls use 0 for
    // nothing done.
    EXPECT_EQ(engine.readDB(config.userDbPath, 0), 0);
    out.clear();
    engine.GetCandidates(out, keys, 0, nullptr);
    EXPECT_TRUE(holds(out, "zebrafish"));
}

TEST_F(Engine, AppendTextKeepsCapitalsInTheWordAndLowersTheKeys) {
    engine.initialize(config);
    EXPECT_TRUE(engine.appendTextEn("Good Morning Sir", "Good Morning Sir", nullptr));
    EXPECT_EQ(userRow("Good Morning Sir"), std::make_pair(std::string("Good Morning Sir"), std::string("good morning sir")));
}

TEST_F(Engine, AFullStoreIsToldAtMostOnceInFourSeconds) {
    RecordingCallBack callback;
    engine.initialize(config);
    engine.SetCallBack(&callback);
    fillStore();

    EXPECT_EQ(writeWhenFull("alpha", 1000), ZtCorpusDBHelper::kAddOverCapacity);
    EXPECT_EQ(writeWhenFull("bravo", 1003), ZtCorpusDBHelper::kAddOverCapacity);
    EXPECT_EQ(writeWhenFull("charlie", 1005), ZtCorpusDBHelper::kAddOverCapacity);

    // 1003 is too close to 1000 and becomes the last time; 1005 is too close to it.
    EXPECT_EQ(callback.events, std::vector<int>{SearchTypingCallBack::kExplicitWordsFull});
    EXPECT_EQ(callback.texts, std::vector<std::string>{""});
    EXPECT_EQ(callback.withData, 0);

    // 1009 is four seconds after 1005, which counts as the last time even though it brought no
    // notice. Every full write moves the time on, so a steady stream of writes less than four
    // seconds apart stays silent after its first notice.
    EXPECT_EQ(writeWhenFull("delta", 1009), ZtCorpusDBHelper::kAddOverCapacity);
    EXPECT_EQ(callback.events.size(), 2u);
}

TEST_F(Engine, WithoutACallbackAFullStoreRecordsNoTime) {
    RecordingCallBack callback;
    engine.initialize(config);
    engine.SetCallBack(&callback);
    fillStore();
    writeWhenFull("alpha", 1000);
    // If the write at 1003 were recorded without a callback, 1004 would be one second after it and
    // stay silent, leaving one event. Two events prove that the time recorded is still 1000.
    engine.SetCallBack(nullptr);
    writeWhenFull("bravo", 1003);
    engine.SetCallBack(&callback);
    writeWhenFull("charlie", 1004);
    EXPECT_EQ(callback.events.size(), 2u) << "1004 is four seconds after the last time recorded, 1000";
}

TEST(EngineInstance, OnePerProcessAndItsCallbackIsClearedOnlyByItsOwner) {
    // The instance is shared by the process, so one left by another test is dropped first;
    // otherwise isReady below could answer for an engine that was already initialized.
    SearchTypingDLLEng::resetInstance();
    SearchTypingDLLEng* engine = SearchTypingDLLEng::getInstance();
    EXPECT_EQ(SearchTypingDLLEng::getInstance(), engine);
    EXPECT_FALSE(engine->isReady());

    RecordingCallBack first;
    RecordingCallBack second;
    engine->SetCallBack(&second);
    // Clearing compares pointers: first is not the callback registered now, so second stays. An
    // owner that goes away late therefore cannot remove the callback of the one that replaced it.
    SearchTypingDLLEng::clearCallBack(&first);
    EXPECT_EQ(engine->callBack(), &second);
    SearchTypingDLLEng::clearCallBack(&second);
    EXPECT_EQ(engine->callBack(), nullptr);

    SearchTypingDLLEng::resetInstance();
    SearchTypingDLLEng::clearCallBack(&first);  // without an instance there is nothing to clear

}

}  // namespace
