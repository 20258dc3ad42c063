// The settable clock: fixed for tests, the system's otherwise.
#include "util/AVClock.h"

#include <gtest/gtest.h>

#include <ctime>

// Each set replaces the one before it: 99 follows 1234 with no reset between them.
TEST(AVClock, AnswersTheFixedTimeUntilToldToUseTheSystem) {
    AVClock::set(1234);
    EXPECT_EQ(AVClock::now(), 1234);
    AVClock::set(99);
    EXPECT_EQ(AVClock::now(), 99);
    AVClock::useSystemTime();
    // The system time is read before the clock is asked, so it is a lower bound. The five seconds
    // above it leave room for a slow run.
    const std::int64_t system = static_cast<std::int64_t>(std::time(nullptr));
    EXPECT_GE(AVClock::now(), system);
    EXPECT_LE(AVClock::now(), system + 5);
}

TEST(AVClock, FollowsAGivenSourceUntilAFixedTimeOrTheSystemTakesOver) {
    std::int64_t source = 500;
    // The lambda holds source by reference, so the later change to 620 shows at the next now()
    // without a second follow().
    AVClock::follow([&source] { return source; });
    EXPECT_EQ(AVClock::now(), 500);
    source = 620;
    EXPECT_EQ(AVClock::now(), 620);
    AVClock::set(7);
    EXPECT_EQ(AVClock::now(), 7);
    AVClock::follow([&source] { return source; });
    EXPECT_EQ(AVClock::now(), 620);
    AVClock::useSystemTime();
    const std::int64_t system = static_cast<std::int64_t>(std::time(nullptr));
    EXPECT_GE(AVClock::now(), system);
    EXPECT_LE(AVClock::now(), system + 5);
}
