// Tests of the mutex, the signal and the background thread.
#include "util/AVLocker.h"
#include "util/AVSignal.h"
#include "util/AVThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <mutex>
#include <set>
#include <thread>

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Polls until the condition holds; false after a generous limit, so a fault fails instead of hanging.
template <typename Condition>
bool eventually(Condition condition) {
    const auto limit = Clock::now() + 10s;
    while (!condition()) {
        if (Clock::now() > limit) return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

// Runs f on another thread; false when it has not returned after a generous limit.
template <typename F>
bool returnsInTime(F f) {
    auto done = std::async(std::launch::async, f);
    return done.wait_for(10s) == std::future_status::ready;
}

long long elapsedMs(Clock::time_point since) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - since).count();
}

TEST(AVLocker, TryLockFailsWhileAnotherThreadHoldsIt) {
    AVLocker locker;
    std::promise<void> locked, release;
    std::thread holder([&] {
        EXPECT_EQ(locker.lock(), 0);
        locked.set_value();
        release.get_future().wait();
        EXPECT_EQ(locker.unlock(), 0);
    });
    locked.get_future().wait();
    EXPECT_FALSE(locker.tryLock());
    release.set_value();
    holder.join();
    EXPECT_TRUE(locker.tryLock());
    EXPECT_EQ(locker.unlock(), 0);
}

// Calls wakeUp until the waiter has returned, because a wake with nobody waiting is not remembered.
bool waitWhileWaking(AVSignal& signal, long milliseconds, std::chrono::milliseconds firstWake) {
    std::atomic<bool> returned{false};
    std::thread waker([&] {
        std::this_thread::sleep_for(firstWake);
        while (!returned) {
            signal.wakeUp();
            std::this_thread::sleep_for(5ms);
        }
    });
    const bool result = signal.wait(milliseconds);
    returned = true;
    waker.join();
    return result;
}

TEST(AVSignal, WakeUpEndsAWait) {
    AVSignal signal;
    EXPECT_FALSE(waitWhileWaking(signal, -1, 20ms));  // an unlimited wait reports false when woken
    const auto start = Clock::now();
    EXPECT_TRUE(waitWhileWaking(signal, 5000, 50ms));
    EXPECT_LT(elapsedMs(start), 5000);
}

TEST(AVSignal, TimedWaitRunsOutWhenNobodyWakes) {
    AVSignal signal;
    auto start = Clock::now();
    EXPECT_FALSE(signal.wait(200));
    EXPECT_GE(elapsedMs(start), 199);

    signal.wakeUp();  // nobody waits: lost
    start = Clock::now();
    EXPECT_FALSE(signal.wait(100));
    EXPECT_GE(elapsedMs(start), 99);

    EXPECT_FALSE(signal.wait(0));
}

TEST(AVSignal, WakeUpAlwaysReleasesEveryLaterWait) {
    AVSignal signal;
    signal.wakeUpAlways();
    EXPECT_TRUE(returnsInTime([&] {
        EXPECT_FALSE(signal.wait(-1));
        EXPECT_FALSE(signal.wait(0));
        EXPECT_FALSE(signal.wait(60000));
    }));
}

// Counts its passes; optionally asks its thread for a pause after each one.
class CountingRunnable : public AVRunnable {
public:
    void runInLoop() override {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_threads.insert(std::this_thread::get_id());
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(passMs));
        ++passes;
        if (pauseAfterPass && thread) thread->notifyPause();
    }
    std::size_t threadCount() {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_threads.size();
    }

    std::atomic<int> passes{0};
    int passMs = 1;
    bool pauseAfterPass = false;
    AVThread* thread = nullptr;

private:
    std::mutex m_mutex;
    std::set<std::thread::id> m_threads;
};

// Waits until the pass count stays the same for a while; returns it.
int settledCount(const std::atomic<int>& passes) {
    int last = passes;
    for (int stable = 0; stable < 5;) {
        std::this_thread::sleep_for(10ms);
        const int now = passes;
        stable = now == last ? stable + 1 : 0;
        last = now;
    }
    return last;
}

TEST(AVThread, PausesAfterAtMostOnePassAndResumes) {
    CountingRunnable work;
    AVThread thread(&work);
    thread.startThread();
    ASSERT_TRUE(eventually([&] { return work.passes >= 3; }));  // runs back to back

    const int atPause = work.passes;
    thread.notifyPause();
    EXPECT_TRUE(thread.isThreadWantPause());
    const int paused = settledCount(work.passes);
    EXPECT_LE(paused, atPause + 1);
    EXPECT_TRUE(thread.isAlive());

    thread.notifyResume();
    EXPECT_FALSE(thread.isThreadWantPause());
    EXPECT_TRUE(eventually([&] { return work.passes >= paused + 3; }));
}

TEST(AVThread, BasePassGivesOnePassPerResume) {
    struct SelfPausing : AVThread {
        ~SelfPausing() override {
            notifyEnd();  // before the override goes away
            waitThreadEnd(-1);
        }
        void runInLoop() override {
            ++passes;
            AVThread::runInLoop();
        }
        std::atomic<int> passes{0};
    } thread;
    thread.startThread();
    ASSERT_TRUE(eventually([&] { return thread.passes == 1; }));  // the first pass starts at once
    for (int expected = 2; expected <= 4; ++expected) {
        ASSERT_TRUE(eventually([&] { return thread.isThreadWantPause(); }));
        thread.notifyResume();
        ASSERT_TRUE(eventually([&] { return thread.passes == expected; }));
    }
    EXPECT_EQ(settledCount(thread.passes), 4);
}

TEST(AVThread, DestroyingAPausedThreadReturnsWithoutAnotherPass) {
    CountingRunnable work;
    work.pauseAfterPass = true;
    auto* thread = new AVThread(&work);
    work.thread = thread;
    thread->startThread();
    ASSERT_TRUE(eventually([&] { return work.passes == 1 && thread->isThreadWantPause(); }));
    const int before = settledCount(work.passes);
    EXPECT_TRUE(returnsInTime([&] { delete thread; }));
    EXPECT_EQ(work.passes, before);
}

TEST(AVThread, JoiningAndRestarting) {
    {
        AVThread never;
        EXPECT_FALSE(never.isAlive());
        EXPECT_FALSE(never.waitThreadEnd(-1));
    }  // deleting a never-started thread joins nothing

    CountingRunnable work;
    AVThread thread(&work);
    thread.startThread();
    thread.startThread();  // alive: no second thread
    ASSERT_TRUE(eventually([&] { return work.passes >= 5; }));
    EXPECT_TRUE(thread.isAlive());
    EXPECT_EQ(work.threadCount(), 1u);

    thread.notifyEnd();
    EXPECT_TRUE(thread.isThreadWantEnd());
    EXPECT_FALSE(thread.isThreadWantPause());
    ASSERT_TRUE(eventually([&] { return !thread.isAlive(); }));
    const int ended = work.passes;

    // The finished thread is reaped, and the new one leaves at once: the end request stays.
    thread.startThread();
    ASSERT_TRUE(eventually([&] { return !thread.isAlive(); }));
    EXPECT_TRUE(thread.waitThreadEnd(-1));
    EXPECT_FALSE(thread.waitThreadEnd(-1));
    EXPECT_EQ(work.passes, ended);

    // init clears the requests: the object runs again.
    thread.init();
    EXPECT_FALSE(thread.isThreadWantEnd());
    thread.startThread();
    EXPECT_TRUE(eventually([&] { return work.passes > ended; }));
}

TEST(AVThread, EndingWaitsForTheRunningPassWhateverTheLimit) {
    struct SlowPass : AVRunnable {
        void runInLoop() override {
            ++started;
            std::this_thread::sleep_for(300ms);
            ++finished;
        }
        std::atomic<int> started{0}, finished{0};
    } work;
    AVThread thread(&work);
    thread.startThread();
    ASSERT_TRUE(eventually([&] { return work.started == 1; }));  // inside its first pass
    thread.notifyEnd();
    const int startedByEnd = work.started;
    EXPECT_TRUE(thread.waitThreadEnd(10));
    EXPECT_EQ(work.finished, work.started);  // the join waited for the running pass
    EXPECT_LE(work.started, startedByEnd + 1);  // and no pass began once the end was seen
}

}  // namespace
