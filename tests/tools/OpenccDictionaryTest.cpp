// Tests of reading OpenCC's dictionaries: the text form, and .ocd2 files through opencc_dict.
#include "common/OpenccDictionary.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace DataBuild;

// Checks how OpenCC dictionaries become lists of keys with their values. parse takes the text form
// and a name used in messages. read takes a compiled .ocd2 file and hands it to the external
// opencc_dict program, whose name can be replaced, so the tests can make that step fail. Only the
// test that compiles a real dictionary needs the tool, and it skips without it.
TEST(OpenccDictionaryTest, ParsesKeysWithTheirValuesInOrder) {
    std::vector<OpenccEntry> entries;
    // The input mixes a blank line, a CRLF ending and a double space between values. None of them
    // may yield an extra entry, an empty value or a stray carriage return.
    ASSERT_TRUE(OpenccDictionary::parse("程序\t程式\n\n菜單\t選單 菜單\r\n高級\t高階  進階 高級\n", "d.txt", entries).ok());
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].key, "程序");
    EXPECT_EQ(entries[0].values, std::vector<std::string>{"程式"});
    EXPECT_EQ(entries[1].values, (std::vector<std::string>{"選單", "菜單"}));
    EXPECT_EQ(entries[2].values, (std::vector<std::string>{"高階", "進階", "高級"}));
}

TEST(OpenccDictionaryTest, RefusesDamagedLinesNamingThem) {
    struct Case {
        const char* name;
        const char* text;
        const char* expect;
    } cases[] = {
        {"no tab", "程序\t程式\n程序 程式\n", "d.txt:2"},
        {"no key", "\t程式\n", "d.txt:1"},
        {"no value", "程序\t \n", "has no value"},
        {"not UTF-8", "\xff\xfe\t程式\n", "not UTF-8"},
    };
    for (const Case& c : cases) {
        std::vector<OpenccEntry> entries;
        const DataResult r = OpenccDictionary::parse(c.text, "d.txt", entries);
        EXPECT_EQ(r.status, DataStatus::Damaged) << c.name;
        EXPECT_NE(r.message.find(c.expect), std::string::npos) << c.name << ": " << r.message;
    }
}

TEST(OpenccDictionaryTest, ReadsACompiledDictionaryThroughOpenccDict) {
    if (std::system("command -v opencc_dict >/dev/null 2>&1") != 0) GTEST_SKIP() << "opencc_dict is not installed";
    ZeltoTest::TempDir dir;
    const std::string text = dir.file("d.txt"), ocd2 = dir.file("d.ocd2");
    ASSERT_TRUE(ZeltoTest::writeFile(text, "程序\t程式\n菜單\t選單 菜單\n"));
    // Compiles the text with the real tool, so the read below starts from a genuine .ocd2 file.
    ASSERT_EQ(std::system(("opencc_dict -i '" + text + "' -o '" + ocd2 + "' -f text -t ocd2 >/dev/null 2>&1").c_str()), 0);
    std::vector<OpenccEntry> entries;
    const DataResult r = OpenccDictionary::read(ocd2, entries);
    ASSERT_TRUE(r.ok()) << r.message;
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].key, "程序");
    EXPECT_EQ(entries[1].values, (std::vector<std::string>{"選單", "菜單"}));
}

TEST(OpenccDictionaryTest, ReportsAMissingFileAndAToolThatFails) {
    ZeltoTest::TempDir dir;
    std::vector<OpenccEntry> entries;
    EXPECT_EQ(OpenccDictionary::read(dir.file("none.ocd2"), entries).status, DataStatus::Unreadable);
    const std::string ocd2 = dir.file("d.ocd2");
    // The file has to exist, or read would stop at Unreadable before it came to run the tool.
    ASSERT_TRUE(ZeltoTest::writeFile(ocd2, "not a dictionary"));
    const DataResult missing = OpenccDictionary::read(ocd2, entries, "zelto-no-such-program");
    EXPECT_EQ(missing.status, DataStatus::ToolFailed);
    EXPECT_NE(missing.message.find("zelto-no-such-program"), std::string::npos) << missing.message;
    EXPECT_EQ(OpenccDictionary::read(ocd2, entries, "false").status, DataStatus::ToolFailed);
}
