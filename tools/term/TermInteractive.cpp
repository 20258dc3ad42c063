// The interactive loop: terminal input decoded, client commands taken out, the rest typed into the host.
#include "term/TermInteractive.h"
#include "term/TermProgram.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <functional>
#include <memory>

#include "platform/InputMethodServer.h"
#include "platform/RunLoop.h"
#include "platform/SystemServices.h"
#include "platform/WindowServer.h"
#include "term/TermGrid.h"
#include "term/TermKeyDecoder.h"
#include "term/TermScreen.h"
#include "term/TermSession.h"
#include "term/TermTerminal.h"
#include "term/TermWindows.h"
#include "util/AVFolder.h"

namespace ZeltoTerm {

namespace {

const char kKeyHelp[] = "F2 Caps F3 Shift F4 commit F5 field F10 menu ^Q quit";
// A lone ESC is Escape when nothing follows it this soon.
const double kEscapeWait = 0.05;

// Standard output and standard error sent to a file while the screen is in use.
class OutputToLog {
public:
    explicit OutputToLog(const std::string& path)
    {
        std::fflush(stdout);
        std::fflush(stderr);
        m_out = ::dup(STDOUT_FILENO);
        m_err = ::dup(STDERR_FILENO);
        const int log = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
        if (log >= 0) {
            ::fchmod(log, 0600);
            ::dup2(log, STDOUT_FILENO);
            ::dup2(log, STDERR_FILENO);
            ::close(log);
        }
    }
    ~OutputToLog()
    {
        std::fflush(stdout);
        std::fflush(stderr);
        std::cout.flush();
        if (m_out >= 0) ::dup2(m_out, STDOUT_FILENO), ::close(m_out);
        if (m_err >= 0) ::dup2(m_err, STDERR_FILENO), ::close(m_err);
    }

private:
    int m_out = -1, m_err = -1;
};

class Interactive {
public:
    /// quitting is called once, after the session has finished: it ends the session and the run.
    Interactive(TermTerminal& terminal, TermSession& session, TermHost& host, ZeltoPlatform::RunLoop& loop,
                std::function<void()> quitting)
        : m_terminal(terminal), m_session(session), m_host(host), m_loop(loop), m_quitting_done(std::move(quitting))
    {
    }

    /// Listens to the terminal and redraws after every event of the loop.
    void begin()
    {
        m_beeps = ZeltoPlatform::beepCount();
        m_source = m_loop.addFileSource(m_terminal.fd(), [this] { readTerminal(); });
        m_observer = m_loop.addEventObserver([this] { redraw(); });
        m_resize = m_loop.scheduleRepeatingTimer(0.25, [this](ZeltoPlatform::Timer&) {
            if (TermTerminal::takeResized()) redraw();
        });
        redraw();
    }
    void end()
    {
        if (m_resize) m_resize->invalidate();
        if (m_escapeTimer) m_escapeTimer->invalidate();
        if (m_observer) m_loop.removeEventObserver(m_observer);
        if (m_source) m_loop.removeFileSource(m_source);
        m_observer = m_source = 0;
    }

private:
    void readTerminal()
    {
        char buffer[512];
        const ssize_t n = ::read(m_terminal.fd(), buffer, sizeof buffer);
        if (n <= 0) {
            if (n < 0 && (errno == EINTR || errno == EAGAIN)) return;
            quit();  // the terminal went away
            return;
        }
        m_decoder.feed(std::string(buffer, static_cast<std::size_t>(n)));
        // The host may turn the loop while a key is handled; bytes read then wait their turn.
        if (m_handling) return;
        handleInputs();
        if (m_decoder.pending()) {
            if (m_escapeTimer) m_escapeTimer->invalidate();
            m_escapeTimer = m_loop.scheduleTimer(kEscapeWait, [this](ZeltoPlatform::Timer&) {
                m_decoder.flush();
                handleInputs();
            });
        }
    }

    void handleInputs()
    {
        m_handling = true;
        for (std::vector<TermInput> inputs = m_decoder.take(); !inputs.empty() && !m_quitting;
             inputs = m_decoder.take()) {
            for (const TermInput& input : inputs) {
                if (m_quitting) break;
                if (input.kind == TermInput::Kind::Mouse) {
                    mouse(input);
                } else {
                    key(input.key);
                }
            }
        }
        m_handling = false;
    }

    void key(const std::string& key)
    {
        if (!m_menu.empty()) {
            menuChoice(key);
            return;
        }
        bool consumed = false;
        if (key == "C-q") {
            quit();
        } else if (key == "F2") {
            m_session.typeKeys("CapsLock", consumed);
        } else if (key == "F3") {
            m_session.typeKeys("Shift", consumed);
        } else if (key == "F4") {
            m_session.commit();
        } else if (key == "F5") {
            m_session.focus(m_session.focusedField() % m_session.fieldCount() + 1);
        } else if (key == "F6") {
            m_session.typeKeys("C-=", consumed);
        } else if (key == "F10") {
            openMenu();
        } else {
            m_session.typeKeys(key, consumed);
        }
    }

    void openMenu()
    {
        const ZeltoPlatform::Menu menu = m_host.server().menuFor(m_session.activeField());
        m_menu = menu.items();
        if (m_menu.empty()) m_message = "the input menu has no items";
    }

    void menuChoice(const std::string& key)
    {
        const std::vector<ZeltoPlatform::MenuItem> items = std::move(m_menu);
        m_menu.clear();
        if (key.size() == 1 && key[0] >= '1' && key[0] <= '9') {
            const std::size_t index = static_cast<std::size_t>(key[0] - '1');
            if (index < items.size()) m_host.server().invokeMenuItem(m_session.activeField(), items[index]);
        }
    }

    void mouse(const TermInput& input)
    {
        auto& windows = ZeltoPlatform::WindowServer::shared();
        const int candidate = m_screen ? m_screen->candidateAt(input.row, input.column) : 0;
        ZeltoPlatform::Point point;
        if (candidate == 0 || !candidateCentre(candidate, point)) point = cellCentre(input.row, input.column);
        if (input.motion) {
            windows.mouseMoved(point);
        } else if (input.button == 0 && input.press) {
            windows.mouseDown(point);
        } else if (input.button == 0) {
            windows.mouseUp(point);
        }
        m_loop.runUntilIdle();
    }

    void quit()
    {
        if (m_quitting) return;
        m_quitting = true;
        m_session.finish();
        end();
        m_quitting_done();
    }

    std::string status()
    {
        std::string line = " " + m_host.statusText() + "  field " + std::to_string(m_session.focusedField());
        const std::string& layout = m_session.activeField().keyboardLayout();
        if (!layout.empty()) line += "  " + layout;
        if (!m_message.empty()) line += "  " + m_message;
        return line + "  " + kKeyHelp;
    }

    void redraw()
    {
        if (m_quitting) return;
        int columns = 0, rows = 0;
        m_terminal.size(columns, rows);
        m_screen = std::make_unique<TermScreen>(columns, rows);
        m_screen->draw(m_session, status());
        int row = rows;
        for (std::size_t i = m_menu.size(); i > 0 && row > 1; --i, --row) {
            const ZeltoPlatform::MenuItem& item = m_menu[i - 1];
            m_screen->write(row, 1, " " + std::to_string(i) + (item.checked ? " ✓ " : "   ") + item.title + " ", true);
        }
        std::string bytes = m_screen->paint();
        const int beeps = ZeltoPlatform::beepCount();
        if (beeps != m_beeps) bytes += "\a";
        m_beeps = beeps;
        m_terminal.write(bytes);
    }

    TermTerminal& m_terminal;
    TermSession& m_session;
    TermHost& m_host;
    ZeltoPlatform::RunLoop& m_loop;
    std::function<void()> m_quitting_done;
    TermKeyDecoder m_decoder;
    std::shared_ptr<ZeltoPlatform::Timer> m_escapeTimer;
    std::unique_ptr<TermScreen> m_screen;
    std::vector<ZeltoPlatform::MenuItem> m_menu;
    std::string m_message;
    ZeltoPlatform::RunLoop::SourceId m_source = 0, m_observer = 0;
    std::shared_ptr<ZeltoPlatform::Timer> m_resize;
    int m_beeps = 0;
    bool m_handling = false;
    bool m_quitting = false;
};

}  // namespace

int runInteractive(const TermOptions& options, TermHost& host)
{
    TermTerminal terminal;
    std::string error;
    if (!terminal.open(error)) {
        std::fprintf(stderr, "zelto10-term: %s\n", error.c_str());
        return 2;
    }
    int status = host.startUp();
    if (status != 0) return status;
    ZeltoPlatform::RunLoop& loop = ZeltoPlatform::RunLoop::main();
    std::unique_ptr<TermSession> session;
    std::unique_ptr<Interactive> interactive;
    std::unique_ptr<OutputToLog> log;
    std::vector<std::string> typed;
    bool badFilter = false;
    status = host.run([&] {
        if (!selectStartFilter(options, host)) {
            badFilter = true;
            host.stop();
            return;
        }
        session = std::make_unique<TermSession>(host.server(), loop, options.fields);
        if (!session->start()) {
            std::fprintf(stderr, "zelto10-term: the input-method server made no controller for the field\n");
            session.reset();
            host.stop();
            return;
        }
        // Only a loaded host gets the terminal: a failed start leaves it as it was.
        if (!terminal.enter(error)) {
            std::fprintf(stderr, "zelto10-term: %s\n", error.c_str());
            host.stop();
            return;
        }
        AVFolder::getInstance()->ensureUserDataFolderExist();
        const std::string logFolder = AVFolder::getInstance()->userDataDir().toU8() + "/ZeltoLog";
        ::mkdir(logFolder.c_str(), 0700);
        log = std::make_unique<OutputToLog>(logFolder + "/term.log");
        interactive = std::make_unique<Interactive>(terminal, *session, host, loop, [&] {
            for (int f = 1; f <= session->fieldCount(); ++f) typed.push_back(session->field(f).text());
            // The fields leave while the server is still there: the run releases it.
            session.reset();
            host.stop();
        });
        interactive->begin();
    });
    if (interactive) interactive->end();
    log.reset();
    terminal.leave();
    if (status == 0 && badFilter) status = 2;
    if (status == 0 && !interactive) status = 1;
    for (const std::string& text : typed) std::printf("%s\n", text.c_str());
    std::fflush(stdout);
    return status;
}

}  // namespace ZeltoTerm
