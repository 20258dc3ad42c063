// Installed and user-data folders, and seeding user files from the installed folder.
#include <gtest/gtest.h>

#include <string>

#include "ScopedEnv.h"
#include "platform/UserAccount.h"
#include "support/TestSupport.h"
#include "util/AVFolder.h"
#include "util/AVSystemUtility.h"

namespace {

using ZeltoTest::readFile;
using ZeltoTest::ScopedEnv;
using ZeltoTest::TempDir;
using ZeltoTest::writeFile;

// The part of the user-data path that follows the home folder. Its last component is what
// userDataDir adds to appAppDataDir.
const std::string kUserTail = "/Library/Application Support/ZELTO10/UserData/Zelto10";

// The folder object is shared, so it must not keep a path from an earlier call: HOME is looked up
// again for each answer. Nested ScopedEnv objects change the variable, and the end of their block
// brings back the outer value, which the last check relies on.
TEST(AVFolderPaths, UserDataFolderFollowsHomeAtEveryCall) {
    TempDir home;
    ScopedEnv env("HOME", home.path());
    AVFolder* folder = AVFolder::getInstance();
    EXPECT_EQ(folder, AVFolder::getInstance());

    {
        ScopedEnv users("HOME", "/Users/u");
        EXPECT_EQ(folder->userDataDir().toU8(), "/Users/u" + kUserTail);
        EXPECT_EQ(folder->appAppDataDir().toU8(), "/Users/u/Library/Application Support/ZELTO10/UserData");
    }
    {
        ScopedEnv slash("HOME", "/Users/u/");
        // HOME is joined as it stands: its trailing slash is kept and the result has two. Code
        // that compares such paths as text must allow for this.
        EXPECT_EQ(folder->appAppDataDir().toU8(), "/Users/u//Library/Application Support/ZELTO10/UserData");
    }
    EXPECT_EQ(folder->userDataDir().toU8(), home.path() + kUserTail);
}

// An unset HOME and an empty one are treated alike. Both fall back to the home folder from the
// password database.
TEST(AVFolderPaths, WithoutHomeThePasswordDatabaseHomeIsUsed) {
    TempDir home;
    ScopedEnv env("HOME", home.path());
    AVFolder* folder = AVFolder::getInstance();
    const std::string expected = ZeltoPlatform::passwordDatabaseHome() + kUserTail;
    for (auto unset : {true, false}) {
        // The one-argument form removes the variable, the other sets it to an empty string. The
        // conditional initialises the object directly, so no temporary ends early and restores
        // HOME before the checks.
        ScopedEnv none = unset ? ScopedEnv("HOME") : ScopedEnv("HOME", "");
        testing::internal::CaptureStderr();
        EXPECT_EQ(folder->userDataDir().toU8(), expected);
        EXPECT_EQ(folder->userDataDir().toU8(), expected);
        // find and rfind agree when the text occurs once, and also when it is absent, since both
        // then give npos. Either is possible here, because an earlier round or test may already
        // have used up the one report.
        std::string err = testing::internal::GetCapturedStderr();
        // Reported once per process, so at most once here.
        EXPECT_EQ(err.find("HOME is not set"), err.rfind("HOME is not set")) << err;
    }
}

TEST(AVFolderPaths, InstalledFolderIsTheBundleFolder) {
    TempDir home;
    ScopedEnv env("HOME", home.path());
    ScopedEnv bundle("ZELTO10_BUNDLE", "/opt/z/Contents");
    AVFolder* folder = AVFolder::getInstance();
    EXPECT_EQ(folder->getInstalledFolder().toU8(), "/opt/z/Contents");
    EXPECT_EQ(folder->getModuleFolder().toU8(), "/opt/z/Contents/Modules");
    // The tilde stays in the path as text and HOME is not filled in, so code that opens this path
    // has to expand it first.
    EXPECT_EQ(folder->getErrorLogPath().toU8(), "~/Library/Logs/ZELTO10.log");
    EXPECT_TRUE(folder->isEnvironmentOK());

    // Big5 has no code for an emoji, so this folder name cannot be converted and the environment
    // counts as unusable. This object hides the bundle value set above until the test ends.
    ScopedEnv noBig5("ZELTO10_BUNDLE", "\xF0\x9F\x98\x80/Contents");  // an emoji first
    testing::internal::CaptureStderr();
    EXPECT_FALSE(folder->isEnvironmentOK());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "cannot find installedFolder setting\n");
}

// A user-data folder and an installed folder of the test's own.
class Seeding : public ::testing::Test {
protected:
    // Both variables point into the temporary folder before the folder object is asked for
    // anything, so the tests do not touch the real user data.
    Seeding() : m_home("HOME", m_dir.file("home")), m_bundle("ZELTO10_BUNDLE", m_dir.file("bundle/Contents")) {
        AVSystemUtility::createFolder(AVPath(m_dir.file("bundle/Contents")));
        folder = AVFolder::getInstance();
        // Created up front so that tests can write user files directly, without a first lookup.
        folder->ensureUserDataFolderExist();
    }
    std::string user(const std::string& name) const { return m_dir.file("home") + kUserTail + "/" + name; }
    std::string shipped(const std::string& name) const { return m_dir.file("bundle/Contents/" + name); }

    // Must stay declared before the two variables: their initialisers call m_dir.file(). Members
    // are destroyed in reverse, so the environment is restored before the temporary folder goes.
    TempDir m_dir;
    ScopedEnv m_home;
    ScopedEnv m_bundle;
    // Points to the shared instance and is not owned by the fixture.
    AVFolder* folder = nullptr;
};

TEST_F(Seeding, FirstUseCopiesTheShippedFileOnce) {
    writeFile(shipped("phrase.db"), "seed v1");
    EXPECT_EQ(folder->getCopiedUserDataFile(L"phrase.db"), AVPath(user("phrase.db")).toU16());
    EXPECT_EQ(readFile(user("phrase.db")), "seed v1");

    // A newer shipped file must not overwrite what the user has. Neither the plain nor the flagged
    // call copies again, since the user's file is there and not empty.
    writeFile(shipped("phrase.db"), "seed v2");
    EXPECT_EQ(folder->getCopiedUserDataFile(L"phrase.db"), AVPath(user("phrase.db")).toU16());
    EXPECT_EQ(folder->getCopiedUserDataFile(L"phrase.db", true), AVPath(user("phrase.db")).toU16());
    EXPECT_EQ(readFile(user("phrase.db")), "seed v1");
}

// The plain call is content that the file exists. Passing true also looks at its length: a file of
// zero bytes counts as missing and is seeded again.
TEST_F(Seeding, EmptyUserCopyIsReplacedOnlyByTheFlaggedForm) {
    writeFile(shipped("Zt9symbol.tbl"), "symbols");
    writeFile(user("Zt9symbol.tbl"), "");
    folder->getCopiedUserDataFile(L"Zt9symbol.tbl");
    EXPECT_EQ(readFile(user("Zt9symbol.tbl")), "");
    EXPECT_EQ(folder->getCopiedUserDataFile(L"Zt9symbol.tbl", true), AVPath(user("Zt9symbol.tbl")).toU16());
    EXPECT_EQ(readFile(user("Zt9symbol.tbl")), "symbols");
}

TEST_F(Seeding, MissingShippedFileLeavesNoUserFile) {
    // The path is returned even though nothing was copied, so a result says nothing about whether
    // the file exists.
    EXPECT_EQ(folder->getCopiedUserDataFile(L"phrase.db", true), AVPath(user("phrase.db")).toU16());
    EXPECT_FALSE(AVSystemUtility::fileExists(AVPath(user("phrase.db"))));
    // With no shipped file to replace it, the empty user file is removed and not kept, which
    // leaves the next call free to seed it.
    writeFile(user("phrase.db"), "");
    folder->getCopiedUserDataFile(L"phrase.db", true);
    EXPECT_FALSE(AVSystemUtility::fileExists(AVPath(user("phrase.db"))));

    // Once the seed ships, the next call copies it.
    writeFile(shipped("phrase.db"), "seed");
    folder->getCopiedUserDataFile(L"phrase.db", true);
    EXPECT_EQ(readFile(user("phrase.db")), "seed");
}

TEST_F(Seeding, UserDataFolderIsCreatedWithItsParents) {
    // Moves HOME to a folder that does not exist yet, so the whole chain below it has to be made.
    ScopedEnv other("HOME", m_dir.file("other"));
    EXPECT_FALSE(AVSystemUtility::folderExists(folder->userDataDir()));
    folder->ensureUserDataFolderExist();
    EXPECT_TRUE(AVSystemUtility::folderExists(AVPath(m_dir.file("other") + kUserTail)));
}

}  // namespace
