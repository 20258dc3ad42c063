// The editor's view of the symbol table file "Zt9symbol.tbl": rows of the user's copy, saving, restoring.
#pragma once

#include <map>
#include <string>
#include <vector>

/// One category as the editor holds it: "category" the name, "01", "02", … its symbols in order.
using SymbolRow = std::map<std::string, std::string>;

/// The two-digit key of the symbol at a 1-based position: "01" … "48" …
std::string symbolCellKey(std::size_t position);

/// Loads and saves the user's copy in the user-data folder; the installed copy is the default.
/// The file: UTF-8 lines joined by CR LF, no break after the last; each line the category name,
/// a TAB, then every symbol followed by one space (so never two spaces, nor a space after the TAB).
class SymbolController {
public:
    /// Over the user-data folder's and the installed folder's "Zt9symbol.tbl".
    SymbolController();
    /// Over the given user copy and default (UTF-8 paths).
    SymbolController(std::string userFile, std::string defaultFile);

    /// The rows of the user's copy; a missing or empty copy is first restored from the default.
    /// Empty when there is neither, or the copy is not UTF-8. Lines are cut at every CR and LF
    /// and then at white space; the first piece is the name, the rest the symbols.
    std::vector<SymbolRow> loadSymbols() const;
    /// Replaces the user's copy atomically with the rows (cells in key order, empty ones skipped);
    /// an empty list leaves the file as it is. False when nothing was written.
    bool saveSymbols(const std::vector<SymbolRow>& rows) const;
    /// Replaces the user's copy atomically with the default's bytes; false, changing nothing,
    /// when the default cannot be read.
    bool restore() const;

    /// The file text of the rows; white space and line breaks inside a cell separate its symbols.
    static std::string format(const std::vector<SymbolRow>& rows);
    /// The rows of a file text; empty for text that is not UTF-8.
    static std::vector<SymbolRow> parse(const std::string& text);

    const std::string& userFile() const { return m_userFile; }

private:
    std::string m_userFile;
    std::string m_defaultFile;
};
