// Run loop over poll(2), with an eventfd that wakes it for posts from other threads.
#include "platform/RunLoop.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>

namespace ZeltoPlatform {

namespace {

// The smallest repeat interval, so that a repeating timer of 0 s cannot take the loop over.
const ClockTime kMinimumInterval = std::chrono::milliseconds(1);

// Turns a deadline into a poll timeout that is never negative, since poll takes a negative timeout
// as no limit. A deadline that has passed gives 0.
int millisecondsUntil(ClockTime from, ClockTime to) {
    if (to <= from) return 0;
    const auto ns = (to - from).count();
    // For 1,200,000 ns the sum is 2,199,999 and the result 2 ms; exactly 1,000,000 ns stays 1 ms.
    const long long ms = (ns + 999999) / 1000000;  // round up: waking early would spin
    // A capped wait only ends early: the callers' loops then work out the remaining time again.
    return ms > INT_MAX ? INT_MAX : static_cast<int>(ms);
}

}  // namespace

RunLoop::RunLoop(Clock& clock) : m_clock(&clock) {
    // Non-blocking, so a read with no wake-up pending, or a write to a full counter, returns at
    // once instead of hanging the thread.
    m_wakeFd = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (m_wakeFd < 0) {
        // Without it posts from other threads could never wake the loop.
        std::perror("run loop: eventfd");
        std::abort();
    }
}

RunLoop::~RunLoop() {
    if (m_wakeFd >= 0) ::close(m_wakeFd);
}

RunLoop& RunLoop::main() {
    // Declared before the loop, which keeps a pointer to it: statics are destroyed in reverse
    // order, so the clock outlives the loop.
    static SteadyClock clock;
    static RunLoop loop(clock);
    return loop;
}

std::shared_ptr<Timer> RunLoop::addTimer(ClockTime delay, ClockTime interval, bool repeats, Timer::Handler handler) {
    // A negative delay would give a fire time in the past and put the timer ahead of ones already
    // due.
    if (delay < ClockTime{0}) delay = ClockTime{0};
    // The constructor is private to Timer and its friend RunLoop, so std::make_shared could not
    // call it. The order number grows with each timer; fireDueTimers relies on that to tell new
    // timers from old.
    std::shared_ptr<Timer> timer(
        new Timer(m_clock->now() + delay, interval, repeats, std::move(handler), m_timerOrder++));
    m_timers.push_back(timer);
    return timer;
}

std::shared_ptr<Timer> RunLoop::scheduleTimer(double seconds, Timer::Handler handler) {
    return addTimer(secondsToClockTime(seconds), ClockTime{0}, false, std::move(handler));
}

std::shared_ptr<Timer> RunLoop::scheduleRepeatingTimer(double seconds, Timer::Handler handler) {
    // The lower bound also keeps fireDueTimers from dividing by a zero interval.
    const ClockTime interval = std::max(secondsToClockTime(seconds), kMinimumInterval);
    return addTimer(interval, interval, true, std::move(handler));
}

std::shared_ptr<Timer> RunLoop::performAfterDelay(double seconds, std::function<void()> fn) {
    return scheduleTimer(seconds, [fn = std::move(fn)](Timer&) { fn(); });
}

RunLoop::SourceId RunLoop::addFileSource(int fd, std::function<void()> onReadable) {
    // Sources and observers draw on one counter, so an id is not used twice across the two maps,
    // and map order is the order of adding.
    const SourceId id = m_nextId++;
    m_sources.emplace(id, FileSource{fd, std::move(onReadable)});
    return id;
}

void RunLoop::removeFileSource(SourceId id) { m_sources.erase(id); }

void RunLoop::postFromAnyThread(std::function<void()> fn) {
    {
        std::lock_guard<std::mutex> lock(m_postLock);
        m_posts.push_back(std::move(fn));
    }
    // The wake-up is written after fn is queued, so a loop woken by it finds the post.
    const std::uint64_t one = 1;
    // A full counter (never in practice) still leaves the descriptor readable.
    while (::write(m_wakeFd, &one, sizeof one) < 0 && errno == EINTR) {
    }
}

RunLoop::SourceId RunLoop::addEventObserver(std::function<void()> fn) {
    const SourceId id = m_nextId++;
    m_observers.emplace(id, std::move(fn));
    return id;
}

void RunLoop::removeEventObserver(SourceId id) { m_observers.erase(id); }

void RunLoop::notifyObservers() {
    // Works from a snapshot of ids because an observer may add or remove observers, which could
    // invalidate an iterator into the map. One removed during the pass is skipped by the lookup;
    // one added waits for the next handler.
    std::vector<SourceId> ids;
    for (const auto& entry : m_observers) ids.push_back(entry.first);
    for (SourceId id : ids) {
        auto it = m_observers.find(id);
        if (it == m_observers.end()) continue;
        std::function<void()> fn = it->second;  // a copy: the observer may remove itself
        fn();
    }
}

// Prunes first, then scans the whole list, which is kept in scheduling order and not by fire time.
// Null when no valid timer is left.
std::shared_ptr<Timer> RunLoop::nextTimer() {
    m_timers.erase(std::remove_if(m_timers.begin(), m_timers.end(),
                                  [](const std::shared_ptr<Timer>& t) { return !t->isValid(); }),
                   m_timers.end());
    std::shared_ptr<Timer> best;
    for (const auto& t : m_timers) {
        if (!best || t->m_fireTime < best->m_fireTime ||
            (t->m_fireTime == best->m_fireTime && t->m_order < best->m_order)) {
            best = t;
        }
    }
    return best;
}

std::size_t RunLoop::fireDueTimers() {
    // Order numbers from this value on belong to timers made during this call. If it is 7, a timer
    // that a handler schedules gets 7 or more and is passed over below.
    const std::uint64_t scheduledBefore = m_timerOrder;
    std::size_t fired = 0;
    for (;;) {
        if (m_stopRequested) break;
        // Timers scheduled by these handlers wait for the next turn, so sources and posts are
        // not starved by a handler that keeps asking to be run again.
        std::shared_ptr<Timer> timer;
        // Read again for each pass, since a handler takes time and may make further timers due.
        // The search also starts afresh, because handlers can add to or invalidate entries of
        // m_timers.
        const ClockTime now = m_clock->now();
        for (const auto& t : m_timers) {
            if (!t->isValid() || t->m_order >= scheduledBefore || t->m_fireTime > now) continue;
            if (!timer || t->m_fireTime < timer->m_fireTime ||
                (t->m_fireTime == timer->m_fireTime && t->m_order < timer->m_order)) {
                timer = t;
            }
        }
        if (!timer) break;
        // The timer's state is settled before its handler runs, so the handler sees the next fire
        // time, and an invalidate() from inside it is not overwritten.
        if (timer->m_repeats) {
            // The next fire after now, on the timer's own beat; missed beats are skipped.
            const ClockTime late = now - timer->m_fireTime;
            // With a 10 ms interval, a timer due at 100 ms and handled at 135 ms is 35 ms late: 35
            // / 10 + 1 = 4 intervals, so it fires next at 140 ms. On time, the factor is 1.
            timer->m_fireTime += timer->m_interval * (late / timer->m_interval + 1);
        } else {
            timer->m_valid = false;
        }
        Timer::Handler handler = timer->m_handler;  // a copy: the handler may drop the timer
        handler(*timer);
        ++fired;
        notifyObservers();
    }
    nextTimer();  // drops the spent ones
    return fired;
}

std::size_t RunLoop::runPosts() {
    std::vector<std::function<void()>> posts;
    {
        std::lock_guard<std::mutex> lock(m_postLock);
        // The batch is taken under the lock but run without it, so a post may itself call
        // postFromAnyThread without deadlock. What it queues lands in the emptied m_posts and
        // waits for the next turn.
        posts.swap(m_posts);
    }
    for (auto& fn : posts) {
        fn();
        notifyObservers();
    }
    return posts.size();
}

void RunLoop::drainWakeup() {
    std::uint64_t value;
    // One read resets the counter to zero however many posts were written. Left unread, it would
    // make every later poll return at once.
    while (::read(m_wakeFd, &value, sizeof value) < 0 && errno == EINTR) {
    }
}

std::size_t RunLoop::pollSources(int timeoutMs) {
    std::vector<pollfd> fds;
    std::vector<SourceId> ids;
    // The wake-up descriptor takes slot 0, so the source in fds[i] has its id in ids[i - 1].
    fds.push_back(pollfd{m_wakeFd, POLLIN, 0});
    for (const auto& entry : m_sources) {
        fds.push_back(pollfd{entry.second.fd, POLLIN, 0});
        ids.push_back(entry.first);
    }
    int ready = ::poll(fds.data(), fds.size(), timeoutMs);
    // A timeout and a failed poll, such as one interrupted by a signal, both count as no handlers
    // run.
    if (ready <= 0) return 0;
    std::size_t ran = 0;
    if (fds[0].revents) drainWakeup();
    for (std::size_t i = 1; i < fds.size(); ++i) {
        if (!fds[i].revents) continue;
        auto it = m_sources.find(ids[i - 1]);
        if (it == m_sources.end()) continue;  // removed by an earlier handler of this turn
        if (fds[i].revents & POLLNVAL) {
            // A closed descriptor would be reported ready forever.
            m_sources.erase(it);
            continue;
        }
        // A copy, because the handler may remove its own source and destroy the stored function
        // while it runs.
        std::function<void()> fn = it->second.onReadable;
        fn();
        ++ran;
        notifyObservers();
        if (m_stopRequested) break;
    }
    return ran;
}

std::size_t RunLoop::turn(int timeoutMs) {
    std::size_t ran = fireDueTimers();
    if (m_stopRequested) return ran;
    ran += runPosts();
    if (m_stopRequested) return ran;
    {
        std::lock_guard<std::mutex> lock(m_postLock);
        // A post may have arrived after runPosts took its batch; it must not sit out the wait.
        if (!m_posts.empty()) timeoutMs = 0;
    }
    // The timeout was worked out before these handlers ran, and they may have scheduled an earlier
    // timer, so sources are only checked here and the caller computes a new wait.
    if (ran > 0) timeoutMs = 0;
    ran += pollSources(timeoutMs);
    return ran;
}

void RunLoop::run() {
    const bool manual = dynamic_cast<ManualClock*>(m_clock) != nullptr;
    while (!m_stopRequested) {
        int timeoutMs = -1;
        std::shared_ptr<Timer> next = nextTimer();
        // Waiting does not move a manual clock, so a timer still in the future sets no timeout
        // there and the loop sleeps until a descriptor is ready.
        if (next && (!manual || next->m_fireTime <= m_clock->now())) {
            timeoutMs = millisecondsUntil(m_clock->now(), next->m_fireTime);
        }
        turn(timeoutMs);
    }
    // Cleared on the way out so the loop can be run again. A stop() made before run() therefore
    // ends that run without a single turn.
    m_stopRequested = false;
}

void RunLoop::stop() {
    // Set before the write, so the loop sees the request once the descriptor wakes it from poll.
    m_stopRequested = true;
    const std::uint64_t one = 1;
    while (::write(m_wakeFd, &one, sizeof one) < 0 && errno == EINTR) {
    }
}

std::size_t RunLoop::runReady() {
    std::size_t total = 0;
    for (;;) {
        const std::size_t ran = turn(0);
        total += ran;
        // The stop flag is left set for the caller: runFor must see it to end early, and
        // runUntilIdle clears it.
        if (ran == 0 || m_stopRequested) break;
    }
    return total;
}

std::size_t RunLoop::runUntilIdle() {
    const std::size_t total = runReady();
    m_stopRequested = false;
    return total;
}

std::size_t RunLoop::runFor(double seconds) {
    const ClockTime end = m_clock->now() + secondsToClockTime(seconds);
    std::size_t total = 0;
    if (ManualClock* manual = dynamic_cast<ManualClock*>(m_clock)) {
        for (;;) {
            total += runReady();
            if (m_stopRequested) break;
            std::shared_ptr<Timer> next = nextTimer();
            // Timers due exactly at the end still fire. With timers at 0.3 s and 0.7 s, runFor(1)
            // from 0 moves the clock to 0.3, 0.7 and then 1.
            if (!next || next->m_fireTime > end) {
                manual->advanceTo(end);
                total += runReady();
                break;
            }
            manual->advanceTo(next->m_fireTime);
        }
    } else {
        while (!m_stopRequested) {
            const ClockTime now = m_clock->now();
            if (now >= end) break;
            ClockTime wakeAt = end;
            if (std::shared_ptr<Timer> next = nextTimer()) wakeAt = std::min(wakeAt, next->m_fireTime);
            total += turn(millisecondsUntil(now, wakeAt));
        }
    }
    m_stopRequested = false;
    return total;
}

std::vector<int> RunLoop::watchedDescriptors() const {
    std::vector<int> fds{m_wakeFd};
    for (const auto& entry : m_sources) fds.push_back(entry.second.fd);
    return fds;
}

int RunLoop::millisecondsUntilNextTimer() {
    std::shared_ptr<Timer> next = nextTimer();
    return next ? millisecondsUntil(m_clock->now(), next->m_fireTime) : -1;
}

std::uint64_t ticks() { return RunLoop::main().clock().ticks(); }

}  // namespace ZeltoPlatform
