// espeak-ng children started with posix_spawnp; the text goes through a memory file on stdin.
#include "platform/EspeakSpeech.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>
#include <thread>
#include <vector>

#include "platform/SystemLog.h"

// Runs one child process per utterance and remembers it by pid. startSpeaking ends the previous
// child, fills a memory file with the text, picks the voice and spawns the program with that file
// as standard input. A finished child stays a zombie until a later call reaps it. The public
// methods take the mutex, which is not recursive, so the methods ending in Locked expect it held
// and must not call the public ones.
extern char** environ;

namespace ZeltoPlatform {

namespace {

const char* const kProgram = "espeak-ng";

void reportMissingOnce() {
    // The exchange lets only one caller see false, even when several synthesizers fail at once on
    // different threads.
    static std::atomic<bool> reported{false};
    if (!reported.exchange(true)) {
        SystemLogClient::shared().log(LogLevel::Warning, "Speech: espeak-ng cannot be started; nothing is spoken");
    }
}

// Starts the program with the arguments, stdin from inFd (or /dev/null), stdout to outFd (or
// /dev/null), in a process group of its own. 0 when it could not be started.
pid_t spawn(const std::vector<std::string>& args, int inFd, int outFd) {
    std::vector<char*> argv;
    // argv only borrows the strings' buffers, so args must stay unchanged until the spawn call
    // returns.
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attr;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attr);
    if (inFd >= 0) {
        // The duplicate on the standard descriptor does not inherit close-on-exec, so the child
        // keeps it while the original closes on exec.
        posix_spawn_file_actions_adddup2(&actions, inFd, STDIN_FILENO);
    } else {
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    }
    if (outFd >= 0) {
        posix_spawn_file_actions_adddup2(&actions, outFd, STDOUT_FILENO);
    } else {
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    }
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP);
    // Group 0 means a new group whose id is the child's pid, which is what lets stopLocked()
    // signal −pid.
    posix_spawnattr_setpgroup(&attr, 0);
    pid_t pid = 0;
    const int rc = ::posix_spawnp(&pid, kProgram, &actions, &attr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    return rc == 0 ? pid : 0;
}

bool writeAll(int fd, const std::string& bytes) {
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        // write may take only part of the bytes, so the pointer and the remaining count advance by
        // what it accepted.
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

// True when `espeak-ng --voices=cmn` lists the voice "cmn".
bool askForMandarin() {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return false;
    const pid_t pid = spawn({kProgram, "--voices=cmn"}, -1, fds[1]);
    ::close(fds[1]);
    std::string out;
    char buf[4096];
    // Reading ends when the last write end of the pipe closes. That is why the parent's own copy
    // is closed first; with it open, the loop would never see the end.
    for (;;) {
        ssize_t n = ::read(fds[0], buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        // Output past about 1 MiB is still read but dropped, so the child never blocks on a full
        // pipe.
        if (out.size() < (1u << 20)) out.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fds[0]);
    // This check waits until both pipe ends are closed, so a failed start leaks no descriptor.
    if (pid == 0) return false;
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // Lines: priority, language, age/gender, name, file, other languages; the header first.
    std::size_t start = 0;
    while (start < out.size()) {
        std::size_t end = out.find('\n', start);
        if (end == std::string::npos) end = out.size();
        const std::string line = out.substr(start, end - start);
        start = end + 1;
        std::size_t p = line.find_first_not_of(' ');
        // For " 5  cmn" this finds the space after the 5, and the next search lands on the
        // language. On a blank line the position is already npos and stays so.
        p = line.find(' ', p);  // past the priority
        if (p == std::string::npos) continue;
        p = line.find_first_not_of(' ', p);
        // The trailing space in the pattern keeps longer codes that merely begin with cmn from
        // matching.
        if (p != std::string::npos && line.compare(p, 4, "cmn ") == 0) return true;
    }
    return false;
}

}  // namespace

EspeakSpeech::~EspeakSpeech() {
    std::lock_guard<std::mutex> guard(m_lock);
    stopLocked();
}

void EspeakSpeech::setVolume(float volume) {
    std::lock_guard<std::mutex> guard(m_lock);
    // NaN is handled apart because clamp would let it through.
    m_volume = std::isnan(volume) ? 1.0f : std::clamp(volume, 0.0f, 1.0f);
}

float EspeakSpeech::volume() const {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_volume;
}

void EspeakSpeech::setRate(float wordsPerMinute) {
    std::lock_guard<std::mutex> guard(m_lock);
    // Zero, negative and NaN rates are stored as 0, which makes startSpeaking() leave out the -s
    // option.
    m_rate = wordsPerMinute > 0 ? wordsPerMinute : 0;
}

float EspeakSpeech::rate() const {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_rate;
}

std::string EspeakSpeech::voiceLocked() {
    // The answer is cached even when it is false, so a failed query is not repeated by this
    // object.
    if (!m_hasMandarin) m_hasMandarin = askForMandarin();
    return *m_hasMandarin ? "cmn" : "en";
}

std::string EspeakSpeech::defaultVoiceLocale() {
    std::lock_guard<std::mutex> guard(m_lock);
    return voiceLocked() == "cmn" ? "zh-TW" : "en";
}

bool EspeakSpeech::startSpeaking(const std::string& text) {
    std::lock_guard<std::mutex> guard(m_lock);
    stopLocked();
    // Empty text counts as success, after the earlier speech has been stopped.
    if (text.empty()) return true;
    // The text waits in a memory file, so writing it never blocks on the child reading.
    const int textFd = ::memfd_create("zelto-speech", MFD_CLOEXEC);
    if (textFd < 0) return false;
    // The child shares this file offset, so without the rewind it would start reading at the end
    // and get no text.
    if (!writeAll(textFd, text) || ::lseek(textFd, 0, SEEK_SET) != 0) {
        ::close(textFd);
        return false;
    }
    std::vector<std::string> args{kProgram, "-v", voiceLocked()};
    if (m_rate > 0) {
        args.push_back("-s");
        // A rate of 600 is passed as 500 and one of 20 as 80; rate() still returns the stored
        // value.
        args.push_back(std::to_string(static_cast<int>(std::lround(std::clamp(m_rate, 80.0f, 500.0f)))));
    }
    args.push_back("-a");
    // Volume 0.5 becomes amplitude 50.
    args.push_back(std::to_string(static_cast<int>(std::lround(m_volume * 100))));
    args.push_back("--stdin");
    m_child = spawn(args, textFd, -1);
    ::close(textFd);
    if (m_child == 0) {
        reportMissingOnce();
        return false;
    }
    return true;
}

void EspeakSpeech::reapLocked() {
    if (m_child == 0) return;
    int status = 0;
    const pid_t done = ::waitpid(m_child, &status, WNOHANG);
    // ECHILD means the child was already collected elsewhere, so the pid is forgotten too.
    if (done == m_child || (done < 0 && errno == ECHILD)) m_child = 0;
}

void EspeakSpeech::stopLocked() {
    // Reaping first matters: a pid that has not been collected cannot be reused, so the signals
    // below reach our child's group.
    reapLocked();
    if (m_child == 0) return;
    ::kill(-m_child, SIGTERM);
    // A child that ignores the request gets half a second, then is killed.
    for (int i = 0; i < 50 && m_child != 0; ++i) {
        reapLocked();
        if (m_child != 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (m_child != 0) {
        ::kill(-m_child, SIGKILL);
        int status = 0;
        // After SIGKILL the wait may block; it repeats only when a signal interrupts it.
        while (::waitpid(m_child, &status, 0) < 0 && errno == EINTR) {
        }
        m_child = 0;
    }
}

void EspeakSpeech::stopSpeaking() {
    std::lock_guard<std::mutex> guard(m_lock);
    stopLocked();
}

bool EspeakSpeech::isSpeaking() {
    std::lock_guard<std::mutex> guard(m_lock);
    reapLocked();
    return m_child != 0;
}

pid_t EspeakSpeech::childPid() {
    std::lock_guard<std::mutex> guard(m_lock);
    reapLocked();
    return m_child;
}

}  // namespace ZeltoPlatform
