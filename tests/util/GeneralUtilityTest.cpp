// Diagnostics: the fatal assertion, standard-error lines and the start-up log files.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "ScopedEnv.h"
#include "support/TestSupport.h"
#include "util/AVFolder.h"
#include "util/AVSystemUtility.h"
#include "util/GeneralUtility.h"

namespace {

using ZeltoTest::ScopedEnv;
using ZeltoTest::TempDir;

TEST(ZtAssertDeathTest, FalseStateLogsTheMessageLiterallyAndAborts) {
    // This style runs the test binary afresh for the child process instead of continuing from a
    // bare fork, which matters when other threads may exist.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The escaped bytes are the UTF-8 form of the full-width colon U+FF1A. The group after the
    // message lets any output, line breaks included, stand before the assertion text.
    EXPECT_DEATH(ZT_ASSERT(false, "50%"), "Error\xEF\xBC\x9A 50%\n(.|\n)*Assertion `assertState' failed");
    // The message must be printed as data. Used as a format string, it would read arguments that
    // were not passed, and %n would even write through one.
    EXPECT_DEATH(ZT_ASSERT(false, "%s%n%d"), "Error\xEF\xBC\x9A %s%n%d");
}

TEST(ZtAssert, TrueStateWritesNothing) {
    testing::internal::CaptureStderr();
    ZT_ASSERT(true, "never shown");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST(ZtReport, FalseStateLogsTheAssertionLineAndReturns) {
    testing::internal::CaptureStderr();
    ZT_REPORT(true, "never shown");
    ZT_REPORT(false, "50%");
    // Comparing the whole output also proves that the true state wrote nothing.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Error\xEF\xBC\x9A 50%\n");
}

TEST(GrumbleOnly, WritesFormattedLineToStandardError) {
    testing::internal::CaptureStderr();
    _grumbleOnly("%d items of %s", 5, "text");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "5 items of text\n");
}

TEST(CurrentDateTime, HasTheFixedNineteenCharacterForm) {
    std::string text = _getCurrentDateTime();
    EXPECT_TRUE(std::regex_match(text, std::regex("[0-9]{4}_[0-9]{2}_[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2}"))) << text;
}

// A HOME of its own, with the user-data folder created as the host would.
class UserDataFiles : public ::testing::Test {
protected:
    // HOME must point to the temporary folder before the user-data path is asked for, so the
    // lookup is in the body, after the members are set up.
    UserDataFiles() : m_home("HOME", m_dir.path()) {
        folder = AVFolder::getInstance()->userDataDir();
        AVSystemUtility::createFolder(folder);
    }
    std::string file(const char* name) const { return folder.addSubPath(std::string(name)).toU8(); }

    // Declared before the HOME override because members are built in this order and the override
    // needs the path.
    TempDir m_dir;
    ScopedEnv m_home;
    AVPath folder{""};
};

TEST_F(UserDataFiles, InitLogAppendsStampedLinesAndCleanupEmptiesIt) {
    EXPECT_EQ(initLogPath(), AVPath(file("init.log.txt")).toU16());
    _writeToInitLogFile("first");
    _writeToInitLogFile("second");
    // The square brackets are escaped so that the regular expression takes them literally instead
    // of as a character class.
    const std::string stamp = "\\[[0-9]{4}_[0-9]{2}_[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2}\\] ";
    std::string log = ZeltoTest::readFile(file("init.log.txt"));
    EXPECT_TRUE(std::regex_match(log, std::regex(stamp + "first\n" + stamp + "second\n"))) << log;

    cleanupInitLogFile();
    // Cleaning up truncates the file but does not delete it.
    EXPECT_TRUE(AVSystemUtility::fileExists(AVPath(file("init.log.txt"))));
    EXPECT_EQ(ZeltoTest::readFile(file("init.log.txt")), "");

    _writeToInitLogFile("third");
    // A null message still writes the stamp but no text and no line break, so the pattern below
    // ends right after the second stamp.
    _writeToInitLogFile(nullptr);
    log = ZeltoTest::readFile(file("init.log.txt"));
    EXPECT_TRUE(std::regex_match(log, std::regex(stamp + "third\n" + stamp))) << log;
}

TEST_F(UserDataFiles, OrzAppendsPlainLines) {
    orz("one");
    // Null adds nothing here, not even an empty line, unlike the init log.
    orz(nullptr);
    orz("two");
    EXPECT_EQ(ZeltoTest::readFile(file("orz.txt")), "one\ntwo\n");
}

TEST_F(UserDataFiles, MurmurWritesLongTextWholeToBothPlaces) {
    const std::string longText(5000, 'x');
    for (auto murmur : {&_murmur, &_grumbleWithOrz}) {
        // Both functions append to this file, so without the removal the second round would also
        // find the line of the first.
        AVSystemUtility::removeFile(AVPath(file("orz.txt")));
        testing::internal::CaptureStderr();
        murmur("%s-%d", longText.c_str(), 7);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), longText + "-7\n");
        EXPECT_EQ(ZeltoTest::readFile(file("orz.txt")), longText + "-7\n");
    }
}

// Uses no fixture, because the fixture would create the very folder whose absence is tested.
TEST(DiagnosticsWithoutUserDataFolder, ReturnNormallyAndCreateNothing) {
    TempDir home;
    {
        // The first getInstance of a process creates the folder; let it do so elsewhere.
        TempDir elsewhere;
        ScopedEnv env("HOME", elsewhere.path());
        // Called for its side effect alone, while HOME still points to the other folder.
        AVFolder::getInstance();
    }
    ScopedEnv env("HOME", home.path());
    testing::internal::CaptureStderr();
    orz("lost");
    _writeToInitLogFile("lost");
    cleanupInitLogFile();
    _grumbleWithOrz("still %s", "here");
    _murmur("still %s", "here");
    // Only the last two calls also write to standard error, and they do so although their log file
    // cannot be written; the first three stay silent.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "still here\nstill here\n");
    EXPECT_FALSE(AVSystemUtility::fileExists(AVPath(home.path() + "/Library")));
}

}  // namespace
