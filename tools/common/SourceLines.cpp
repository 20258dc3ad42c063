// Walking the lines of a source text, with failures that name the file and the line.
#include "common/SourceLines.h"

namespace DataBuild {

DataResult forEachLine(const std::string& text, const LineVisitor& each) {
    std::size_t start = 0;
    std::size_t number = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        // A last line without "\n" is still visited; start then becomes size + 1, which ends the
        // loop.
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        DataResult r = each(line, number);
        if (!r.ok()) return r;
    }
    return DataResult::success();
}

std::string withoutLineEnds(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return text;
}

DataResult damagedLine(const std::string& name, std::size_t number, const std::string& why) {
    return DataResult::failure(DataStatus::Damaged, name + ":" + std::to_string(number) + ": " + why);
}

}  // namespace DataBuild
