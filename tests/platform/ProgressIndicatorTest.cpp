// The progress indicator moves only between start and stop.
#include <gtest/gtest.h>

#include "WindowTestSupport.h"
#include "platform/ProgressIndicator.h"
#include "platform/RunLoop.h"

using namespace ZeltoPlatform;

namespace {

class ProgressIndicatorTest : public ZeltoPlatformTest::WindowTest {};

TEST_F(ProgressIndicatorTest, MovesWhileStartedAndStopsWhenStopped) {
    ProgressIndicator indicator;
    RunLoop::main().runFor(1);
    EXPECT_EQ(indicator.step(), 0);
    indicator.startAnimation();
    indicator.startAnimation();  // one timer, not two
    RunLoop::main().runFor(12 * ProgressIndicator::kStepSeconds + 0.001);
    EXPECT_EQ(indicator.step(), 12);
    EXPECT_TRUE(indicator.isAnimating());
    indicator.stopAnimation();
    RunLoop::main().runFor(1);
    EXPECT_EQ(indicator.step(), 12);
    EXPECT_FALSE(indicator.isAnimating());
}

TEST_F(ProgressIndicatorTest, DestroyedWhileMovingLeavesNoTimerBehind) {
    {
        ProgressIndicator indicator;
        indicator.startAnimation();
    }
    RunLoop::main().runFor(1);  // a timer left behind would touch the destroyed indicator
}

}  // namespace
