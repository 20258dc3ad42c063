// Writes the seed "Zt9symbol.tbl" of the symbol grid.
#include "common/SymbolTableWriter.h"

#include "common/KeyboardLayouts.h"
#include "common/Punctuation.h"
#include "platform/AtomicFile.h"
#include "util/AVUtf8.h"

#include <algorithm>

namespace DataBuild {
namespace {

// The common full-width punctuation that line 1 offers after the keys' symbols.
const char* const kCommonPunctuation[] = {
    "，", "、", "。", "．", "；", "：", "？", "！", "…", "‥", "—", "（", "）", "｛", "｝", "〔", "〕",
    "【", "】", "《", "》", "〈", "〉", "「", "」", "『", "』", "“", "”", "‘", "’",
};

// Big5 codes, both ends included. A range may run over bytes that cannot be a trail byte; lines()
// skips those.
struct Range {
    unsigned first;
    unsigned last;
};

// A category may need several ranges: 數學 stops at 0xA1F3, where the arrows begin, and goes on at
// 0xA1FC.
struct Category {
    const char* name;
    std::vector<Range> ranges;
};

// The Big5 symbol area by range, in Big5 order of each category's first range.
const std::vector<Category>& areaCategories() {
    static const std::vector<Category> categories = {
        {"標點", {{0xA141, 0xA15C}}},
        {"括號", {{0xA15D, 0xA1AC}}},
        {"符號", {{0xA1AD, 0xA1CE}}},
        {"數學", {{0xA1CF, 0xA1F3}, {0xA1FC, 0xA242}}},
        {"箭頭", {{0xA1F4, 0xA1FB}}},
        {"單位", {{0xA243, 0xA261}}},
        {"框線", {{0xA262, 0xA2AE}}},
        {"數字", {{0xA2AF, 0xA2CE}}},
        {"全形字母", {{0xA2CF, 0xA343}}},
        {"希臘字母", {{0xA344, 0xA373}}},
        {"注音", {{0xA374, 0xA3BF}}},
    };
    return categories;
}

const char* const kDefaultCategory = "常用";
const char* const kIdeographicSpace = "\xE3\x80\x80";

// Trail bytes form two blocks with a gap from 0x7F to 0xA0. Of the 80 codes in 0xA15D-0xA1AC, 34
// fall into that gap and 46 remain.
bool isBig5Trail(unsigned byte) { return (byte >= 0x40 && byte <= 0x7E) || (byte >= 0xA1 && byte <= 0xFE); }

// The search starts at the second element because the first is the category name, so the row must
// already hold its name.
void addOnce(std::vector<std::string>& row, const std::string& symbol) {
    if (std::find(row.begin() + 1, row.end(), symbol) == row.end()) row.push_back(symbol);
}

}  // namespace

DataResult SymbolTableWriter::lines(std::vector<std::vector<std::string>>& out) {
    out.clear();
    std::vector<std::string> first{kDefaultCategory};
    for (const PunctuationKey& p : punctuationKeys()) {
        // Only keys that the standard layout does not use for its own symbols count here, and each
        // gives just its first offered symbol.
        if (isSymbolKey(KeyboardKind::Standard, p.key)) continue;
        const std::vector<std::string> symbols = offeredSymbols(p.key);
        if (!symbols.empty()) addOnce(first, symbols.front());
    }
    // Added after the keys' symbols, so a mark that is in both keeps its place in key order.
    for (const char* s : kCommonPunctuation) addOnce(first, s);
    out.push_back(first);

    for (const Category& c : areaCategories()) {
        std::vector<std::string> row{c.name};
        for (const Range& r : c.ranges) {
            for (unsigned code = r.first; code <= r.last; ++code) {
                if (!isBig5Trail(code & 0xFF)) continue;
                const std::string b5{static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
                const std::string u8 = B5ToU8(b5);
                // A code that does not decode is left out without failing the build; only a
                // category left with no symbols at all is an error.
                if (u8.empty() || u8 == kIdeographicSpace) continue;
                row.push_back(u8);
            }
        }
        // The row holds its name from the start, so fewer than two elements means that nothing in
        // its ranges decoded.
        if (row.size() < 2) return DataResult::failure(DataStatus::Invalid, std::string("Zt9symbol.tbl: iconv decodes no Big5 symbol of ") + c.name);
        out.push_back(row);
    }
    return DataResult::success();
}

// The line end goes before each line but the first, which leaves none after the last, while the
// blank follows the last symbol too: {"A", "x", "y"} becomes "A", a TAB and "x y ". Each line must
// have at least its name.
std::string SymbolTableWriter::text(const std::vector<std::vector<std::string>>& lines) {
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) text += "\r\n";
        text += lines[i].front() + "\t";
        for (std::size_t k = 1; k < lines[i].size(); ++k) text += lines[i][k] + " ";
    }
    return text;
}

DataResult SymbolTableWriter::write(const std::string& path, SymbolTableCounts& counts) {
    counts = SymbolTableCounts();
    std::vector<std::vector<std::string>> rows;
    DataResult r = lines(rows);
    if (!r.ok()) return r;
    counts.categories = rows.size();
    counts.defaultSymbols = rows.front().size() - 1;
    for (std::size_t i = 1; i < rows.size(); ++i) counts.areaSymbols += rows[i].size() - 1;
    if (!ZeltoPlatform::writeFileAtomically(path, text(rows), nullptr))
        return DataResult::failure(DataStatus::WriteFailed, path + ": cannot write the symbol table");
    return DataResult::success();
}

}  // namespace DataBuild
