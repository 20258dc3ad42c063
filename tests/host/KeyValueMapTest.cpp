// The per-input-method key-value map over its preference domain.
#include <gtest/gtest.h>

#include <string>

#include "framework/VovuDezezev/OVKeyValueMap.h"
#include "host/OVPlistBackedKeyValueMapImpl.h"
#include "platform/PreferenceDomain.h"
#include "support/TestSupport.h"
#include "util/ScopedEnv.h"

namespace {

using VovuDezezev::OVKeyValueMap;
using VovuDezezev::OVPlistBackedKeyValueMapImpl;
using ZeltoPlatform::PreferenceDomain;

// Exercises the preference-backed key-value map through its setters and queries, and checks the
// results against separate PreferenceDomain objects opened on the same name. Those second objects
// stand for another program: they prove that a write has left the map, and that the map notices
// what others wrote. HOME points to a temporary folder for each test, so no test sees the values
// of another.
const char* const kDomain = "ZIROZozeziz-bpmf_punctuation";

class KeyValueMapTest : public testing::Test {
protected:
    ZeltoTest::TempDir home;
    // The initialiser uses home.path(), so home must stay declared above env. Destruction runs the
    // other way, and env goes before the folder does.
    ZeltoTest::ScopedEnv env{"HOME", home.path()};
};

TEST_F(KeyValueMapTest, AnEmptyDomainHoldsNothing) {
    OVPlistBackedKeyValueMapImpl map(kDomain);
    EXPECT_FALSE(map.isReadOnly());
    EXPECT_FALSE(map.hasKey("anything"));
    // A missing key is no error: the queries answer the empty value of their type, so hasKey is
    // what tells a missing key from a stored "" or 0.
    EXPECT_EQ(map.stringValueForKey("anything"), "");
    EXPECT_EQ(map.intValueForKey("anything"), 0);
    EXPECT_FALSE(map.isKeyTrue("anything"));
}

TEST_F(KeyValueMapTest, ValuesReachTheDomainsFileAtOnceWithTheirTypes) {
    OVPlistBackedKeyValueMapImpl map(kDomain);
    EXPECT_TRUE(map.setKeyStringValue("AlphanumericKeyboardLayout", "com.apple.keylayout.US"));
    EXPECT_TRUE(map.setKeyIntValue("count", -42));
    EXPECT_TRUE(map.setKeyBoolValue("flag", true));

    PreferenceDomain file(kDomain);  // a reader of its own sees only what was written
    // The fallback "?" makes a missing key fail the comparison visibly.
    EXPECT_EQ(file.stringValue("AlphanumericKeyboardLayout").value_or("?"), "com.apple.keylayout.US");
    bool found = false;
    EXPECT_EQ(file.integerValue("count", &found), -42);
    // The found flag separates a stored value from the answer for a missing key.
    EXPECT_TRUE(found);
    EXPECT_TRUE(file.boolValue("flag", &found));
    EXPECT_TRUE(found);

    // A number is no text: the string query answers "", the number query the number.
    EXPECT_EQ(map.stringValueForKey("count"), "");
    EXPECT_EQ(map.intValueForKey("count"), -42);
    EXPECT_EQ(map["AlphanumericKeyboardLayout"], "com.apple.keylayout.US");
    EXPECT_TRUE(map.isKeyTrue("flag"));
}

TEST_F(KeyValueMapTest, StringQueriesSeeWhatAnotherWriterStored) {
    OVPlistBackedKeyValueMapImpl map(kDomain);
    // Asking before the other writer stores matters: a map that remembered this first answer would
    // fail the query repeated below.
    EXPECT_FALSE(map.hasKey("layout"));
    PreferenceDomain other(kDomain);
    ASSERT_TRUE(other.setString("layout", "com.apple.keylayout.Dvorak"));
    // The other writer must write its value out first, as the map reads the domain and not this
    // object.
    ASSERT_TRUE(other.synchronize());
    EXPECT_TRUE(map.hasKey("layout"));
    EXPECT_EQ(map.stringValueForKey("layout"), "com.apple.keylayout.Dvorak");
}

TEST_F(KeyValueMapTest, DefaultsAreStoredOnlyWhenAsked) {
    OVPlistBackedKeyValueMapImpl map(kDomain);
    EXPECT_EQ(map.stringValueForKeyWithDefault("kept", "\xE4\xB8\xAD", false), "\xE4\xB8\xAD");
    // With false as the last argument the default is handed back but leaves no trace in the
    // domain.
    EXPECT_FALSE(map.hasKey("kept"));
    EXPECT_EQ(map.stringValueForKeyWithDefault("stored", "\xE4\xB8\xAD", true), "\xE4\xB8\xAD");
    EXPECT_EQ(PreferenceDomain(kDomain).stringValue("stored").value_or("?"), "\xE4\xB8\xAD");
    ASSERT_TRUE(map.setKeyStringValue("present", "value"));
    // A stored value wins over the default, even when storing the default is allowed.
    EXPECT_EQ(map.stringValueForKeyWithDefault("present", "default", true), "value");
}

TEST_F(KeyValueMapTest, HandlesShareTheMapAndNeverDeleteIt) {
    OVPlistBackedKeyValueMapImpl map(kDomain);
    EXPECT_FALSE(map.shouldDelete());
    // A copy is the same object, which is why a value set through one handle is visible through
    // the other.
    EXPECT_EQ(map.copy(), &map);
    {
        OVKeyValueMap handle(&map);
        OVKeyValueMap copied(handle);
        EXPECT_TRUE(copied.setKeyStringValue("shared", "yes"));
        EXPECT_EQ(handle.stringValueForKey("shared"), "yes");
    }
    // Both handles are gone; the map is still whole.
    EXPECT_EQ(map.stringValueForKey("shared"), "yes");
}

TEST_F(KeyValueMapTest, AMapOverARefusedDomainNameReportsItsWritesFailed) {
    // The name would lead out of the preferences folder. Construction still succeeds, and the
    // refusal shows in each setter's false result.
    OVPlistBackedKeyValueMapImpl map("../escape");
    EXPECT_FALSE(map.setKeyStringValue("key", "value"));
    EXPECT_FALSE(map.setKeyIntValue("key", 1));
    EXPECT_FALSE(map.setKeyBoolValue("key", true));
    EXPECT_FALSE(map.hasKey("key"));
}

}  // namespace
