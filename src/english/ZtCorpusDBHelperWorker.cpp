// The English corpus store's background worker: requests under one mutex, the jobs, and closing the files.
#include "english/ZtCorpusDBHelper.h"

#include <chrono>

#include "util/AVSignal.h"

// Runs the store's slow jobs on one thread that is created by the first request. Each job is a bit
// of mWorkFlags: requestWork sets it and wakes the thread, and runInLoop does the job and clears
// the bit only afterwards, so a zero value means idle. mWorkMutex guards the bits, the thread
// pointer and the count of finished passes, on which waitFinishedJobs and allowDBAccessFile rely.
void ZtCorpusDBHelper::requestWork(std::uint32_t flag) {
    std::lock_guard<std::mutex> lock(mWorkMutex);
    if (!mWorker) {
        mWorker = new AVThread(this);
        mWorker->startThread();
    }
    // Set and resumed under the mutex the worker decides to pause under, so no request is missed.
    mWorkFlags |= flag;
    mWorker->notifyResume();
}

void ZtCorpusDBHelper::runInLoop() {
    std::uint32_t flags;
    {
        std::lock_guard<std::mutex> lock(mWorkMutex);
        flags = mWorkFlags;
        if (!flags) {
            mWorker->notifyPause();
            return;
        }
    }
    if (mOnJobStart) mOnJobStart();
    if (flags & 1) {
        // A connection of the worker's own: the owner's statements and transactions stay apart from the rebuild.
        SQLite3 own;
        if (!mUserDictPath.empty() && own.open(mUserDictPath.c_str(), false, true, kBusyMilliseconds) == SQLITE_OK)
            rebuildNGrams(own);
        own.close();
        std::lock_guard<std::mutex> lock(mWorkMutex);
        // Cleared after own is closed, so allowDBAccessFile(false) keeps polling until this
        // connection has let go of the file.
        mWorkFlags &= ~1u;
    }
    bool load;
    {
        std::lock_guard<std::mutex> lock(mWorkMutex);
        // Read again rather than taken from flags, so a load requested during the rebuild runs in
        // this pass.
        load = mWorkFlags & 2;
    }
    if (load) {
        loadSystemDictData();
        std::lock_guard<std::mutex> lock(mWorkMutex);
        mWorkFlags &= ~2u;
    }
    {
        std::lock_guard<std::mutex> lock(mWorkMutex);
        // Counts passes, not bits: requestWork(3) on an idle worker runs both jobs but adds 1.
        ++mFinishedJobs;
    }
    mJobsDone.notify_all();
}

bool ZtCorpusDBHelper::waitFinishedJobs(int count, long milliseconds) {
    std::unique_lock<std::mutex> lock(mWorkMutex);
    // The count is compared with the running total, not with jobs finished since the call; false
    // means the time ran out.
    return mJobsDone.wait_for(lock, std::chrono::milliseconds(milliseconds),
                              [&] { return mFinishedJobs.load() >= count; });
}

void ZtCorpusDBHelper::stopWorker() {
    AVThread* worker;
    {
        std::lock_guard<std::mutex> lock(mWorkMutex);
        // Only the pointer is taken under the mutex. Holding the mutex during the wait would block
        // runInLoop, which needs it to finish its pass.
        worker = mWorker;
    }
    if (!worker) return;
    worker->notifyEnd();
    worker->waitThreadEnd(10000);
    delete worker;
    std::lock_guard<std::mutex> lock(mWorkMutex);
    mWorker = nullptr;
}

void ZtCorpusDBHelper::allowDBAccessFile(bool allow) {
    if (!allow) {
        for (;;) {
            {
                std::lock_guard<std::mutex> lock(mWorkMutex);
                if (!mWorkFlags) break;
            }
            AVSignal pause;
            pause.wait(mAccessPollMilliseconds);
        }
        mSystemQuery.reset();
        mSystemDB.close();
        mUserDB.close();
        mSyncDB.close();
        return;
    }
    if (!mSystemDB.isOpen && !mSystemDictPath.empty()) {
        // The local copy is needed because the member is emptied before the call; passing the
        // member would hand over an empty path.
        const std::string path = mSystemDictPath;
        mSystemDictPath.clear();
        AddSystemDict(path);
    }
    if (!mUserDB.isOpen && !mUserDictPath.empty()) SetUserDict(mUserDictPath);
    if (!mSyncDB.isOpen && !mSyncDictPath.empty()) SetSyncDict(mSyncDictPath);
}
