// The signal over a POSIX condition variable on the monotonic clock.
#include "util/AVSignal.h"

#include <cerrno>
#include <ctime>

AVSignal::AVSignal() {
    pthread_condattr_t attributes;
    pthread_condattr_init(&attributes);
    // The absolute deadline built in wait is measured on this clock, so the attribute has to match
    // the CLOCK_MONOTONIC read there; against the default wall clock the two times would not
    // compare.
    pthread_condattr_setclock(&attributes, CLOCK_MONOTONIC);
    pthread_cond_init(&m_condition, &attributes);
    pthread_condattr_destroy(&attributes);
    pthread_mutex_init(&m_mutex, nullptr);
}

AVSignal::~AVSignal() {
    pthread_cond_destroy(&m_condition);
    pthread_mutex_destroy(&m_mutex);
}

bool AVSignal::wait(long milliseconds) {
    pthread_mutex_lock(&m_mutex);
    bool woken = false;
    // Tested under the mutex that wakeUpAlways also takes, so the flag cannot be set between this
    // test and the start of the wait.
    if (!m_always) {
        if (milliseconds == -1) {
            pthread_cond_wait(&m_condition, &m_mutex);
        } else {
            timespec deadline;
            clock_gettime(CLOCK_MONOTONIC, &deadline);
            const long long ms = milliseconds < 0 ? 0 : milliseconds;
            // Carries the overflow into seconds: 1500 ms from tv_nsec 700000000 gives 1200000000
            // ns, so tv_sec grows by 2 and tv_nsec becomes 200000000.
            long long nanoseconds = deadline.tv_nsec + (ms % 1000) * 1000000LL;
            deadline.tv_sec += static_cast<time_t>(ms / 1000 + nanoseconds / 1000000000LL);
            deadline.tv_nsec = static_cast<long>(nanoseconds % 1000000000LL);
            woken = pthread_cond_timedwait(&m_condition, &m_mutex, &deadline) != ETIMEDOUT;
        }
    }
    pthread_mutex_unlock(&m_mutex);
    return woken;
}

void AVSignal::wakeUp() {
    pthread_mutex_lock(&m_mutex);
    pthread_cond_signal(&m_condition);
    pthread_mutex_unlock(&m_mutex);
}

void AVSignal::wakeUpAlways() {
    pthread_mutex_lock(&m_mutex);
    m_always = true;
    pthread_cond_signal(&m_condition);
    pthread_mutex_unlock(&m_mutex);
}
