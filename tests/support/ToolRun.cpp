// Finding and running the built tools.
#include "support/ToolRun.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

namespace ZeltoTest {

// Finds tools by their place relative to the running test program and runs shell commands, so the
// working directory does not matter to the search.
std::string builtTool(const std::string& name) {
    char self[4096] = {};
    ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) return "";
    // readlink() adds no terminating zero, so the returned length sets the end.
    std::string dir(self, static_cast<std::size_t>(n));
    dir = dir.substr(0, dir.rfind('/'));
    const std::string tool = dir + "/../tools/" + name + "/" + name;
    return access(tool.c_str(), X_OK) == 0 ? tool : "";
}

int runCommand(const std::string& command, std::string& output) {
    output.clear();
    std::FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return -1;
    char buffer[512];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
    // Waits for the command to end; one killed by a signal gives -1.
    const int status = pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace ZeltoTest
