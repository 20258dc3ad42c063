// The symbol table file "Zt9symbol.tbl": the categories and symbols of the symbol grid.
#include "chinese/SymbolTableFile.h"

#include "util/GeneralUtility.h"

#include <iterator>
#include <utf8.h>

namespace SymbolTableFile {

const wchar_t* const FileName = L"Zt9symbol.tbl";

namespace {

std::vector<std::string> rowOf(const std::string& line) {
    const std::string::size_type tab = line.find('\t');
    std::vector<std::string> row{tab == std::string::npos ? line : line.substr(0, tab)};
    const std::string rest = tab == std::string::npos ? line : line.substr(tab + 1);
    std::string::size_type from = 0;
    for (std::string::size_type blank; (blank = rest.find(' ', from)) != std::string::npos; from = blank + 1) {
        if (blank > from) row.push_back(rest.substr(from, blank - from));
    }
    return row;
}

}  // namespace

std::vector<std::vector<std::string>> read(std::istream& in) {
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::vector<std::string>> rows;
    std::string::size_type from = 0;
    for (std::size_t number = 1;; ++number) {
        const std::string::size_type lf = text.find('\n', from);
        const std::string line = text.substr(from, lf == std::string::npos ? std::string::npos : lf - from);
        if (utf8::is_valid(line.begin(), line.end())) {
            rows.push_back(rowOf(line));
        } else {
            _grumbleOnly("Zt9symbol.tbl: line %zu is not UTF-8 text and is left out", number);
        }
        if (lf == std::string::npos) break;
        from = lf + 1;
    }
    return rows;
}

}  // namespace SymbolTableFile
