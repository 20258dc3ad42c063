// The engine fixture writes its dictionary where the Chinese configuration looks for it.
#include "EngineFixture.h"

#include <filesystem>

#include "model/SpecialMode.h"
#include "util/AVPath.h"

namespace SearchTypingTest {

// Builds temporary installed and user folders, a configuration pointing into them and a small
// dictionary at the configured path, then wraps the engine calls in short helpers. The constructor
// creates no engine, so a test can still change the configuration or replace a file before start()
// or its own initialize().
const char* const kBpmf = "ZIROZozeziz-bpmf";
const char* const kCj = "ZIROZozeziz-cj";

ChineseDictContent smallDictionary() {
    ChineseDictContent c;
    // EngineTest compares the record count with these four rows; adding or removing one changes
    // that test too.
    c.rows = {{"g4 1j4 e04 1j4", "事半功倍", kBpmf, 7},
              {"g4 1j4 e04 1j4 g4", "事半功倍事", kBpmf, 2},
              {"a b", "阿伯", kBpmf, 1},
              {"nhd oyb", "事半", kCj, 3}};
    // One index row can hold several texts, separated by line breaks; the keystrokes in the last
    // field follow the same order.
    c.index = {{"g1e", kBpmf, "事半功倍\n事半功倍事", "g4 1j4 e04 1j4\ng4 1j4 e04 1j4 g4"},
               {"ab", kBpmf, "阿伯", "a b"},
               {"no", kCj, "事半", "nhd oyb"}};
    return c;
}

EngineFixture::EngineFixture() {
    const std::string installed = dir.file("Contents");
    const std::string user = dir.file("user");
    std::filesystem::create_directories(user);
    config = SpecialMode::createChineseConfig(kBpmf, 50000, AVPath(installed), AVPath(user));
    // The dictionary path lies deeper inside the installed folder, and SQLite does not create
    // folders.
    std::filesystem::create_directories(std::filesystem::path(config.systemDictPath).parent_path());
    writeDict(config.systemDictPath, smallDictionary());
}

EngineFixture::~EngineFixture() = default;

void EngineFixture::start() {
    engine.reset(new SearchTypingDLLCh);
    engine->initialize(config);
    ASSERT_TRUE(engine->isReady());
    engine->readDBChinese(config.userDbPath, kBpmf);
}

void EngineFixture::commit(const std::string& text, const std::string& keys, const std::string& ime) {
    engine->appendLogToSearchTyping(STSegment(text, keys), ime);
}

std::vector<std::string> EngineFixture::acronym(const std::string& keys, const std::string& ime) {
    // ASSERT is not possible here, as it needs a function that returns void. A store that cannot
    // be read is recorded as a failure and the query still runs.
    EXPECT_NE(engine->readDBChinese(config.userDbPath, ime), -1);
    return engine->acronymQuerySequencesChinese(keys, ime);
}

std::vector<std::string> EngineFixture::subSeq(const std::string& keys, const std::string& ime) {
    EXPECT_NE(engine->readDBChinese(config.userDbPath, ime), -1);
    return engine->subSeqQuerySequencesChinese(keys, ime);
}

}  // namespace SearchTypingTest
