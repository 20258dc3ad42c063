// A plain (non-recursive) mutex.
#pragma once

#include <pthread.h>

/// One POSIX mutex with default attributes: a thread holding it must not lock it again. Not copied.
class AVLocker {
public:
    AVLocker();
    /// Destroys the mutex; it must not be held.
    virtual ~AVLocker();
    AVLocker(const AVLocker&) = delete;
    AVLocker& operator=(const AVLocker&) = delete;

    /// Blocks until the mutex is held; the POSIX result, 0 on success.
    int lock();
    /// Releases the mutex; the POSIX result, 0 on success.
    int unlock();
    /// Takes the mutex only when it is free, never blocking; true when it is now held.
    bool tryLock();

private:
    pthread_mutex_t m_mutex;
};
