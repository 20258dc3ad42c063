// The background thread's loop, steering and joining.
#include "util/AVThread.h"

void* MyThreadThreadProc(void* thread) {
    static_cast<AVThread*>(thread)->AVThreadRunningFunction();
    return nullptr;
}

AVThread::AVThread() : m_runnable(nullptr) {}

AVThread::AVThread(AVRunnable* runnable) : m_runnable(runnable) {}

AVThread::~AVThread() {
    notifyEnd();
    if (m_hasThread) pthread_join(m_thread, nullptr);
}

void AVThread::runInLoop() { notifyPause(); }

int AVThread::startThread() {
    if (m_alive) return 0;
    if (m_hasThread) {
        // A thread that left its loop but was never joined: reap it before the handle is reused.
        pthread_join(m_thread, nullptr);
        m_hasThread = false;
    }
    m_alive = true;
    if (pthread_create(&m_thread, nullptr, MyThreadThreadProc, this) == 0)
        m_hasThread = true;
    else
        m_alive = false;
    return 0;
}

void AVThread::notifyPause() {
    pthread_mutex_lock(&m_signal.m_mutex);
    m_pause = true;
    pthread_mutex_unlock(&m_signal.m_mutex);
}

void AVThread::notifyResume() {
    pthread_mutex_lock(&m_signal.m_mutex);
    m_pause = false;
    pthread_cond_signal(&m_signal.m_condition);
    pthread_mutex_unlock(&m_signal.m_mutex);
}

void AVThread::notifyEnd() {
    pthread_mutex_lock(&m_signal.m_mutex);
    m_pause = false;
    m_end = true;
    m_signal.m_always = true;
    pthread_cond_broadcast(&m_signal.m_condition);
    pthread_mutex_unlock(&m_signal.m_mutex);
}

bool AVThread::waitThreadEnd(long) {
    if (!m_hasThread) return false;
    pthread_join(m_thread, nullptr);
    m_hasThread = false;
    return true;
}

bool AVThread::isAlive() const { return m_hasThread && m_alive; }

bool AVThread::isThreadWantPause() const { return m_pause; }

bool AVThread::isThreadWantEnd() const { return m_end; }

void AVThread::init() {
    if (m_hasThread) {
        notifyEnd();
        waitThreadEnd(-1);
    }
    pthread_mutex_lock(&m_signal.m_mutex);
    m_pause = false;
    m_end = false;
    m_signal.m_always = false;
    pthread_mutex_unlock(&m_signal.m_mutex);
}

void AVThread::AVThreadRunningFunction() {
    for (;;) {
        pthread_mutex_lock(&m_signal.m_mutex);
        // Tested and waited on under one lock, and in a loop, so neither a resume between the test and the wait
        // nor a spurious wake-up can run a pass while paused.
        while (m_pause && !m_end) pthread_cond_wait(&m_signal.m_condition, &m_signal.m_mutex);
        const bool end = m_end;
        pthread_mutex_unlock(&m_signal.m_mutex);
        if (end) break;
        if (m_runnable)
            m_runnable->runInLoop();
        else
            runInLoop();
    }
    m_alive = false;
}
