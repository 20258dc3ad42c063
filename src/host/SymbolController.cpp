// The editor's view of the symbol table file "Zt9symbol.tbl": rows of the user's copy, saving, restoring.
#include "host/SymbolController.h"

#include <algorithm>
#include <cstdio>
#include <cstdint>

#include "util/AVFolder.h"
#include "util/AVSystemUtility.h"
#include "util/AVUtf8.h"

namespace {

const char* const kFileName = "Zt9symbol.tbl";

// Space separators (general category Zs), the tab and the line breaks, as the editor's loader cuts
// at them; a break kept inside a symbol would start a line of its own in the file.
bool isWhiteSpace(std::uint32_t cp) {
    return cp == 0x09 || cp == 0x0A || cp == 0x0D || cp == 0x20 || cp == 0xA0 || cp == 0x1680 || (cp >= 0x2000 && cp <= 0x200A) ||
           cp == 0x202F || cp == 0x205F || cp == 0x3000;
}

bool isValidUtf8(const std::string& text) {
    const char* it = text.data();
    const char* end = it + text.size();
    while (it < end) {
        std::uint32_t cp = 0;
        std::size_t length = 0;
        if (!AVUtf8Detail::decodeNext(it, end, cp, length)) return false;
        it += length;
    }
    return true;
}

// The pieces of the text between white space, none empty.
std::vector<std::string> splitAtWhiteSpace(const std::string& line) {
    std::vector<std::string> pieces;
    std::string piece;
    const char* it = line.data();
    const char* end = it + line.size();
    while (it < end) {
        std::uint32_t cp = 0;
        std::size_t length = 0;
        AVUtf8Detail::decodeNext(it, end, cp, length);
        if (isWhiteSpace(cp)) {
            if (!piece.empty()) pieces.push_back(piece);
            piece.clear();
        } else {
            piece.append(it, length);
        }
        it += length;
    }
    if (!piece.empty()) pieces.push_back(piece);
    return pieces;
}

void appendRow(const std::string& line, std::vector<SymbolRow>& rows) {
    const std::vector<std::string> pieces = splitAtWhiteSpace(line);
    if (pieces.empty()) return;
    SymbolRow row;
    row["category"] = pieces[0];
    for (std::size_t i = 1; i < pieces.size(); ++i) row[symbolCellKey(i)] = pieces[i];
    rows.push_back(row);
}

}  // namespace

std::string symbolCellKey(std::size_t position) {
    char key[24];
    std::snprintf(key, sizeof key, "%02zu", position);
    return key;
}

SymbolController::SymbolController()
    : SymbolController(AVFolder::getInstance()->userDataDir().addSubPath(std::string(kFileName)).toU8(),
                       AVFolder::getInstance()->getInstalledFolder().addSubPath(std::string(kFileName)).toU8()) {}

SymbolController::SymbolController(std::string userFile, std::string defaultFile)
    : m_userFile(std::move(userFile)), m_defaultFile(std::move(defaultFile)) {}

std::vector<SymbolRow> SymbolController::parse(const std::string& text) {
    std::vector<SymbolRow> rows;
    if (!isValidUtf8(text)) return rows;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t stop = text.find_first_of("\r\n", start);
        const std::size_t length = (stop == std::string::npos ? text.size() : stop) - start;
        appendRow(text.substr(start, length), rows);
        if (stop == std::string::npos) break;
        start = stop + 1;
    }
    return rows;
}

std::string SymbolController::format(const std::vector<SymbolRow>& rows) {
    std::string text;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        if (r > 0) text += "\r\n";
        const SymbolRow& row = rows[r];
        const auto category = row.find("category");
        // One line per row: a line break or TAB typed into the name would start another row or symbol.
        if (category != row.end())
            for (char c : category->second) text += (c == '\r' || c == '\n' || c == '\t') ? ' ' : c;
        text += '\t';
        // Two-digit keys sort in position order up to "99"; cells past that come after them, by length.
        std::vector<const std::pair<const std::string, std::string>*> cells;
        for (const auto& cell : row)
            if (cell.first != "category" && !cell.second.empty()) cells.push_back(&cell);
        std::stable_sort(cells.begin(), cells.end(), [](const auto* a, const auto* b) {
            return a->first.size() < b->first.size();
        });
        // Each symbol followed by one space: a space typed inside a cell must not make an empty symbol.
        for (const auto* cell : cells)
            for (const std::string& symbol : splitAtWhiteSpace(cell->second)) text += symbol + ' ';
    }
    return text;
}

std::vector<SymbolRow> SymbolController::loadSymbols() const {
    // As the symbol grid does: without a copy of their own the user starts from the installed one,
    // so a first save keeps the installed categories.
    if (!AVSystemUtility::fileExists(m_userFile) || AVSystemUtility::fileSize(m_userFile) == 0) restore();
    return parse(AVSystemUtility::readFile(m_userFile));
}

bool SymbolController::saveSymbols(const std::vector<SymbolRow>& rows) const {
    if (rows.empty()) return false;
    return AVSystemUtility::createTextFile(m_userFile, format(rows));
}

bool SymbolController::restore() const {
    if (!AVSystemUtility::fileExists(m_defaultFile)) return false;
    const std::string text = AVSystemUtility::readFile(m_defaultFile);
    if (text.empty() || !isValidUtf8(text)) return false;
    return AVSystemUtility::createTextFile(m_userFile, text);
}
