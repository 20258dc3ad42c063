// Reader of OpenCC's compiled dictionaries through opencc_dict.
#include "common/OpenccDictionary.h"

#include "common/FileText.h"
#include "common/ProgramRun.h"
#include "common/ScratchFolder.h"
#include "common/SourceLines.h"

#include <utf8.h>

#include <filesystem>
#include <system_error>

namespace DataBuild {

// Turns a compiled dictionary into entries in two steps. read has an external program export the
// file as text into a scratch folder, then hands that text to parse, which needs no program and
// can be used by itself. Both empty the caller's list first, and the dictionary's path serves as
// the name in messages about damaged lines.
DataResult OpenccDictionary::parse(const std::string& text, const std::string& name, std::vector<OpenccEntry>& entries) {
    entries.clear();
    return forEachLine(text, [&](const std::string& line, std::size_t number) {
        const std::size_t tab = line.find('\t');
        if (tab == std::string::npos || tab == 0) return damagedLine(name, number, "expected a key, a tab and its values");
        if (!utf8::is_valid(line.begin(), line.end())) return damagedLine(name, number, "not UTF-8");
        OpenccEntry e;
        e.key = line.substr(0, tab);
        std::size_t start = tab + 1;
        // With "k\ta b" (size 5) start goes 2, 4, 6 and the loop ends. A tab at the very end gives
        // one pass that adds nothing, which the check for no values then reports.
        while (start <= line.size()) {
            std::size_t end = line.find(' ', start);
            if (end == std::string::npos) end = line.size();
            // Doubled or trailing spaces leave empty pieces, which are dropped.
            if (end > start) e.values.push_back(line.substr(start, end - start));
            start = end + 1;
        }
        if (e.values.empty()) return damagedLine(name, number, "the key \"" + e.key + "\" has no value");
        entries.push_back(std::move(e));
        return DataResult::success();
    });
}

DataResult OpenccDictionary::read(const std::string& ocd2, std::vector<OpenccEntry>& entries, const std::string& program) {
    entries.clear();
    std::error_code ec;
    // The error_code form reports trouble as false instead of throwing.
    if (!std::filesystem::is_regular_file(ocd2, ec))
        return DataResult::failure(DataStatus::Unreadable, ocd2 + ": no such file");
    const std::string what = program + " " + ocd2;
    ScratchFolder scratch(ScratchFolder::inTemp("zelto-databuild"));
    if (scratch.path().empty()) return DataResult::failure(DataStatus::ToolFailed, what + ": cannot create a temporary folder");
    const std::string textPath = scratch.path() + "/dictionary.txt";
    DataResult r = runProgram({program, "-i", ocd2, "-o", textPath, "-f", "ocd2", "-t", "text"}, what);
    if (!r.ok()) return r;
    std::string text;
    r = readWholeFile(textPath, text);
    // The program claimed success, so a missing result counts as its failure.
    if (!r.ok()) return DataResult::failure(DataStatus::ToolFailed, what + ": wrote no text");
    return parse(text, ocd2, entries);
}

}  // namespace DataBuild
