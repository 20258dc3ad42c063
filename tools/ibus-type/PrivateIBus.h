// A private IBus daemon in a scratch folder with the ZELTO10 engine on it, for tests and benchmarks.
#pragma once

#include <sys/types.h>

#include <string>
#include <utility>
#include <vector>

typedef struct _GDBusConnection GDBusConnection;

namespace ZeltoIBusClient {

/// A program started with extra environment variables, its output to a log file. Still running
/// at destruction, it is killed by its id and reaped.
class ChildProcess {
public:
    ChildProcess() = default;
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    /// Starts argv[0] with the arguments; false with the reason when it cannot be started.
    bool start(const std::vector<std::string>& argv, const std::vector<std::pair<std::string, std::string>>& environment,
               const std::string& logFile, std::string& error);
    /// The process id; 0 before start and after it was reaped.
    pid_t pid() const { return m_pid; }
    /// True while it has not exited (it is reaped when it has).
    bool running();
    /// Waits up to the seconds for it to exit; true with its exit status (128 + the signal when a
    /// signal ended it).
    bool waitForExit(double seconds, int& status);
    /// SIGTERM, then SIGKILL when it has not exited within the seconds; reaped either way.
    void stop(double seconds = 5);

private:
    pid_t m_pid = 0;
    int m_status = -1;
};

/// An ibus-daemon of its own (--single, no panel, config, emoji extension or cache) on a socket
/// in the folder, HOME in the folder too, and the engine program started against it.
class PrivateIBus {
public:
    /// The folder must exist; the daemon's socket is <folder>/ibus.sock.
    explicit PrivateIBus(std::string folder);
    /// Stops the engine and the daemon by their ids.
    ~PrivateIBus();
    PrivateIBus(const PrivateIBus&) = delete;
    PrivateIBus& operator=(const PrivateIBus&) = delete;

    /// Where ibus-daemon is on PATH; "" when it is not installed.
    static std::string daemonProgram();

    /// Starts the daemon and waits until its bus takes a connection; false with the reason. With
    /// a component folder the daemon reads the component files there (IBUS_COMPONENT_PATH) and
    /// starts their engines itself when a context asks for one.
    bool startDaemon(std::string& error, const std::string& componentFolder = "");
    /// Starts `program --ibus --home HOME` and the extra arguments with IBUS_ADDRESS naming the
    /// daemon, and waits until the daemon's ActiveEngines lists the engine; false with the reason.
    bool startEngine(const std::string& program, const std::string& home, const std::vector<std::string>& extra,
                     std::string& error);
    /// The connection to the daemon's bus; null before startDaemon.
    GDBusConnection* connection() const { return m_connection; }
    const std::string& address() const { return m_address; }
    ChildProcess& daemon() { return m_daemon; }
    ChildProcess& engine() { return m_engine; }
    /// What the daemon and the engine wrote.
    std::string daemonLog() const;
    std::string engineLog() const;
    /// The name of the engine the daemon waits for.
    static const char* const kEngineName;  // "zelto10"

private:
    bool engineListed();

    std::string m_folder;
    std::string m_address;
    GDBusConnection* m_connection = nullptr;
    ChildProcess m_daemon;
    ChildProcess m_engine;
};

}  // namespace ZeltoIBusClient
