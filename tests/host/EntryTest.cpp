// The program entry in the process: install mode over a registry file, and the server start-up's
// "Fatal error:" exits.
#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <sys/resource.h>
#include <unistd.h>

#include "ManagerTestSupport.h"
#include "host/HostLayouts.h"
#include "host/MVPWindowController.h"
#include "host/OVAppDelegate.h"
#include "host/OVInputMethodController.h"
#include "host/OVInputSourceHelper.h"
#include "host/ZeltoEntry.h"
#include "platform/Application.h"
#include "platform/Bundle.h"
#include "platform/InputSourceRegistry.h"
#include "platform/TextFieldClient.h"
#include "platform/Window.h"
#include "support/TestSupport.h"
#include "util/ScopedEnv.h"

namespace HostTest {
namespace {

// Runs the install mode and the server start-up inside the test process, over bundles and a
// registry file in temporary folders. The install tests put the registry in a chosen state, call
// ZeltoEntry::install and compare its status with the lines it printed on standard error; the
// start-up tests do the same with startServer. The helper test works on the registry through
// OVInputSourceHelper alone. The last fixture sets an application delegate and asks an input
// controller for the preferences, then looks at the window and the activation count.
const char* const kIdentifier = "org.nurv.inputmethod.ZELTO10";

// Gives the information list with just an identifier; extra is pasted in unescaped, so it has to
// be complete markup already.
std::string infoList(const std::string& identifier, const std::string& extra = "")
{
    return "<properties><string key=\"CFBundleIdentifier\">" + identifier + "</string>" + extra + "</properties>";
}

class InstallTest : public ::testing::Test {
protected:
    // The folder name holds a blank on purpose, so the expected URLs need escaping. dir is
    // declared first because location and registry are both built from it.
    InstallTest() : location(dir.file("My Apps/ZELTO10.app")), registry(dir.file("registry.xml"))
    {
        // A constructor cannot use the ASSERT macros, which return a value of type void, so this
        // is an EXPECT.
        EXPECT_TRUE(ZeltoTest::writeFile(location + "/Contents/Info.xml", infoList(kIdentifier)));
    }
    int install(std::string& log)
    {
        ZeltoPlatform::Bundle bundle(location);
        return installWith(bundle, log);
    }
    // Kept apart from install so that a test can pass a bundle object read earlier, before its
    // folder was changed.
    int installWith(const ZeltoPlatform::Bundle& bundle, std::string& log)
    {
        ::testing::internal::CaptureStderr();
        // The capture spans just this call, so the log holds what install printed and nothing of
        // the test's own set-up.
        int status = ZeltoEntry::install(bundle, registry);
        log = ::testing::internal::GetCapturedStderr();
        return status;
    }

    ZeltoTest::TempDir dir;
    std::string location;
    ZeltoPlatform::InputSourceRegistry registry;
};

std::string fileURL(const std::string& path)
{
    std::string url = "file://";
    for (char c : path) url += c == ' ' ? std::string("%20") : std::string(1, c);
    return url + "/";
}

TEST_F(InstallTest, RegisteredAndEnabledPrintsNothing)
{
    // With both steps done beforehand install has nothing left to do, and it reports success in
    // silence.
    ASSERT_EQ(registry.registerBundle(location), ZeltoPlatform::InputSourceStatus::Ok);
    ASSERT_EQ(registry.enable(kIdentifier), ZeltoPlatform::InputSourceStatus::Ok);
    std::string log;
    EXPECT_EQ(install(log), 0);
    EXPECT_EQ(log, "");
}

TEST_F(InstallTest, RegisteredButDisabledPrintsOnlyTheEnablingLine)
{
    ASSERT_EQ(registry.registerBundle(location), ZeltoPlatform::InputSourceStatus::Ok);
    std::string log;
    EXPECT_EQ(install(log), 0);
    // Whole-string equality also proves that no registering line was printed.
    EXPECT_EQ(log, std::string("Enabling input source ") + kIdentifier + " at " + fileURL(location) + ".\n");
    EXPECT_TRUE(registry.sourceForID(kIdentifier)->enabled);
}

TEST_F(InstallTest, NotRegisteredRegistersAndEnables)
{
    std::string log;
    EXPECT_EQ(install(log), 0);
    // The order matters: a source has to be registered before it can be found and enabled.
    EXPECT_EQ(log, std::string("Registering input source ") + kIdentifier + " at " + fileURL(location) + ".\n" +
                       "Enabling input source " + kIdentifier + " at " + fileURL(location) + ".\n");
    std::optional<ZeltoPlatform::InputSource> source = OVInputSourceHelper::inputSourceForInputSourceID(registry, kIdentifier);
    ASSERT_TRUE(source);
    EXPECT_TRUE(OVInputSourceHelper::inputSourceEnabled(*source));
    // The registry keeps the plain path; the URL form appears in the messages alone.
    EXPECT_EQ(source->location, location);
}

TEST_F(InstallTest, RefusedRegistrationAndAMissingSourceAreFatal)
{
    ZeltoPlatform::Bundle bundle(location);
    // The bundle was read; its folder then loses the information list the registry needs.
    ASSERT_EQ(::remove((location + "/Contents/Info.xml").c_str()), 0);
    std::string log;
    EXPECT_EQ(installWith(bundle, log), -1);
    // Searched for and not compared whole, because other lines may come before the fatal one.
    EXPECT_NE(log.find(std::string("Fatal error: Cannot register input source ") + kIdentifier + " at " +
                       fileURL(location) + ".\n"),
              std::string::npos)
        << log;

    // The list now names another identifier while the bundle object still holds the first.
    // Registration succeeds, but looking up the expected identifier finds nothing, which gives a
    // different fatal message.
    ASSERT_TRUE(ZeltoTest::writeFile(location + "/Contents/Info.xml", infoList("org.other")));
    EXPECT_EQ(installWith(bundle, log), -1);
    EXPECT_NE(log.find(std::string("Fatal error: Cannot find input source ") + kIdentifier +
                       " after registration at " + fileURL(location) + ".\n"),
              std::string::npos)
        << log;
}

TEST_F(InstallTest, RefusedEnablingIsFatal)
{
    ASSERT_EQ(registry.registerBundle(location), ZeltoPlatform::InputSourceStatus::Ok);
    // No file may grow: the registry cannot be written.
    struct rlimit old {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    // Growing a file past the limit raises SIGXFSZ, which ends the process by default. Ignored, it
    // turns into a failed write that install can report.
    void (*oldHandler)(int) = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit none = old;
    // Just the soft limit drops to 0; the hard limit stays, so the process may raise it again
    // afterwards.
    none.rlim_cur = 0;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &none), 0);
    // The line goes through a pipe: a captured file could not grow either.
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    // Keeps the real standard error so that it can be put back once descriptor 2 has stood for the
    // pipe.
    int savedErr = ::dup(2);
    ::dup2(fds[1], 2);
    ZeltoPlatform::Bundle bundle(location);
    // Nothing reads the pipe while install runs, so its output has to fit in the pipe's buffer; a
    // few lines do.
    int status = ZeltoEntry::install(bundle, registry);
    ::dup2(savedErr, 2);
    ::close(savedErr);
    ::close(fds[1]);
    ::setrlimit(RLIMIT_FSIZE, &old);
    // The handler comes back after the limit is lifted, so no write in between can end the
    // process.
    std::signal(SIGXFSZ, oldHandler);
    std::string log;
    char buffer[512];
    // Both copies of the write end, descriptor 2 and fds[1], are closed by now. That is why read
    // returns 0 after the last byte instead of waiting for more.
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;) log.append(buffer, static_cast<std::size_t>(n));
    ::close(fds[0]);
    EXPECT_EQ(status, -1);
    EXPECT_NE(log.find(std::string("Fatal error: Cannot enable input source ") + kIdentifier + ".\n"), std::string::npos)
        << log;
    // The failed write must not leave the source marked as enabled.
    EXPECT_FALSE(registry.sourceForID(kIdentifier)->enabled);
}

TEST(InputSourceHelper, NullStringFindsNothingAndDisablingWorks)
{
    ZeltoTest::TempDir dir;
    ASSERT_TRUE(ZeltoTest::writeFile(dir.file("A.app/Contents/Info.xml"), infoList(kIdentifier)));
    ZeltoPlatform::InputSourceRegistry registry(dir.file("registry.xml"));
    ASSERT_TRUE(OVInputSourceHelper::registerInputSource(registry, dir.file("A.app")));
    // A null value matches no source, while the same property with a real identifier finds it
    // below.
    EXPECT_FALSE(OVInputSourceHelper::inputSourceForProperty(registry, ZeltoPlatform::kInputSourcePropertyID, nullptr));
    std::string id = kIdentifier;
    EXPECT_TRUE(OVInputSourceHelper::inputSourceForProperty(registry, ZeltoPlatform::kInputSourcePropertyID, &id));
    EXPECT_EQ(OVInputSourceHelper::allInstalledInputSources(registry).size(), 1u);
    // This is a value taken while the source was disabled, so the state after each change is
    // looked up in the registry again.
    ZeltoPlatform::InputSource source = *OVInputSourceHelper::inputSourceForInputSourceID(registry, id);
    EXPECT_FALSE(OVInputSourceHelper::inputSourceEnabled(source));
    ASSERT_TRUE(OVInputSourceHelper::enableInputSource(registry, source));
    EXPECT_TRUE(OVInputSourceHelper::inputSourceEnabled(*OVInputSourceHelper::inputSourceForInputSourceID(registry, id)));
    ASSERT_TRUE(OVInputSourceHelper::disableInputSource(registry, source));
    EXPECT_FALSE(OVInputSourceHelper::inputSourceEnabled(*OVInputSourceHelper::inputSourceForInputSourceID(registry, id)));
}

// Server start-up over a bundle copy named by ZELTO10_BUNDLE.
class ServerStartupTest : public ::testing::Test {
protected:
    ServerStartupTest() : home("HOME", dir.path()) {}
    // The application object is shared by the whole process; resetting it keeps the delegate made
    // by a start from reaching the next test.
    ~ServerStartupTest() override { ZeltoPlatform::Application::shared().reset(); }
    // Each start over a bundle folder of its own: the main bundle is read again only when its
    // folder changes.
    int start(const std::string& info, ZeltoEntry::Server& server, std::string& log)
    {
        // The counter goes up before use, so the starts of one test work in folders 1, 2 and so
        // on.
        const std::string contents = dir.file(std::to_string(++m_starts) + "/ZELTO10.app/Contents");
        EXPECT_TRUE(ZeltoTest::writeFile(contents + "/Info.xml", info));
        // The variable names the Contents folder itself and is set back when this function
        // returns, so startServer must run within its scope.
        ZeltoTest::ScopedEnv bundle(ZeltoPlatform::kBundleEnvironmentVariable, contents);
        ::testing::internal::CaptureStderr();
        int status = ZeltoEntry::startServer(server);
        log = ::testing::internal::GetCapturedStderr();
        return status;
    }

    ZeltoTest::TempDir dir;
    ZeltoTest::ScopedEnv home;

private:
    int m_starts = 0;
};

TEST_F(ServerStartupTest, MissingMainLayoutKeyAndUnknownLayoutAreFatal)
{
    ZeltoEntry::Server server;
    std::string log;
    EXPECT_EQ(start(infoList(kIdentifier), server, log), -1);
    EXPECT_EQ(log, "Fatal error: NSMainNibFile key not defined in Info.plist.\n");
    // A failed start leaves the holder empty, which is why the same object can serve the second
    // attempt.
    EXPECT_FALSE(server.server);

    // The key is present now but names a layout nobody registered, so the failure comes one step
    // later and with its own message.
    EXPECT_EQ(start(infoList(kIdentifier, "<string key=\"NSMainNibFile\">NoSuchLayout</string>"), server, log), -1);
    EXPECT_EQ(log, "Fatal error: Cannot load NoSuchLayout.\n");
    EXPECT_FALSE(server.server);
}

TEST_F(ServerStartupTest, MainLayoutMakesTheDelegateAndASecondServerFails)
{
    const std::string info = infoList(kIdentifier, "<string key=\"NSMainNibFile\">MainMenu</string>");
    // first has to stay alive through the second start, since its server holds the connection
    // name.
    ZeltoEntry::Server first;
    std::string log;
    ASSERT_EQ(start(info, first, log), 0) << log;
    ASSERT_TRUE(first.server);
    EXPECT_EQ(first.server->connectionName(), "ZELTO_10_Connection");
    EXPECT_EQ(first.server->bundleIdentifier(), kIdentifier);
    EXPECT_NE(ZeltoPlatform::Application::shared().delegate(), nullptr);

    ZeltoEntry::Server second;
    // The bundle folder differs from the first one, so the name of the connection is what the two
    // starts share.
    EXPECT_EQ(start(info, second, log), -1);
    EXPECT_NE(log.find("Fatal error: Cannot initialize input method server with connection ZELTO_10_Connection.\n"),
              std::string::npos)
        << log;
}

// An input controller over a manager, with the application's delegate in place.
class PreferencesTest : public ManagerFixture {
protected:
    // The reset comes first, so activation counts start from zero. The controller is made last
    // because it refers to both the client and the manager.
    PreferencesTest()
    {
        application.reset();
        application.setDelegate(&delegate);
        makeManager({});
        controller = std::make_unique<OVInputMethodController>(client, *manager);
    }
    // The delegate is a member that dies with the fixture while the application lives on, so the
    // application must let go of it here, after the controller is gone.
    ~PreferencesTest() override
    {
        controller.reset();
        application.setDelegate(nullptr);
        application.reset();
    }

    ZeltoPlatform::Application& application = ZeltoPlatform::Application::shared();
    OVAppDelegate delegate;
    ZeltoPlatform::TextFieldClient client;
    std::unique_ptr<OVInputMethodController> controller;
};

TEST_F(PreferencesTest, MissingLayoutIsLoggedAndTheApplicationStillComesForward)
{
    ::testing::internal::CaptureStderr();
    controller->showPreferences();
    std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(log, "Cannot load preferences.\n");
    // The failed load leaves no window controller behind, yet the request still counts as one
    // activation.
    EXPECT_EQ(delegate.preferencesWindowController(), nullptr);
    EXPECT_EQ(application.activationCount(), 1);
    EXPECT_TRUE(application.lastActivationIgnoredOtherApps());
}

TEST_F(PreferencesTest, TheInputControllerOpensThePreferencesWindowOnceAndBringsItForward)
{
    HostLayouts::registerHostLayouts();
    controller->showPreferences();
    auto* preferences = dynamic_cast<MVPWindowController*>(delegate.preferencesWindowController());
    ASSERT_NE(preferences, nullptr);
    ASSERT_NE(preferences->window(), nullptr);
    EXPECT_TRUE(preferences->window()->isVisible());
    EXPECT_TRUE(preferences->window()->isKeyWindow());
    EXPECT_EQ(application.activationCount(), 1);
    EXPECT_EQ(globalSetting("spaceBehavior"), "2") << "the window read its settings";

    // Hiding the window keeps its controller, so the next request must show the same object again;
    // the activation count goes from 1 to 2.
    preferences->window()->orderOut();
    controller->showPreferences();
    EXPECT_EQ(delegate.preferencesWindowController(), preferences) << "made on first use only";
    EXPECT_TRUE(preferences->window()->isVisible());
    EXPECT_EQ(application.activationCount(), 2);
}

}  // namespace
}  // namespace HostTest
