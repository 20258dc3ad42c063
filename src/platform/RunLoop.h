// The main thread's run loop: timers, delayed performs, file-descriptor sources and posts from
// other threads.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/Clock.h"

namespace ZeltoPlatform {

class RunLoop;

/// A scheduled call on a run loop, one-shot or repeating. Held by the loop until it has fired for
/// the last time or is invalidated; callers keep the shared pointer to invalidate it.
class Timer {
public:
    using Handler = std::function<void(Timer&)>;

    /// Stops the timer: it never fires again (not even when it was already due). Safe to call from
    /// its own handler and more than once.
    void invalidate() { m_valid = false; }
    /// False once invalidated or once a one-shot timer has fired.
    bool isValid() const { return m_valid; }
    /// When the timer fires next, on its loop's clock.
    ClockTime fireTime() const { return m_fireTime; }
    /// The repeat interval; zero for a one-shot timer.
    ClockTime interval() const { return m_interval; }
    bool repeats() const { return m_repeats; }

private:
    friend class RunLoop;
    Timer(ClockTime fireTime, ClockTime interval, bool repeats, Handler handler, std::uint64_t order)
        : m_fireTime(fireTime), m_interval(interval), m_repeats(repeats), m_handler(std::move(handler)),
          m_order(order)
    {
    }

    ClockTime m_fireTime;
    ClockTime m_interval;
    bool m_repeats;
    bool m_valid = true;
    Handler m_handler;
    std::uint64_t m_order;  // scheduling order, breaks ties between equal fire times
};

/// A loop that runs handlers one at a time on the thread that runs it. Every member except
/// postFromAnyThread and stop belongs to that thread.
class RunLoop {
public:
    /// Identifies a file-descriptor source or an event observer; never 0.
    using SourceId = std::uint64_t;

    /// A loop over the given clock (not owned; it must outlive the loop).
    explicit RunLoop(Clock& clock);
    ~RunLoop();
    RunLoop(const RunLoop&) = delete;
    RunLoop& operator=(const RunLoop&) = delete;

    /// The main thread's loop, made on first use over a SteadyClock.
    static RunLoop& main();

    /// The clock the timers are measured on.
    Clock& clock() const { return *m_clock; }
    /// Replaces the clock (tests and scripted runs set a ManualClock). Pending timers keep their
    /// fire times, which are read on the new clock.
    void setClock(Clock& clock) { m_clock = &clock; }

    /// Schedules handler to run once after the given seconds (0 or less: at the next turn of the
    /// loop, after the current handler has returned).
    std::shared_ptr<Timer> scheduleTimer(double seconds, Timer::Handler handler);
    /// Schedules handler to run every given seconds, the first time after one interval. An interval
    /// of 0 or less is taken as 1 ms, so a repeating timer can never starve the loop. Fires that a
    /// busy loop missed are skipped, not run in a burst.
    std::shared_ptr<Timer> scheduleRepeatingTimer(double seconds, Timer::Handler handler);
    /// Runs fn once after the given seconds; performAfterDelay(0, fn) runs it after the current
    /// handler returns. Several with the same delay run in the order they were asked for.
    std::shared_ptr<Timer> performAfterDelay(double seconds, std::function<void()> fn);

    /// Calls onReadable whenever fd is readable, has hung up or is in error (the handler reads
    /// and sees the end or the error). The descriptor stays the caller's.
    SourceId addFileSource(int fd, std::function<void()> onReadable);
    /// Removes the source; it is not called again, even in the turn that is under way.
    void removeFileSource(SourceId id);

    /// Queues fn to run on the loop's thread and wakes the loop. Safe from any thread.
    void postFromAnyThread(std::function<void()> fn);

    /// Calls fn after every handler the loop runs (timer, perform, post or file source); the
    /// windows redraw there.
    SourceId addEventObserver(std::function<void()> fn);
    void removeEventObserver(SourceId id);

    /// Runs handlers as they come due until stop() is called; then returns. With a clock that does
    /// not advance by itself it waits only for file sources and posts.
    void run();
    /// Makes run() return after the handler under way. Safe from any thread.
    void stop();
    /// Runs everything that is ready now (due timers, posts, readable sources) until nothing is;
    /// never waits. Returns the number of handlers run.
    std::size_t runUntilIdle();
    /// Runs the loop for the given seconds. On a manual clock the clock is moved to each due
    /// timer's fire time in turn, so timers fire at their own times and in time order, and is left
    /// at the end; on a steady clock the loop waits in real time. Returns the handlers run.
    std::size_t runFor(double seconds);

    /// For a loop driven by another event loop: the descriptors to watch for readability, the
    /// wake-up descriptor of posts and stop() first, then the file sources.
    std::vector<int> watchedDescriptors() const;
    /// Milliseconds until the next timer is due (0 when one is due now); -1 when none is pending.
    int millisecondsUntilNextTimer();

private:
    struct FileSource {
        int fd;
        std::function<void()> onReadable;
    };
    std::shared_ptr<Timer> addTimer(ClockTime delay, ClockTime interval, bool repeats, Timer::Handler handler);
    std::shared_ptr<Timer> nextTimer();  // earliest valid timer, ties by order; drops invalid ones
    // Fires, in time order, the timers due now that were scheduled before the call.
    std::size_t fireDueTimers();
    std::size_t turn(int timeoutMs);  // one pass: due timers, posts, sources
    std::size_t runReady();           // turns until nothing ran or stop was asked
    std::size_t runPosts();
    // Waits up to timeoutMs (-1: no limit) for sources and the wake-up descriptor, runs the ready
    // sources; returns the handlers run.
    std::size_t pollSources(int timeoutMs);
    void notifyObservers();
    void drainWakeup();

    Clock* m_clock;
    std::vector<std::shared_ptr<Timer>> m_timers;
    std::uint64_t m_timerOrder = 0;
    std::map<SourceId, FileSource> m_sources;
    std::map<SourceId, std::function<void()>> m_observers;
    SourceId m_nextId = 1;

    int m_wakeFd = -1;
    std::mutex m_postLock;
    std::vector<std::function<void()>> m_posts;
    std::atomic<bool> m_stopRequested{false};
};

/// The main loop's clock in system ticks (1/60 s).
std::uint64_t ticks();

}  // namespace ZeltoPlatform
