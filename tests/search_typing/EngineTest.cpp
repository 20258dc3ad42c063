// Tests of the engine: initialization and its reports, the debug log, opening the user store again.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <iostream>

#include "EngineFixture.h"
#include "model/SpecialMode.h"
#include "util/ScopedEnv.h"

namespace {

using namespace SearchTypingTest;
using Strings = std::vector<std::string>;

// Checks what initialize() decides and says: which state of the dictionary or user store makes the
// engine unready, which one is skipped silently, and that a problem is reported on standard error
// just once. Most tests first put the files or configuration into the state in question, then
// initialize while capturing the output, and finally look at the finder, the query results and the
// bytes on disk. The rest cover the debug log, opening the store again after its caches are freed,
// and the single shared engine.
const char* const kDictReport = "系統詞庫出現錯誤, 請重新安裝 ";
const char* const kStoreReport = "請更新或移除快打詞庫：";

class EngineTest : public EngineFixture {
protected:
    // Initializes a fresh engine and answers what it wrote to standard error.
    std::string initializeCapturing() {
        // An engine that already exists is kept, so a second call tests repeated initialization.
        // Tests that want a new one reset it first.
        if (!engine) engine.reset(new SearchTypingDLLCh);
        ::testing::internal::CaptureStderr();
        engine->initialize(config);
        return ::testing::internal::GetCapturedStderr();
    }
    // Works on a missing file as well as on the finished dictionary: the table is created only if
    // needed, and the primary key makes the new version replace the old one. Callers wrap it in
    // ASSERT_NO_FATAL_FAILURE, because an ASSERT in here ends only this function.
    void writeVersion(const std::string& path, const std::string& version) {
        ASSERT_TRUE(runSQL(path, "CREATE TABLE IF NOT EXISTS DbInfo (key TEXT PRIMARY KEY NOT NULL, value TEXT);"
                                 "INSERT OR REPLACE INTO DbInfo VALUES ('kernelversion', '" + version + "');"));
    }
};

TEST_F(EngineTest, InitializeOpensBothFilesOnce) {
    EXPECT_EQ(initializeCapturing(), "");
    EXPECT_TRUE(engine->isReady());
    ChineseUserDB* store = finder().userStore();
    ASSERT_NE(store, nullptr);
    ASSERT_NE(finder().dictionary(), nullptr);
    EXPECT_EQ(finder().sentenceCapacity(), 1500u);
    EXPECT_EQ(finder().learnDBCapacity(), 50000u);
    EXPECT_EQ(finder().relaxAcronymLength(), 5u);
    EXPECT_EQ(store->capacity(), 50000u);
    EXPECT_EQ(integer(storePath(), "SELECT count(*) FROM DbInfo;"), 2);

    // Initializing again keeps the same store object, and it stays open.
    EXPECT_EQ(initializeCapturing(), "");
    EXPECT_TRUE(engine->isReady());
    EXPECT_EQ(finder().userStore(), store);
    EXPECT_TRUE(store->isOpen());
}

TEST_F(EngineTest, DictionaryOfAnotherVersionIsReportedOnce) {
    ASSERT_NO_FATAL_FAILURE(writeVersion(dictPath(), "3.0"));
    const std::string report = initializeCapturing();
    // Each problem gives two lines, one in Chinese and one in English, both with the path.
    EXPECT_EQ(report, kDictReport + dictPath() + "\nPlease reinstall Chinese DB: " + dictPath() + "\n");
    EXPECT_FALSE(engine->isReady());
    EXPECT_EQ(finder().userStore(), nullptr);
    // The dictionary is checked before the store is opened, so a refused dictionary leaves no new
    // file in the user folder.
    EXPECT_FALSE(ZeltoTest::readFile(storePath()).size());  // the store was not even created

    // The second attempt is silent but does not turn the engine ready.
    EXPECT_EQ(initializeCapturing(), "");
    EXPECT_FALSE(engine->isReady());
}

TEST_F(EngineTest, UnreadableDictionaryIsSkippedAndRecallStillWorks) {
    struct Case {
        const char* name;
        std::string bytes;  ///< empty: a folder in its place
    };
    // The damaged header needs an explicit length of 16, since the signature ends in a zero byte
    // that would otherwise be cut off. With the 4080 filler bytes the file has 4096 bytes and a
    // valid signature, so it fails later than plain text does.
    const Case cases[] = {
        {"text", "this is not a dictionary\n"},
        {"damaged header", std::string("SQLite format 3\0", 16) + std::string(4080, '\x7f')},
        {"folder", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case, because the path holds a file in some cases and a folder in
        // another.
        ZeltoTest::TempDir installed;
        config.systemDictPath = installed.file("DictZH.db");
        if (c.bytes.empty()) {
            ASSERT_EQ(::mkdir(dictPath().c_str(), 0700), 0);
        } else {
            ASSERT_TRUE(ZeltoTest::writeFile(dictPath(), c.bytes));
        }
        // Without a new engine the later cases would only repeat the initialization of the first.
        engine.reset();
        EXPECT_EQ(initializeCapturing(), "");
        EXPECT_TRUE(engine->isReady());
        EXPECT_EQ(finder().dictionary(), nullptr);
        EXPECT_NE(finder().userStore(), nullptr);
        commit("事半功倍", "g4 1j4 e04 1j4");
        // Recall works from the sentence just committed, whereas the sub-sequence query finds
        // nothing without the dictionary.
        EXPECT_EQ(acronym("g1e1"), Strings{"事半功倍"});
        EXPECT_EQ(subSeq("g1e"), Strings{});
        EXPECT_EQ(initializeCapturing(), "");
        EXPECT_TRUE(engine->isReady());
    }
}

TEST_F(EngineTest, StoreOfAnotherVersionIsReportedOnceAndNeverWritten) {
    ASSERT_NO_FATAL_FAILURE(writeVersion(storePath(), "3.0"));
    const std::string before = ZeltoTest::readFile(storePath());
    const std::string report = initializeCapturing();
    EXPECT_EQ(report, kStoreReport + storePath() + "\nPlease update or remove the ST DB: " + storePath() + "\n");
    EXPECT_FALSE(engine->isReady());
    EXPECT_EQ(initializeCapturing(), "");
    EXPECT_FALSE(engine->isReady());

    // The refused store was not kept, so reading, writing and removing all answer -1. The query
    // further down calls the engine directly, because the acronym() helper expects readDBChinese
    // to succeed.
    EXPECT_EQ(engine->readDBChinese(storePath(), kBpmf), -1);
    EXPECT_EQ(engine->lastError(), "Chinese User DB not set!");
    commit("事半功倍", "g4 1j4 e04 1j4");
    EXPECT_EQ(engine->writeDBChineseSingle("事半功倍", "g4 1j4 e04 1j4", kBpmf), -1);
    EXPECT_EQ(engine->removeDBChinese(storePath(), "事半功倍", kBpmf), -1);
    // Cached in memory only.
    EXPECT_EQ(engine->acronymQuerySequencesChinese("g1e1", kBpmf), Strings{"事半功倍"});
    EXPECT_EQ(ZeltoTest::readFile(storePath()), before);
}

TEST_F(EngineTest, UnopenableStoreIsReported) {
    // SQLite creates a missing file but not the folders above it, so this open has to fail.
    config.userDbPath = dir.file("no/such/folder/SearchTypingDataZH.db");
    const std::string report = initializeCapturing();
    EXPECT_NE(report.find(kStoreReport), std::string::npos);
    EXPECT_FALSE(engine->isReady());
}

TEST_F(EngineTest, MissingDictionaryIsSkipped) {
    config.systemDictPath = dir.file("missing/DictZH.db");
    // A missing dictionary is treated like an unreadable one: no report and a ready engine. Only a
    // wrong version or a wrong record count stops it.
    EXPECT_EQ(initializeCapturing(), "");
    EXPECT_TRUE(engine->isReady());
    EXPECT_EQ(finder().dictionary(), nullptr);
    EXPECT_TRUE(subSeq("g1e").empty());
}

TEST_F(EngineTest, RecordCountIsComparedWhenAsked) {
    // Matches the four rows of smallDictionary(); the 5 below is wrong by one.
    config.dictRecordCount = 4;
    EXPECT_EQ(initializeCapturing(), "");
    EXPECT_TRUE(engine->isReady());

    engine.reset();
    config.dictRecordCount = 5;
    const std::string report = initializeCapturing();
    EXPECT_EQ(report, "系統詞庫資料數不正確, 請重新安裝 " + dictPath() + "\nChinese DB was corrupt, please reinstall: " +
                          dictPath() + "\n");
    EXPECT_FALSE(engine->isReady());
}

TEST_F(EngineTest, SpecialModeIsReadyExactlyWhenTheEngineIs) {
    // Fills in the two methods the test has no use for, so that the base class can be constructed
    // and asked whether it is ready.
    struct Mode : SpecialMode {
        using SpecialMode::SpecialMode;
        std::string KeystrokesRepresentation(const std::string& keys, const std::string&) override { return keys; }
        std::vector<CandidateInfo> generateCandidates(const std::string&) override { return {}; }
    };
    SearchTypingDLLCh good;
    EXPECT_TRUE(Mode("acronym", &good, config).isReady());

    // Written only after the good engine has read the dictionary, so the two engines meet
    // different versions of the same file.
    ASSERT_NO_FATAL_FAILURE(writeVersion(dictPath(), "1.0"));
    SearchTypingDLLCh bad;
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(Mode("acronym", &bad, config).isReady());
    ::testing::internal::GetCapturedStderr();
}

TEST_F(EngineTest, NoDebugLogWithoutTheVariable) {
    ZeltoTest::ScopedEnv unset("ZELTO9_IME_DEBUG");
    start();
    commit("事半功倍", "g4 1j4 e04 1j4");
    acronym("g1");
    EXPECT_FALSE(ZeltoTest::readFile(config.logPath).size());
    // An empty result from readFile could also mean an empty file; stat failing shows that no log
    // was created at all.
    struct stat st;
    EXPECT_NE(::stat(config.logPath.c_str(), &st), 0);

    // With the variable unset, a log left over from earlier is neither emptied nor extended.
    ASSERT_TRUE(ZeltoTest::writeFile(config.logPath, "earlier\n"));
    engine->initialize(config);
    EXPECT_EQ(ZeltoTest::readFile(config.logPath), "earlier\n");
}

TEST_F(EngineTest, DebugLogHoldsTheDiagnosticsAndNothingElse) {
    ASSERT_TRUE(ZeltoTest::writeFile(config.logPath, "old session\n"));
    ::chmod(config.logPath.c_str(), 0644);
    // An empty value still turns the log on: being set is what counts.
    ZeltoTest::ScopedEnv on("ZELTO9_IME_DEBUG", "");
    start();
    struct stat st;
    ASSERT_EQ(::stat(config.logPath.c_str(), &st), 0);
    // The file existed with mode 0644, so the engine has to narrow the rights of an old log too,
    // not only choose them for a new one.
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    commit("事半功倍", "g4 1j4 e04 1j4");
    EXPECT_EQ(acronym("zz"), Strings{});
    EXPECT_EQ(acronym("g1e1"), Strings{"事半功倍"});
    // 101 is SQLITE_DONE.
    EXPECT_EQ(engine->writeDBChineseSingle("事半功倍", "g4 1j4 e04 1j4", kBpmf), 101);
    ::testing::internal::CaptureStderr();
    // The engine writes to its log without redirecting standard error for the whole process, so
    // output from elsewhere still arrives there and stays out of the log.
    std::cerr << "another component\n";
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "another component\n");

    const std::string log = ZeltoTest::readFile(config.logPath);
    EXPECT_EQ(log.find("old session"), std::string::npos);
    EXPECT_EQ(log.find("another component"), std::string::npos);
    EXPECT_NE(log.find("inputKeystroke is zz\nNo match! Free candidateStrings\n"), std::string::npos);
    EXPECT_NE(log.find("Sorted candidate: 事半功倍,0,<g1e1>\n"), std::string::npos);
    EXPECT_NE(log.find("INSERT with inputSubSeq1 set to g1e1\n"), std::string::npos);
}

TEST_F(EngineTest, ReadingWithoutAPathNeedsAnEarlierStore) {
    SearchTypingDLLCh fresh;
    EXPECT_EQ(fresh.readDBChinese("", kBpmf), -1);
    EXPECT_EQ(fresh.lastError(), "Chinese User DB not set!");

    start();
    ASSERT_EQ(engine->writeDBChineseSingle("阿伯", "a b", kBpmf), 101);
    // An empty path means the store already in use; the answer is 1 with one learned entry in it.
    EXPECT_EQ(engine->readDBChinese("", kBpmf), 1);

    // Freeing the caches lets go of the store, so an empty path has nothing to fall back on.
    // Naming the path opens the store again, and the learned entry is still in the file.
    engine->freeCaches();
    EXPECT_EQ(finder().userStore(), nullptr);
    EXPECT_EQ(engine->readDBChinese("", kBpmf), -1);
    EXPECT_EQ(engine->readDBChinese(storePath(), kBpmf), 1);
    ASSERT_NE(finder().userStore(), nullptr);
    EXPECT_TRUE(finder().userStore()->isOpen());
}

TEST(EngineInstanceTest, OneEnginePerProcessUntilReset) {
    SearchTypingDLLCh* first = SearchTypingDLLCh::getInstance();
    EXPECT_EQ(SearchTypingDLLCh::getInstance(), first);
    EXPECT_FALSE(first->isReady());
    // After this the first pointer is not used again; the next getInstance() makes a new engine.
    // The last reset keeps that one from reaching other tests in the same process.
    SearchTypingDLLCh::resetInstance();
    EXPECT_NE(SearchTypingDLLCh::getInstance(), nullptr);
    SearchTypingDLLCh::resetInstance();
}

}  // namespace
