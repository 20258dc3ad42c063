// Timers on a manual clock, delayed performs, file sources, posts from other threads, ticks.
#include <gtest/gtest.h>

#include <unistd.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/Clock.h"
#include "platform/RunLoop.h"

namespace {

using ZeltoPlatform::ClockTime;
using ZeltoPlatform::ManualClock;
using ZeltoPlatform::RunLoop;
using ZeltoPlatform::Timer;

// Exercises RunLoop mostly on a ManualClock, which moves when a test advances it or the loop runs
// for a time, so firing times can be checked exactly and without waiting. Handlers record into
// locals captured by reference; the test then turns the loop with runFor, runUntilIdle or run and
// compares what was recorded. One test waits on the steady clock instead, and one swaps the clock
// of the shared main loop and puts it back. Clock times are nanosecond counts, which this function
// turns into seconds.
double seconds(ClockTime t) { return static_cast<double>(t.count()) / 1e9; }

struct Fired {
    std::string what;
    double at;
    // Comparing doubles exactly works here because a whole nanosecond count divided by 1e9 rounds
    // to the same double as the literal: 250000000 / 1e9 is 0.25.
    bool operator==(const Fired& o) const { return what == o.what && at == o.at; }
};
std::ostream& operator<<(std::ostream& os, const Fired& f) { return os << f.what << "@" << f.at; }

TEST(RunLoopTimers, OneShotAndRepeatingFireAtTheirTimesInOrder) {
    ManualClock clock;
    RunLoop loop(clock);
    std::vector<Fired> fired;
    loop.scheduleTimer(1.0, [&](Timer&) { fired.push_back({"once", seconds(clock.now())}); });
    auto repeating = loop.scheduleRepeatingTimer(0.25, [&](Timer&) { fired.push_back({"tick", seconds(clock.now())}); });

    loop.runFor(0.9);
    EXPECT_EQ(fired, (std::vector<Fired>{{"tick", 0.25}, {"tick", 0.5}, {"tick", 0.75}}));
    fired.clear();
    // 0.9 + 0.6 ends the run exactly at 1.5, and a timer due at that last instant still fires.
    loop.runFor(0.6);
    // A tie goes to the timer scheduled first.
    EXPECT_EQ(fired, (std::vector<Fired>{{"once", 1.0}, {"tick", 1.0}, {"tick", 1.25}, {"tick", 1.5}}));
    EXPECT_EQ(seconds(clock.now()), 1.5);
    EXPECT_TRUE(repeating->isValid());
}

TEST(RunLoopTimers, TenthOfASecondRepeatsTenTimesInASecond) {
    ManualClock clock;
    RunLoop loop(clock);
    int ticks = 0;
    bool onceFired = false;
    // Adding 0.1 ten times as doubles gives slightly less than 1.0, while ten steps of 100000000
    // ns give exactly one second, so the tenth tick really ties with the one-shot.
    loop.scheduleRepeatingTimer(0.1, [&](Timer&) { ++ticks; });
    loop.scheduleTimer(1.0, [&](Timer&) {
        onceFired = true;
        EXPECT_EQ(ticks, 10);  // the repeating timer was scheduled first, so its tick at 1.0 comes first
    });
    loop.runFor(1.0);
    EXPECT_TRUE(onceFired);
    EXPECT_EQ(ticks, 10);
}

TEST(RunLoopTimers, InvalidatedTimersNeverFire) {
    ManualClock clock;
    RunLoop loop(clock);
    int fired = 0;
    auto before = loop.scheduleTimer(0.5, [&](Timer&) { ++fired; });
    before->invalidate();
    // Invalidated by a timer due at the same time, after the clock passed both.
    std::shared_ptr<Timer> second;
    // second is still null here; the handler holds the variable by reference and reads it only
    // when the loop turns, after the next line has set it.
    loop.scheduleTimer(1.0, [&](Timer&) { second->invalidate(); });
    second = loop.scheduleTimer(1.0, [&](Timer&) { ++fired; });
    // A repeating timer stopping itself from its own handler.
    int repeats = 0;
    loop.scheduleRepeatingTimer(0.1, [&](Timer& self) {
        if (++repeats == 3) self.invalidate();
    });
    clock.advance(2.0);
    loop.runUntilIdle();
    // The jump of the clock gave the repeating timer a single call, as missed repeats are skipped,
    // so its second and third calls need this further run.
    loop.runFor(1.0);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(repeats, 3);
    EXPECT_FALSE(before->isValid());
}

TEST(RunLoopTimers, MissedRepeatsAreSkippedNotBurst) {
    ManualClock clock;
    RunLoop loop(clock);
    int fired = 0;
    auto timer = loop.scheduleRepeatingTimer(0.1, [&](Timer&) { ++fired; });
    // Five repeats, 0.1 to 0.5, are overdue, yet the handler runs once. The next time stays on the
    // original grid at 0.6 and does not become 0.55 + 0.1 = 0.65.
    clock.advance(0.55);
    loop.runUntilIdle();
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(seconds(timer->fireTime()), 0.6);
}

TEST(RunLoopPerform, ZeroDelayRunsAfterTheCurrentHandlerInRequestOrder) {
    ManualClock clock;
    RunLoop loop(clock);
    std::vector<std::string> order;
    loop.performAfterDelay(0, [&] {
        loop.performAfterDelay(0, [&] { order.push_back("later 1"); });
        loop.performAfterDelay(0, [&] { order.push_back("later 2"); });
        order.push_back("handler end");
    });
    EXPECT_TRUE(order.empty());  // nothing runs until the loop turns
    // The result counts handlers run: the outer one and the two it queued, which are picked up
    // within the same call.
    EXPECT_EQ(loop.runUntilIdle(), 3u);
    EXPECT_EQ(order, (std::vector<std::string>{"handler end", "later 1", "later 2"}));
}

TEST(RunLoopSources, ReadableDescriptorCallsItsHandlerUntilRemoved) {
    ManualClock clock;
    RunLoop loop(clock);
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    std::string got;
    RunLoop::SourceId id = 0;
    // id is declared first so that the handler can capture it and remove its own source.
    id = loop.addFileSource(fds[0], [&] {
        char buf[16];
        ssize_t n = ::read(fds[0], buf, sizeof buf);
        if (n > 0) got.append(buf, static_cast<std::size_t>(n));
        if (n == 0) loop.removeFileSource(id);  // the writer hung up
    });
    // Nothing has been written yet, and runUntilIdle returns 0 instead of waiting for the pipe.
    EXPECT_EQ(loop.runUntilIdle(), 0u);
    ASSERT_EQ(::write(fds[1], "ab", 2), 2);
    loop.runUntilIdle();
    EXPECT_EQ(got, "ab");
    ::close(fds[1]);
    // Closing the writer makes the read end readable with a read of 0 bytes, which is the one call
    // counted here. Without the removal the descriptor would stay readable and the loop would not
    // become idle.
    EXPECT_EQ(loop.runUntilIdle(), 1u);
    EXPECT_EQ(loop.runUntilIdle(), 0u);
    ::close(fds[0]);
}

TEST(RunLoopPosts, PostFromAnotherThreadWakesABlockedRun) {
    ManualClock clock;
    RunLoop loop(clock);
    std::thread::id ranOn;
    int observed = 0;
    loop.addEventObserver([&] { ++observed; });
    std::thread poster([&] {
        loop.postFromAnyThread([&] {
            // Recorded inside the handler, to show that it runs on the thread that called run and
            // not on the posting one.
            ranOn = std::this_thread::get_id();
            loop.stop();
        });
    });
    loop.run();  // blocks until the post arrives
    poster.join();
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    EXPECT_EQ(observed, 1);
}

TEST(RunLoopPosts, StopFromAHandlerEndsRunAfterIt) {
    ManualClock clock;
    RunLoop loop(clock);
    bool second = false;
    loop.performAfterDelay(0, [&] { loop.stop(); });
    loop.performAfterDelay(0, [&] { second = true; });
    loop.run();
    EXPECT_FALSE(second);
    // stop left the second perform queued and did not drop it, so the next turn of the loop runs
    // it.
    loop.runUntilIdle();
    EXPECT_TRUE(second);
}

TEST(RunLoopSteadyClock, RunForWaitsForARealTimer) {
    ZeltoPlatform::SteadyClock clock;
    RunLoop loop(clock);
    bool fired = false;
    loop.scheduleTimer(0.01, [&](Timer&) { fired = true; });
    loop.runFor(0.05);
    EXPECT_TRUE(fired);
    EXPECT_GE(seconds(clock.now()), 0.05);
}

TEST(Ticks, SixtyToTheSecond) {
    ManualClock clock;
    EXPECT_EQ(clock.ticks(), 0u);
    clock.advance(1.0);
    EXPECT_EQ(clock.ticks(), 60u);
    // 60 ticks and 19 more make 79; the half tick added next brings the time to 79.5 ticks, which
    // still counts as 79.
    clock.advance(19.0 / 60);
    EXPECT_EQ(clock.ticks(), 79u);
    clock.advance(1.0 / 120);  // half a tick does not make one
    EXPECT_EQ(clock.ticks(), 79u);

    RunLoop& main = RunLoop::main();
    // The main loop outlives this test while scripted is a local, so its own clock is kept here
    // and put back before scripted goes away.
    ZeltoPlatform::Clock& steady = main.clock();
    ManualClock scripted;
    scripted.advance(2.0);
    main.setClock(scripted);
    // The free function reads the clock of the main loop: 2 seconds at 60 ticks each.
    EXPECT_EQ(ZeltoPlatform::ticks(), 120u);
    main.setClock(steady);
}

TEST(SecondsToClockTime, RoundsAndClampsBadValues) {
    EXPECT_EQ(ZeltoPlatform::secondsToClockTime(0.1).count(), 100000000);
    EXPECT_EQ(ZeltoPlatform::secondsToClockTime(-1).count(), 0);
    // 0.0 / 0.0 is NaN, which compares false with every number, so a plain check for negative
    // values would let it through.
    EXPECT_EQ(ZeltoPlatform::secondsToClockTime(0.0 / 0.0).count(), 0);
    // 1e300 seconds cannot fit in the nanosecond count; the result has to stay positive instead of
    // wrapping below zero.
    EXPECT_GT(ZeltoPlatform::secondsToClockTime(1e300).count(), 0);
}

}  // namespace
