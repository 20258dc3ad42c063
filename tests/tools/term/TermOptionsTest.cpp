// The terminal client's command line and home folder.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>

#include "support/TestSupport.h"
#include "term/TermHome.h"
#include "term/TermOptions.h"
#include "util/ScopedEnv.h"  // the test helper of tests/util

using ZeltoTerm::TermOptions;

namespace {

// Checks how the client's arguments are parsed and how its home folder is chosen and made. The
// parse helper puts a program name in front of its own copy of the arguments, so cases list just
// the options, and the first of them is argument 1 in error messages. The home tests work on the
// real environment of the test process, because HOME and XDG_DATA_HOME are both read and, for
// HOME, changed by the code under test; each variable a test sets is held in a ScopedEnv.
bool parse(std::vector<const char*> args, TermOptions& options, std::string& error)
{
    args.insert(args.begin(), "zelto10-term");
    return ZeltoTerm::parseTermOptions(static_cast<int>(args.size()), args.data(), options, error);
}

TEST(TermOptionsTest, ReadsEveryOption)
{
    TermOptions o;
    std::string error;
    ASSERT_TRUE(parse({"--home", "/tmp/h", "--lang", "en", "--fields", "2", "--keys", "a b", "--format", "jsonl",
                       "--transcript", "t.txt", "--times", "times.txt", "--png", "shots", "--filter", "OVOFBpmfCode"},
                      o, error))
        << error;
    EXPECT_EQ(o.home, "/tmp/h");
    EXPECT_EQ(o.language, "en");
    EXPECT_EQ(o.fields, 2);
    EXPECT_TRUE(o.hasKeys);
    EXPECT_EQ(o.keys, "a b");
    EXPECT_TRUE(o.jsonl);
    EXPECT_EQ(o.transcript, "t.txt");
    EXPECT_EQ(o.times, "times.txt");
    EXPECT_EQ(o.pngFolder, "shots");
    EXPECT_EQ(o.filter, "OVOFBpmfCode");
}

TEST(TermOptionsTest, DefaultsAreOneFieldAndText)
{
    TermOptions o;
    std::string error;
    ASSERT_TRUE(parse({}, o, error));
    EXPECT_EQ(o.fields, 1);
    EXPECT_FALSE(o.jsonl);
    EXPECT_FALSE(o.hasKeys);
    EXPECT_TRUE(o.scriptFile.empty());
    EXPECT_TRUE(o.filter.empty());
}

TEST(TermOptionsTest, BadArgumentsAreNamedWithTheirPosition)
{
    // The position is that of the option and not of its value: with --home /h --lang fr the bad
    // word is the fourth, yet the message says argument 3. The last case has no position, since it
    // concerns two options together.
    const std::vector<std::pair<std::vector<const char*>, std::string>> cases = {
        {{"--fields", "3"}, "argument 1: --fields is 1 or 2, not 3"},
        {{"--home", "/h", "--lang", "fr"}, "argument 3: --lang is zh_TW or en, not fr"},
        {{"--format", "xml"}, "argument 1: --format is text or jsonl, not xml"},
        {{"--keys"}, "argument 1: --keys needs a value"},
        {{"--colour"}, "argument 1: unknown option --colour"},
        {{"--filter", ""}, "argument 1: --filter needs a filter identifier"},
        {{"--keys", "a", "--script", "f"}, "--keys and --script cannot both be given"},
    };
    for (const auto& [args, expected] : cases) {
        TermOptions o;
        // A failed parse must leave the options as they were, even where a good --home /h was read
        // before the bad --lang.
        o.home = "kept";
        std::string error;
        EXPECT_FALSE(parse(args, o, error)) << expected;
        EXPECT_EQ(error, expected);
        EXPECT_EQ(o.home, "kept");
    }
}

TEST(TermHomeTest, DefaultFollowsXdgThenHome)
{
    ZeltoTest::ScopedEnv xdg("XDG_DATA_HOME", "/data");
    ZeltoTest::ScopedEnv home("HOME", "/home/u");
    EXPECT_EQ(ZeltoTerm::defaultTermHome(), "/data/zelto10");
    ::setenv("XDG_DATA_HOME", "relative", 1);
    // The XDG rules call for absolute paths, so a relative value counts as unset and the folder
    // falls back to the one below HOME.
    EXPECT_EQ(ZeltoTerm::defaultTermHome(), "/home/u/.local/share/zelto10");
    ::unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(ZeltoTerm::defaultTermHome(), "/home/u/.local/share/zelto10");
}

TEST(TermHomeTest, MakesAPrivateFolderAndPointsHomeAtIt)
{
    ZeltoTest::TempDir dir;
    ZeltoTest::ScopedEnv home("HOME", "/nowhere");
    // Neither a nor b exists yet, so the parent folders have to be made as well.
    const std::string folder = dir.path() + "/a/b/zelto10";
    std::string error;
    ASSERT_TRUE(ZeltoTerm::prepareTermHome(folder, error)) << error;
    struct stat st {};
    ASSERT_EQ(::stat(folder.c_str(), &st), 0);
    // The mask drops the file type bits that st_mode also holds; 0700 leaves access to the owner
    // alone.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    // Preparing the folder also sets HOME in this process, so code that looks up HOME afterwards
    // lands in it.
    EXPECT_EQ(std::string(std::getenv("HOME")), folder);
    // A second run finds it and goes on.
    EXPECT_TRUE(ZeltoTerm::prepareTermHome(folder, error)) << error;
}

TEST(TermHomeTest, AFileInTheWayIsAnError)
{
    ZeltoTest::TempDir dir;
    ZeltoTest::ScopedEnv home("HOME", "/nowhere");
    const std::string file = dir.path() + "/file";
    FILE* f = std::fopen(file.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    std::string error;
    // A regular file stands where a parent folder is needed, so the folder cannot be made. The
    // message has to name that path, and HOME must keep its old value.
    EXPECT_FALSE(ZeltoTerm::prepareTermHome(file + "/home", error));
    EXPECT_NE(error.find(file), std::string::npos) << error;
    EXPECT_EQ(std::string(std::getenv("HOME")), "/nowhere");
}

}  // namespace
