// Reader of rime-essay's word list ("essay.txt": a word, a tab, its weight, one word a line).
#pragma once

#include "common/DataResult.h"
#include "common/TextConverter.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace DataBuild {

/// One line of the list.
struct EssayEntry {
    std::string word;           ///< UTF-8
    std::uint64_t weight = 0;   ///< corpus count; 0 means listed without a count
};

class EssayReader {
public:
    /// Parses the text; Damaged, naming the line, for a line that is not "word<TAB>digits" or not UTF-8.
    static DataResult parse(const std::string& text, const std::string& name, std::vector<EssayEntry>& entries);
    /// Reads and parses the file.
    static DataResult read(const std::string& path, std::vector<EssayEntry>& entries);

    /// Converts every word with the converter (OpenCC's standard forms to Taiwan forms) and sums the
    /// weights of words that become the same; the converter's failure is returned as it is.
    static DataResult toTaiwanForms(const std::vector<EssayEntry>& entries, TextConverter& converter,
                                    std::map<std::string, std::uint64_t>& weights);
};

}  // namespace DataBuild
