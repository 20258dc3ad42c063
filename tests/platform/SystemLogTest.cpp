// The system-log stand-in, the assertion failure and the password-database home.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "platform/FatalAssert.h"
#include "platform/SystemLog.h"
#include "platform/UserAccount.h"

namespace {

// Covers three separate services: a log client that echoes to standard error, an assertion failure
// that ends the process, and the home folder taken from the password database. The tests share no
// fixture, and each captures or checks its own output.
TEST(SystemLogClient, EchoesEachMessageLiterallyUntilClosed) {
    testing::internal::CaptureStderr();
    {
        ZeltoPlatform::SystemLogClient client("Zelto10Log", "org.nurv.ZELTO10");
        EXPECT_EQ(client.sender(), "Zelto10Log");
        EXPECT_EQ(client.facility(), "org.nurv.ZELTO10");
        // The percent signs have to come out as written, which they would not if the message were
        // used as a format string.
        client.log(ZeltoPlatform::LogLevel::Emergency, "100% %s done");
        client.log(ZeltoPlatform::LogLevel::Notice, "");
        client.close();
        client.log(ZeltoPlatform::LogLevel::Emergency, "dropped");
    }
    // The second line break is the empty message, which still gets a line of its own.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "100% %s done\n\n");
}

TEST(FatalAssertDeathTest, ReportsTheAssertionAndAborts) {
    // In this style gtest starts the test program again for the dying child instead of going on
    // from a bare fork, which matters when other threads may exist.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(ZeltoPlatform::assertionFailed("count == size", "Adapter.cpp", 42, "convert"),
                 "Adapter.cpp:42: convert: Assertion `count == size' failed\\.");
}

TEST(PasswordDatabase, HomeOfTheRealUserIsAnAbsoluteFolder) {
    const std::string home = ZeltoPlatform::passwordDatabaseHome();
    ASSERT_FALSE(home.empty());
    EXPECT_EQ(home.front(), '/');
}

}  // namespace
