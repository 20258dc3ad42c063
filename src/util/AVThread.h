// One background thread that repeats a runnable's pass and can be paused, resumed and ended.
#pragma once

#include <pthread.h>

#include <atomic>

#include "util/AVRunnable.h"
#include "util/AVSignal.h"

/// A background thread over POSIX threads. It runs passes back to back until a pass (or another thread) asks
/// for a pause, waits while paused, and leaves its loop once asked to end. Ending waits, without a time limit,
/// for the pass that is running. Destroy it from another thread than its own; a derived class that overrides
/// runInLoop ends and joins the thread in its own destructor, before its override goes away.
class AVThread : public AVRunnable {
public:
    /// A thread that repeats its own runInLoop; not started.
    AVThread();
    /// A thread that repeats the given runnable's runInLoop (borrowed, never deleted); not started.
    explicit AVThread(AVRunnable* runnable);
    /// Asks the thread to end and joins it when one is held.
    virtual ~AVThread();
    AVThread(const AVThread&) = delete;
    AVThread& operator=(const AVThread&) = delete;

    /// The base pass only asks for a pause, so each resume gives exactly one pass.
    void runInLoop() override;

    /// Creates the thread unless one is alive; a thread that has finished is joined first. Always 0; a thread
    /// that cannot be created leaves the object unstarted.
    int startThread();
    /// Asks for a pause after the current pass.
    void notifyPause();
    /// Clears the pause request and wakes the thread.
    void notifyResume();
    /// Clears the pause request, asks the thread to end and wakes it for good; no later pass starts.
    void notifyEnd();
    /// Joins the thread without a time limit (the argument is not used); false when no thread is held.
    bool waitThreadEnd(long milliseconds);
    /// True while a started thread has not left its loop.
    bool isAlive() const;
    /// The pause request.
    bool isThreadWantPause() const;
    /// The end request; long passes look at it often to return early.
    bool isThreadWantEnd() const;
    /// Ends and joins a held thread, then clears the pause and end requests so the object can start afresh.
    void init();

    /// The thread's loop: wait while paused, leave when asked to end, else run one pass.
    void AVThreadRunningFunction();

private:
    AVRunnable* m_runnable;
    pthread_t m_thread{};
    bool m_hasThread = false;
    AVSignal m_signal;
    std::atomic<bool> m_pause{false};
    std::atomic<bool> m_end{false};
    std::atomic<bool> m_alive{false};
};

/// The thread entry handed to pthread_create: runs the given AVThread's loop.
void* MyThreadThreadProc(void* thread);
