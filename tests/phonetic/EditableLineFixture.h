// Fixture of the input-line tests: the small fixture tables loaded into a database and a line installed on it.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "phonetic/WindowsBase.h"
#include "phonetic/learnRecord.h"
#include "phonetic/winAnalysisEntity.h"
#include "phonetic/zeltoApBase.h"
#include "support/TestSupport.h"

namespace LineTest {

/// Records every key a line commits.
class KeyRecorder : public zeltoApBase {
public:
    short sendKey(short key, short code, short flag) override;
    void shareCpuTime() override { ++cpuShares; }

    /// Committed text in UTF-8 (Big5 bytes and typed keys of flag-0 keys).
    std::string text() const;
    /// Number of commits closed (flag 1).
    int commits() const;

    std::vector<std::array<short, 3>> keys;
    int cpuShares = 0;
};

/// A line that records the lessons it hands to the learning store.
class RecordingLine : public winAnalysisEntity {
public:
    /// Each lesson as "word score" (word in UTF-8).
    std::vector<std::string> lessons;

protected:
    short teach(learnRecord* lessonArray, short n) override;
};

/// The fixture tables (ㄅㄚ 八巴吧, ㄋㄧˇ 你擬, ㄏㄠˇ 好郝, ... and the word 你好) and a line installed on them.
class EditableLineTest : public ::testing::Test {
protected:
    void SetUp() override;

    /// Syllable index of a UTF-8 Zhuyin syllable.
    short index(const std::string& zhuyin) const;
    /// Inserts each space-separated syllable; returns the last provisional character.
    short type(const std::string& syllables);
    /// Runs a small script: a lowercase letter, digit or ',' is typed; 'S' inserts ㄅㄚ; 'L' and 'R'
    /// move the cursor left and right; 'T' toggles the mark.
    void script(const std::string& steps);
    /// The visible text in UTF-8.
    std::string shown() const;
    /// The visible attribute bytes.
    std::string marks() const;
    /// The visible units: "S" syllable, "M" mark, "L<n>", "D<n>", "O<n>", "B<n>" runs; blank-separated.
    std::string units() const;

    ZeltoTest::TempDir dir;
    std::unique_ptr<WindowsBase> base;
    KeyRecorder app;
    RecordingLine line;
};

}  // namespace LineTest
