// Conversion of text lines through the opencc command.
#include "common/OpenccConverter.h"

#include "common/FileText.h"
#include "common/ProgramRun.h"
#include "common/ScratchFolder.h"

#include <filesystem>
#include <fstream>

namespace DataBuild {

// Sends a whole batch of lines through one run of an external program. convert writes the lines to
// a scratch file, runs the program on it and splits the result file back into strings. Output line
// i answers input line i, so the code guards that pairing before the run and after it.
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
        // The inner block closes the stream, which flushes the text to disk before the program
        // reads it.
        std::ofstream in(inPath, std::ios::binary);
        for (const std::string& line : lines) {
            // A break inside a line would come back as two lines and shift the pairing of those
            // after it.
            if (line.find('\n') != std::string::npos) return failed("a line to convert holds a line break");
            in << line << '\n';
        }
        if (!in) return failed("cannot write " + inPath);
    }
    DataResult run = runProgram({m_program, "-c", m_config, "-i", inPath, "-o", outPath}, describe());
    if (!run.ok()) return run;
    std::string text;
    DataResult r = readWholeFile(outPath, text);
    if (!r.ok()) return failed("wrote no output");
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        // The last line may lack its break: "a\nb" gives a and b, and "a\n" gives just a.
        if (end == std::string::npos) end = text.size();
        out.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    if (out.size() != lines.size()) {
        std::size_t got = out.size();
        // Emptied so that no caller pairs misaligned lines.
        out.clear();
        return failed("gave " + std::to_string(got) + " lines for " + std::to_string(lines.size()));
    }
    return DataResult::success();
}

}  // namespace DataBuild
