// The program's entry: "install" registers and enables the input source; otherwise the
// input-method server starts (main layout, server) and runs (the launch's reload, then the loop).
#pragma once

#include <memory>

#include "platform/InputMethodServer.h"
#include "platform/LayoutRegistry.h"

namespace ZeltoPlatform {
class Bundle;
class InputSourceRegistry;
}  // namespace ZeltoPlatform

/// The server's connection name: "ZELTO_10_Connection".
extern const char* const OVInputMethodConnectionName;

namespace ZeltoEntry {

/// The main layout's name as the information list gives it by default.
extern const char* const kMainMenuLayoutName;  // "MainMenu"

/// Registers the main layout (it makes the application delegate and hands it to the shared
/// application); a layout already registered stays.
void registerMainMenuLayout();

/// Looks the bundle's source up in the registry, registers and enables it as needed. 0 on
/// success; -1 after a "Fatal error:" line.
int install(const ZeltoPlatform::Bundle& bundle, ZeltoPlatform::InputSourceRegistry& registry);

/// A started server and what its main layout made.
struct Server {
    std::unique_ptr<ZeltoPlatform::InputMethodServer> server;
    ZeltoPlatform::LayoutObjects mainLayout;
};

/// Server start-up over the main bundle: reads "NSMainNibFile", loads that layout and creates the
/// server, whose controllers work over the default module manager. 0 with the server filled in;
/// -1 after a "Fatal error:" line.
int startServer(Server& server);
/// Runs the application (the delegate's reload, then the loop until stopped) and releases the
/// server. 0 when the loop ends; -1 after "Fatal error: " and the message when an installed
/// database cannot be opened.
int runServer(Server& server);

/// The whole program: "install" as first argument, else the server.
int main(int argc, char** argv);

}  // namespace ZeltoEntry
