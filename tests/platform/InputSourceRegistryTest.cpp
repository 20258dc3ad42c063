// Input-source registry: registration from a bundle's information list, look-ups, enabling.
#include <gtest/gtest.h>

#include <string>

#include "platform/InputSourceRegistry.h"
#include "platform/UserAccount.h"
#include "support/TestSupport.h"
#include "util/ScopedEnv.h"

namespace {

using ZeltoPlatform::InputSourceRegistry;
using ZeltoPlatform::InputSourceStatus;

// Exercises the registry on a temporary home folder, where the fixture writes a small bundle with
// an information list. A test registers the bundle by path, which reads its identifier from
// Contents/Info.xml, and then looks the source up by identifier or by property. State is kept in
// registry.xml, so a second InputSourceRegistry object sees what the first one saved. Registering
// comes before enabling or disabling, since both work on an existing entry.
const char* const kIdentifier = "org.nurv.inputmethod.ZELTO10";

// The identifier line goes in unchanged, so a test can omit it, empty it or give it another type
// while the rest of the list stays valid.
std::string infoList(const std::string& identifierLine) {
    return "<properties>" + identifierLine + "<string key=\"CFBundleName\">ZELTO10</string></properties>";
}

class InputSourceRegistryTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(ZeltoTest::writeFile(
            bundle() + "/Contents/Info.xml",
            infoList(std::string("<string key=\"CFBundleIdentifier\">") + kIdentifier + "</string>")));
    }
    std::string bundle() const { return dir.file("ZELTO10.app"); }

    // Must come before env, whose initializer uses its path. Members are destroyed in reverse, so
    // env goes before the directory does.
    ZeltoTest::TempDir dir;
    ZeltoTest::ScopedEnv env{"HOME", dir.path()};
};

TEST_F(InputSourceRegistryTest, RegisteredBundleIsFoundDisabledAndEnablingIsKept) {
    InputSourceRegistry registry;
    EXPECT_EQ(registry.filePath(), ZeltoPlatform::inputSourcesFolder() + "/registry.xml");
    EXPECT_FALSE(registry.sourceForID(kIdentifier));
    ASSERT_EQ(registry.registerBundle(bundle()), InputSourceStatus::Ok);
    auto source = registry.sourceForID(kIdentifier);
    ASSERT_TRUE(source);
    EXPECT_EQ(source->location, bundle());
    EXPECT_FALSE(source->enabled);
    EXPECT_EQ(registry.allInstalled().size(), 1u);  // disabled sources are listed

    ASSERT_EQ(registry.enable(kIdentifier), InputSourceStatus::Ok);
    // A new object knows nothing of the call above, so an enabled source here must have come from
    // the file.
    EXPECT_TRUE(InputSourceRegistry().sourceForID(kIdentifier)->enabled);
    // Registering again keeps the state and the single entry.
    ASSERT_EQ(registry.registerBundle(bundle()), InputSourceStatus::Ok);
    EXPECT_EQ(registry.allInstalled().size(), 1u);
    EXPECT_TRUE(registry.sourceForID(kIdentifier)->enabled);
    ASSERT_EQ(registry.disable(kIdentifier), InputSourceStatus::Ok);
    EXPECT_FALSE(InputSourceRegistry().sourceForID(kIdentifier)->enabled);
    // An unknown identifier gets its own status, apart from the Ok of a source that was changed.
    EXPECT_EQ(registry.enable("org.other"), InputSourceStatus::NotRegistered);
}

TEST_F(InputSourceRegistryTest, BundlesWithoutAnInfoListOrIdentifierAreRefused) {
    InputSourceRegistry registry;
    EXPECT_EQ(registry.registerBundle(dir.file("nothing-here")), InputSourceStatus::NoInfoList);
    ASSERT_TRUE(ZeltoTest::writeFile(dir.file("noid/Contents/Info.xml"), infoList("")));
    EXPECT_EQ(registry.registerBundle(dir.file("noid")), InputSourceStatus::NoIdentifier);
    ASSERT_TRUE(ZeltoTest::writeFile(dir.file("emptyid/Contents/Info.xml"),
                                     infoList("<string key=\"CFBundleIdentifier\"></string>")));
    EXPECT_EQ(registry.registerBundle(dir.file("emptyid")), InputSourceStatus::NoIdentifier);
    // The key is present but holds an integer. An identifier must be a non-empty string, so this
    // counts as having none.
    ASSERT_TRUE(ZeltoTest::writeFile(dir.file("numberid/Contents/Info.xml"),
                                     infoList("<integer key=\"CFBundleIdentifier\">7</integer>")));
    EXPECT_EQ(registry.registerBundle(dir.file("numberid")), InputSourceStatus::NoIdentifier);
    // None of the refused bundles left an entry behind.
    EXPECT_TRUE(registry.allInstalled().empty());
}

TEST_F(InputSourceRegistryTest, PropertyLookUpsFindOnlyStringsThatMatch) {
    InputSourceRegistry registry;
    ASSERT_EQ(registry.registerBundle(bundle()), InputSourceStatus::Ok);
    // The source was just registered and is disabled, so the text "false" would match if the flag
    // were compared as text.
    const std::string location = bundle(), empty, enabled = "false";
    EXPECT_TRUE(registry.sourceForProperty(ZeltoPlatform::kInputSourcePropertyBundleLocation, &location));
    // A null value matches nothing, just as an empty one does.
    EXPECT_FALSE(registry.sourceForProperty(ZeltoPlatform::kInputSourcePropertyID, nullptr));
    EXPECT_FALSE(registry.sourceForProperty(ZeltoPlatform::kInputSourcePropertyID, &empty));
    // The enabled flag is a boolean, never equal to a string.
    EXPECT_FALSE(registry.sourceForProperty(ZeltoPlatform::kInputSourcePropertyIsEnabled, &enabled));
    // The value is a real location, yet a property the registry does not know still finds no
    // source.
    EXPECT_FALSE(registry.sourceForProperty("TISPropertyLocalizedName", &location));
}

TEST_F(InputSourceRegistryTest, DamagedRegistryIsMovedAsideAndReadsEmpty) {
    InputSourceRegistry registry;
    // The text stops inside a tag, so it can't be parsed as XML.
    ASSERT_TRUE(ZeltoTest::writeFile(registry.filePath(), "<InputSources><source identifier=\"x\""));
    // Capturing has to start before the first read, because that read prints the message.
    testing::internal::CaptureStderr();
    EXPECT_TRUE(registry.allInstalled().empty());
    EXPECT_NE(testing::internal::GetCapturedStderr().find("is damaged"), std::string::npos);
    // The damaged text is kept unchanged beside the registry, which leaves the original path free
    // for the registration below.
    EXPECT_EQ(ZeltoTest::readFile(registry.filePath() + ".damaged"), "<InputSources><source identifier=\"x\"");
    EXPECT_EQ(registry.registerBundle(bundle()), InputSourceStatus::Ok);
    EXPECT_TRUE(registry.sourceForID(kIdentifier));
}

}  // namespace
