// Reader of OpenCC's compiled dictionaries (.ocd2), exported as text by opencc's opencc_dict.
//
// The text form holds one entry a line: the key, a tab, then its values separated by single
// spaces, the preferred one first ("菜單<TAB>選單 菜單").
#pragma once

#include "common/DataResult.h"

#include <string>
#include <vector>

namespace DataBuild {

/// One entry of a dictionary.
struct OpenccEntry {
    std::string key;                  ///< UTF-8
    std::vector<std::string> values;  ///< UTF-8, at least one, the preferred first
};

class OpenccDictionary {
public:
    /// Parses the text form; Damaged, naming the line, for a line without a key, a tab and a
    /// value, or one that is not UTF-8.
    static DataResult parse(const std::string& text, const std::string& name, std::vector<OpenccEntry>& entries);
    /// Exports the .ocd2 file to text in a temporary folder with program (looked up on PATH) and
    /// parses it; ToolFailed when the program cannot run or fails, Unreadable when the file is missing.
    static DataResult read(const std::string& ocd2, std::vector<OpenccEntry>& entries,
                           const std::string& program = "opencc_dict");
};

}  // namespace DataBuild
