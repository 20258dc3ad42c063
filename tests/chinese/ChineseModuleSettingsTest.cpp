// The table of the Chinese module's settings and the reads that take their defaults from it.
#include "chinese/ChineseModuleSettings.h"

#include "support/TestSupport.h"
#include "util/AVDictionary.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Checks the table that describes the Chinese module's settings and the functions that read them
// from a dictionary. Each row gives a setting's id, stored name, default and whether it lives in
// the global dictionary or the module's own section. A read returns the stored value if there is
// one and otherwise the table's default, which it may also write back. The read tests use a config
// file in a temporary directory, so what they store stays out of other tests.
TEST(ChineseModuleSettingsTable, RowsStandInIdOrderWithDistinctKeys) {
    const std::vector<ChineseSetting>& rows = ChineseModuleSettings::all();
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(ChineseSettingId::Count));
    std::set<std::string> names;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Row number and id must agree, so a new setting has to be added at the same place in the
        // enum and in the table.
        EXPECT_EQ(static_cast<std::size_t>(rows[i].id), i) << rows[i].key;
        // insert().second is false for a name already seen, which catches two settings stored
        // under one name.
        EXPECT_TRUE(names.insert(ChineseModuleSettings::storedName(rows[i].id)).second) << rows[i].key;
        EXPECT_NE(rows[i].key[0], '\0');
    }
}

// The preferences window shares these keys; the module's defaults hold for both.
TEST(ChineseModuleSettingsTable, SharedKeysKeepTheModuleDefaults) {
    struct Case {
        ChineseSettingId id;
        const char* name;
        int value;
    } cases[] = {
        {ChineseSettingId::SpaceBehavior, "spaceBehavior", 2},
        {ChineseSettingId::WarningBeep, "warningBeep", 1},
        {ChineseSettingId::ClearSequenceOnError, "clearSequenceOnError", 1},
        {ChineseSettingId::IsAlphanumericModeUsingSearchTyping, "isAlphanumericModeUsingSearchTyping", 0},
        {ChineseSettingId::CandidateUpdownByLine, "CandidateUpdownByLine", 1},
        {ChineseSettingId::EnableChineseSearchTypingII, "enableChineseSearchTypingII", -1},
    };
    // The names are compared exactly as stored. CandidateUpdownByLine keeps its capital while the
    // others start small, and changing either would lose values users have already saved.
    for (const Case& c : cases) {
        EXPECT_EQ(ChineseModuleSettings::storedName(c.id), c.name);
        EXPECT_TRUE(ChineseModuleSettings::isGlobal(c.id)) << c.name;
        EXPECT_EQ(ChineseModuleSettings::setting(c.id).integerDefault, c.value) << c.name;
    }
    // A counterexample: this setting belongs to the module's section, not to the global
    // dictionary.
    EXPECT_FALSE(ChineseModuleSettings::isGlobal(ChineseSettingId::UpKeyFunc));
    EXPECT_EQ(ChineseModuleSettings::storedName(ChineseSettingId::UpKeyFunc), "upKeyFunc");
}

TEST(ChineseModuleSettingsReads, DefaultsAreStoredExceptForPlainText) {
    ZeltoTest::TempDir dir;
    AVDictionary store(dir.file("config.xml"));
    OVDictionary* section = store.getDict("ZIROZozeziz-test");
    EXPECT_EQ(ChineseModuleSettings::readInteger(section, ChineseSettingId::SpaceBehavior), 2);
    // Reading a missing key writes its default back as text: 2 is returned and "2" is stored. The
    // wildcard default below goes to the section instead, because that setting is not global.
    EXPECT_EQ(store.getGlobalDict()->getString("spaceBehavior"), "2");
    EXPECT_EQ(ChineseModuleSettings::readInteger(section, ChineseSettingId::Wildcard), 1);
    EXPECT_EQ(section->getString("wildcard"), "1");
    EXPECT_EQ(ChineseModuleSettings::readText(section, ChineseSettingId::CustomCandidateKeysets), "");
    // The default is empty, so only the key's presence shows that it was written.
    EXPECT_TRUE(store.getGlobalDict()->keyExist("customCandidateKeysets"));
    EXPECT_TRUE(ChineseModuleSettings::readList(section, ChineseSettingId::ExternalTsiDBs).empty());
    EXPECT_TRUE(store.getGlobalDict()->keyExist("externalTsiDBs"));
    EXPECT_EQ(ChineseModuleSettings::readText(section, ChineseSettingId::CapslockSwitch), "");
    // This read stores nothing, so a switch that was never set remains distinguishable from one
    // set to "0".
    EXPECT_FALSE(store.getGlobalDict()->keyExist("capslockSwitch"));
}

TEST(ChineseModuleSettingsReads, StoredValuesWinAndListsSplit) {
    ZeltoTest::TempDir dir;
    AVDictionary store(dir.file("config.xml"));
    OVDictionary* section = store.getDict("ZIROZozeziz-test");
    store.getGlobalDict()->setString("spaceBehavior", "0");
    // The space after the first comma is trimmed and the trailing comma adds no empty entry,
    // leaving two names.
    store.getGlobalDict()->setString("externalTsiDBs", "a.db, b.db,");
    store.getGlobalDict()->setString("capslockSwitch", "0");
    EXPECT_EQ(ChineseModuleSettings::readInteger(section, ChineseSettingId::SpaceBehavior), 0);
    EXPECT_EQ(ChineseModuleSettings::readList(section, ChineseSettingId::ExternalTsiDBs),
              (std::vector<std::string>{"a.db", "b.db"}));
    EXPECT_EQ(ChineseModuleSettings::readText(section, ChineseSettingId::CapslockSwitch), "0");
}

TEST(ChineseModuleSettingsReads, WithoutASectionTheDefaultsApply) {
    // A null section is allowed: the table's default is returned.
    EXPECT_EQ(ChineseModuleSettings::readInteger(nullptr, ChineseSettingId::FrequentCharTopN), 5);
    EXPECT_EQ(ChineseModuleSettings::readText(nullptr, ChineseSettingId::CustomCandidateKeysets), "");
    EXPECT_TRUE(ChineseModuleSettings::readList(nullptr, ChineseSettingId::ExternalTsiDBs).empty());
}

}  // namespace
