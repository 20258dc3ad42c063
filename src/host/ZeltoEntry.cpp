// The program's entry: install mode, server start-up and run, and their "Fatal error:" exits.
#include "host/ZeltoEntry.h"

#include <cstdio>
#include <string>

#include "host/HostLayouts.h"
#include "host/OVAppDelegate.h"
#include "host/OVInputMethodController.h"
#include "host/OVInputSourceHelper.h"
#include "host/OVModuleManager.h"
#include "platform/Application.h"
#include "platform/Bundle.h"
#include "platform/InputSourceRegistry.h"
#include "platform/SystemLog.h"
#include "tables/DAOFactory.h"
#include "util/PercentEncoding.h"

// Runs the process in one of two ways: "install" as first argument registers and enables the input
// source and returns, anything else starts the input-method server and enters the application
// loop. startServer must succeed before runServer is called; it moves the server and the objects
// of the main layout into the caller's Server, which keeps them alive during the loop. Failures
// detected here go through fatal, whose -1 becomes the result of main.
const char* const OVInputMethodConnectionName = "ZELTO_10_Connection";

namespace ZeltoEntry {

const char* const kMainMenuLayoutName = "MainMenu";

namespace {

void logLine(const std::string& line)
{
    ZeltoPlatform::SystemLogClient::shared().log(ZeltoPlatform::LogLevel::Notice, line);
}

// Returns the status instead of exiting, so a caller can write "return fatal(...)" and its locals
// are still destroyed.
int fatal(const std::string& message)
{
    logLine("Fatal error: " + message);
    return -1;
}

// The location as an absolute file URL, as the system prints bundle locations.
std::string fileURL(const std::string& path)
{
    std::string url = "file://" + percentEncodedPath(path);
    if (url.back() != '/') url += '/';
    return url;
}

}  // namespace

void registerMainMenuLayout()
{
    ZeltoPlatform::LayoutRegistry::shared().add(kMainMenuLayoutName, [](ZeltoPlatform::LayoutLoad& load) {
        auto* application = load.ownerAs<ZeltoPlatform::Application>();
        if (!application) return false;
        // The object belongs to the load's object list and the application only points to it, so
        // that list must outlive the application's use of the delegate.
        application->setDelegate(load.make<OVAppDelegate>());
        return true;
    });
}

int install(const ZeltoPlatform::Bundle& bundle, ZeltoPlatform::InputSourceRegistry& registry)
{
    const std::string identifier = bundle.identifier();
    const std::string location = fileURL(bundle.location());
    // A source already known skips registration, and one already enabled returns 0 below, so
    // repeating the install changes nothing.
    std::optional<ZeltoPlatform::InputSource> source = OVInputSourceHelper::inputSourceForInputSourceID(registry, identifier);
    if (!source) {
        logLine("Registering input source " + identifier + " at " + location + ".");
        if (!OVInputSourceHelper::registerInputSource(registry, bundle.location())) {
            return fatal("Cannot register input source " + identifier + " at " + location + ".");
        }
        // Registration yields only success or failure, while enabling needs the source itself,
        // hence the second lookup.
        source = OVInputSourceHelper::inputSourceForInputSourceID(registry, identifier);
        if (!source) {
            return fatal("Cannot find input source " + identifier + " after registration at " + location + ".");
        }
    }
    if (OVInputSourceHelper::inputSourceEnabled(*source)) return 0;
    logLine("Enabling input source " + identifier + " at " + location + ".");
    if (!OVInputSourceHelper::enableInputSource(registry, *source)) {
        return fatal("Cannot enable input source " + identifier + ".");
    }
    return 0;
}

int startServer(Server& server)
{
    const ZeltoPlatform::Bundle& bundle = ZeltoPlatform::Bundle::main();
    std::optional<std::string> mainLayout = bundle.infoString("NSMainNibFile");
    if (!mainLayout) return fatal("NSMainNibFile key not defined in Info.plist.");

    // The layouts are registered before the load below, which finds its layout in the registry by
    // name.
    registerMainMenuLayout();
    HostLayouts::registerHostLayouts();
    ZeltoPlatform::Application& application = ZeltoPlatform::Application::shared();
    // Kept because loading the main layout replaces the delegate; if no server can be created, the
    // new delegate is destroyed with made and the application must not go on pointing to it.
    ZeltoPlatform::ApplicationDelegate* previous = application.delegate();
    ZeltoPlatform::LayoutObjects made;
    if (ZeltoPlatform::LayoutRegistry::shared().load(*mainLayout, &application, made) !=
        ZeltoPlatform::LayoutStatus::Loaded) {
        return fatal("Cannot load " + *mainLayout + ".");
    }

    std::unique_ptr<ZeltoPlatform::InputMethodServer> created =
        ZeltoPlatform::InputMethodServer::create(OVInputMethodConnectionName, bundle.identifier());
    if (!created) {
        // The delegate the layout made goes with it.
        application.setDelegate(previous);
        return fatal(std::string("Cannot initialize input method server with connection ") +
                     OVInputMethodConnectionName + ".");
    }
    created->setControllerFactory([](ZeltoPlatform::InputMethodServer&, ZeltoPlatform::Client& client) {
        return std::make_unique<OVInputMethodController>(client, OVModuleManager::defaultManager());
    });
    // The caller's Server is filled only after every step has succeeded, so a failed start leaves
    // it untouched.
    server.server = std::move(created);
    for (auto& object : made) server.mainLayout.push_back(std::move(object));
    return 0;
}

int runServer(Server& server)
{
    int status = 0;
    try {
        ZeltoPlatform::Application::shared().run();
    } catch (const DbLoadingFailure& failure) {
        // Start-up ends here with a clear line instead of an abort.
        status = fatal(failure.what());
    }
    // Members are destroyed in reverse order, so without this reset mainLayout, and the delegate
    // in it, would go before the server.
    server.server.reset();
    return status;
}

int main(int argc, char** argv)
{
    if (argc > 1 && std::string(argv[1]) == "install") {
        ZeltoPlatform::InputSourceRegistry registry;
        return install(ZeltoPlatform::Bundle::main(), registry);
    }
    Server server;
    int status = startServer(server);
    if (status != 0) return status;
    return runServer(server);
}

}  // namespace ZeltoEntry
