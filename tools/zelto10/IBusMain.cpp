// The IBus mode's start-up: address, home, the entry's server with its tables loaded, then the daemon.
#include "zelto10/IBusMain.h"

#include <ibus.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "host/ZeltoEntry.h"
#include "platform/Application.h"
#include "platform/Bundle.h"
#include "platform/IBusServer.h"
#include "platform/RunLoop.h"
#include "platform/SystemLog.h"
#include "platform/TextFieldClient.h"
#include "tables/DAOFactory.h"
#include "term/TermHome.h"
#include "zelto10/IBusWindowsPanel.h"

namespace ZeltoIBus {

namespace {

int fatal(const std::string& message)
{
    ZeltoPlatform::SystemLogClient::shared().log(ZeltoPlatform::LogLevel::Notice, "Fatal error: " + message);
    return -1;
}

struct Options {
    std::string home;
    std::string bundle;
    std::string times;
    bool component = false;
};

bool parse(int argc, char** argv, Options& options)
{
    for (int i = 0; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--component") {
            options.component = true;
            continue;
        }
        std::string* value = arg == "--home" ? &options.home : arg == "--bundle" ? &options.bundle
                             : arg == "--times"                 ? &options.times
                                                                : nullptr;
        if (value == nullptr || i + 1 >= argc || argv[i + 1][0] == '\0') {
            std::fprintf(stderr, "zelto10 --ibus: %s %s\nusage: zelto10 --ibus [--home DIR] [--bundle DIR] [--times FILE] | --ibus --component\n",
                         value ? "no value for" : "unknown argument", arg.c_str());
            return false;
        }
        *value = argv[++i];
    }
    return true;
}

// The engine and its tables load with the first context: a client that comes and goes makes it,
// so the first key of a real application does not wait for them.
void loadEngine(ZeltoPlatform::InputMethodServer& server)
{
    ZeltoPlatform::TextFieldClient client("org.freedesktop.IBus.start-up");
    if (server.connect(client) == nullptr) return;
    server.activate(client);
    ZeltoPlatform::RunLoop::main().runUntilIdle();
    server.deactivate(client);
    server.disconnect(client);
}

// The command IBus starts the engine with: this program and its bundle, as found now.
ZeltoPlatform::IBusComponentInfo componentInfo()
{
    ZeltoPlatform::IBusComponentInfo info;
    info.exec = ZeltoPlatform::executablePath() + " --ibus --bundle " + ZeltoPlatform::bundleContentsFolder();
    return info;
}

}  // namespace

int run(int argc, char** argv)
{
    Options options;
    if (!parse(argc, argv, options)) return 2;
    if (options.component) {
        std::fputs(ZeltoPlatform::ibusComponentXml(componentInfo()).c_str(), stdout);
        return 0;
    }
    // IBus finds this user's daemon under the user's own HOME, which the home replaces below.
    ibus_init();
    const gchar* found = ibus_get_address();
    const std::string address = found ? found : "";
    if (address.empty()) return fatal("no IBus daemon address: IBUS_ADDRESS is not set and no ibus-daemon is known for this user");

    if (!options.bundle.empty()) ::setenv(ZeltoPlatform::kBundleEnvironmentVariable, options.bundle.c_str(), 1);
    std::string home = options.home;
    if (home.empty() && std::getenv("ZELTO10_HOME") && std::getenv("ZELTO10_HOME")[0] == '/') home = std::getenv("ZELTO10_HOME");
    if (home.empty()) home = ZeltoTerm::defaultTermHome();
    std::string error;
    if (!ZeltoTerm::prepareTermHome(home, error)) return fatal(error);

    std::FILE* times = nullptr;
    if (!options.times.empty() && (times = std::fopen(options.times.c_str(), "w")) == nullptr)
        return fatal("cannot write " + options.times);

    ZeltoEntry::Server entry;
    int status = ZeltoEntry::startServer(entry);
    if (status != 0) return status;
    try {
        ZeltoPlatform::Application::shared().finishLaunching();
        loadEngine(*entry.server);
    } catch (const DbLoadingFailure& failure) {
        return fatal(failure.what());
    }

    IBusWindowsPanel panel;
    {
        ZeltoPlatform::IBusServer ibus(*entry.server, panel);
        ibus.setTimesFile(times);
        if (!ibus.connect(address, error) || !ibus.registerComponent(componentInfo(), error)) status = fatal(error);
        else ibus.run();
    }
    if (times) std::fclose(times);
    entry.server.reset();
    return status;
}

}  // namespace ZeltoIBus
