// The input-method server reached through IBus: an IBus engine whose instances are the clients of
// the platform's input-method server, and the GLib main loop it runs in.
#pragma once

#include <cstdio>
#include <memory>
#include <set>
#include <string>

#include "platform/IBusComponent.h"

typedef struct _IBusBus IBusBus;
typedef struct _IBusFactory IBusFactory;
typedef struct _IBusEngine IBusEngine;
typedef struct _GMainLoop GMainLoop;

namespace ZeltoPlatform {

class GLibRunLoopSource;
class IBusEngineContext;
class IBusPanelSource;
class InputMethodServer;

/// One per process. Each engine instance the daemon asks for gets a context of its own
/// (IBusEngineContext) connected to the server, so the input controller, the module manager and
/// the contexts behind the server serve IBus as they serve any client. Main thread only.
class IBusServer {
public:
    /// Serves through the server; the panel source reads the windows for the lookup table and the
    /// auxiliary text. Both must outlive this object.
    IBusServer(InputMethodServer& server, IBusPanelSource& panel);
    /// Detaches every context (the focused one's composition is committed), then lets the
    /// engines and the bus go.
    ~IBusServer();
    IBusServer(const IBusServer&) = delete;
    IBusServer& operator=(const IBusServer&) = delete;

    /// Connects to the daemon at the D-Bus address; false with the reason in error.
    bool connect(const std::string& address, std::string& error);
    /// Offers the component's engine, takes the component's bus name and registers the component
    /// with the daemon; false with the reason in error.
    bool registerComponent(const IBusComponentInfo& info, std::string& error);
    /// Runs GLib's main loop, the platform's run loop turned inside it, until the daemon goes away
    /// or stop() (also on SIGTERM and SIGINT).
    void run();
    void stop();
    /// The file each key press's engine time (receipt to reply, microseconds) is appended to, one
    /// line a key; null for none. Not owned.
    void setTimesFile(std::FILE* file) { m_times = file; }

    InputMethodServer& server() const { return m_server; }
    IBusPanelSource& panel() const { return m_panel; }

    // For the engine instances.
    static IBusServer* current() { return s_current; }
    IBusEngineContext* makeContext(IBusEngine* engine);
    void forget(IBusEngineContext* context) { m_contexts.erase(context); }
    void recordTime(long microseconds);

private:
    void flushAll();  // after every handler of the run loop: timers change what is shown

    static IBusServer* s_current;
    InputMethodServer& m_server;
    IBusPanelSource& m_panel;
    IBusBus* m_bus = nullptr;
    IBusFactory* m_factory = nullptr;
    GMainLoop* m_loop = nullptr;
    std::unique_ptr<GLibRunLoopSource> m_runLoopSource;
    std::uint64_t m_observer = 0;
    std::set<IBusEngineContext*> m_contexts;
    std::FILE* m_times = nullptr;
};

}  // namespace ZeltoPlatform
