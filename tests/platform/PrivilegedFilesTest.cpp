// Replacing a pair of files: consent, all-or-nothing on failure, readers never see half a file.
#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <thread>

#include <dirent.h>

#include "platform/PrivilegedFiles.h"
#include "platform/ScriptedModals.h"
#include "support/TestSupport.h"

using namespace ZeltoPlatform;
using ZeltoPlatformTest::ScriptedModals;
using ZeltoTest::readFile;
using ZeltoTest::writeFile;

namespace {

// Drives PrivilegedFiles::replace over two source and target pairs in a temporary folder, with the
// consent answer queued in ScriptedModals and the rename step swapped through setRenameFunction.
// Each test queues its button before calling replace, then reads the installed folder back to see
// whether the pair changed together or stayed as it was. The sources are 200000 bytes and the old
// targets five, so old, new and partly written content are easy to tell apart. The rename function
// is static state shared by the tests, so TearDown resets it.
class PrivilegedFilesTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(writeFile(dir.file("new/a.db"), std::string(200000, 'A')));
        ASSERT_TRUE(writeFile(dir.file("new/b.db"), std::string(200000, 'B')));
        ASSERT_TRUE(writeFile(dir.file("installed/a.db"), "old a"));
        ASSERT_TRUE(writeFile(dir.file("installed/b.db"), "old b"));
    }
    // A function set by failSecondRename captures this fixture, so leaving it set would let a
    // later replace call into a destroyed object.
    void TearDown() override { PrivilegedFiles::setRenameFunction(nullptr); }
    // The second rename fails with the error; the others rename.
    void failSecondRename(int error) {
        PrivilegedFiles::setRenameFunction([this, error](const std::string& from, const std::string& to) {
            // The count covers every call made through the hook, so only call 2 fails and a later
            // call that undoes a step still renames.
            if (++renames == 2) {
                // Keeps the contract of ::rename, where -1 goes with a reason in errno.
                errno = error;
                return -1;
            }
            return ::rename(from.c_str(), to.c_str());
        });
    }
    int renames = 0;
    std::vector<PrivilegedFiles::Pair> pairs() const {
        return {{dir.file("new/a.db"), dir.file("installed/a.db")}, {dir.file("new/b.db"), dir.file("installed/b.db")}};
    }
    void expectOld() {
        EXPECT_EQ(readFile(dir.file("installed/a.db")), "old a");
        EXPECT_EQ(readFile(dir.file("installed/b.db")), "old b");
    }
    // Counts names that do not start with a dot, which leaves out . and .. themselves; a folder
    // that cannot be opened gives 0.
    std::size_t filesInInstalled() const {
        std::size_t n = 0;
        if (DIR* d = ::opendir(dir.file("installed").c_str())) {
            while (dirent* e = ::readdir(d)) n += e->d_name[0] != '.';
            ::closedir(d);
        }
        return n;
    }
    ZeltoTest::TempDir dir;
};

TEST_F(PrivilegedFilesTest, RefusedConsentTouchesNothing) {
    ScriptedModals modals;
    modals.responder.queueButton(PrivilegedFiles::kCancelButton);
    const auto result = PrivilegedFiles::replace(pairs());
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.refused);
    ASSERT_EQ(result.errors.size(), 1u);
    expectOld();
    ASSERT_EQ(modals.log().size(), 1u);
    EXPECT_NE(modals.log()[0].informativeText.find(dir.file("installed/b.db")), std::string::npos)
        << "the alert names the files";
}

TEST_F(PrivilegedFilesTest, AFailedSecondRenamePutsTheFirstBack) {
    ScriptedModals modals;
    modals.responder.queueButton(PrivilegedFiles::kReplaceButton);
    failSecondRename(EIO);
    const auto result = PrivilegedFiles::replace(pairs());
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.refused);
    ASSERT_FALSE(result.errors.empty());
    // The first error has to be about the second pair, not about putting the first one back.
    EXPECT_NE(result.errors[0].find("b.db"), std::string::npos) << result.errors[0];
    expectOld();
    EXPECT_EQ(filesInInstalled(), 2u) << "no temporary or backup file is left";
}

TEST_F(PrivilegedFilesTest, AnUnreadableSourceTouchesNothing) {
    ScriptedModals modals;
    modals.responder.queueButton(PrivilegedFiles::kReplaceButton);
    auto list = pairs();
    // Only the second source is missing, so handling the pairs strictly one after the other would
    // already have changed installed/a.db by the time this one failed.
    list[1].source = dir.file("new/missing.db");
    const auto result = PrivilegedFiles::replace(list);
    EXPECT_FALSE(result.ok);
    expectOld();
    EXPECT_EQ(filesInInstalled(), 2u);
}

TEST_F(PrivilegedFilesTest, ReplacesBothWhileReadersSeeWholeFiles) {
    ScriptedModals modals;
    modals.responder.queueButton(PrivilegedFiles::kReplaceButton);
    std::atomic<bool> done{false};
    std::atomic<int> torn{0};
    std::thread reader([&] {
        const std::string newA(200000, 'A');
        while (!done) {
            const std::string seen = readFile(dir.file("installed/a.db"));
            // An empty result, as when no file is at the path for a moment, counts as torn just
            // like a short run of A.
            if (seen != "old a" && seen != newA) ++torn;
        }
    });
    // Slow renames give the reader many looks while the replacement is under way.
    PrivilegedFiles::setRenameFunction([](const std::string& from, const std::string& to) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return ::rename(from.c_str(), to.c_str());
    });
    const auto result = PrivilegedFiles::replace(pairs());
    // Has to come before join, or the reader would keep looping and join would not return.
    done = true;
    reader.join();
    EXPECT_TRUE(result.ok);
    EXPECT_TRUE(result.errors.empty());
    EXPECT_EQ(torn, 0);
    EXPECT_EQ(readFile(dir.file("installed/a.db")), std::string(200000, 'A'));
    EXPECT_EQ(readFile(dir.file("installed/b.db")), std::string(200000, 'B'));
    EXPECT_EQ(filesInInstalled(), 2u);
}

TEST_F(PrivilegedFilesTest, ATargetThatDidNotExistIsRemovedAgainOnFailure) {
    ScriptedModals modals;
    modals.responder.queueButton(PrivilegedFiles::kReplaceButton);
    // With no old a.db there is nothing to put back, so undoing the first rename means deleting
    // the new file; the one file counted at the end is b.db.
    std::remove(dir.file("installed/a.db").c_str());
    failSecondRename(EACCES);
    EXPECT_FALSE(PrivilegedFiles::replace(pairs()).ok);
    EXPECT_EQ(readFile(dir.file("installed/a.db")), "");
    EXPECT_EQ(readFile(dir.file("installed/b.db")), "old b");
    EXPECT_EQ(filesInInstalled(), 1u);
}

}  // namespace
