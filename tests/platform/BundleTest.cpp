// Finding the bundle folder: the override, beside the program, and the system fallback.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/Bundle.h"
#include "support/TestSupport.h"
#include "util/ScopedEnv.h"  // the test helper of tests/util

namespace {

using ZeltoTest::TempDir;

// These tests build small folder trees in a TempDir and compare the folder the bundle search
// returns with the one expected. makeFolder gives a tree its folders by writing a .keep file into
// each, and the search is then handed made-up program paths inside that tree. The override test
// goes one level higher, to the call that consults the environment variable first and falls back
// to the same search from the running program's own path. The last test checks that path itself,
// since the search answers a relative or empty one with the system folder.
void makeFolder(const std::string& path) { ASSERT_TRUE(ZeltoTest::writeFile(path + "/.keep", "")); }

// The search looks for bundle/Contents in the program's own folder and then in its parents, four
// folders in all. From deep/1/2/3/prog it tries 3, 2, 1 and deep, and finds it; one level further
// down, deep is the fifth folder and the system folder is returned.
TEST(BundleSearch, FindsTheBundleBesideTheProgramOrItsBuildFolder) {
    TempDir dir;
    const std::string root = dir.path();
    makeFolder(root + "/build/bundle/Contents");
    makeFolder(root + "/prefix/share/zelto10/Contents");
    makeFolder(root + "/deep/bundle/Contents");

    const struct {
        std::string exe;
        std::string found;
    } cases[] = {
        {root + "/build/zelto10", root + "/build/bundle/Contents"},
        {root + "/build/tests/test_util", root + "/build/bundle/Contents"},
        {root + "/build/tools/databuild/zelto-databuild", root + "/build/bundle/Contents"},
        {root + "/deep/1/2/3/prog", root + "/deep/bundle/Contents"},
        {root + "/deep/1/2/3/4/prog", ZeltoPlatform::kSystemBundleFolder},
        {root + "/prefix/bin/zelto10", root + "/prefix/share/zelto10/Contents"},
        {root + "/elsewhere/prog", ZeltoPlatform::kSystemBundleFolder},
        {"relative/prog", ZeltoPlatform::kSystemBundleFolder},
        {"", ZeltoPlatform::kSystemBundleFolder},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ZeltoPlatform::findBundleContentsFolder(c.exe), c.found) << c.exe;
    }
}

// The candidate path exists here but is a regular file, so a mere existence check would wrongly
// accept it.
TEST(BundleSearch, PlainFileNamedBundleIsNotTaken) {
    TempDir dir;
    ASSERT_TRUE(ZeltoTest::writeFile(dir.file("b/bundle/Contents"), "not a folder"));
    EXPECT_EQ(ZeltoPlatform::findBundleContentsFolder(dir.file("b/prog")), ZeltoPlatform::kSystemBundleFolder);
}

TEST(BundleOverride, NonEmptyVariableWinsAndEmptyOneIsIgnored) {
    ZeltoTest::ScopedEnv bundle(ZeltoPlatform::kBundleEnvironmentVariable, "/fixture/Contents");
    EXPECT_EQ(ZeltoPlatform::bundleContentsFolder(), "/fixture/Contents");

    // The expected value is computed, not written out, because it depends on where the test
    // program was built and whether a bundle lies near it.
    const std::string searched = ZeltoPlatform::findBundleContentsFolder(ZeltoPlatform::executablePath());
    ::setenv(ZeltoPlatform::kBundleEnvironmentVariable, "", 1);
    EXPECT_EQ(ZeltoPlatform::bundleContentsFolder(), searched);
    ::unsetenv(ZeltoPlatform::kBundleEnvironmentVariable);
    EXPECT_EQ(ZeltoPlatform::bundleContentsFolder(), searched);
}

TEST(ExecutablePath, NamesThisTestProgram) {
    const std::string exe = ZeltoPlatform::executablePath();
    // An assertion, because front() on an empty string is undefined.
    ASSERT_FALSE(exe.empty());
    EXPECT_EQ(exe.front(), '/');
    // This ties the test to the name of its executable: renaming the test target means changing
    // the string here.
    EXPECT_EQ(exe.substr(exe.find_last_of('/') + 1), "test_platform");
}

}  // namespace
