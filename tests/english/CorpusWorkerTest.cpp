// The English corpus store's worker: merged requests, no lost wake-up, a connection of its own, closing the
// files and ending with a job running. Every wait has a deadline.
#include "english/ZtCorpusDBHelper.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "support/TestSupport.h"

namespace {

// Drives the store's background worker with requestWork and judges it by the number of finished
// jobs and by the rows left in the user database. Hooks called on the worker stop it at a Gate, so
// that a test can act at a known moment: it requests work, waits until the gate is reached, does
// the calls that should overlap with the job, and opens the gate. Where the overlapping call
// itself blocks, a second thread opens the gate. The deadline is in milliseconds, so a lost
// wake-up shows as a failure after ten seconds.
constexpr long kDeadline = 10000;

// A gate a worker hook waits at until the test opens it.
class Gate {
public:
    // Announces the arrival before it waits, under the same mutex, so waitReached cannot miss it.
    // After the deadline the worker simply goes on.
    void wait() {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_reached = true;
        m_changed.notify_all();
        m_changed.wait_for(lock, std::chrono::milliseconds(kDeadline), [&] { return m_open; });
    }
    // Also succeeds when the worker arrived earlier, as the flag is checked before waiting. False
    // means the deadline passed.
    bool waitReached() {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_changed.wait_for(lock, std::chrono::milliseconds(kDeadline), [&] { return m_reached; });
    }
    // The gate never closes again, so a later job that runs into the same hook passes straight
    // through.
    void open() {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_open = true;
        m_changed.notify_all();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_reached = false, m_open = false;
};

class CorpusWorker : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(store.SetUserDict(dir.file("SearchTypingDataENG2.db")));
        // Written by SQL and not through AddCorpus, so that types and frequencies are exactly
        // those listed. 23 is 22 with the removed bit 1 set.
        store.mUserDB.execute("INSERT INTO ZeltoDict (word, keystroke, type, freq) VALUES "
                              "('see you later', 'see you later', 26, 2), ('see you soon', 'see you soon', 22, 1),"
                              "('see you then', 'see you then', 23, 5), ('see you now', 'see you now', 282, 1)"_sql);
    }
    // Answers -1 when the query gives no row, which no expected count can equal.
    int rows(int type) {
        auto s = store.mUserDB.prepare("SELECT count(*) FROM ZeltoDict WHERE type = ?"_sql);
        s->bind_int(1, type);
        return s->step() == SQLITE_ROW ? s->column_int(0) : -1;
    }

    ZeltoTest::TempDir dir;
    ZtCorpusDBHelper store;
};

TEST_F(CorpusWorker, RebuildCountsLearnedAndAgedRowsButNotRemovedOnes) {
    store.requestWork(1);
    ASSERT_TRUE(store.waitFinishedJobs(1, kDeadline));
    // see you: 2 + 1 + 1 from 26, 22 and 282; the removed 23 adds nothing, so "you then" stays out.
    auto s = store.mUserDB.prepare("SELECT word, freq FROM ZeltoDict WHERE type = 154 ORDER BY word"_sql);
    std::vector<std::pair<std::string, int>> grams;
    while (s->step() == SQLITE_ROW) grams.emplace_back(s->column_text(0), s->column_int(1));
    EXPECT_EQ(grams, (std::vector<std::pair<std::string, int>>{{"see you", 4}}));
    // A rebuild has finished since the store was opened, and this insert is where the caller
    // learns that it should reload.
    ZtCandidateInfo c(std::string("hello"), std::string("hello"), std::string(), 1, 5, 22, 0);
    EXPECT_EQ(store.AddCorpus(c, ""), ZtCorpusDBHelper::kAddInsertedReload);
}

TEST_F(CorpusWorker, RequestsDuringAJobMergeWithIt) {
    Gate gate;
    store.mOnJobStart = [&] { gate.wait(); };
    store.requestWork(1);
    ASSERT_TRUE(gate.waitReached());
    store.requestWork(1);
    store.requestWork(1);
    store.mOnJobStart = nullptr;
    gate.open();
    ASSERT_TRUE(store.waitFinishedJobs(1, kDeadline));
    store.mAccessPollMilliseconds = 5;
    // Closing waits for outstanding work, so the count read afterwards is final: one job for three
    // requests.
    store.allowDBAccessFile(false);
    EXPECT_EQ(store.finishedJobs(), 1);
    store.allowDBAccessFile(true);
    EXPECT_TRUE(store.mUserDB.isOpen);
}

// Each request comes right after the previous job ends, when the worker is about to sleep again.
// Waiting in every cycle keeps requests from merging, so the i-th request must give the i-th job.
TEST_F(CorpusWorker, NoRequestIsLost) {
    for (int i = 1; i <= 200; ++i) {
        store.requestWork(1);
        ASSERT_TRUE(store.waitFinishedJobs(i, kDeadline)) << "cycle " << i;
    }
}

TEST_F(CorpusWorker, TheRebuildKeepsItsTransactionToItself) {
    Gate gate;
    store.mInRebuildTransaction = [&] { gate.wait(); };
    store.requestWork(1);
    ASSERT_TRUE(gate.waitReached());
    std::vector<ZtCandidateInfo> list;
    EXPECT_TRUE(store.GetUserCorpus(list)) << "reading goes on while the rebuild writes";
    EXPECT_EQ(list.size(), 2u);
    // AddCorpus below has to wait for the rebuild's transaction, which is held at the gate, so
    // another thread must open it.
    std::thread opener([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        gate.open();
    });
    ZtCandidateInfo c(std::string("hello"), std::string("hello"), std::string(), 1, 5, 22, 0);
    const int code = store.AddCorpus(c, "");
    opener.join();
    // Either answer is right, depending on whether the finished rebuild was noticed before the
    // insert.
    EXPECT_TRUE(code == ZtCorpusDBHelper::kAddInserted || code == ZtCorpusDBHelper::kAddInsertedReload) << code;
    ASSERT_TRUE(store.waitFinishedJobs(1, kDeadline));
    // "see you soon" and the new "hello": the insert outlived the rebuild, and the rebuild still
    // left its own row.
    EXPECT_EQ(rows(22), 2);
    EXPECT_EQ(rows(154), 1);
}

TEST_F(CorpusWorker, ClosingTheFilesWaitsForARequestedJob) {
    store.mAccessPollMilliseconds = 5;
    // With no job requested, closing and reopening must work at once; the second half repeats the
    // closing with a job held at the gate.
    store.allowDBAccessFile(false);
    EXPECT_FALSE(store.mUserDB.isOpen);
    store.allowDBAccessFile(true);
    ASSERT_TRUE(store.mUserDB.isOpen);

    Gate gate;
    store.mOnJobStart = [&] { gate.wait(); };
    store.requestWork(1);
    ASSERT_TRUE(gate.waitReached());
    std::thread opener([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        gate.open();
    });
    store.allowDBAccessFile(false);
    opener.join();
    // The count is read without any further wait, so it shows that closing itself waited for the
    // job.
    EXPECT_EQ(store.finishedJobs(), 1);
    EXPECT_FALSE(store.mUserDB.isOpen);
}

TEST(CorpusWorkerEnd, DestructionWaitsForARunningJob) {
    ZeltoTest::TempDir dir;
    Gate gate;
    // Created on the heap so that the test chooses the moment of destruction, while the job is
    // held and a further request is waiting.
    auto* store = new ZtCorpusDBHelper;
    ASSERT_TRUE(store->SetUserDict(dir.file("SearchTypingDataENG2.db")));
    store->mOnJobStart = [&] { gate.wait(); };
    store->requestWork(1);
    ASSERT_TRUE(gate.waitReached());
    store->requestWork(1);
    std::thread opener([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        gate.open();
    });
    delete store;
    // The thread uses the gate by reference, so it must end before the gate does.
    opener.join();
    SUCCEED();
}

}  // namespace
