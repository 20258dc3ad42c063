// Damaged preference files, registries, string tables and key scripts never crash their readers.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "platform/Bundle.h"
#include "platform/InputSourceRegistry.h"
#include "platform/KeyScript.h"
#include "platform/PropertyList.h"
#include "support/TestSupport.h"
#include "support/TextMutation.h"

namespace {

using ZeltoPlatform::PropertyList;
using ZeltoPlatform::PropertyMap;

// Damages a valid text at random and hands it to four readers, which must cope with whatever
// arrives. Since the outcome of a round is not known beforehand, the tests check what has to hold
// for any input: a round trip after success, a reason after failure, a bound on the entries, or
// just a normal return. Fixed seeds give the same generator sequence in each run, so a failure can
// be repeated. Each round starts again from the good text, so damage does not pile up.
const int kRounds = 1500;

TEST(PlatformFilesFuzz, PropertyListsReadOrFailCleanly) {
    // Holds text, a negative integer and a flag, with markup characters and non-ASCII text among
    // the strings, so that damage can hit each kind.
    const std::string good = PropertyList::write(PropertyMap{
        {"CFBundleIdentifier", std::string("org.nurv.inputmethod.ZELTO10")},
        {"name", std::string("\xE6\xBE\xA4\xE6\x8B\x93 &<>\"")},
        {"count", std::int32_t{-12}},
        {"flag", true},
    });
    std::mt19937 rng(18);
    const ZeltoTest::TextMutation how{"<>/=\"&;#x\xE4\xB8\x00 ", 8, 24, 40};
    for (int i = 0; i < kRounds; ++i) {
        const std::string damaged = ZeltoTest::mutateText(good, rng, how);
        PropertyMap values;
        std::string error;
        if (PropertyList::parse(damaged, values, error)) {
            // What was read writes back and reads the same.
            PropertyMap again;
            // Damage may still leave a readable file with other values. The comparison is
            // therefore with what was read, not with the original.
            ASSERT_TRUE(PropertyList::parse(PropertyList::write(values), again, error)) << damaged;
            EXPECT_EQ(again, values);
        } else {
            EXPECT_FALSE(error.empty()) << damaged;
        }
    }
}

TEST(PlatformFilesFuzz, RegistriesReadOrAreMovedAside) {
    ZeltoTest::TempDir dir;
    const std::string file = dir.file("registry.xml");
    ZeltoPlatform::InputSourceRegistry registry(file);
    ASSERT_TRUE(ZeltoTest::writeFile(dir.file("b/Contents/Info.xml"),
                                     "<properties><string key=\"CFBundleIdentifier\">org.x</string></properties>"));
    ASSERT_EQ(registry.registerBundle(dir.file("b")), ZeltoPlatform::InputSourceStatus::Ok);
    ASSERT_EQ(registry.enable("org.x"), ZeltoPlatform::InputSourceStatus::Ok);
    // Written by the registry itself after registering and enabling a bundle, so the starting text
    // is in the form it reads.
    const std::string good = ZeltoTest::readFile(file);
    std::mt19937 rng(19);
    const ZeltoTest::TextMutation how{"<>/=\"&; \xE4", 8, 24, 40};
    testing::internal::CaptureStderr();
    for (int i = 0; i < 300; ++i) {
        ASSERT_TRUE(ZeltoTest::writeFile(file, ZeltoTest::mutateText(good, rng, how)));
        // The answer is not looked at; the call only has to return. A copy moved aside is deleted
        // next, so the following round meets the same folder.
        registry.allInstalled();
        ::unlink((file + ".damaged").c_str());
    }
    testing::internal::GetCapturedStderr();
}

TEST(PlatformFilesFuzz, StringTablesSkipWhatTheyCannotRead) {
    const std::string good =
        "// comment\n\"Start Speaking\" = \"\xE9\x96\x8B\xE5\xA7\x8B\";\n\"a \\\"b\\\"\" = \"c\\nd\";\n\"Tips\" = \"x\";\n";
    std::mt19937 rng(20);
    const ZeltoTest::TextMutation how{"\"=;\\/\n\xE9", 6, 16, 30};
    // Keeps the complaints about damaged lines out of the test output.
    testing::internal::CaptureStderr();
    for (int i = 0; i < kRounds; ++i) {
        const std::string damaged = ZeltoTest::mutateText(good, rng, how);
        // The undamaged text has four line feeds, so at most five entries would be allowed. Damage
        // can add or remove line feeds, so they are counted afresh.
        const auto table = ZeltoPlatform::parseStringsFile(damaged, "fuzz.strings");
        // At most one entry a line.
        EXPECT_LE(table.size(), static_cast<std::size_t>(std::count(damaged.begin(), damaged.end(), '\n') + 1));
    }
    testing::internal::GetCapturedStderr();
}

TEST(PlatformFilesFuzz, KeyScriptsParseOrNameTheirFault) {
    const std::string good = "a S-a C-S-minus Cmd-c \"\xE4\xB8\xAD x\" CapsLock KP5 F12 Shift Left";
    std::mt19937 rng(21);
    const ZeltoTest::TextMutation how{"\"\\- SCA\xE4", 4, 8, 16};
    for (int i = 0; i < kRounds; ++i) {
        std::vector<ZeltoPlatform::Event> events;
        std::string error;
        // A damaged script may still be valid, so success is accepted as it is. A refusal must say
        // at which position it failed.
        if (!ZeltoPlatform::KeyScript::parse(ZeltoTest::mutateText(good, rng, how), false, events, error)) {
            EXPECT_NE(error.find(" at position "), std::string::npos) << error;
        }
    }
}

}  // namespace
