// Atomic replacement keeps the old file on failure and the mode of the file it replaces.
#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>

#include <string>

#include "platform/AtomicFile.h"
#include "support/TestSupport.h"

namespace {

using ZeltoTest::TempDir;

// Checks file replacement by its result on disk: contents, mode and the number of entries left in
// the folder. Counting entries is how the tests notice a temporary file left behind, after success
// as well as after failure. The count leaves out "." and "..", and is -1 when the folder cannot be
// opened, so that case is not mistaken for an empty folder.
int entriesIn(const std::string& folder) {
    int count = 0;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return -1;
    while (dirent* entry = ::readdir(dir)) {
        if (std::string(entry->d_name) != "." && std::string(entry->d_name) != "..") ++count;
    }
    ::closedir(dir);
    return count;
}

TEST(AtomicFile, ReplacesTheBytesAndKeepsTheMode) {
    TempDir dir;
    const std::string name = dir.file("prefs.xml");
    ASSERT_TRUE(ZeltoTest::writeFile(name, "old"));
    // Set by chmod so that the umask has no say in the mode to be kept.
    ASSERT_EQ(::chmod(name.c_str(), 0600), 0);
    // The length is given because a plain literal would end at the zero byte: 3 + 1 + 5 = 9 bytes.
    ASSERT_TRUE(ZeltoPlatform::replaceFile(name, std::string("new\0bytes", 9)));
    std::string read;
    ASSERT_TRUE(ZeltoPlatform::readWholeFile(name, read));
    EXPECT_EQ(read, std::string("new\0bytes", 9));
    struct stat st;
    ASSERT_EQ(::stat(name.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(entriesIn(dir.path()), 1);
}

TEST(AtomicFile, FailedWriteLeavesTheOldFileAndNoTemporary) {
    TempDir dir;
    const std::string name = dir.file("target");
    // A folder in the way: the rename over it fails after the temporary was written.
    ASSERT_EQ(::mkdir(name.c_str(), 0755), 0);
    ASSERT_TRUE(ZeltoTest::writeFile(name + "/inside", "kept"));
    EXPECT_FALSE(ZeltoPlatform::replaceFile(name, "bytes"));
    EXPECT_EQ(ZeltoTest::readFile(name + "/inside"), "kept");
    // The one entry is the folder in the way; a second would be the temporary.
    EXPECT_EQ(entriesIn(dir.path()), 1);
    // Here even the parent folder is missing, so there is nowhere to write.
    EXPECT_FALSE(ZeltoPlatform::replaceFile(dir.file("missing/file"), "bytes"));
}

TEST(AtomicFile, ReadingAFolderOrAMissingFileFailsAndLeavesTheOutput) {
    TempDir dir;
    std::string out = "untouched";
    // On POSIX systems a folder can be opened for reading but not read as bytes, so this fails at
    // a later step than the missing file below.
    EXPECT_FALSE(ZeltoPlatform::readWholeFile(dir.path(), out));
    EXPECT_FALSE(ZeltoPlatform::readWholeFile(dir.file("none"), out));
    EXPECT_EQ(out, "untouched");
}

TEST(SafeFileName, OnlyNamesInsideAFolderPass) {
    // A name passes when it is one non-empty path component: no slash, no zero byte, and not
    // exactly "." or "..". "..x" therefore passes, and so do bytes that are not valid UTF-8.
    const struct {
        std::string name;
        bool safe;
    } cases[] = {
        {"org.nurv.inputmethod.ZELTO10", true}, {"ZIROZozeziz-bpmf", true}, {"..x", true},
        {"註音", true},  {"\xff\xfe", true},   {"", false}, {".", false}, {"..", false},
        {"../x", false}, {"a/b", false},       {"/", false}, {std::string("a\0b", 3), false},
    };
    for (const auto& c : cases) EXPECT_EQ(ZeltoPlatform::isSafeFileName(c.name), c.safe) << c.name;
}

}  // namespace
