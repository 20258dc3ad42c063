// Running an outside program of the data build without a shell.
#include "common/ProgramRun.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>

// POSIX leaves this declaration to the program; it hands the child our own environment.
extern char** environ;

namespace DataBuild {

DataResult runProgram(const std::vector<std::string>& args, const std::string& what) {
    auto failed = [&](const std::string& why) { return DataResult::failure(DataStatus::ToolFailed, what + ": " + why); };
    if (args.empty()) return failed("no program to run");
    // The spawn call takes non-const pointers, so argv points into this copy, which must stay
    // unchanged until the call returns.
    std::vector<std::string> copy = args;
    std::vector<char*> argv;
    for (std::string& a : copy) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, copy[0].c_str(), nullptr, nullptr, argv.data(), environ);
    // posix_spawnp returns the error number itself, so errno is not consulted.
    if (rc != 0) return failed(std::string("cannot start: ") + std::strerror(rc));
    int status = 0;
    // A signal may interrupt the wait, which is then simply repeated.
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return failed("lost track of the process");
    }
    // The exit status has a meaning only after WIFEXITED, hence the order of the tests.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return failed(WIFEXITED(status) ? "exited with status " + std::to_string(WEXITSTATUS(status)) : "was killed");
    return DataResult::success();
}

}  // namespace DataBuild
