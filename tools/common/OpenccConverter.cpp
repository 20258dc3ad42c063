// Conversion of text lines through the opencc command.
#include "common/OpenccConverter.h"

#include "common/FileText.h"
#include "common/ScratchFolder.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

extern char** environ;

namespace DataBuild {

OpenccConverter::OpenccConverter(std::string config, std::string program)
    : m_config(std::move(config)), m_program(std::move(program)) {}

std::string OpenccConverter::describe() const { return m_program + " -c " + m_config; }

DataResult OpenccConverter::convert(const std::vector<std::string>& lines, std::vector<std::string>& out) {
    out.clear();
    auto failed = [&](const std::string& why) { return DataResult::failure(DataStatus::ToolFailed, describe() + ": " + why); };
    if (lines.empty()) return DataResult::success();
    ScratchFolder scratch((std::filesystem::temp_directory_path() / "zelto-databuild-XXXXXX").string());
    if (scratch.path().empty()) return failed("cannot create a temporary folder");
    const std::string inPath = scratch.path() + "/in.txt";
    const std::string outPath = scratch.path() + "/out.txt";
    {
        std::ofstream in(inPath, std::ios::binary);
        for (const std::string& line : lines) {
            if (line.find('\n') != std::string::npos) return failed("a line to convert holds a line break");
            in << line << '\n';
        }
        if (!in) return failed("cannot write " + inPath);
    }
    std::vector<std::string> args = {m_program, "-c", m_config, "-i", inPath, "-o", outPath};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, m_program.c_str(), nullptr, nullptr, argv.data(), environ);
    if (rc != 0) return failed(std::string("cannot start: ") + std::strerror(rc));
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return failed("lost track of the process");
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return failed(WIFEXITED(status) ? "exited with status " + std::to_string(WEXITSTATUS(status)) : "was killed");
    std::string text;
    DataResult r = readWholeFile(outPath, text);
    if (!r.ok()) return failed("wrote no output");
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        out.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    if (out.size() != lines.size()) {
        std::size_t got = out.size();
        out.clear();
        return failed("gave " + std::to_string(got) + " lines for " + std::to_string(lines.size()));
    }
    return DataResult::success();
}

}  // namespace DataBuild
