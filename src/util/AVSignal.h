// A wake-up signal with an optional time-out and a sticky state that releases every later wait.
#pragma once

#include <pthread.h>

class AVThread;

/// A condition variable with its mutex and a sticky flag. Time-outs run on the monotonic clock, so a change of
/// the wall clock neither shortens nor lengthens a wait. Not copied; no thread may wait when it is destroyed.
class AVSignal {
public:
    AVSignal();
    virtual ~AVSignal();
    AVSignal(const AVSignal&) = delete;
    AVSignal& operator=(const AVSignal&) = delete;

    /// Waits for a wake-up: -1 waits without a limit and returns false when woken; otherwise waits at most the
    /// given milliseconds and returns true when woken before the time ran out, false when it ran out.
    /// Returns false at once once wakeUpAlways was called.
    bool wait(long milliseconds);
    /// Wakes one thread waiting now; with nobody waiting nothing is remembered.
    void wakeUp();
    /// From now on every wait returns at once; also wakes one waiting thread.
    void wakeUpAlways();

private:
    friend class AVThread;  // the thread tests its requests and waits under this mutex

    pthread_cond_t m_condition;
    pthread_mutex_t m_mutex;
    bool m_always = false;
};
