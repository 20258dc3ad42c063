// A loaded engine database over the fixture tables with a user base in a temporary folder, for the user-word and learning tests.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PhoneticFixture.h"
#include "phonetic/WindowsBase.h"
#include "support/TestSupport.h"

namespace UserStoreTest {

/// The engine database, able to hand its process-wide custom blocks back in their first state.
class TestDatabase : public WindowsBase {
public:
    /// The next table load sets the custom blocks up anew, at their first sizes.
    void forgetCustomBlocks() {
        if (m_custHeader) m_custHeader->initialized = 0;
    }
};

class UserStoreFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    /// A fresh database loaded from the tables (the user store empty, no user base).
    void reload();
    /// reload, then the user base (USER.UDB, USER.DIC, USER.LRN); returns the load flags.
    short restart();
    /// Syllable indices of space-separated UTF-8 Zhuyin syllables.
    std::vector<std::int16_t> syllables(const std::string& zhuyin) const;
    /// Big5 values of UTF-8 text.
    static std::vector<std::uint16_t> word(const std::string& utf8) { return PhoneticTest::b5chars(utf8); }
    std::string file(const std::string& extension) const { return base + extension; }
    /// The user's change file as UTF-8 lines (without line ends).
    std::vector<std::string> dicLines() const;

    short add(const std::string& zhuyin, const std::string& text, short kind = 0);
    short del(const std::string& zhuyin, const std::string& text, short kind = 0);
    short exists(const std::string& zhuyin, const std::string& text, short kind = 0);

    ZeltoTest::TempDir dir;
    PhoneticTest::FixtureTables tables;
    EngineTablePaths paths;
    std::unique_ptr<TestDatabase> db;
    std::string base;  // user base name, without extension
};

}  // namespace UserStoreTest
