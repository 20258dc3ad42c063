// The wall-clock stopwatch over a clock the test steps by hand.
#include <gtest/gtest.h>

#include <chrono>

#include "util/ZTTimerSteady.h"

namespace {

using std::chrono::milliseconds;
using std::chrono::steady_clock;

// Steps a hand-held time point between calls to start and stop and checks the seconds and ticks
// that the timer reports, so no test has to wait.
class SteadyTimer : public ::testing::Test {
protected:
    // The lambda reads the member at each call, so later changes to it reach the timer.
    ZTTimerSteady timer{[this] { return now; }};
    steady_clock::time_point now{steady_clock::duration(123456789)};
};

TEST_F(SteadyTimer, MeasuresTheTimeBetweenStartAndEachStop)
{
    timer.start();
    now += milliseconds(1500);
    timer.stop();
    EXPECT_DOUBLE_EQ(timer.sec(), 1.5);
    // Ticks are nanoseconds: 1.5 s is 1,500,000,000.
    EXPECT_EQ(timer.tick(), 1500000000u);
    now += milliseconds(8500);
    timer.stop();
    // Measured from start, not from the previous stop: 1500 + 8500 ms.
    EXPECT_DOUBLE_EQ(timer.sec(), 10.0);
    EXPECT_FALSE(timer.isNoOp());
}

TEST_F(SteadyTimer, StartZeroesTheMeasurement)
{
    timer.start();
    now += milliseconds(700);
    timer.stop();
    timer.start();
    EXPECT_DOUBLE_EQ(timer.sec(), 0.0);
    now += milliseconds(200);
    timer.stop();
    EXPECT_DOUBLE_EQ(timer.sec(), 0.2);
}

TEST_F(SteadyTimer, AClockThatGoesBackMeasuresNothing)
{
    timer.start();
    now -= milliseconds(5);
    timer.stop();
    EXPECT_EQ(timer.tick(), 0u);
    EXPECT_DOUBLE_EQ(timer.sec(), 0.0);
}

}  // namespace
