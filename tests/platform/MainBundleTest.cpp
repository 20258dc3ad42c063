// The main bundle from the build tree, fixture bundles' string tables, the user's library folders.
#include <gtest/gtest.h>

#include <string>

#include "platform/Bundle.h"
#include "platform/Locale.h"
#include "platform/UserAccount.h"
#include "platform/UserDefaults.h"
#include "support/TestSupport.h"
#include "util/AVFolder.h"
#include "util/ScopedEnv.h"

namespace {

using ZeltoPlatform::Bundle;
using ZeltoTest::ScopedEnv;

// Checks where the main bundle, its string tables and the user's Library folders are found, by
// steering lookups through environment variables and comparing the answers. The first two tests
// look at the bundle in the build tree and at the folders with and without HOME. The fixture tests
// write a small bundle into a temporary folder; three of them point the override variable at it
// and ask Bundle::main(), the last constructs bundles straight from a location. Environment and
// preferred languages belong to the whole process, so they are changed through scoped objects or
// reset before use.
TEST(MainBundle, FromTheBuildTreeIsTheBuiltBundleWithItsIdentifier) {
    // Given only a name, ScopedEnv keeps the variable unset in this scope, so an override from the
    // calling shell cannot lead main() away from the build tree.
    ScopedEnv noOverride(ZeltoPlatform::kBundleEnvironmentVariable);
    const Bundle& bundle = Bundle::main();
    // tests/test_platform in the build folder.
    std::string build = ZeltoPlatform::executablePath();
    // An executable at /b/tests/test_platform gives /b, and so the expected location /b/bundle.
    // Searching from the end keeps an earlier "/tests/" in the path intact.
    build = build.substr(0, build.rfind("/tests/"));
    EXPECT_EQ(bundle.location(), build + "/bundle");
    EXPECT_EQ(bundle.contentsFolder(), AVFolder::getInstance()->getInstalledFolder().toU8());
    EXPECT_EQ(bundle.identifier(), "org.nurv.inputmethod.ZELTO10");
    EXPECT_EQ(bundle.infoString("CFBundleName").value_or(""), "ZELTO10");
    EXPECT_EQ(bundle.infoString("NSMainNibFile").value_or(""), "MainMenu");
    // With the environment unchanged, a second call must return the same object and not just an
    // equal one.
    EXPECT_EQ(&Bundle::main(), &bundle);
    // The installed tables hold the host's texts in both languages.
    ZeltoPlatform::Locale::setPreferredLanguages({"zh-TW"});
    EXPECT_EQ(bundle.localizedString("ChineseMode"), "中文模式");
    // The same bundle object has to change tables here, so the language must be consulted at
    // lookup and not fixed by the first string asked for.
    ZeltoPlatform::Locale::setPreferredLanguages({"en"});
    EXPECT_EQ(bundle.localizedString("ChineseMode"), "Chinese Mode");
    ZeltoPlatform::Locale::resetPreferredLanguages();
}

TEST(UserFolders, ApplicationSupportHoldsTheUserDataFolderWithOrWithoutHome) {
    ZeltoTest::TempDir home;
    {
        ScopedEnv env("HOME", home.path());
        EXPECT_EQ(ZeltoPlatform::applicationSupportFolder(), home.path() + "/Library/Application Support");
        EXPECT_EQ(ZeltoPlatform::preferencesFolder(), home.path() + "/Library/Preferences");
        EXPECT_EQ(ZeltoPlatform::inputSourcesFolder(), home.path() + "/Library/Input Sources");
        // The user data folder must be built on the same base as applicationSupportFolder(), under
        // this HOME and again below without one.
        EXPECT_EQ(ZeltoPlatform::applicationSupportFolder() + "/ZELTO10/UserData/Zelto10",
                  AVFolder::getInstance()->userDataDir().toU8());
    }
    // The inner block has ended, so its HOME no longer applies. Unset, the home folder must come
    // from the password database instead.
    ScopedEnv unset("HOME");
    testing::internal::CaptureStderr();
    EXPECT_EQ(ZeltoPlatform::applicationSupportFolder(),
              ZeltoPlatform::passwordDatabaseHome() + "/Library/Application Support");
    EXPECT_EQ(ZeltoPlatform::applicationSupportFolder() + "/ZELTO10/UserData/Zelto10",
              AVFolder::getInstance()->userDataDir().toU8());
    const std::string log = testing::internal::GetCapturedStderr();
    // Equal first and last positions mean the warning was printed at most once, although several
    // lookups met the missing HOME. Both are npos when it was not printed, which passes too.
    EXPECT_EQ(log.find("HOME is not set"), log.rfind("HOME is not set")) << log;
}

class FixtureBundle : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(ZeltoTest::writeFile(dir.file("Fixture/Contents/Info.xml"),
                                         "<properties><string key=\"CFBundleIdentifier\">org.test.fixture</string>"
                                         "<integer key=\"NSMainNibFile\">3</integer></properties>"));
        // The line numbers matter to the log checks: 1 is the comment, 2 "Start Speaking", 3
        // blank, 4 the quoted key, 5 "broken", 6 "only key" and 7 "Tips", which has no line feed.
        ASSERT_TRUE(ZeltoTest::writeFile(dir.file("Fixture/Contents/Resources/zh_TW.lproj/Localizable.strings"),
                                         "// comment\n"
                                         "\"Start Speaking\" = \"開始朗讀\";\n"
                                         "\n"
                                         "  \"quote \\\"in\\\" key\" = \"line\\nbreak\" ; // trailing\n"
                                         "\"broken\" = \"no semicolon\"\n"
                                         "\"only key\";\n"
                                         "\"Tips\" = \"提示\";"));
        ASSERT_TRUE(ZeltoTest::writeFile(dir.file("Fixture/Contents/Resources/en.lproj/Localizable.strings"),
                                         "\"Start Speaking\" = \"Start Speaking\";\n"));
    }
    // Must stay the first member: the two variables below take their values from it when they are
    // constructed, and they are undone before the folder goes away. They already name the fixture
    // before SetUp writes its files.
    ZeltoTest::TempDir dir;
    ScopedEnv bundle{ZeltoPlatform::kBundleEnvironmentVariable, dir.file("Fixture/Contents")};
    ScopedEnv home{"HOME", dir.path()};
};

TEST_F(FixtureBundle, LanguageFromTheEnvironmentPicksTheTable) {
    // Languages set by an earlier test would win over LANGUAGE, so they are dropped first.
    ZeltoPlatform::Locale::resetPreferredLanguages();
    ScopedEnv language("LANGUAGE", "zh_TW");
    testing::internal::CaptureStderr();
    // The local name hides the fixture's member of the same name, which holds the override
    // variable.
    const Bundle& bundle = Bundle::main();
    EXPECT_EQ(bundle.location(), dir.file("Fixture"));
    // Capturing stops after this first lookup, so the complaints about unreadable lines must have
    // been written by now.
    EXPECT_EQ(bundle.localizedString("Start Speaking"), "開始朗讀");
    const std::string log = testing::internal::GetCapturedStderr();
    // The escapes are resolved on both sides: \" in the key becomes a quote and \n in the value a
    // line feed. Indentation, the space before the semicolon and the trailing comment do no harm.
    EXPECT_EQ(bundle.localizedString("quote \"in\" key"), "line\nbreak");
    EXPECT_EQ(bundle.localizedString("Tips"), "提示");  // the last line needs no line feed
    // Missing keys: the default when there is one, else the key.
    EXPECT_EQ(bundle.localizedString("Stop Speaking"), "Stop Speaking");
    EXPECT_EQ(bundle.localizedString("Stop Speaking", "停"), "停");
    // An entry without its semicolon is dropped, so the key answers and not "no semicolon".
    EXPECT_EQ(bundle.localizedString("broken"), "broken");
    const std::string file = dir.file("Fixture/Contents/Resources/zh_TW.lproj/Localizable.strings");
    EXPECT_NE(log.find(file + ":5:"), std::string::npos) << log;
    EXPECT_NE(log.find(file + ":6:"), std::string::npos) << log;
    EXPECT_EQ(log.find(file + ":4:"), std::string::npos) << log;

    // There is no French table, so the English one is used. The key is found there, which is why
    // the default "x" does not appear.
    ScopedEnv french("LANGUAGE", "fr_FR");
    EXPECT_EQ(bundle.localizedString("Start Speaking", "x"), "Start Speaking");  // English table
}

TEST_F(FixtureBundle, InformationValuesAreTypedAndUserDefaultsFollowTheIdentifier) {
    const Bundle& bundle = Bundle::main();
    EXPECT_EQ(bundle.identifier(), "org.test.fixture");
    // Not a string: answers as missing.
    EXPECT_FALSE(bundle.infoString("NSMainNibFile"));
    // The standard domain takes its name from the main bundle's identifier, so here it is the
    // fixture's and not the built bundle's.
    ZeltoPlatform::PreferenceDomain& defaults = ZeltoPlatform::UserDefaults::standard();
    EXPECT_EQ(defaults.name(), "org.test.fixture");
    EXPECT_EQ(&ZeltoPlatform::UserDefaults::standard(), &defaults);
}

TEST_F(FixtureBundle, AnOverrideNotNamedContentsIsStillTheContentsFolder) {
    ASSERT_TRUE(ZeltoTest::writeFile(dir.file("Odd/Data/Info.xml"),
                                     "<properties><string key=\"CFBundleIdentifier\">org.odd</string></properties>"));
    // Replaces the fixture's own override for this test. The folder it names is the contents
    // folder whatever it is called, and its parent Odd becomes the location.
    ScopedEnv odd(ZeltoPlatform::kBundleEnvironmentVariable, dir.file("Odd/Data"));
    const Bundle& bundle = Bundle::main();
    EXPECT_EQ(bundle.contentsFolder(), AVFolder::getInstance()->getInstalledFolder().toU8());
    EXPECT_EQ(bundle.location(), dir.file("Odd"));
    EXPECT_EQ(bundle.identifier(), "org.odd");
}

TEST_F(FixtureBundle, MissingOrDamagedInfoListLeavesNoValues) {
    // The text breaks off inside an attribute, so the file is readable but cannot be parsed. The
    // other bundle has no file at all.
    ZeltoTest::writeFile(dir.file("Damaged/Contents/Info.xml"), "<properties><string key=");
    testing::internal::CaptureStderr();
    // Both bundles are constructed while stderr is captured. The constructor takes the location
    // and finds Contents/Info.xml below it, so the override plays no part.
    Bundle damaged(dir.file("Damaged"));
    Bundle missing(dir.file("Missing"));
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(damaged.hasInfo());
    EXPECT_FALSE(missing.hasInfo());
    // Without values the identifier is an empty string, while infoString() answers with an empty
    // optional.
    EXPECT_EQ(damaged.identifier(), "");
    EXPECT_FALSE(missing.infoString("NSMainNibFile"));
    EXPECT_NE(log.find("is damaged"), std::string::npos);
    EXPECT_NE(log.find("cannot read " + dir.file("Missing/Contents/Info.xml")), std::string::npos);
    // No string table at all: the key answers.
    EXPECT_EQ(missing.localizedString("Start Speaking"), "Start Speaking");
}

}  // namespace
