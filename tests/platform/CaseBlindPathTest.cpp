// Case-blind resolution of the names the text-to-phonetic engine spells differently.
#include "platform/CaseBlindPath.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using ZeltoPlatform::CaseBlindResult;

// Three calls look names up without regard to case: one takes a folder and a relative path, one a
// whole path, and one a single entry in a folder. Each writes the resulting path through its
// argument and returns whether the name was found, missing or ambiguous. The tests create files
// with known spellings and check both the result and the spelling that comes back, which is the
// one on disk when the entry exists.
TEST(CaseBlindPathTest, FindsTheEntryWhateverTheCaseOfEachComponent) {
    ZeltoTest::TempDir dir;
    ASSERT_TRUE(ZeltoTest::writeFile(dir.file("PhTab/camn.tab"), "x"));
    std::string path;
    EXPECT_EQ(ZeltoPlatform::resolveCaseBlindPath(dir.path(), "Phtab/CAMN.TAB", path), CaseBlindResult::Found);
    EXPECT_EQ(path, dir.path() + "/PhTab/camn.tab");
    EXPECT_EQ(ZeltoPlatform::resolveCaseBlindFile(dir.path() + "/PHTAB/Camn.Tab", path), CaseBlindResult::Found);
    EXPECT_EQ(path, dir.path() + "/PhTab/camn.tab");
}

TEST(CaseBlindPathTest, ExactNameWinsAndTwoCaseTwinsAreRefused) {
    ZeltoTest::TempDir dir;
    ASSERT_TRUE(ZeltoTest::writeFile(dir.file("camn.tab"), "a"));
    // The two names are separate files only on a case-sensitive file system, which this test
    // needs.
    ASSERT_TRUE(ZeltoTest::writeFile(dir.file("CAMN.TAB"), "b"));
    std::string path;
    EXPECT_EQ(ZeltoPlatform::resolveCaseBlindEntry(dir.path(), "CAMN.TAB", path), CaseBlindResult::Found);
    EXPECT_EQ(path, dir.file("CAMN.TAB"));
    std::string error;
    // This spelling equals neither file exactly and matches both when case is ignored, so no
    // choice is made between them.
    EXPECT_EQ(ZeltoPlatform::resolveCaseBlindPath(dir.path(), "Camn.tab", path, &error), CaseBlindResult::Ambiguous);
    EXPECT_NE(error.find("Camn.tab"), std::string::npos);
}

TEST(CaseBlindPathTest, MissingNamesKeepTheirSpelling) {
    ZeltoTest::TempDir dir;
    std::string path;
    // Here even the first folder is missing, and the path still comes back whole, spelled as
    // asked.
    EXPECT_EQ(ZeltoPlatform::resolveCaseBlindPath(dir.path(), "Phtab/USER.DIC", path), CaseBlindResult::Missing);
    EXPECT_EQ(path, dir.path() + "/Phtab/USER.DIC");
}
