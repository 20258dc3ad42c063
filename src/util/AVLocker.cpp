// The mutex over POSIX threads.
#include "util/AVLocker.h"

// Wraps one POSIX mutex that lives exactly as long as the object; failures show only in the
// returned results.
AVLocker::AVLocker() { pthread_mutex_init(&m_mutex, nullptr); }

AVLocker::~AVLocker() { pthread_mutex_destroy(&m_mutex); }

int AVLocker::lock() { return pthread_mutex_lock(&m_mutex); }

int AVLocker::unlock() { return pthread_mutex_unlock(&m_mutex); }

bool AVLocker::tryLock() { return pthread_mutex_trylock(&m_mutex) == 0; }
