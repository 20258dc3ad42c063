// Writes the seed "Zt9symbol.tbl" of the symbol grid, the copy a new user starts with.
//
// The file keeps the rules stated beside the grid's reader (chinese/SymbolTableFile.h): UTF-8
// without a byte-order mark, CR LF between lines and none after the last, each line a category
// name, one TAB, then its symbols, each followed by one blank. Its lines:
//   1      the default punctuation: what the standard table's punctuation keys type, in key
//          order, then the other common full-width punctuation, without repeats;
//   2..12  every character that iconv decodes in the Big5 symbol area 0xA140-0xA3BF, in Big5
//          order, under the category of its range; U+3000 is left out (the grid shows it as an
//          empty cell).
#pragma once

#include "common/DataResult.h"

#include <cstddef>
#include <string>
#include <vector>

namespace DataBuild {

/// What the file holds.
struct SymbolTableCounts {
    std::size_t categories = 0;
    std::size_t defaultSymbols = 0;  ///< symbols of line 1
    std::size_t areaSymbols = 0;     ///< symbols of the Big5 area on the other lines
};

class SymbolTableWriter {
public:
    /// The lines of the file: each the category name, then its symbols (UTF-8); WriteFailed or
    /// Invalid when Big5 cannot be decoded.
    static DataResult lines(std::vector<std::vector<std::string>>& out);
    /// Writes the file at path atomically; the same build gives the same bytes.
    static DataResult write(const std::string& path, SymbolTableCounts& counts);
    /// The file's text of the lines.
    static std::string text(const std::vector<std::vector<std::string>>& lines);
};

}  // namespace DataBuild
