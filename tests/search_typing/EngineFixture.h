// An engine over temporary installed and user-data folders, with a small dictionary, as the modes use it.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "SearchTypingFixture.h"
#include "model/SpecialModeConfig.h"
#include "search_typing/SearchTypingDLLCh.h"
#include "support/TestSupport.h"

namespace SearchTypingTest {

extern const char* const kBpmf;  // "ZIROZozeziz-bpmf"
extern const char* const kCj;    // "ZIROZozeziz-cj"

/// Two bpmf texts and one cj text, with index rows for "g1e" and "ab".
ChineseDictContent smallDictionary();

class EngineFixture : public ::testing::Test {
protected:
    EngineFixture();
    ~EngineFixture() override;

    /// A new engine over the configuration; fails the test when it is not ready.
    void start();
    /// The Chinese context's commit of one segment.
    void commit(const std::string& text, const std::string& keys, const std::string& ime = kBpmf);
    /// The acronym mode's query after its readDBChinese.
    std::vector<std::string> acronym(const std::string& keys, const std::string& ime = kBpmf);
    /// The sub-sequence mode's query after its readDBChinese.
    std::vector<std::string> subSeq(const std::string& keys, const std::string& ime = kBpmf);

    const std::string& storePath() const { return config.userDbPath; }
    const std::string& dictPath() const { return config.systemDictPath; }
    FindSequence& finder() { return engine->finder(); }

    ZeltoTest::TempDir dir;
    FixedClock clock{1700000000};
    SpecialModeConfig config;
    std::unique_ptr<SearchTypingDLLCh> engine;
};

}  // namespace SearchTypingTest
