// Raw mode on /dev/tty with the modes restored on every way out, signals included.
#include "term/TermTerminal.h"

#include <fcntl.h>
#include <langinfo.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstring>

namespace ZeltoTerm {

namespace {

// Alternate screen, application keypad and cursor keys, mouse presses and movements in SGR form.
const char kEnterSequence[] = "\x1b[?1049h\x1b[?1h\x1b=\x1b[?1003h\x1b[?1006h\x1b[H\x1b[2J";
// Takes back the enter sequence's modes in reverse, so the main screen returns last. It also
// resets the text attributes and shows the cursor, which the enter sequence does not touch.
const char kLeaveSequence[] = "\x1b[?1006l\x1b[?1003l\x1b[?1l\x1b>\x1b[0m\x1b[?25h\x1b[?1049l";

// What the signal handlers need, kept where they can reach it without locks.
int g_fd = -1;
struct termios g_saved;
// Nonzero from the end of a successful enter() until restoreModes() clears it, so whichever way
// out comes first does the restoring and later ones return at once.
volatile std::sig_atomic_t g_entered = 0;
volatile std::sig_atomic_t g_resized = 0;

const int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};
const int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

// Async-signal-safe: tcsetattr and write only.
void restoreModes()
{
    if (!g_entered || g_fd < 0) return;
    g_entered = 0;
    // Written before tcsetattr, because TCSAFLUSH waits for pending output and then drops unread
    // input, so leftover mouse reports do not reach the next reader. The size less one leaves out
    // the closing NUL.
    ssize_t ignored = ::write(g_fd, kLeaveSequence, sizeof kLeaveSequence - 1);
    (void)ignored;
    ::tcsetattr(g_fd, TCSAFLUSH, &g_saved);
}

void onSignal(int signal)
{
    restoreModes();
    // With this handler still installed, the raise would only come back here. The default action
    // lets the process end by the signal itself.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

// Only sets a flag; takeResized() picks it up outside the handler.
void onResize(int) { g_resized = 1; }

void atExit() { restoreModes(); }

}  // namespace

TermTerminal::~TermTerminal()
{
    // Must come before the close: restoreModes() writes through g_fd, which is this same
    // descriptor.
    leave();
    if (m_fd >= 0) ::close(m_fd);
}

bool TermTerminal::open(std::string& error)
{
    // A program starts in the "C" locale, so without this call nl_langinfo would not report the
    // user's codeset.
    std::setlocale(LC_ALL, "");
    const char* codeset = nl_langinfo(CODESET);
    if (codeset == nullptr || std::strcmp(codeset, "UTF-8") != 0) {
        error = std::string("the terminal's locale is not UTF-8 (it is ") + (codeset ? codeset : "unknown") +
                "); set LANG to a UTF-8 locale such as C.UTF-8";
        return false;
    }
    m_fd = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (m_fd < 0) {
        error = std::string("cannot open the terminal: ") + std::strerror(errno);
        return false;
    }
    int columns = 0, rows = 0;
    size(columns, rows);
    // size() gives 0 × 0 when the size cannot be read, so that case is refused here too. The
    // descriptor stays open until the destructor.
    if (columns < 40 || rows < 10) {
        error = "the terminal is " + std::to_string(columns) + " × " + std::to_string(rows) +
                "; it needs at least 40 × 10";
        return false;
    }
    return true;
}

void TermTerminal::size(int& columns, int& rows) const
{
    struct winsize ws {};
    if (m_fd >= 0 && ::ioctl(m_fd, TIOCGWINSZ, &ws) == 0) {
        columns = ws.ws_col;
        rows = ws.ws_row;
    } else {
        columns = rows = 0;
    }
}

bool TermTerminal::enter(std::string& error)
{
    // A second call must not reach tcgetattr, or g_saved would be overwritten with the raw modes.
    if (m_fd < 0 || m_entered) return m_entered;
    if (::tcgetattr(m_fd, &g_saved) != 0) {
        error = std::string("cannot read the terminal's modes: ") + std::strerror(errno);
        return false;
    }
    struct termios raw = g_saved;
    ::cfmakeraw(&raw);
    // A read waits for at least one byte, with no timeout.
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    g_fd = m_fd;
    // An atexit handler cannot be withdrawn, so repeated enter() and leave() pairs share one
    // registration.
    static bool registered = false;
    if (!registered) {
        std::atexit(atExit);
        registered = true;
    }
    for (int s : kStopSignals) std::signal(s, onSignal);
    for (int s : kFatalSignals) std::signal(s, onSignal);
    std::signal(SIGWINCH, onResize);
    if (::tcsetattr(m_fd, TCSAFLUSH, &raw) != 0) {
        error = std::string("cannot set the terminal's modes: ") + std::strerror(errno);
        return false;
    }
    g_entered = 1;
    m_entered = true;
    write(kEnterSequence);
    return true;
}

void TermTerminal::leave()
{
    if (!m_entered) return;
    m_entered = false;
    restoreModes();
    for (int s : kStopSignals) std::signal(s, SIG_DFL);
    for (int s : kFatalSignals) std::signal(s, SIG_DFL);
    std::signal(SIGWINCH, SIG_DFL);
}

void TermTerminal::write(const std::string& bytes) const
{
    std::size_t done = 0;
    // A write may take only part: if 60 of 100 bytes go out, the next call sends 40 from offset
    // 60. An interrupted call is retried; other errors end the loop without a report.
    while (m_fd >= 0 && done < bytes.size()) {
        const ssize_t n = ::write(m_fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        done += static_cast<std::size_t>(n);
    }
}

bool TermTerminal::takeResized()
{
    // Several resizes between two calls give a single true.
    const bool resized = g_resized != 0;
    g_resized = 0;
    return resized;
}

}  // namespace ZeltoTerm
