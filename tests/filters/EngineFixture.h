// An installed text-to-phonetic engine over small tables, for the pipeline, flat-interface and filter tests.
#pragma once

#include "S2PFixture.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace FiltersTest {

/// Characters with readings: 中 ㄓㄨㄥ/ㄓㄨㄥˋ, 文 ㄨㄣˊ, 漢 ㄏㄢˋ, 語 ㄩˇ, 電 ㄉㄧㄢˋ, 話 ㄏㄨㄚˋ, 一 ㄧ,
/// 百 ㄅㄞˇ, the numerals, 元 ㄩㄢˊ and 央 ㄧㄤ (Big5 A5 A1); the word 中文.
S2PFixture engineTables();

/// Writes engineTables() as <bundle>/Contents/Phtab, points ZELTO10_BUNDLE and the user dictionary
/// at the fixture, and unloads any engine and bridge before and after each test.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    /// Installs the engine over the fixture's Phtab; the install's result.
    long install();
    std::string phtab() const { return m_dir.path() + "/Contents/Phtab"; }
    ZeltoTest::TempDir m_dir;
};

}  // namespace FiltersTest
