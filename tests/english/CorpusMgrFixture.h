// A corpus manager wired to its store over a small dictionary and fresh user and sync databases, as its owner
// wires them.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "english/ZtCorpusDBHelper.h"
#include "english/ZtCorpusMgr.h"
#include "support/TestSupport.h"

namespace EnglishTest {

class CorpusMgrTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    /// Learns a word or phrase as the typing front does (frequency 1); the manager's answer.
    int learn(const std::string& word, std::uint32_t type = 2, const ZtInputCondition* condition = nullptr);
    /// Adds a row straight to the sync database and reloads.
    void addSyncRow(const std::string& word, int type);
    /// The words of a query's candidates, in order.
    std::vector<std::string> query(const std::string& keys, const ZtInputCondition* condition = nullptr);
    /// The word search alone, for keys without a space.
    std::vector<ZtCandidateInfo> wordSearch(const std::string& keys);
    /// The in-memory row of the word; null when there is none.
    const ZtCandidateInfo* userRow(const std::string& word) const;
    /// Whether the user database holds a live row of the word.
    bool storedInUserDB(const std::string& word);
    static bool holds(const std::vector<std::string>& words, const std::string& word);

    ZeltoTest::TempDir dir;
    ZtCorpusDBHelper store;
    ZtCorpusMgr mgr;
};

}  // namespace EnglishTest
