// The zelto10 program against a temporary home folder: install mode, and server start-ups that end
// with a "Fatal error:" line and status 255.
#include <gtest/gtest.h>

#include "ToolRunFixture.h"
#include "platform/InputSourceRegistry.h"
#include "support/TestSupport.h"

namespace HostTest {
namespace {

class ProgramEntry : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (program.empty()) GTEST_SKIP() << "zelto10 is not built";
    }
    /// Runs zelto10 with the arguments over the bundle folder given (its Contents), standard error
    /// joined to the output.
    int run(const std::string& arguments, const std::string& contents, std::string& output)
    {
        std::string command = "HOME='" + home.path() + "' ZELTO10_BUNDLE='" + contents + "' '" + program + "' " +
                              arguments + " 2>&1";
        return PhoneticTest::runCommand(command, output);
    }
    /// The same for the server, whose start-up loads the capacity table with its own lines.
    int runServer(const std::string& arguments, const std::string& contents, std::string& output)
    {
        int status = run(arguments, contents, output);
        output = withoutCapacityTableLines(output);
        return status;
    }
    // The server prints the capacity table's load and unload lines.
    static std::string withoutCapacityTableLines(const std::string& text)
    {
        std::string kept;
        std::size_t start = 0;
        while (start < text.size()) {
            std::size_t end = text.find('\n', start);
            end = end == std::string::npos ? text.size() : end + 1;
            std::string line = text.substr(start, end - start);
            if (line.find("PolicyLibraryBridge") == std::string::npos) kept += line;
            start = end;
        }
        return kept;
    }
    std::string bundle(const std::string& name, const std::string& extraInfo)
    {
        const std::string contents = home.file(name + "/ZELTO10.app/Contents");
        EXPECT_TRUE(ZeltoTest::writeFile(contents + "/Info.xml",
                                         "<properties><string key=\"CFBundleIdentifier\">org.nurv.inputmethod.ZELTO10"
                                         "</string><string key=\"CFBundleName\">ZELTO10</string>" +
                                             extraInfo + "</properties>"));
        return contents;
    }

    const std::string program = PhoneticTest::builtTool("zelto10");
    ZeltoTest::TempDir home;
};

TEST_F(ProgramEntry, InstallRegistersAndEnablesOnceThenPrintsNothing)
{
    const std::string contents = bundle("a", "");
    std::string output;
    EXPECT_EQ(run("install", contents, output), 0);
    EXPECT_NE(output.find("Registering input source org.nurv.inputmethod.ZELTO10 at file://"), std::string::npos) << output;
    EXPECT_NE(output.find("Enabling input source org.nurv.inputmethod.ZELTO10 at file://"), std::string::npos) << output;
    ZeltoPlatform::InputSourceRegistry registry(home.file("Library/Input Sources/registry.xml"));
    std::optional<ZeltoPlatform::InputSource> source = registry.sourceForID("org.nurv.inputmethod.ZELTO10");
    ASSERT_TRUE(source);
    EXPECT_TRUE(source->enabled);

    EXPECT_EQ(run("install", contents, output), 0);
    EXPECT_EQ(output, "");
}

TEST_F(ProgramEntry, ServerStartUpFailuresExitWith255)
{
    std::string output;
    EXPECT_EQ(runServer("", bundle("noNib", ""), output), 255);
    EXPECT_EQ(output, "Fatal error: NSMainNibFile key not defined in Info.plist.\n");
    EXPECT_EQ(runServer("serve", bundle("otherNib", "<string key=\"NSMainNibFile\">Elsewhere</string>"), output), 255);
    EXPECT_EQ(output, "Fatal error: Cannot load Elsewhere.\n");
}

TEST_F(ProgramEntry, BundleWithoutTheTableDatabaseEndsStartUpWithItsMessage)
{
    // Any first argument but "install" runs the server; its launch loads the tables.
    const std::string contents = bundle("noTables", "<string key=\"NSMainNibFile\">MainMenu</string>");
    std::string output;
    EXPECT_EQ(runServer("--anything", contents, output), 255);
    EXPECT_NE(output.find("Fatal error: DAO: db loading from ["), std::string::npos) << output;
    EXPECT_NE(output.find("] failed!"), std::string::npos) << output;
}

}  // namespace
}  // namespace HostTest
