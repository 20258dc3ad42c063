// The symbol table file "Zt9symbol.tbl": the categories and symbols of the symbol grid.
#include "chinese/SymbolTableFile.h"

#include "util/GeneralUtility.h"

#include <cerrno>
#include <cstring>
#include <fstream>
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

// The whole stream; false when reading it failed. istream::read turns a failing buffer (a folder,
// a read error) into the bad bit, where a stream iterator would let its exception through.
bool readAll(std::istream& in, std::string& text) {
    char chunk[4096];
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) text.append(chunk, static_cast<std::size_t>(in.gcount()));
    return !in.bad();
}

std::vector<std::vector<std::string>> rowsOf(const std::string& text) {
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

}  // namespace

std::vector<std::vector<std::string>> read(std::istream& in) {
    std::string text;
    readAll(in, text);
    return rowsOf(text);
}

bool readFile(const std::string& path, std::vector<std::vector<std::string>>& rows, std::string& error) {
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    std::string text;
    if (!in || !readAll(in, text)) {
        error = errno != 0 ? std::strerror(errno) : "read error";
        return false;
    }
    rows = rowsOf(text);
    return true;
}

}  // namespace SymbolTableFile
