// Tests of the diagnostic loggers, their factory and the stopwatch.
#include "util/ZTLogger.h"
#include "util/ZTLoggerFactory.h"
#include "util/ZTTimer.h"

#include "util/AVFolder.h"
#include "util/AVSystemUtility.h"

#include "ScopedEnv.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using ZeltoTest::ScopedEnv;
using ZeltoTest::TempDir;

// A temporary HOME and a factory with no loggers yet, as at process start.
class ZTLoggerTest : public testing::Test {
protected:
    ZTLoggerTest() : m_home("HOME", m_dir.path()) {
        // The factory's list is static and outlives a test, so loggers made under an earlier HOME
        // have to go first.
        ZTLoggerFactory::m_loggers.clear();
        AVFolder::getInstance()->ensureUserDataFolderExist();
    }
    // This body runs before the members are destroyed, so buffered lines that a dying logger
    // writes still find the temporary folder.
    ~ZTLoggerTest() override { ZTLoggerFactory::m_loggers.clear(); }

    std::string userFile(const std::string& name) const {
        return AVFolder::getInstance()->userDataDir().addSubPath(name).toU8();
    }
    void seedUserFile(const std::string& name, const std::string& bytes) const {
        // ASSERT_TRUE leaves just this helper; the calling test goes on after a failure.
        ASSERT_TRUE(ZeltoTest::writeFile(userFile(name), bytes));
    }

    // Must stay above m_home: members are built in declaration order, and m_home takes its value
    // from this folder's path. It is also destroyed after m_home.
    TempDir m_dir;
    ScopedEnv m_home;
};

TEST_F(ZTLoggerTest, LearningLoggerIsNoOpWithoutItsVariable) {
    ScopedEnv unset("ZELTO9_LEARNING");
    seedUserFile("learning.txt", "old");
    ZTLogger* logger = ZTLoggerFactory::getInstance<ZTLoggerReal>(ZTLoggerFactory::ZTLoggerTypeLearning);
    ASSERT_NE(logger, nullptr);
    EXPECT_TRUE(logger->isNoOp());
    // A no-op logger does not even buffer, so the size stays 0 and any index reads as "N/A".
    logger->append("a");
    logger->append("b");
    EXPECT_EQ(logger->size(), 0u);
    EXPECT_EQ(logger->at(5), "N/A");
    logger->flush();
    EXPECT_FALSE(logger->isFileAppending());
    EXPECT_EQ(ZeltoTest::readFile(userFile("learning.txt")), "old");
    // The variable is read once per process: setting it later changes nothing.
    ScopedEnv set("ZELTO9_LEARNING", "1");
    // Type 3 is the learning logger's slot, as the equal pointer shows.
    EXPECT_EQ(ZTLoggerFactory::getInstance<ZTLoggerReal>(3), logger);
    EXPECT_TRUE(ZTLoggerFactory::getInstance<ZTLoggerReal>(3)->isNoOp());
}

TEST_F(ZTLoggerTest, LearningLoggerStartsTheFileAfreshWithItsHeader) {
    ScopedEnv set("ZELTO9_LEARNING", "yes");
    seedUserFile("learning.txt", "earlier run\n");
    ZTLogger* logger = ZTLoggerFactory::getInstance<ZTLoggerReal>(3);
    EXPECT_FALSE(logger->isNoOp());
    EXPECT_TRUE(logger->isFileAppending());
    // The header is on disk before anything is appended or flushed. It holds the time of the run,
    // so it is read back here and used as a prefix for the later comparisons.
    std::string header = ZeltoTest::readFile(userFile("learning.txt"));
    ASSERT_EQ(header.rfind("$Record Time: ", 0), 0u) << header;
    // The last "\n $\n" starts four characters before the end, so the header finishes with exactly
    // that.
    EXPECT_EQ(header.size() - header.rfind("\n $\n"), 4u) << header;
    EXPECT_EQ(header.find("earlier"), std::string::npos);
    logger->append("one");
    logger->append("two");
    EXPECT_EQ(logger->size(), 2u);
    EXPECT_EQ(logger->at(1), "two");
    // A flush writes one line per entry and empties the buffer.
    logger->flush();
    EXPECT_EQ(logger->size(), 0u);
    EXPECT_EQ(ZeltoTest::readFile(userFile("learning.txt")), header + "one\ntwo\n");
    logger->append("three");
    // Clearing drops what is buffered and leaves the file as it is.
    logger->clear();
    logger->flush();
    EXPECT_EQ(ZeltoTest::readFile(userFile("learning.txt")), header + "one\ntwo\n");
    // Lines still buffered at the end of the process are written then.
    logger->append("last");
    ZTLoggerFactory::m_loggers.clear();
    EXPECT_EQ(ZeltoTest::readFile(userFile("learning.txt")), header + "one\ntwo\nlast\n");
}

TEST_F(ZTLoggerTest, TimerLoggerEmptiesItsFile) {
    seedUserFile("timer.txt", "stale");
    {
        // The scope ends the unset state before the variable is set below.
        ScopedEnv unset("ZELTO9_TIMER");
        EXPECT_TRUE(ZTLoggerFactory::getInstance<ZTLoggerReal>(2)->isNoOp());
        EXPECT_EQ(ZeltoTest::readFile(userFile("timer.txt")), "stale");
    }
    // The no-op choice stays with the stored logger, so the variable is read again just when the
    // list has been emptied.
    ZTLoggerFactory::m_loggers.clear();
    ScopedEnv set("ZELTO9_TIMER", "1");
    ZTLogger* timer = ZTLoggerFactory::getInstance<ZTLoggerReal>(2);
    EXPECT_FALSE(timer->isNoOp());
    // Checked separately so that an empty file is told apart from a missing one.
    EXPECT_TRUE(AVSystemUtility::fileExists(AVPath(userFile("timer.txt"))));
    EXPECT_EQ(ZeltoTest::readFile(userFile("timer.txt")), "");
    timer->append("t");
    timer->flush();
    EXPECT_EQ(ZeltoTest::readFile(userFile("timer.txt")), "t\n");
}

TEST_F(ZTLoggerTest, PlainLoggersAndOutOfRangeTypes) {
    ZTLogger* plain = ZTLoggerFactory::getInstance<ZTLoggerReal>(0);
    EXPECT_FALSE(plain->isNoOp());
    EXPECT_NE(plain, ZTLoggerFactory::getInstance<ZTLoggerReal>(1));
    // Asking for types 0 and 1 has filled all four slots.
    EXPECT_EQ(ZTLoggerFactory::m_loggers.size(), 4u);
    // No file named: lines are dropped at each flush.
    plain->append("dropped");
    plain->flush();
    EXPECT_EQ(plain->size(), 0u);

    ZTLogger* odd = ZTLoggerFactory::getInstance<ZTLoggerReal>(4);
    EXPECT_TRUE(odd->isNoOp());
    // Types outside 0 to 3 share one no-op logger, which is kept apart from the list.
    EXPECT_EQ(ZTLoggerFactory::getInstance<ZTLoggerReal>(-1), odd);
    EXPECT_EQ(ZTLoggerFactory::m_loggers.size(), 4u);
}

TEST_F(ZTLoggerTest, FileNamingAndModes) {
    ZTLoggerReal logger;
    EXPECT_FALSE(logger.isFileAppending());
    // flush with nothing buffered opens nothing.
    logger.overrideFilePath(AVPath(m_dir.file("a.txt")).toU16());
    // Naming the path has already created the file, before any line exists.
    EXPECT_TRUE(AVSystemUtility::fileExists(AVPath(m_dir.file("a.txt"))));
    ASSERT_TRUE(ZeltoTest::writeFile(m_dir.file("b.txt"), "keep\n"));
    // Only the first path opens a file; a later one only redirects the flushes.
    logger.overrideFilePath(AVPath(m_dir.file("b.txt")).toU16());
    logger.flush();
    logger.append("x");
    logger.flush();
    // The earlier content stays, so flushes append to a redirected file.
    EXPECT_EQ(ZeltoTest::readFile(m_dir.file("b.txt")), "keep\nx\n");
    EXPECT_EQ(ZeltoTest::readFile(m_dir.file("a.txt")), "");
    // A bare file name is resolved against the user-data folder, not the folder of the previous
    // path.
    logger.setFileName(L"c.txt");
    logger.append("y");
    logger.flush();
    EXPECT_EQ(ZeltoTest::readFile(userFile("c.txt")), "y\n");
    logger.setFileAppending(true);
    EXPECT_TRUE(logger.isFileAppending());
    logger.setFileAppending(false);
    EXPECT_FALSE(logger.isFileAppending());

    // A path in a missing folder loses the lines without trouble.
    ZTLoggerReal lost;
    lost.overrideFilePath(AVPath(m_dir.file("no/such/folder/x.txt")).toU16());
    lost.append("gone");
    lost.flush();
    EXPECT_EQ(lost.size(), 0u);
}

TEST(ZTTimer, MeasuresProcessorTime) {
    ZTTimerReal t;
    EXPECT_EQ(t.tick(), 0u);
    EXPECT_FALSE(t.isNoOp());
    t.start();
    EXPECT_EQ(t.sec(), 0.0);
    // Volatile keeps the compiler from removing the loop, which would leave no processor time to
    // measure.
    volatile double sink = 0;
    for (int i = 0; i < 2000000; ++i) sink = sink + i * 0.5;
    t.stop();
    // One tick is a microsecond.
    EXPECT_EQ(t.sec(), static_cast<double>(t.tick()) / 1000000.0);
    std::uint64_t first = t.tick();
    // Stopping again measures from the same start, so the value cannot shrink.
    t.stop();
    EXPECT_GE(t.tick(), first);
    t.start();
    // Starting again resets the measurement at once, without waiting for a stop.
    EXPECT_EQ(t.tick(), 0u);
}

}  // namespace
