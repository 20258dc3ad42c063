// The module manager: loading, start-up selection, selection of input methods and output filters,
// the candidate font, the user-data folder, and the modes, layouts and cycling groups.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "ManagerTestSupport.h"
#include "framework/InputMethodNames.h"
#include "framework/VovuDezezev/OVInputMethod.h"
#include "platform/Locale.h"
#include "platform/NotificationCenter.h"
#include "platform/PreferenceDomain.h"
#include "platform/UserDefaults.h"
#include "support/FolderWatch.h"
#include "util/AVFolder.h"
#include "util/AVSystemUtility.h"

namespace HostTest {
namespace {

namespace Names = InputMethodNames;

using ModuleManagerTest = ManagerFixture;

// Follows the module manager from loading and start-up selection to switching methods, filters,
// fonts, modes and layouts. A test first stores settings and names the modules, then calls
// makeManager and reload, and finishStartUp where it needs later changes on disk at once. Results
// are read from three sides: the manager's own answers, the fixture's journal and notices, and the
// files through separate stores. This helper turns an absent active method into "(none)", so that
// case can be compared like any identifier.
std::string active(const OVModuleManager& manager) { return manager.activeInputMethodIdentifier().value_or("(none)"); }

TEST_F(ModuleManagerTest, LoadsInOrderDropsRefusingModulesAndSelectsTheSavedMethod)
{
    // Set before reload, because a module's initialize decides there whether it stays.
    unusable = {Names::Eten};
    storeSetting("defaultInputMethod", Names::Hsu);
    OVModuleManager& m = makeManager({Names::Bpmf_punctuation, Names::Eten, Names::Hsu, Names::Cangjie});
    m.reload();
    // The three that remain keep the order they were given in; the refusing one leaves no gap.
    EXPECT_EQ(m.inputMethodIdentifiers(), (std::vector<std::string>{Names::Bpmf_punctuation, Names::Hsu, Names::Cangjie}));
    EXPECT_FALSE(m.canSelectInputMethod(Names::Eten));
    EXPECT_FALSE(m.canSelectInputMethod(""));
    EXPECT_EQ(active(m), Names::Hsu);
    // The fixture sets LANGUAGE to zh_TW with an underscore, and the manager answers with a
    // hyphen.
    EXPECT_EQ(m.currentLocale(), "zh-TW");
    EXPECT_EQ(m.localizedInputMethodName(Names::Hsu).value_or(""), Names::Hsu + "@zh-TW");
    // A dropped module has no name at all, which is not the same as an empty one.
    EXPECT_FALSE(m.localizedInputMethodName(Names::Eten));
    EXPECT_FALSE(m.activeOutputfiliterIdentifier());
}

struct StartupCase {
    const char* name;
    std::vector<std::string> loaded;
    // Null and an unknown identifier are separate cases: the first leaves the key out of the file,
    // the second stores a method that cannot be found.
    const char* saved;  // nullptr: nothing stored
    const char* expected;
};
// Makes a failing case print its name instead of the raw bytes of the struct.
void PrintTo(const StartupCase& c, std::ostream* os) { *os << c.name; }

class StartupSelection : public ManagerFixture, public ::testing::WithParamInterface<StartupCase> {};

TEST_P(StartupSelection, FallsBackToBpmfThenTheFirstIdentifierInByteOrder)
{
    const StartupCase& c = GetParam();
    // Stored before the manager is made, since reload picks the method from what the file holds.
    if (c.saved) storeSetting("defaultInputMethod", c.saved);
    OVModuleManager& m = makeManager(c.loaded);
    m.reload();
    EXPECT_EQ(active(m), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StartupSelection,
    ::testing::Values(
        StartupCase{"SavedMethod", {Names::Bpmf_punctuation, Names::Cangjie}, "ZIROZozeziz-cj", "ZIROZozeziz-cj"},
        StartupCase{"NothingSaved", {Names::Cangjie, Names::Bpmf_punctuation}, nullptr, "ZIROZozeziz-bpmf_punctuation"},
        StartupCase{"SavedTableGone", {Names::Cangjie, Names::Bpmf_punctuation}, "ZIROZozeziz-gone",
                    "ZIROZozeziz-bpmf_punctuation"},
        // Every table identifier sorts before the English one.
        StartupCase{"BpmfGoneTooTablesFirst", {Names::ZODOVerezud, Names::Simplex, Names::Hsu}, "ZIROZozeziz-gone",
                    "ZIROZozeziz-hsu"},
        StartupCase{"OnlyEnglish", {Names::ZODOVerezud}, "ZIROZozeziz-gone", "ZODOVerezud"},
        StartupCase{"NothingLoaded", {}, "ZIROZozeziz-gone", "(none)"}),
    [](const ::testing::TestParamInfo<StartupCase>& info) { return std::string(info.param.name); });

// From init to the end of start-up the settings are written once, a fresh home's file included; values
// another program saved meanwhile are kept, as they came after the manager's; after start-up every change is
// written at once again.
TEST_F(ModuleManagerTest, StartUpWritesTheSettingsOnceWhenItEnds)
{
    const std::string folder = AVFolder::getInstance()->userDataDir().toU8();
    // The folder is made by hand, since the watch needs it to exist before the manager can touch
    // it.
    ASSERT_TRUE(AVSystemUtility::createFolder(AVPath(folder)));
    ZeltoTest::FolderWatch watch(folder);
    ASSERT_TRUE(watch.watching());
    OVModuleManager& m = makeManager({Names::Bpmf_punctuation, Names::Hsu});
    m.reload();
    // Reading this setting yields a default that would normally be written, which makes it a good
    // probe for a write during start-up.
    EXPECT_TRUE(m.isSwitchingAlphanumericModeByCapsLock());
    m.reload();
    watch.collect();
    // A finished save shows as a rename onto config.xml. Two reloads and a default have produced
    // none, so the changes are still held in memory.
    EXPECT_EQ(watch.renamedInto("config.xml"), 0);
    // Another program, while start-up goes on.
    storeSetting("capslockSwitch", "0");
    storeSetting("defaultInputMethod", "ZIROZozeziz-elsewhere");
    watch.collect();
    // The two writes above also rename the file, so their number is taken as the base for the
    // count after start-up.
    const int byPreferences = watch.renamedInto("config.xml");

    m.finishStartUp();
    // Ending start-up twice must not write twice, which the single extra rename below confirms.
    m.finishStartUp();
    watch.collect();
    EXPECT_EQ(watch.renamedInto("config.xml"), byPreferences + 1);
    // The manager had chosen Bpmf, but the value stored later by the other program stays in the
    // file.
    EXPECT_EQ(globalSetting("defaultInputMethod"), "ZIROZozeziz-elsewhere");
    // Nobody else wrote this key, so the manager's held value goes in beside the kept ones.
    EXPECT_EQ(globalSetting("prevBPMFInputMethod"), Names::Bpmf_punctuation);
    EXPECT_EQ(globalSetting("capslockSwitch"), "0");

    // Start-up is over, so this choice replaces the other program's value without a further call.
    m.selectInputMethod(Names::Hsu);
    EXPECT_EQ(globalSetting("defaultInputMethod"), Names::Hsu);
}

TEST_F(ModuleManagerTest, SelectingTheActiveMethodAgainOnlyReloadsItsConfiguration)
{
    OVModuleManager& m = makeManager({Names::Bpmf_punctuation, Names::Hsu});
    m.reload();
    // Ends the delayed writing; otherwise an unchanged file below would prove nothing.
    m.finishStartUp();
    ASSERT_EQ(active(m), Names::Bpmf_punctuation);
    // A value no method has: if selecting the active method again wrote the setting, the marker
    // would be gone.
    storeSetting("defaultInputMethod", "marker");
    journal.events.clear();
    notices.clear();
    int posted = changeNotices();

    m.selectInputMethod(Names::Bpmf_punctuation);
    // Selecting it again loads the configuration first and then saves it, with no session or
    // context involved.
    EXPECT_EQ(journal.events, (std::vector<std::string>{Names::Bpmf_punctuation + ":loadConfig",
                                                        Names::Bpmf_punctuation + ":saveConfig"}));
    EXPECT_EQ(changeNotices(), posted);
    EXPECT_TRUE(notices.empty());
    EXPECT_EQ(globalSetting("defaultInputMethod"), "marker");

    m.selectInputMethod(Names::Hsu);
    EXPECT_EQ(active(m), Names::Hsu);
    // A real change posts one notification, shows one notice and updates both the current method
    // and the last used one of the Zhuyin group.
    EXPECT_EQ(changeNotices(), posted + 1);
    EXPECT_EQ(globalSetting("defaultInputMethod"), Names::Hsu);
    EXPECT_EQ(globalSetting("prevBPMFInputMethod"), Names::Hsu);
    EXPECT_EQ(m.prevBPMFInputMethod(), Names::Hsu);
    EXPECT_EQ(notices, (std::vector<std::string>{Names::Hsu + "@zh-TW"}));
}

TEST_F(ModuleManagerTest, SelectingAnUnknownMethodLeavesNoneActiveAndStillPosts)
{
    OVModuleManager& m = makeManager({Names::Bpmf_punctuation});
    m.reload();
    int posted = changeNotices();
    // An unknown identifier is not ignored: the old method is given up and observers are told, so
    // they must cope with no active method.
    m.selectInputMethod("ZIROZozeziz-none");
    EXPECT_EQ(active(m), "(none)");
    EXPECT_EQ(changeNotices(), posted + 1);
    m.writeOutActiveInputMethodSettings();  // nothing to save, nothing to crash on
}

TEST_F(ModuleManagerTest, OutputFilterSelectionNoticesAndFiltering)
{
    OVModuleManager& m = makeManager({Names::Bpmf_punctuation}, {"OVOFConvTC2SC", "OVOFBpmfCode"});
    m.reload();
    EXPECT_EQ(m.outputfiliterIdentifiers(), (std::vector<std::string>{"OVOFConvTC2SC", "OVOFBpmfCode"}));
    // Without an active filter the text passes through unchanged.
    EXPECT_EQ(m.filteredStringWithString("中"), "中");
    notices.clear();

    m.selectOutputfiliter("OVOFBpmfCode");
    EXPECT_EQ(m.activeOutputfiliterIdentifier().value_or(""), "OVOFBpmfCode");
    EXPECT_EQ(m.filteredStringWithString("中"), "[OVOFBpmfCode:中]");
    int calls = filterCalls;
    // An empty text is answered without calling the filter; BracketFilter would have put its
    // brackets around it.
    EXPECT_EQ(m.filteredStringWithString(""), "");
    EXPECT_EQ(filterCalls, calls);

    // Choosing the active filter again switches it off.
    m.selectOutputfiliter("OVOFBpmfCode");
    EXPECT_FALSE(m.activeOutputfiliterIdentifier());
    ASSERT_EQ(notices.size(), 2u);
    EXPECT_FALSE(notices[0].empty());
    // The notices for switching on and off must differ, or the user could not tell which happened.
    EXPECT_NE(notices[1], notices[0]);
    EXPECT_EQ(m.filteredStringWithString("中"), "中");

    m.selectOutputfiliter("OVOFConvTC2SC");
    // The unknown identifier clears the active filter but adds no notice, so the count stays at
    // the three from on, off and on.
    m.selectOutputfiliter("OVOFNoSuch");
    EXPECT_FALSE(m.activeOutputfiliterIdentifier());
    EXPECT_EQ(notices.size(), 3u);  // the unknown one is silent
}

TEST_F(ModuleManagerTest, CandidateFontSizeIsClampedBeforeThePanelsSeeIt)
{
    // Sizes are held between 12 and 256. The -5 row shows that the sign is respected: taken as an
    // unsigned number it would be huge and come out as 256, not 12.
    const std::pair<const char*, unsigned int> cases[] = {{"8", 12}, {"300", 256}, {"40", 40}, {"-5", 12}};
    OVModuleManager& m = makeManager({Names::Bpmf_punctuation});
    m.reload();
    ASSERT_FALSE(candidates->fonts.empty());
    // Before anything is stored, the panels get an empty font name and size 16.
    EXPECT_EQ(candidates->fonts.back(), (std::pair<std::string, unsigned int>("", 16)));
    for (const auto& c : cases) {
        storeSetting("customCandiDisplayFontSize", c.first);
        // The file was changed behind the manager's back, so it has to read its settings again
        // before the panels hear of the new size.
        m.synchronizeActiveInputMethodSettings();
        EXPECT_EQ(candidates->fonts.back().second, c.second) << "stored " << c.first;
    }
    // The font name comes from the user defaults, unlike the size, which comes from config.xml;
    // one synchronize call covers both.
    ZeltoPlatform::UserDefaults::standard().setString(OVCandidateTextFontNameKey, "Noto Sans CJK TC");
    m.synchronizeActiveInputMethodSettings();
    EXPECT_EQ(candidates->fonts.back().first, "Noto Sans CJK TC");
}

TEST_F(ModuleManagerTest, UserDataFolderIsTheOneAVFolderNamesAndAFailureIsLogged)
{
    OVModuleManager& m = makeManager({});
    // The path is taken before the folder is deleted, so the later checks look at the place first
    // named.
    std::string folder = AVFolder::getInstance()->userDataDir().toU8();
    ASSERT_EQ(::system(("rm -rf '" + home.path() + "/Library'").c_str()), 0);
    m.createUserDataDirectory();
    // The braces zero the struct, so the mode test below does not read stray bytes if stat fails.
    struct stat info {};
    EXPECT_EQ(::stat(folder.c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));

    // A file where the bundle's folder should be.
    ASSERT_EQ(::system(("rm -rf '" + home.path() + "/Library/Application Support/ZELTO10'").c_str()), 0);
    // With a plain file in the place of a parent folder, the folder below it cannot be created,
    // whatever the permissions.
    ASSERT_TRUE(ZeltoTest::writeFile(home.path() + "/Library/Application Support/ZELTO10", "x"));
    ::testing::internal::CaptureStderr();
    m.createUserDataDirectory();
    // The message must name the full path, so the log tells which folder failed.
    std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("Cannot create the user-data folder " + folder), std::string::npos) << log;
}

TEST_F(ModuleManagerTest, LocaleFollowsTheChangeNotificationAndDeactivationSavesTheActiveMethod)
{
    OVModuleManager& m = makeManager({Names::Bpmf_punctuation});
    m.reload();
    EXPECT_EQ(m.currentLocale(), "zh-TW");
    ZeltoPlatform::Locale::setPreferredLanguages({"en-US", "zh-TW"});
    // Changing the list alone is not what this test relies on; the manager learns of the new
    // locale through this notification.
    ZeltoPlatform::NotificationCenter::defaultCenter().post(ZeltoPlatform::Locale::kCurrentLocaleDidChangeNotification,
                                                            nullptr);
    EXPECT_EQ(m.currentLocale(), "en-US");
    // The name is asked for again with the new locale, so it is not one kept from loading.
    EXPECT_EQ(m.localizedInputMethodName(Names::Bpmf_punctuation).value_or(""), Names::Bpmf_punctuation + "@en-US");
    ZeltoPlatform::Locale::resetPreferredLanguages();
    // All the variables a language could come from are taken out for the rest of the test, leaving
    // the list empty.
    ZeltoTest::ScopedEnv noLanguage("LANGUAGE"), noAll("LC_ALL"), noMessages("LC_MESSAGES"), noLang("LANG");
    ZeltoPlatform::NotificationCenter::defaultCenter().post(ZeltoPlatform::Locale::kCurrentLocaleDidChangeNotification,
                                                            nullptr);
    EXPECT_EQ(m.currentLocale(), "en-US") << "no preferred language keeps the old one";

    journal.events.clear();
    m.writeOutActiveInputMethodSettings();
    // Deactivation saves and does not load the configuration again.
    EXPECT_EQ(journal.events, (std::vector<std::string>{Names::Bpmf_punctuation + ":saveConfig"}));
}

// Modes and layouts.

TEST_F(ModuleManagerTest, AlphanumericModeShowsItsNoticeEvenWhenUnchanged)
{
    OVModuleManager& m = makeManager({Names::Bpmf_punctuation});
    m.reload();
    notices.clear();
    m.setIsAlphanumericMode(false);
    EXPECT_TRUE(notices.empty()) << "notices are off by default";
    setUserDefault(OVNotifyAlphanumericMode, true);
    // The mode is already off, and both calls still show the notice. With the toggle that makes
    // three: two alike for off and a different one for on.
    m.setIsAlphanumericMode(false);
    m.setIsAlphanumericMode(false);
    m.toggleAlphanumericMode();
    EXPECT_TRUE(m.isAlphanumericMode());
    ASSERT_EQ(notices.size(), 3u);
    EXPECT_EQ(notices[0], notices[1]);
    EXPECT_NE(notices[2], notices[0]);
}

TEST_F(ModuleManagerTest, KeyboardLayoutOfAMethodComesFromItsDomainOnlyWhenItIsLoaded)
{
    OVModuleManager& m = makeManager({Names::Bpmf_punctuation, Names::Hsu});
    m.reload();
    EXPECT_EQ(m.sharedAlphanumericKeyboardLayoutIdentifier(), "com.apple.keylayout.US");
    // Both domains get the Dvorak layout, but only Hsu is loaded. The difference in the answers
    // below therefore comes from loading, not from the stored values.
    for (const std::string& domainName : {Names::Hsu, Names::Cangjie}) {
        ZeltoPlatform::PreferenceDomain domain(domainName);
        domain.setString("AlphanumericKeyboardLayout", "com.apple.keylayout.Dvorak");
        ASSERT_TRUE(domain.synchronize());
    }
    EXPECT_EQ(m.alphanumericKeyboardLayoutForInputMethod(Names::Hsu), "com.apple.keylayout.Dvorak");
    EXPECT_EQ(m.alphanumericKeyboardLayoutForInputMethod(Names::Cangjie), "com.apple.keylayout.US");
    // A loaded method with no layout of its own uses the shared one, as does the absent identifier
    // on the next line.
    EXPECT_EQ(m.alphanumericKeyboardLayoutForInputMethod(Names::Bpmf_punctuation), "com.apple.keylayout.US");
    EXPECT_EQ(m.alphanumericKeyboardLayoutForInputMethod(std::nullopt), "com.apple.keylayout.US");

    m.setSharedAlphanumericKeyboardLayoutIdentifier("com.apple.keylayout.ABC");
    // A second domain object over the same name shows that the setter wrote the value out and did
    // not just keep it.
    ZeltoPlatform::PreferenceDomain other(ZeltoPlatform::UserDefaults::standard().name());
    EXPECT_EQ(other.stringValue("AlphanumericKeyboardLayout").value_or(""), "com.apple.keylayout.ABC");
    // The shared layout is looked up at each call, so the fallback follows the change at once.
    EXPECT_EQ(m.alphanumericKeyboardLayoutForInputMethod(Names::Cangjie), "com.apple.keylayout.ABC");

    EXPECT_FALSE(m.fullWidthModeEnabled());
    m.setFullWidthModeEnabled(true);
    EXPECT_TRUE(ZeltoPlatform::PreferenceDomain(ZeltoPlatform::UserDefaults::standard().name()).boolValue("EnableFullWidthMode"));
    EXPECT_TRUE(m.fullWidthModeEnabled());
}

TEST_F(ModuleManagerTest, CapsLockSwitchingFollowsTheSetting)
{
    OVModuleManager& m = makeManager({Names::Bpmf_punctuation});
    m.reload();
    EXPECT_TRUE(m.isSwitchingAlphanumericModeByCapsLock());
    // The default read above reaches the file when start-up ends, not when it is read.
    m.finishStartUp();
    EXPECT_EQ(globalSetting("capslockSwitch"), "1");  // the default is written
    storeSetting("capslockSwitch", "0");
    // Until this call the manager has not been told of the value stored behind it.
    m.synchronizeActiveInputMethodSettings();
    EXPECT_FALSE(m.isSwitchingAlphanumericModeByCapsLock());
}

TEST_F(ModuleManagerTest, ZhuyinGroupAlternatesBetweenTwoLoadedMembers)
{
    OVModuleManager& m = makeManager({Names::Bpmf_punctuation, Names::Hsu, Names::BPMFHalf});
    m.reload();
    ASSERT_EQ(active(m), Names::Bpmf_punctuation);
    // The first press has no other member on record and goes on to Hsu; the second returns to the
    // one used before it.
    m.onSwitchToNextBPMFLayout();
    EXPECT_EQ(active(m), Names::Hsu);
    m.onSwitchToNextBPMFLayout();
    EXPECT_EQ(active(m), Names::Bpmf_punctuation);
    // A method outside every group goes back to the group's last used one.
    m.selectInputMethod(Names::BPMFHalf);
    m.onSwitchToNextBPMFLayout();
    EXPECT_EQ(active(m), Names::Bpmf_punctuation);
}

struct ReturnCase {
    const char* name;
    // An empty string here is stored as such, so the key exists but names no method.
    const char* storedPrevious;
    const char* expected;
};
// Like the start-up cases, these print by name when one fails.
void PrintTo(const ReturnCase& c, std::ostream* os) { *os << c.name; }

class ReturnToGroup : public ManagerFixture, public ::testing::WithParamInterface<ReturnCase> {};

TEST_P(ReturnToGroup, FromCangjieTheZhuyinShortcutSelectsTheStoredOrFirstLoadedMember)
{
    // Starting in Cangjie puts the active method outside the Zhuyin group, so the shortcut has to
    // return to a member and not step to the next.
    storeSetting("defaultInputMethod", Names::Cangjie);
    storeSetting("prevBPMFInputMethod", GetParam().storedPrevious);
    OVModuleManager& m = makeManager({Names::Cangjie, Names::Hsu, Names::Eten26});
    m.reload();
    ASSERT_EQ(active(m), Names::Cangjie);
    m.onSwitchToNextBPMFLayout();
    EXPECT_EQ(active(m), GetParam().expected);
}

// A stored member is used if it is loaded. Otherwise the first loaded one is taken: with eten
// stored but only Hsu and Eten26 present, the answer is Hsu.
INSTANTIATE_TEST_SUITE_P(Cases, ReturnToGroup,
                         ::testing::Values(ReturnCase{"StoredMember", "ZIROZozeziz-eten26", "ZIROZozeziz-eten26"},
                                           ReturnCase{"StoredButNotLoaded", "ZIROZozeziz-eten", "ZIROZozeziz-hsu"},
                                           ReturnCase{"NothingStored", "", "ZIROZozeziz-hsu"}),
                         [](const ::testing::TestParamInfo<ReturnCase>& info) { return std::string(info.param.name); });

TEST_F(ModuleManagerTest, WithOnePinyinMethodTheShortcutGoesToTongyongOnlyWhenItCanBeSelected)
{
    {
        OVModuleManager& m = makeManager({Names::Bpmf_punctuation, Names::Pinyin});
        m.reload();
        m.onSwitchToNextPinyinLayout();
        EXPECT_EQ(active(m), Names::Bpmf_punctuation) << "Tongyong is not loaded";
        // The previous method is answered even though it is not loaded, so a caller must check
        // that it can be selected before using it.
        EXPECT_EQ(m.prevPinyinInputMethod(), Names::Tongyong);
    }
    // This replaces the manager of the block above, whose reference has ended with its scope and
    // so cannot be used by mistake.
    OVModuleManager& m = makeManager({Names::Bpmf_punctuation, Names::Tongyong});
    m.reload();
    m.onSwitchToNextPinyinLayout();
    EXPECT_EQ(active(m), Names::Tongyong);
    m.onSwitchToNextPinyinLayout();
    EXPECT_EQ(active(m), Names::Tongyong) << "an empty map: the fallback is the active one";
}

TEST_F(ModuleManagerTest, EnglishShortcutSelectsTheEnglishMethodOnlyWhenLoaded)
{
    // Must be filled before reload, or the English module would be made as a Chinese one and the
    // last check would fail.
    english = {Names::ZODOVerezud};
    {
        OVModuleManager& m = makeManager({Names::Bpmf_punctuation});
        m.reload();
        m.onSwitchToZODOVerezud();
        // The shortcut does nothing when its method is missing. Passing the identifier straight to
        // selectInputMethod would have left no method active.
        EXPECT_EQ(active(m), Names::Bpmf_punctuation);
    }
    OVModuleManager& m = makeManager({Names::Bpmf_punctuation, Names::ZODOVerezud});
    m.reload();
    m.onSwitchToZODOVerezud();
    EXPECT_EQ(active(m), Names::ZODOVerezud);
    EXPECT_FALSE(m.activeInputMethod()->isChineseInputMethod());
}

}  // namespace
}  // namespace HostTest
