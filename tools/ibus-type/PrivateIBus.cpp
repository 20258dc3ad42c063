// Daemon and engine as child processes, the bus reached with GDBus, ActiveEngines read through
// D-Bus properties.
#include "PrivateIBus.h"

#include <fcntl.h>
#include <ibus.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

namespace ZeltoIBusClient {

// Runs a private ibus-daemon and an engine as child processes and connects to the daemon's bus.
// startDaemon() must succeed before startEngine(), which needs the connection and polls the daemon
// until an engine of this name is listed. Both waits check first that the process is still alive,
// so an early exit is reported with its log and not as a timeout. ChildProcess holds a process id
// only until the child is reaped, and its signalling relies on that. Teardown stops the engine,
// closes the connection and then stops the daemon.
const char* const PrivateIBus::kEngineName = "zelto10";

namespace {

using Clock = std::chrono::steady_clock;

std::string readAll(const std::string& path)
{
    // A file that cannot be opened reads as "", which suits logs not yet written and processes
    // that have just gone.
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs GLib's queued work and sleeps a little: waits that poll the daemon.
void pause()
{
    // The queue is drained between polls so that GLib work does not pile up while a caller waits.
    while (g_main_context_iteration(nullptr, FALSE)) {
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
}

// The processes whose parent is pid (the engines a daemon started itself), from /proc.
std::vector<pid_t> childrenOf(pid_t pid)
{
    std::vector<pid_t> children;
    // The id is 0 when the daemon has not started or was already reaped. Searching for parent 0
    // would match init, whose parent id is 0.
    if (pid <= 0) return children;
    GDir* proc = g_dir_open("/proc", 0, nullptr);
    if (proc == nullptr) return children;
    for (const gchar* name; (name = g_dir_read_name(proc)) != nullptr;) {
        // atoi gives 0 for the entries of /proc that are not processes, such as "meminfo", and
        // those are skipped.
        const pid_t candidate = static_cast<pid_t>(std::atoi(name));
        if (candidate <= 0) continue;
        const std::string stat = readAll(std::string("/proc/") + name + "/stat");
        // "pid (name) state ppid ...": the name may hold blanks, so read after its closing bracket.
        const std::size_t close = stat.rfind(')');
        // A process can end between the listing and the read; its text is then empty and it is
        // passed over.
        if (close == std::string::npos) continue;
        // For "812 (a) b) S 700 ..." the last bracket is the one before S, so the state reads as
        // "S" and the parent as 700.
        std::istringstream rest(stat.substr(close + 1));
        std::string state;
        long parent = 0;
        if (rest >> state >> parent && parent == pid) children.push_back(candidate);
    }
    g_dir_close(proc);
    return children;
}

}  // namespace

ChildProcess::~ChildProcess()
{
    // A positive id belongs to a child not yet reaped, so the system cannot have given the number
    // to another process.
    if (m_pid > 0) {
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, nullptr, 0);
    }
}

bool ChildProcess::start(const std::vector<std::string>& argv,
                         const std::vector<std::pair<std::string, std::string>>& environment,
                         const std::string& logFile, std::string& error)
{
    // Once a child has been reaped its id is 0 again, so the same object can start another
    // program.
    if (m_pid > 0 || argv.empty()) {
        error = "already started or no program";
        return false;
    }
    // Appending keeps the output of earlier starts. O_CLOEXEC closes this descriptor when the
    // program is executed, while the copies made by dup2 stay open as its output.
    const int log = ::open(logFile.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (log < 0) {
        error = "cannot write " + logFile + ": " + std::strerror(errno);
        return false;
    }
    std::vector<char*> args;
    // The pointers refer to the strings in argv, which must stay unchanged until the child has
    // called execvp. The list ends with a null pointer, as execvp requires.
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid < 0) {
        error = std::string("fork: ") + std::strerror(errno);
        ::close(log);
        return false;
    }
    if (pid == 0) {
        // The variables are set in the child alone: they override what it inherits and leave the
        // caller's environment untouched.
        for (const auto& variable : environment) ::setenv(variable.first.c_str(), variable.second.c_str(), 1);
        ::dup2(log, STDOUT_FILENO);
        ::dup2(log, STDERR_FILENO);
        // Reading from /dev/null gives end of file at once, so the child cannot consume the
        // caller's standard input.
        const int devNull = ::open("/dev/null", O_RDONLY);
        if (devNull >= 0) ::dup2(devNull, STDIN_FILENO);
        ::execvp(args[0], args.data());
        // This point is reached only when execvp failed. Standard error is already the log, so the
        // reason lands there; start() has returned true in the parent, which sees the failure as
        // exit status 127.
        std::fprintf(stderr, "cannot run %s: %s\n", args[0], std::strerror(errno));
        ::_exit(127);
    }
    ::close(log);
    m_pid = pid;
    return true;
}

bool ChildProcess::running()
{
    if (m_pid <= 0) return false;
    int status = 0;
    const pid_t done = ::waitpid(m_pid, &status, WNOHANG);
    // With WNOHANG, 0 means that the child exists and has not changed state.
    if (done == 0) return true;
    // An exit code of 3 gives 3; an end by SIGTERM, signal 15, gives 128 + 15 = 143.
    m_status = WIFEXITED(status) ? WEXITSTATUS(status) : WIFSIGNALED(status) ? 128 + WTERMSIG(status) : -1;
    // The id is dropped as soon as the child is reaped, so that no later signal can reach an
    // unrelated process with the same number.
    m_pid = 0;
    return false;
}

bool ChildProcess::waitForExit(double seconds, int& status)
{
    const auto end = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    // The child is checked before the clock, so even 0 seconds gives one check. On a timeout
    // status is left as it was; a child that was never started counts as exited, with -1.
    while (running()) {
        if (Clock::now() >= end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    status = m_status;
    return true;
}

void ChildProcess::stop(double seconds)
{
    // running() also reaps a child that has already ended, so nothing is left behind on this path.
    if (!running()) return;
    ::kill(m_pid, SIGTERM);
    int status = 0;
    if (waitForExit(seconds, status)) return;
    ::kill(m_pid, SIGKILL);
    ::waitpid(m_pid, nullptr, 0);
    m_pid = 0;
}

PrivateIBus::PrivateIBus(std::string folder)
    : m_folder(std::move(folder)), m_address("unix:path=" + m_folder + "/ibus.sock")
{
    // The engine descriptions of the daemon's answers are libibus's types.
    ibus_init();
}

PrivateIBus::~PrivateIBus()
{
    // The engine goes first, while its daemon is still there.
    m_engine.stop();
    if (m_connection) {
        g_dbus_connection_close_sync(m_connection, nullptr, nullptr);
        g_object_unref(m_connection);
    }
    // Engines the daemon started from a component file end with it; any left is killed by its id.
    const std::vector<pid_t> started = childrenOf(m_daemon.pid());
    // The children were listed before this stop because they get a new parent once the daemon ends
    // and could no longer be found through it.
    m_daemon.stop();
    // The five seconds are shared by all the listed engines, not granted to each.
    const auto end = Clock::now() + std::chrono::seconds(5);
    for (pid_t pid : started) {
        while (::kill(pid, 0) == 0 && Clock::now() < end) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (::kill(pid, 0) == 0) ::kill(pid, SIGKILL);
    }
}

std::string PrivateIBus::daemonProgram()
{
    // Without PATH the usual system folders are searched. Empty entries are skipped and the first
    // executable match wins.
    const char* path = std::getenv("PATH");
    std::stringstream folders(path ? path : "/usr/bin:/bin");
    for (std::string folder; std::getline(folders, folder, ':');) {
        const std::string program = folder + "/ibus-daemon";
        if (!folder.empty() && ::access(program.c_str(), X_OK) == 0) return program;
    }
    return "";
}

std::string PrivateIBus::daemonLog() const { return readAll(m_folder + "/daemon.log"); }
std::string PrivateIBus::engineLog() const { return readAll(m_folder + "/engine.log"); }

bool PrivateIBus::startDaemon(std::string& error, const std::string& componentFolder)
{
    // The home and XDG folders all lie in the scratch folder, so the user's own settings neither
    // influence the daemon nor get changed by it.
    const std::string home = m_folder + "/home";
    ::mkdir(home.c_str(), 0700);
    std::vector<std::pair<std::string, std::string>> environment{
        {"HOME", home}, {"XDG_CONFIG_HOME", home + "/.config"}, {"XDG_CACHE_HOME", home + "/.cache"},
        {"XDG_DATA_HOME", home + "/.local/share"}};
    // An empty folder still replaces the system's: only engines of the test are known.
    environment.emplace_back("IBUS_COMPONENT_PATH", componentFolder.empty() ? m_folder + "/no-components" : componentFolder);
    // Where ibus-daemon is not installed the program name is "": the child then fails to execute
    // it, and the loop below reports the exit with the log.
    if (!m_daemon.start({daemonProgram(), "--single", "--panel=disable", "--config=disable", "--emoji-extension=disable",
                         "--cache=none", "--address=" + m_address},
                        environment, m_folder + "/daemon.log", error))
        return false;
    const auto end = Clock::now() + std::chrono::seconds(20);
    while (Clock::now() < end) {
        if (!m_daemon.running()) {
            error = "ibus-daemon exited: " + daemonLog();
            return false;
        }
        GError* failure = nullptr;
        // The socket appears some time after the process starts, so failed attempts are expected
        // and repeated for up to 20 seconds. The message bus flag makes GLib register with the
        // bus, as calls to named services need.
        m_connection = g_dbus_connection_new_for_address_sync(
            m_address.c_str(),
            GDBusConnectionFlags(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT | G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
            nullptr, nullptr, &failure);
        if (m_connection) return true;
        g_error_free(failure);
        pause();
    }
    error = "ibus-daemon's bus at " + m_address + " took no connection";
    return false;
}

bool PrivateIBus::engineListed()
{
    GError* failure = nullptr;
    GVariant* reply = g_dbus_connection_call_sync(
        m_connection, IBUS_SERVICE_IBUS, IBUS_PATH_IBUS, "org.freedesktop.DBus.Properties", "Get",
        g_variant_new("(ss)", IBUS_INTERFACE_IBUS, "ActiveEngines"), G_VARIANT_TYPE("(v)"), G_DBUS_CALL_FLAGS_NONE, 2000,
        nullptr, &failure);
    // A failed query counts as not listed, so startEngine() simply asks again.
    if (reply == nullptr) {
        g_error_free(failure);
        return false;
    }
    GVariant* value = nullptr;
    g_variant_get(reply, "(v)", &value);
    bool listed = false;
    GVariantIter iter;
    g_variant_iter_init(&iter, value);
    // listed is tested before the next item is fetched, so the loop stops at a match without
    // taking a reference that nobody would release.
    for (GVariant* item; !listed && g_variant_iter_next(&iter, "v", &item);) {
        // Each item is a serialized IBus object. Rebuilding it requires the libibus types
        // registered by ibus_init() in the constructor.
        IBusSerializable* desc = ibus_serializable_deserialize(item);
        if (desc && IBUS_IS_ENGINE_DESC(desc))
            listed = std::strcmp(ibus_engine_desc_get_name(IBUS_ENGINE_DESC(desc)), kEngineName) == 0;
        if (desc) g_object_unref(desc);
        g_variant_unref(item);
    }
    g_variant_unref(value);
    g_variant_unref(reply);
    return listed;
}

bool PrivateIBus::startEngine(const std::string& program, const std::string& home, const std::vector<std::string>& extra,
                              std::string& error)
{
    if (m_connection == nullptr) {
        error = "no daemon";
        return false;
    }
    // The --home argument is the caller's folder and separate from the HOME variable, which points
    // into the scratch folder as it does for the daemon.
    std::vector<std::string> argv{program, "--ibus", "--home", home};
    argv.insert(argv.end(), extra.begin(), extra.end());
    if (!m_engine.start(argv, {{"IBUS_ADDRESS", m_address}, {"HOME", m_folder + "/home"}}, m_folder + "/engine.log", error))
        return false;
    // A sanitized build loads its tables slowly.
    const auto end = Clock::now() + std::chrono::seconds(60);
    // A running process is not enough: the engine can be set on a context once the daemon knows
    // it, so success is taken from the daemon's list.
    while (Clock::now() < end) {
        if (!m_engine.running()) {
            error = "the engine exited: " + engineLog();
            return false;
        }
        if (engineListed()) return true;
        pause();
    }
    error = "the daemon never listed the engine: " + engineLog();
    return false;
}

}  // namespace ZeltoIBusClient
