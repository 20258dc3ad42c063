// Tests of the special-mode base, its engine records and the search-typing engine interface.
#include "model/SpecialMode.h"

#include <gtest/gtest.h>

#include <memory>

#include "SearchTypingEngineDoubles.h"
#include "support/TestSupport.h"
#include "util/AVFolder.h"
#include "util/ScopedEnv.h"  // the test helper of tests/util

namespace {

using ModelTest::RecordingEngine;
using ZeltoTest::ScopedEnv;

/// A mode that answers one candidate per typed key and records what it was asked.
class KeyEchoMode : public SpecialMode {
public:
    // Tests the common base of the special input modes through a small subclass that echoes its
    // keys, so each result shows whether a search ran and with what. The path under test starts
    // with a config record made by a factory, goes through the mode's constructor, which hands the
    // record to the engine and takes over its ready flag, and ends in updateSpecialMode, which may
    // stop before the search. Engines are replaced by a recording double that is ready only when
    // its dictionary and the folder of its user store exist.
    KeyEchoMode(SearchTypingDLLInterface* engine, const SpecialModeConfig& config)
        : SpecialMode("echo", engine, config) {}

    std::string KeystrokesRepresentation(const std::string& keys, const std::string&) override { return keys; }
    std::vector<CandidateInfo> generateCandidates(const std::string& keys) override {
        searched.push_back(keys);
        std::vector<CandidateInfo> out;
        // One candidate per byte, not per character: "ㄅ" is three bytes in UTF-8 and yields three.
        for (char key : keys) out.emplace_back(std::string(1, key), keys, CandidateSourceSpecialMode);
        return out;
    }
    // Returning true stops updateSpecialMode before it reaches generateCandidates.
    bool preSearch() override { return blockSearch; }
    void markReady() { m_ready = true; }

    std::vector<std::string> searched;
    bool blockSearch = false;
};

// Compares field by field so that a failure names the field that differs. A field added to the
// record has to be added here as well, or a difference in it goes unnoticed.
void expectSameRecord(const SpecialModeConfig& a, const SpecialModeConfig& b) {
    EXPECT_EQ(a.userDbPath, b.userDbPath);
    EXPECT_EQ(a.systemDictPath, b.systemDictPath);
    EXPECT_EQ(a.logPath, b.logPath);
    EXPECT_EQ(a.imeName, b.imeName);
    EXPECT_EQ(a.syncDbPath, b.syncDbPath);
    EXPECT_EQ(a.learnDBCapacity, b.learnDBCapacity);
    EXPECT_EQ(a.capacity, b.capacity);
    EXPECT_EQ(a.dictRecordCount, b.dictRecordCount);
    EXPECT_EQ(a.minSearchKeyLength, b.minSearchKeyLength);
    EXPECT_EQ(a.relaxAcronymLength, b.relaxAcronymLength);
    EXPECT_EQ(a.corpusHelperConfig, b.corpusHelperConfig);
}

// The folders are given with and without a trailing slash, and both must join with a single one.
// The module folder is the input method name up to its hyphen ("ZIROZozeziz" from
// "ZIROZozeziz-bpmf"), while the Chinese record keeps the full name. The expected records are
// filled by position, so they depend on the order of the fields in SpecialModeConfig.
TEST(SpecialModeConfig, DefaultAndFactoryRecordsUnderInjectedFolders) {
    struct Case {
        const char* name;
        SpecialModeConfig record;
        SpecialModeConfig expected;
    };
    // Expected fields in declaration order: user store, dictionary, log, input method, sync store,
    // learned capacity, sentence capacity, dictionary records, minimum keys, acronym length, corpus word.
    const Case cases[] = {
        {"default", SpecialModeConfig(), SpecialModeConfig{"", "", "", "", "", 0, 500, 0, 0, 0, 0}},
        {"Chinese",
         SpecialMode::createChineseConfig("ZIROZozeziz-bpmf", 50000, AVPath("/opt/z/Contents"),
                                          AVPath("/home/u/data/")),
         SpecialModeConfig{"/home/u/data/SearchTypingDataZH.db", "/opt/z/Contents/Modules/ZIROZozeziz/DictZH.db",
                           "/home/u/data/ime.log", "ZIROZozeziz-bpmf", "", 50000, 1500, 0, 2, 5, 0}},
        {"English",
         SpecialMode::createZODOVerezudConfig("ZODOVerezud", 10000, AVPath("/opt/z/Contents/"), AVPath("/home/u/data")),
         SpecialModeConfig{"/home/u/data/SearchTypingDataENG2.db", "/opt/z/Contents/Modules/ZODOVerezud/DictEn.db",
                           "/home/u/data/imeEng.log", "", "/home/u/data/SearchTypingSyncENG.db", 10000, 1000, 0, 2, 0,
                           0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expectSameRecord(c.record, c.expected);
    }
}

TEST(SpecialModeConfig, RecordsWithoutInjectedFoldersUseTheFolderService) {
    ZeltoTest::TempDir home;
    ZeltoTest::TempDir bundle;
    // Points AVFolder at the fixture folders.
    ScopedEnv homeVariable("HOME", home.path());
    ScopedEnv bundleVariable("ZELTO10_BUNDLE", bundle.path());
    const std::string userData = home.path() + "/Library/Application Support/ZELTO10/UserData/Zelto10";

    // Another suffix, "-cj", leads to the same module folder and dictionary.
    const SpecialModeConfig chinese = SpecialMode::createChineseConfig("ZIROZozeziz-cj", 7);
    EXPECT_EQ(chinese.systemDictPath, bundle.path() + "/Modules/ZIROZozeziz/DictZH.db");
    EXPECT_EQ(chinese.userDbPath, userData + "/SearchTypingDataZH.db");
    // Leaving out the folders must equal passing in the ones the folder service gives.
    expectSameRecord(chinese, SpecialMode::createChineseConfig("ZIROZozeziz-cj", 7, AVPath(bundle.path()),
                                                               AVFolder::getInstance()->userDataDir()));

    const SpecialModeConfig english = SpecialMode::createZODOVerezudConfig("ZODOVerezud", 9);
    EXPECT_EQ(english.systemDictPath, bundle.path() + "/Modules/ZODOVerezud/DictEn.db");
    EXPECT_EQ(english.syncDbPath, userData + "/SearchTypingSyncENG.db");
}

TEST(SpecialMode, BaseAnswers) {
    KeyEchoMode mode(nullptr, SpecialModeConfig());
    std::vector<CandidateInfo> candidates = {CandidateInfo("甲", "j", CandidateSourceSpecialMode)};
    // These three calls do nothing in the base class: the checks below find no highlight on the
    // candidate and no search made.
    mode.updateCandidatesHighlight(candidates);
    mode.deleteWordFromDB("甲", "j");
    mode.endContext();

    EXPECT_EQ(mode.name(), "echo");
    EXPECT_EQ(mode.pageSize(), 9);
    EXPECT_TRUE(mode.commitBufferAfterSelectingCandidate());
    EXPECT_EQ(mode.selectCandidate("甲", "j"), 0);
    EXPECT_FALSE(mode.isAcronym());
    EXPECT_FALSE(mode.isSubSeq());
    EXPECT_FALSE(mode.isPhonetic());
    EXPECT_EQ(mode.getModeDisplayPrefix(), "");
    EXPECT_EQ(mode.firstPageSize(), 0);
    EXPECT_TRUE(candidates[0].highlightPoints.empty());
    EXPECT_TRUE(mode.searched.empty());
}

TEST(SpecialMode, SearchStartsAtTheRecordsMinimumKeyLength) {
    SpecialModeConfig negative;
    // A negative minimum must act like none; compared with an unsigned length it could turn into a
    // huge number and block every search.
    negative.minSearchKeyLength = -3;
    const SpecialModeConfig chinese =
        SpecialMode::createChineseConfig("ZIROZozeziz-bpmf", 100, AVPath("/i"), AVPath("/u"));
    struct Case {
        const char* name;
        SpecialModeConfig config;
        const char* keys;
        bool searched;
    };
    // The minimum counts bytes: the Chinese record asks for 2, so "a" is too short while the
    // single key "ㄅ", with 3 bytes, is searched. The default record has a minimum of 0, which lets
    // even the empty key through.
    const Case cases[] = {
        {"Chinese record, one key", chinese, "a", false},
        {"Chinese record, no key", chinese, "", false},
        {"Chinese record, two keys", chinese, "ab", true},
        {"Chinese record, one three-byte key", chinese, "ㄅ", true},
        {"default record, one key", SpecialModeConfig(), "a", true},
        {"default record, no key", SpecialModeConfig(), "", true},
        {"negative minimum", negative, "a", true},
    };
    for (const Case& c : cases) {
        // A new mode for each case keeps the keys recorded by one case out of the next.
        KeyEchoMode mode(nullptr, c.config);
        const auto found = mode.updateSpecialMode(c.keys);
        EXPECT_EQ(!mode.searched.empty(), c.searched) << c.name;
        if (c.searched) {
            // The search must run exactly once and with the whole key string.
            EXPECT_EQ(mode.searched, std::vector<std::string>{c.keys}) << c.name;
            EXPECT_EQ(found.size(), std::string(c.keys).size()) << c.name;
        } else {
            EXPECT_TRUE(found.empty()) << c.name;
        }
    }
}

TEST(SpecialMode, PreSearchBlocksTheSearch) {
    // The default record has no minimum length, so only preSearch can hold back "abc".
    KeyEchoMode mode(nullptr, SpecialModeConfig());
    mode.blockSearch = true;
    EXPECT_TRUE(mode.updateSpecialMode("abc").empty());
    // An empty result alone could also come from a search that found nothing; this shows that none
    // was started.
    EXPECT_TRUE(mode.searched.empty());
    mode.blockSearch = false;
    EXPECT_EQ(mode.updateSpecialMode("abc").size(), 3u);
}

TEST(SpecialMode, WithoutAnEngineNotReadyUntilTheSubclassSaysSo) {
    // With a null engine there is no ready flag to take over, so readiness rests on the subclass
    // setting m_ready.
    KeyEchoMode mode(nullptr, SpecialModeConfig());
    EXPECT_FALSE(mode.isReady());
    mode.markReady();
    EXPECT_TRUE(mode.isReady());
}

class SpecialModeOverEngine : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(ZeltoTest::writeFile(installed.file("Modules/ZIROZozeziz/DictZH.db"), "dictionary"));
        // The double checks only the folder of the user store, so the store file itself is not
        // made.
        ASSERT_TRUE(ZeltoTest::writeFile(userData.file("keep"), ""));
    }
    SpecialModeConfig chineseRecord() const {
        return SpecialMode::createChineseConfig("ZIROZozeziz-bpmf", 50000, AVPath(installed.path()),
                                                AVPath(userData.path()));
    }

    ZeltoTest::TempDir installed;
    ZeltoTest::TempDir userData;
};

TEST_F(SpecialModeOverEngine, InitializesTheEngineWithItsCopyAndTakesItsReadyFlag) {
    // Declared before the modes, so it outlives them; they are given only a plain pointer to it.
    RecordingEngine engine;
    const SpecialModeConfig record = chineseRecord();
    KeyEchoMode mode(&engine, record);

    // Building the mode is enough to initialize the engine; nothing else has been called yet.
    ASSERT_EQ(engine.configs.size(), 1u);
    expectSameRecord(engine.configs[0], record);
    expectSameRecord(mode.config(), record);
    EXPECT_TRUE(mode.isReady());
    EXPECT_EQ(engine.dictionary(), installed.path() + "/Modules/ZIROZozeziz/DictZH.db");
    EXPECT_EQ(engine.store(), userData.path() + "/SearchTypingDataZH.db");
    EXPECT_EQ(engine.log(), userData.path() + "/ime.log");
    EXPECT_EQ(engine.sentenceCapacity(), 1500);
    EXPECT_EQ(engine.learningCapacity(), 50000);

    // Every mode built over the process-wide engine initializes it again.
    KeyEchoMode second(&engine, record);
    EXPECT_EQ(engine.configs.size(), 2u);
}

TEST_F(SpecialModeOverEngine, EngineThatCannotOpenItsDictionaryLeavesTheModeNotReady) {
    RecordingEngine engine;
    // The user folder is passed as the installed folder too. It holds no
    // Modules/ZIROZozeziz/DictZH.db, so the dictionary alone is missing while the store's folder
    // exists.
    KeyEchoMode mode(&engine,
                     SpecialMode::createChineseConfig("ZIROZozeziz-bpmf", 1, AVPath(userData.path()), AVPath(userData.path())));
    EXPECT_FALSE(engine.isReady());
    EXPECT_FALSE(mode.isReady());
}

TEST(SearchTypingDLLInterface, NewEngineDefaultsAndDeletionThroughTheInterface) {
    bool destroyed = false;
    // Held by the interface type on purpose: deleting through it reaches the double's destructor
    // only if the interface's destructor is virtual.
    std::unique_ptr<SearchTypingDLLInterface> engine(new RecordingEngine(&destroyed));
    // The cast is valid because the object was made as a RecordingEngine. The reference dangles
    // after reset(), so it is not used below that call.
    const auto& recording = static_cast<const RecordingEngine&>(*engine);
    EXPECT_FALSE(engine->isReady());
    // Before initialize both capacities are 500, whereas a default record carries 0 for the
    // learned one.
    EXPECT_EQ(recording.sentenceCapacity(), 500);
    EXPECT_EQ(recording.learningCapacity(), 500);
    EXPECT_TRUE(recording.log().empty());
    engine->freeCaches();
    EXPECT_EQ(recording.freeCalls, 1);

    engine.reset();
    // The flag lives outside the engine, so it can still be read once the engine is gone.
    EXPECT_TRUE(destroyed);
}

}  // namespace
