// System utility: environment, whole-file operations and real folder functions.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "ScopedEnv.h"
#include "support/TestSupport.h"
#include "util/AVSystemUtility.h"

namespace {

using ZeltoTest::readFile;
using ZeltoTest::ScopedEnv;
using ZeltoTest::TempDir;
using ZeltoTest::writeFile;

// Runs the system helpers against the real process environment and file system. File tests share a
// fixture that owns a temporary folder and turns short names into paths inside it; the test
// framework builds a new fixture for each test. Results are often checked by other means than the
// utility, such as std::getenv, stat and the support readFile, so a mistake shared by its reading
// and writing sides would still show. Several tests also count the folder's entries to catch
// leftover temporary files.
const char* kVar = "ZELTO_SYSTEM_UTILITY_TEST";

TEST(AVSystemUtilityEnvironment, SetReplaceReadAndRemove) {
    ScopedEnv clean(kVar);
    EXPECT_EQ(AVSystemUtility::getenv(L"ZELTO_SYSTEM_UTILITY_TEST"), L"");

    AVSystemUtility::putenv(L"ZELTO_SYSTEM_UTILITY_TEST", L"1");
    EXPECT_EQ(AVSystemUtility::getenv(L"ZELTO_SYSTEM_UTILITY_TEST"), L"1");
    AVSystemUtility::putenvU8(kVar, "\xE4\xB8\xAD");  // replaces
    EXPECT_EQ(AVSystemUtility::getenv(L"ZELTO_SYSTEM_UTILITY_TEST"), L"\u4E2D");
    EXPECT_EQ(AVSystemUtility::getenvU8(kVar), "\xE4\xB8\xAD");

    AVSystemUtility::putenv(L"ZELTO_SYSTEM_UTILITY_TEST", L"");
    // An empty value removes the variable: std::getenv returns null here, not an empty text.
    EXPECT_EQ(std::getenv(kVar), nullptr);
    EXPECT_EQ(AVSystemUtility::getenvU8(kVar), "");

    ::setenv(kVar, "", 1);
    // A variable that is set but empty reads the same as a missing one.
    EXPECT_EQ(AVSystemUtility::getenv(L"ZELTO_SYSTEM_UTILITY_TEST"), L"");

    // Names that are empty or contain '=' are ignored. Joined as "A=B=x", the second would
    // otherwise set A, which the last check rules out.
    AVSystemUtility::putenvU8("", "x");
    AVSystemUtility::putenvU8("A=B", "x");
    EXPECT_EQ(std::getenv("A"), nullptr);
}

class FileOps : public ::testing::Test {
protected:
    AVPath path(const std::string& name) const { return AVPath(dir.file(name)); }
    TempDir dir;
};

TEST_F(FileOps, ExistsAndSize) {
    writeFile(dir.file("ten"), "0123456789");
    writeFile(dir.file("empty"), "");
    EXPECT_TRUE(AVSystemUtility::fileExists(path("ten")));
    // Folders count as existing too, so this call alone does not prove that a path is a regular
    // file.
    EXPECT_TRUE(AVSystemUtility::fileExists(AVPath(dir.path())));
    EXPECT_FALSE(AVSystemUtility::fileExists(path("missing")));
    EXPECT_EQ(AVSystemUtility::fileSize(path("ten")), 10u);
    EXPECT_EQ(AVSystemUtility::fileSize(path("empty")), 0u);
    // A missing file has size 0 just like an empty one; only fileExists() tells them apart.
    EXPECT_EQ(AVSystemUtility::fileSize(path("missing")), 0u);
    EXPECT_GT(AVSystemUtility::fileTime(path("ten")), 0);
    EXPECT_EQ(AVSystemUtility::fileTime(path("missing")), 0);
}

TEST_F(FileOps, CopyReplacesDestinationWithIdenticalBytes) {
    std::string bytes;
    // 7 and 256 have no common factor, so the 1000 steps pass through all 256 byte values, zero
    // and line-break bytes included.
    for (int i = 0; i < 1000; ++i) bytes += static_cast<char>(i * 7);
    writeFile(dir.file("src"), bytes);
    writeFile(dir.file("dst"), "older and longer content that must go away entirely");
    EXPECT_TRUE(AVSystemUtility::copyFile(path("src"), path("dst")));
    EXPECT_EQ(readFile(dir.file("dst")), bytes);
    // A default-constructed iterator marks the end. Just src and dst may be there, so nothing
    // temporary was left.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 2);
}

TEST_F(FileOps, FailedCopyLeavesDestinationUntouched) {
    writeFile(dir.file("dst"), "user data");
    EXPECT_FALSE(AVSystemUtility::copyFile(path("missing"), path("dst")));
    EXPECT_EQ(readFile(dir.file("dst")), "user data");

    EXPECT_FALSE(AVSystemUtility::copyFile(path("missing"), path("new")));
    // A failed copy must not leave an empty destination behind.
    EXPECT_FALSE(AVSystemUtility::fileExists(path("new")));

    writeFile(dir.file("src"), "seed");
    // The destination's folder is not created on demand, and a folder is refused as a source.
    EXPECT_FALSE(AVSystemUtility::copyFile(path("src"), path("no-folder/dst")));
    EXPECT_FALSE(AVSystemUtility::copyFile(AVPath(dir.path()), path("dst")));
    EXPECT_EQ(readFile(dir.file("dst")), "user data");
}

TEST_F(FileOps, RemoveReportsWhetherItRemoved) {
    writeFile(dir.file("f"), "x");
    EXPECT_TRUE(AVSystemUtility::removeFile(path("f")));
    EXPECT_FALSE(AVSystemUtility::fileExists(path("f")));
    // The second call fails because nothing is left to remove.
    EXPECT_FALSE(AVSystemUtility::removeFile(path("f")));
}

TEST_F(FileOps, TextFilesAreWrittenWholeAndReadBackExactly) {
    EXPECT_TRUE(AVSystemUtility::createTextFile(path("t"), "a\nb"));
    EXPECT_EQ(AVSystemUtility::readFile(path("t")), "a\nb");
    // Replaces the earlier text, and "\r\n" must come back without line-ending translation.
    EXPECT_TRUE(AVSystemUtility::createTextFile(path("t"), "x\r\ny\n"));
    EXPECT_EQ(AVSystemUtility::readFile(path("t")), "x\r\ny\n");

    EXPECT_TRUE(AVSystemUtility::createU8TextFile(path("w"), std::wstring(L"\u4E2D\u6587")));
    // Two wide characters become six UTF-8 bytes with no byte order mark in front.
    EXPECT_EQ(readFile(dir.file("w")), "\xE4\xB8\xAD\xE6\x96\x87");
    EXPECT_TRUE(AVSystemUtility::createU8TextFile(path("u"), std::string("\xE4\xB8\xAD")));
    EXPECT_EQ(AVSystemUtility::readU8File(path("u")), L"\u4E2D");

    EXPECT_EQ(AVSystemUtility::readFile(path("missing")), "");
    // An unreadable path gives an empty text, the same result as an empty file.
    EXPECT_EQ(AVSystemUtility::readFile(AVPath(dir.path())), "");
    EXPECT_FALSE(AVSystemUtility::createTextFile(path("no-folder/t"), "x"));
    EXPECT_FALSE(AVSystemUtility::fileExists(path("no-folder")));
    // Only the written files remain: no temporary file is left behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 3);
}

TEST_F(FileOps, NewFilesFollowTheUmaskAndReplacedFilesKeepTheirMode) {
    // A failed stat yields 07777, which no value masked with 0777 can equal, so a missing file
    // never passes a mode check.
    auto modeOf = [this](const std::string& name) {
        struct stat st {};
        return ::stat(dir.file(name).c_str(), &st) == 0 ? (st.st_mode & 0777) : 07777u;
    };
    // The umask belongs to the whole process, so it is restored before the modes are checked. With
    // 027, a new file asked for as 0666 ends up as 0640.
    const mode_t saved = ::umask(027);
    EXPECT_TRUE(AVSystemUtility::createTextFile(path("new"), "x"));
    writeFile(dir.file("seed"), "s");
    ::chmod(dir.file("seed").c_str(), 0444);  // installed data is often read-only
    // The copy takes its mode from the umask, not from the read-only source.
    EXPECT_TRUE(AVSystemUtility::copyFile(path("seed"), path("copy")));
    writeFile(dir.file("kept"), "old");
    ::chmod(dir.file("kept").c_str(), 0600);
    // Replacing a file must carry over its 0600; a newly created file would get 0640 and let the
    // group read it.
    EXPECT_TRUE(AVSystemUtility::createTextFile(path("kept"), "new"));
    writeFile(dir.file("private"), "old");
    ::chmod(dir.file("private").c_str(), 0600);
    EXPECT_TRUE(AVSystemUtility::copyFile(path("seed"), path("private")));
    ::umask(saved);

    EXPECT_EQ(modeOf("new"), 0640u);
    EXPECT_EQ(modeOf("copy"), 0640u);     // the user's copy stays writable
    EXPECT_EQ(modeOf("kept"), 0600u);     // a private file stays private
    EXPECT_EQ(modeOf("private"), 0600u);  // whatever the seed's mode
    EXPECT_EQ(readFile(dir.file("kept")), "new");
    EXPECT_EQ(readFile(dir.file("private")), "s");
}

TEST_F(FileOps, FoldersAreCreatedWithParentsAndRemovedWhenEmpty) {
    writeFile(dir.file("plain"), "x");
    EXPECT_FALSE(AVSystemUtility::folderExists(path("plain")));
    EXPECT_TRUE(AVSystemUtility::folderExists(AVPath(dir.path())));

    // Three missing levels, with a space and a non-ASCII name among them, are created in one call.
    AVPath deep = path("a/b c/\xE4\xB8\xAD");
    EXPECT_FALSE(AVSystemUtility::folderExists(deep));
    EXPECT_TRUE(AVSystemUtility::createFolder(deep));
    EXPECT_TRUE(AVSystemUtility::folderExists(deep));
    // Creating a folder that already exists succeeds, also with a trailing slash.
    EXPECT_TRUE(AVSystemUtility::createFolder(AVPath(dir.file("a/b c/\xE4\xB8\xAD/"))));

    // A regular file in the parent's place makes creation fail, as does an empty path.
    EXPECT_FALSE(AVSystemUtility::createFolder(path("plain/sub")));
    EXPECT_FALSE(AVSystemUtility::createFolder(AVPath("")));

    // "a" still holds a subfolder, so removal is refused instead of deleting the tree; the next
    // call removes the empty innermost folder.
    EXPECT_FALSE(AVSystemUtility::removeFolder(path("a")));
    EXPECT_TRUE(AVSystemUtility::removeFolder(deep));
    EXPECT_FALSE(AVSystemUtility::folderExists(deep));
}

TEST(AVSystemUtilityProgram, ExeFolderHoldsThisTestProgram) {
    std::wstring folder = AVSystemUtility::getCurrentExeFolder();
    // Stops here on an empty folder, since the path built next would then no longer point to the
    // program's own folder.
    ASSERT_FALSE(folder.empty());
    // Depends on the test binary being named test_util; renaming it breaks this check.
    EXPECT_TRUE(AVSystemUtility::fileExists(AVPath(folder).addSubPath(std::string("test_util"))));
}

}  // namespace
