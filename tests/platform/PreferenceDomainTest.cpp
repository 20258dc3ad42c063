// Preference domains: types through the file, merging at synchronize, damaged files, refused names.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>

#include "platform/PreferenceDomain.h"
#include "platform/PropertyList.h"
#include "platform/UserAccount.h"
#include "support/TestSupport.h"
#include "util/ScopedEnv.h"

namespace {

using ZeltoPlatform::PreferenceDomain;
using ZeltoPlatform::PropertyList;
using ZeltoPlatform::PropertyMap;

// Tests preference domains against real files under a temporary HOME, where each domain is one XML
// file in the Preferences folder. Changes stay in the object until synchronize() merges them with
// the file, so the tests open several objects of the same name to see what reached the disk and
// what did not. Damaged files are moved aside, and names that would not make a plain file name are
// refused. The two PropertyList tests at the end skip the files and check the written text alone.
class PreferenceDomainTest : public testing::Test {
protected:
    // Has to be declared before env, which takes its path for HOME.
    ZeltoTest::TempDir home;
    ZeltoTest::ScopedEnv env{"HOME", home.path()};
};

TEST_F(PreferenceDomainTest, ValuesKeepTheirTypesThroughTheFile) {
    {
        // The block destroys this object before the next one is made, so the values checked below
        // can only come from the file.
        PreferenceDomain domain("ZIROZozeziz-bpmf_punctuation");
        EXPECT_TRUE(domain.setString("AlphanumericKeyboardLayout", "com.apple.keylayout.US"));
        EXPECT_TRUE(domain.setInteger("count", -7));
        EXPECT_TRUE(domain.setBool("flag", true));
        // Leading, doubled and trailing blanks and the line feed are what an XML reader may
        // condense; they must come back unchanged.
        EXPECT_TRUE(domain.setString("blank", "  two  blanks\nand a line "));
        EXPECT_TRUE(domain.synchronize());
    }
    PreferenceDomain reread("ZIROZozeziz-bpmf_punctuation");
    EXPECT_EQ(reread.stringValue("AlphanumericKeyboardLayout").value_or("?"), "com.apple.keylayout.US");
    EXPECT_EQ(reread.stringValue("blank").value_or("?"), "  two  blanks\nand a line ");
    bool found = false;
    EXPECT_EQ(reread.integerValue("count", &found), -7);
    EXPECT_TRUE(found);
    // A number is not text; its value reads as an integer.
    EXPECT_FALSE(reread.stringValue("count").has_value());
    EXPECT_TRUE(reread.boolValue("flag", &found));
    EXPECT_TRUE(found);
    // A flag also reads as an integer, true as 1, but not as text.
    EXPECT_EQ(reread.integerValue("flag"), 1);
    EXPECT_FALSE(reread.stringValue("flag").has_value());
    // A failed read returns 0, which is a valid value as well. Only found tells the two apart.
    EXPECT_EQ(reread.integerValue("AlphanumericKeyboardLayout", &found), 0);
    EXPECT_FALSE(found);
    EXPECT_FALSE(reread.hasKey("missing"));
    EXPECT_FALSE(reread.boolValue("missing", &found));
    EXPECT_FALSE(found);
}

TEST_F(PreferenceDomainTest, StringsReadAsNumbersAndFlagsWhenTheyHoldOne) {
    PreferenceDomain domain("conversions");
    // "12" is an integer and, being nonzero, also true; "0" is a flag that is false. "YES" is a
    // flag only. "12abc" is refused whole, not read as 12, and 99999999999 is beyond 2147483647,
    // so it counts neither as an integer nor as a flag.
    const struct {
        std::string text;
        bool isInteger;
        std::int32_t integer;
        bool isBool;
        bool flag;
    } cases[] = {
        {"12", true, 12, true, true},         {"-3", true, -3, true, true},   {"0", true, 0, true, false},
        {"YES", false, 0, true, true},        {"false", false, 0, true, false}, {"12abc", false, 0, false, false},
        {"99999999999", false, 0, false, false}, {"", false, 0, false, false},
    };
    for (const auto& c : cases) {
        domain.setString("k", c.text);
        // Starts as true so that the reader has to clear it. The flag check then begins with the
        // integer's result: for "YES" it must turn false into true.
        bool found = true;
        EXPECT_EQ(domain.integerValue("k", &found), c.integer) << c.text;
        EXPECT_EQ(found, c.isInteger) << c.text;
        EXPECT_EQ(domain.boolValue("k", &found), c.flag) << c.text;
        EXPECT_EQ(found, c.isBool) << c.text;
    }
}

TEST_F(PreferenceDomainTest, ChangesMeetThroughSynchronizeAndKeepEachOthersKeys) {
    PreferenceDomain first("org.nurv.inputmethod.ZELTO10");
    PreferenceDomain second("org.nurv.inputmethod.ZELTO10");
    // Asked before anything is written, so this object has already looked at its domain when the
    // other one changes it.
    EXPECT_FALSE(second.hasKey("EnableFullWidthMode"));
    first.setBool("EnableFullWidthMode", true);
    second.setString("CandidateTextFontName", "Noto Sans CJK TC");
    EXPECT_FALSE(second.hasKey("EnableFullWidthMode"));  // not until both synchronize
    // The order matters: first writes its flag, then second merges that file with its own pending
    // font name. The file now holds both keys and second sees both, but first learns the font name
    // only at its next synchronize().
    ASSERT_TRUE(first.synchronize());
    ASSERT_TRUE(second.synchronize());
    EXPECT_TRUE(second.boolValue("EnableFullWidthMode"));
    EXPECT_TRUE(first.synchronize());
    EXPECT_EQ(first.stringValue("CandidateTextFontName").value_or(""), "Noto Sans CJK TC");

    // A removal is a pending change too and must reach the file.
    first.remove("CandidateTextFontName");
    EXPECT_FALSE(first.hasKey("CandidateTextFontName"));
    ASSERT_TRUE(first.synchronize());
    // second still holds the font name from before but has not changed it since, so the removal in
    // the file wins and the key is not written back.
    ASSERT_TRUE(second.synchronize());
    EXPECT_FALSE(second.hasKey("CandidateTextFontName"));
    EXPECT_TRUE(second.hasKey("EnableFullWidthMode"));
}

TEST_F(PreferenceDomainTest, DamagedFilesAreMovedAsideAndReadEmpty) {
    const std::string prefs = ZeltoPlatform::preferencesFolder();
    PropertyMap values{{"kept", std::string("value")}, {"n", std::int32_t{4}}};
    const std::string good = PropertyList::write(values);
    // Each text breaks one rule, and one bad entry is enough to refuse the whole file. 4294967296,
    // for example, is 2 to the power of 32 and does not fit a 32-bit integer.
    const struct {
        const char* why;
        std::string text;
    } cases[] = {
        {"truncated", good.substr(0, good.size() / 2)},
        {"other root", "<plist><string key=\"a\">b</string></plist>"},
        {"integer out of range", "<properties><integer key=\"a\">4294967296</integer></properties>"},
        {"bool spelled otherwise", "<properties><bool key=\"a\">yes</bool></properties>"},
        {"no key", "<properties><string>b</string></properties>"},
        {"repeated key", "<properties><string key=\"a\">b</string><string key=\"a\">c</string></properties>"},
        {"unknown type", "<properties><real key=\"a\">1.5</real></properties>"},
    };
    for (const auto& c : cases) {
        // Replaces the file left by the previous case. That case's damaged copy has been deleted,
        // as otherwise the next one would be named ".damaged-2".
        ASSERT_TRUE(ZeltoTest::writeFile(prefs + "/d.xml", c.text));
        testing::internal::CaptureStderr();
        PreferenceDomain domain("d");
        // With the repeated key, not even the first "a" may survive: nothing is kept from a
        // damaged file.
        EXPECT_FALSE(domain.hasKey("a")) << c.why;
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_NE(log.find(prefs + "/d.xml is damaged"), std::string::npos) << c.why << ": " << log;
        // The damaged bytes are kept, never overwritten.
        EXPECT_EQ(ZeltoTest::readFile(prefs + "/d.xml.damaged"), c.text) << c.why;
        ::unlink((prefs + "/d.xml.damaged").c_str());
        // The domain remains usable after the damage: this change goes into a new file, which a
        // fresh object then reads.
        domain.setString("a", "fresh");
        EXPECT_TRUE(domain.synchronize());
        EXPECT_EQ(PreferenceDomain("d").stringValue("a").value_or(""), "fresh");
    }
}

TEST_F(PreferenceDomainTest, ASecondDamagedFileDoesNotReplaceTheFirstCopy) {
    const std::string file = ZeltoPlatform::preferencesFolder() + "/d.xml";
    ASSERT_TRUE(ZeltoTest::writeFile(file, "<first"));
    testing::internal::CaptureStderr();
    // Looking up a key makes the domain read its file and move it aside, which frees the name for
    // the second damaged text.
    PreferenceDomain("d").hasKey("x");
    ASSERT_TRUE(ZeltoTest::writeFile(file, "<second"));
    PreferenceDomain("d").hasKey("x");
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(ZeltoTest::readFile(file + ".damaged"), "<first");
    // The first copy keeps its plain name and its bytes; the later one gets a number.
    EXPECT_EQ(ZeltoTest::readFile(file + ".damaged-2"), "<second");
}

TEST_F(PreferenceDomainTest, NamesThatAreNotSafeFileNamesAreRefused) {
    // "../x" would lead out of the Preferences folder, to Library/x.xml. A refused domain has no
    // path and rejects changes and synchronizing, so that file must not exist at the end.
    for (const char* name : {"../x", "", ".", "..", "a/b"}) {
        PreferenceDomain domain(name);
        EXPECT_FALSE(domain.isValid()) << name;
        EXPECT_EQ(domain.filePath(), "") << name;
        EXPECT_FALSE(domain.setString("k", "v")) << name;
        EXPECT_FALSE(domain.hasKey("k")) << name;
        EXPECT_FALSE(domain.synchronize()) << name;
    }
    struct stat st;
    EXPECT_NE(::stat((home.path() + "/Library/x.xml").c_str(), &st), 0);
}

TEST_F(PreferenceDomainTest, AFailedWriteKeepsTheChangePending) {
    // A file where the Preferences folder should be.
    ASSERT_TRUE(ZeltoTest::writeFile(home.path() + "/Library/Preferences", "not a folder"));
    PreferenceDomain domain("p");
    domain.setInteger("n", 5);
    testing::internal::CaptureStderr();
    // The folder cannot be created because a file has its name, so nothing is written.
    EXPECT_FALSE(domain.synchronize());
    EXPECT_NE(testing::internal::GetCapturedStderr().find("cannot write"), std::string::npos);
    EXPECT_EQ(domain.integerValue("n"), 5);
    ::unlink((home.path() + "/Library/Preferences").c_str());
    // No value was set again after the failure. The 5 can reach the file only if the failed
    // attempt left the change marked as pending.
    EXPECT_TRUE(domain.synchronize());
    EXPECT_EQ(PreferenceDomain("p").integerValue("n"), 5);
}

TEST(PropertyList, WritingAndReadingGivesTheSameValues) {
    // The "&#x41;" in the text is meant literally and must not come back as "A". Line ends, a tab,
    // a control character, an empty string and both ends of the integer range must survive as
    // well.
    const PropertyMap values{
        {"text", std::string("x&#x41;y <b> \"q\" 'r' \r\n\t\x01 \xE4\xB8\xAD  two  ")},
        {"empty", std::string()},
        {"min", std::int32_t{INT32_MIN}},
        {"max", std::int32_t{INT32_MAX}},
        {"no", false},
    };
    PropertyMap read;
    std::string error;
    ASSERT_TRUE(PropertyList::parse(PropertyList::write(values), read, error)) << error;
    EXPECT_EQ(read, values);
}

TEST(PropertyList, MalformedUtf8IsWrittenAsReplacementWithoutSwallowingTheMarkupAfterIt) {
    // A lead byte promising three bytes, then markup: TinyXML would read the "&" into the character.
    const PropertyMap values{{"k\xE6", std::string("\xE6&<\xA4 tail")}, {"next", true}};
    PropertyMap read;
    std::string error;
    ASSERT_TRUE(PropertyList::parse(PropertyList::write(values), read, error)) << error;
    // Each stray byte becomes one replacement character, the bytes EF BF BD, in the key as well as
    // in the value. The "&" and "<" between them stay, and the entry after them is still read.
    EXPECT_EQ(read, (PropertyMap{{"k\xEF\xBF\xBD", std::string("\xEF\xBF\xBD&<\xEF\xBF\xBD tail")}, {"next", true}}));
}

}  // namespace
