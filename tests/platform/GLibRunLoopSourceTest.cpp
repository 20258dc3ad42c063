// The run loop inside a GLib main loop: its timers wake GLib at their times, posts from other
// threads and file sources wake it too.
#include <gtest/gtest.h>
#include <glib.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "platform/Clock.h"
#include "platform/GLibRunLoopSource.h"
#include "platform/RunLoop.h"

namespace {

using ZeltoPlatform::GLibRunLoopSource;
using ZeltoPlatform::ManualClock;
using ZeltoPlatform::RunLoop;
using ZeltoPlatform::SteadyClock;
using ZeltoPlatform::Timer;

// A GLib loop on a context of its own, with a long safety timeout that fails the wait.
class GLibLoop {
public:
    GLibLoop() : context(g_main_context_new()), loop(g_main_loop_new(context, FALSE)) {}
    // The loop holds its own reference to the context, so either object may be released first.
    ~GLibLoop()
    {
        g_main_loop_unref(loop);
        g_main_context_unref(context);
    }
    // Runs until quit; false when the safety timeout ended it.
    bool run()
    {
        // Reset here so that one object can be run more than once.
        timedOut = false;
        GSource* safety = g_timeout_source_new_seconds(20);
        g_source_set_callback(
            safety,
            [](gpointer data) {
                auto* self = static_cast<GLibLoop*>(data);
                self->timedOut = true;
                g_main_loop_quit(self->loop);
                // The source removes itself after firing, so the timeout happens at most once per
                // run.
                return gboolean(G_SOURCE_REMOVE);
            },
            this, nullptr);
        g_source_attach(safety, context);
        g_main_loop_run(loop);
        // After a normal quit the timeout is still attached and would go off in a later run. If it
        // has already fired, destroying it again does nothing, as the reference is held until the
        // next line.
        g_source_destroy(safety);
        g_source_unref(safety);
        return !timedOut;
    }
    // This ends a run in progress; a quit made before run is forgotten, so the tests call it from
    // inside callbacks.
    void quit() { g_main_loop_quit(loop); }

    // Must stay declared before loop: members are initialised in this order, and the loop is
    // created from the context.
    GMainContext* context;
    GMainLoop* loop;
    bool timedOut = false;
};

TEST(GLibRunLoopSource, ATimerWakesGLibAtItsTimeAndNotBefore)
{
    SteadyClock clock;
    RunLoop loop(clock);
    GLibLoop glib;
    // Declared after the run loop and the GLib loop, so it is destroyed before either of them.
    GLibRunLoopSource source(loop, glib.context);
    // Taken before the timer is scheduled, so the measured span can't come out shorter than the
    // timer's delay.
    const auto began = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point firedAt;
    loop.scheduleTimer(0.05, [&](Timer&) {
        firedAt = std::chrono::steady_clock::now();
        glib.quit();
    });
    ASSERT_TRUE(glib.run()) << "GLib slept past the timer";
    // Only the lower bound is exact; lateness is limited by the 20-second safety timeout alone, so
    // a slow machine doesn't fail the test.
    EXPECT_GE(firedAt - began, std::chrono::milliseconds(50));
}

TEST(GLibRunLoopSource, AManualClockTimerFiresOnlyOnceItsTimeHasCome)
{
    ManualClock clock;
    RunLoop loop(clock);
    GLibLoop glib;
    GLibRunLoopSource source(loop, glib.context);
    int fired = 0;
    loop.scheduleTimer(1.0, [&](Timer&) { ++fired; });
    // Each pass handles what is ready without waiting, and the loop ends when nothing was
    // dispatched. Real time plays no part: the manual clock stands still.
    while (g_main_context_iteration(glib.context, FALSE)) {
    }
    EXPECT_EQ(fired, 0);
    // The clock stops exactly on the due time, which already counts as due.
    clock.advance(1.0);
    while (g_main_context_iteration(glib.context, FALSE)) {
    }
    EXPECT_EQ(fired, 1);
}

TEST(GLibRunLoopSource, APostFromAnotherThreadWakesGLib)
{
    SteadyClock clock;
    RunLoop loop(clock);
    GLibLoop glib;
    GLibRunLoopSource source(loop, glib.context);
    bool ran = false;
    std::thread poster([&] {
        // The pause gives GLib time to go to sleep, so the post has to wake it rather than be
        // found waiting.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        loop.postFromAnyThread([&] {
            ran = true;
            glib.quit();
        });
    });
    const bool quit = glib.run();
    // The thread is joined before any result is checked, because destroying a joinable thread ends
    // the program.
    poster.join();
    EXPECT_TRUE(quit);
    EXPECT_TRUE(ran);
}

TEST(GLibRunLoopSource, AFileSourceAddedLaterIsWatchedToo)
{
    SteadyClock clock;
    RunLoop loop(clock);
    GLibLoop glib;
    GLibRunLoopSource source(loop, glib.context);
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    char read = 0;
    // The delay of 0 puts off the registration until GLib is already running, so the source has to
    // take up a descriptor it did not have at the start.
    loop.performAfterDelay(0, [&] {
        loop.addFileSource(fds[0], [&] {
            // A failed assertion leaves just this callback, so quit is not reached and the safety
            // timeout fails the run.
            ASSERT_EQ(::read(fds[0], &read, 1), 1);
            glib.quit();
        });
        ASSERT_EQ(::write(fds[1], "x", 1), 1);
    });
    EXPECT_TRUE(glib.run());
    EXPECT_EQ(read, 'x');
    ::close(fds[0]);
    ::close(fds[1]);
}

}  // namespace
