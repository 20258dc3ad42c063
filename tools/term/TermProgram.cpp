// zelto10-term's two modes: a key script with one record a token, or a person at a terminal.
#include "term/TermProgram.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <sstream>

#include "platform/Clock.h"
#include "platform/InputMethodServer.h"
#include "platform/Locale.h"
#include "platform/Modals.h"
#include "platform/RunLoop.h"
#include "platform/ScriptedResponder.h"
#include "platform/WindowServer.h"
#include "term/TermHome.h"
#include "term/TermInteractive.h"
#include "term/TermOptions.h"
#include "term/TermScript.h"
#include "term/TermSession.h"
#include "util/AVClock.h"

namespace ZeltoTerm {

namespace {

// Turns the command line into a scripted or an interactive run and reduces the outcome to an exit
// status. runTermProgram settles the options, reads and parses the script, and prepares the home
// before it hands over to runInteractive or runScripted. A scripted run puts a manual clock on the
// main loop, starts the host and plays the tokens from a callback inside host.run, writing a
// record after each one. Each way out of that callback calls host.stop, and the flags it leaves
// behind decide the status. Failures are named on standard error.
void fail(const std::string& message) { std::fprintf(stderr, "zelto10-term: %s\n", message.c_str()); }

bool readAll(std::istream& in, std::string& text)
{
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// While records are written, whatever else goes to standard output is sent to standard error.
class StdoutToStderr {
public:
    StdoutToStderr()
    {
        // Buffered text goes wherever the descriptor points when it is flushed, so both stream
        // layers are emptied before the switch. Otherwise text printed earlier would land on
        // standard error.
        std::fflush(stdout);
        std::cout.flush();
        m_saved = ::dup(STDOUT_FILENO);
        if (m_saved >= 0) ::dup2(STDERR_FILENO, STDOUT_FILENO);
    }
    ~StdoutToStderr()
    {
        // Text printed during the redirection still belongs on standard error, so it is pushed out
        // before the descriptor is pointed back.
        std::fflush(stdout);
        std::cout.flush();
        if (m_saved >= 0) {
            ::dup2(m_saved, STDOUT_FILENO);
            ::close(m_saved);
        }
    }
    /// The original standard output.
    int fd() const { return m_saved; }

private:
    int m_saved = -1;
};

// Returns true once all the bytes are out. A write may take only a part: if the first call takes 4
// of 10 bytes, done becomes 4 and the next call asks for the remaining 6. A call interrupted by a
// signal is repeated, and an empty text succeeds without a write.
bool writeFd(int fd, const std::string& bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

int runScripted(const TermOptions& options, const std::vector<TermToken>& tokens, TermHost& host)
{
    // In place before the host starts, so output from its start-up is diverted too; the destructor
    // undoes it on each return.
    StdoutToStderr redirect;
    int out = redirect.fd();
    int transcript = -1;
    if (!options.transcript.empty()) {
        transcript = ::open(options.transcript.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (transcript < 0) {
            fail("cannot write " + options.transcript + ": " + std::strerror(errno));
            return 2;
        }
        out = transcript;
    }
    // A path that already exists is accepted, so a folder can be reused. Only the last level is
    // created, so its parent must exist.
    if (!options.pngFolder.empty() && ::mkdir(options.pngFolder.c_str(), 0755) != 0 && errno != EEXIST) {
        fail("cannot make " + options.pngFolder + ": " + std::strerror(errno));
        return 2;
    }
    // Keys take no time: only wait:S moves the clock, so runs are the same every time.
    // It stays the main loop's clock after the run, so it lives as long as the loop.
    static ZeltoPlatform::ManualClock clock;
    ZeltoPlatform::RunLoop& loop = ZeltoPlatform::RunLoop::main();
    loop.setClock(clock);
    // The times English learning stores and ranks by move with it, from when the run began.
    const std::int64_t began = static_cast<std::int64_t>(std::time(nullptr));
    // Whole seconds of the manual clock are added to the start time: with began at 1000 and 2.5
    // seconds waited, the result is 1002.
    AVClock::follow([began] { return began + std::chrono::duration_cast<std::chrono::seconds>(clock.now()).count(); });
    int status = host.startUp();
    if (status == 0) {
        std::unique_ptr<TermSession> session;
        // The callback returns nothing, so it reports through these flags, which are read once
        // host.run is over.
        bool completed = false, scriptFailed = false, unusedAnswers = false;
        // Modals are answered by the script's answer tokens; one with none queued fails the script.
        ZeltoPlatform::ScriptedResponder answers;
        ZeltoPlatform::Modals::setResponder(&answers);
        std::vector<std::string> timeLines, pngErrors;
        bool badFilter = false;
        status = host.run([&] {
            // Selected before the session is made, so record 0 is already taken under the chosen
            // filter.
            if (!selectStartFilter(options, host)) {
                badFilter = true;
                host.stop();
                return;
            }
            session = std::make_unique<TermSession>(host.server(), loop, options.fields);
            session->setPngFolder(options.pngFolder);
            session->setAnswers(&answers);
            if (!session->start()) {
                fail("the input-method server made no controller for the field");
                session.reset();
                host.stop();
                return;
            }
            auto emit = [&](const StepRecord& r) {
                writeFd(out, (options.jsonl ? formatJsonRecord(r) : formatTextRecord(r)) + "\n");
            };
            // Record 0 shows the state before any token has run; tokens count from 1.
            emit(session->record(0, "", false));
            int step = 0;
            for (const TermToken& token : tokens) {
                // The record goes out before the failure is looked at, so a failing token still
                // has its own record, the last of the run.
                emit(session->run(token, ++step));
                if (session->failure().empty()) continue;
                fail("line " + std::to_string(token.line) + ", column " + std::to_string(token.column) + ": " +
                     token.text + ": " + session->failure());
                scriptFailed = true;
                break;
            }
            // After a failed script the leftover answers go unreported, since the tokens that
            // needed them may not have run.
            for (const std::string& unused : answers.unusedAnswers()) {
                if (scriptFailed) break;
                fail("answer never used: " + unused);
                unusedAnswers = true;
            }
            session->finish();
            completed = true;
            // Copied out because the session is gone by the time they are reported.
            timeLines = session->timeLines();
            pngErrors = session->pngErrors();
            // The fields leave while the server is still there: the run releases it.
            session.reset();
            host.stop();
        });
        // The responder points at a local object, so it is withdrawn before that object goes out
        // of scope.
        ZeltoPlatform::Modals::setResponder(nullptr);
        // The order matters: a bad filter also leaves completed false, and testing that first
        // would give 1 instead of 2. A status other than 0 from host.run is kept.
        if (status == 0 && badFilter) status = 2;
        if (status == 0 && !completed) status = 1;
        if (status == 0 && (scriptFailed || unusedAnswers)) status = 2;
        if (completed) {
            // PNG errors are printed without changing the status. The times file is written only
            // while the status is still 0.
            for (const std::string& e : pngErrors) fail(e);
            if (status == 0 && !options.times.empty()) {
                std::ofstream times(options.times, std::ios::trunc);
                for (const std::string& line : timeLines) times << line << "\n";
                if (!times) {
                    fail("cannot write " + options.times);
                    status = 1;
                }
            }
        }
    }
    if (transcript >= 0) ::close(transcript);
    return status;
}

}  // namespace

bool selectStartFilter(const TermOptions& options, TermHost& host)
{
    // An empty filter succeeds without asking the host.
    if (options.filter.empty() || host.selectOutputFilter(options.filter)) return true;
    fail("--filter: no output filter " + options.filter);
    return false;
}

int runTermProgram(int argc, const char* const* argv, TermHost& host)
{
    TermOptions options;
    std::string error;
    if (!parseTermOptions(argc, argv, options, error)) {
        fail(error);
        std::fputs(kTermUsage, stderr);
        return 2;
    }
    if (options.help) {
        std::fputs(kTermUsage, stdout);
        return 0;
    }
    // --keys or --script makes the run scripted even at a terminal. With neither, standard input
    // decides: when it is not a terminal, it is read as the script.
    const bool interactive = !options.hasKeys && options.scriptFile.empty() && ::isatty(STDIN_FILENO);
    std::string script;
    if (options.hasKeys) {
        script = options.keys;
    } else if (!options.scriptFile.empty()) {
        std::ifstream in(options.scriptFile, std::ios::binary);
        if (!in || !readAll(in, script)) {
            fail("cannot read the script " + options.scriptFile);
            return 2;
        }
    } else if (!interactive) {
        readAll(std::cin, script);
    }
    std::vector<TermToken> tokens;
    // Parsed before the home is prepared, so a malformed script ends the program with 2 before
    // prepareTermHome is called.
    if (!interactive && !parseTermScript(script, tokens, error)) {
        fail((options.scriptFile.empty() ? std::string() : options.scriptFile + ": ") + error);
        return 2;
    }
    // zh_TW becomes the tag zh-TW, and any other value given selects en. This comes before the
    // host starts in either mode.
    if (!options.language.empty())
        ZeltoPlatform::Locale::setPreferredLanguages({options.language == "zh_TW" ? "zh-TW" : "en"});
    const std::string home = options.home.empty() ? defaultTermHome() : options.home;
    if (!prepareTermHome(home, error)) {
        fail(error);
        return 1;
    }
    if (interactive) return runInteractive(options, host);
    return runScripted(options, tokens, host);
}

}  // namespace ZeltoTerm
