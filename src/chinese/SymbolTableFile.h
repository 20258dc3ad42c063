// The symbol table file "Zt9symbol.tbl": the categories and symbols of the symbol grid.
//
// Every file keeps these rules (the host's editor writes them, the data build writes the seed):
//   - UTF-8 text without a byte-order mark; at least one line;
//   - lines joined by CR LF, with no line break after the last;
//   - each line one category: its name, one TAB, then its symbols, each followed by one blank
//     (the last one too); no symbol is empty;
//   - lines in the order of the grid's rows, symbols in the order of a row's items.
// The reader is more lenient, as a user's copy may not keep them: it splits at LF only, so every
// line read is a row (an empty line, or the end after a final line break, is a row without
// items); the name is the text before the first TAB (the whole line without one); the items are
// cut at blanks, empty ones skipped, and the text after the last blank (a CR) is no item. A line
// that is not valid UTF-8 is skipped with a diagnostic, so such bytes never reach the sentence.
#pragma once

#include <istream>
#include <string>
#include <vector>

namespace SymbolTableFile {

/// The file's name in the installed folder and the user-data folder.
extern const wchar_t* const FileName;

/// The rows of the text: each the category name, then its symbols; a stream that fails part way
/// gives the rows of what was read.
std::vector<std::vector<std::string>> read(std::istream& in);
/// The rows of the file at path (UTF-8). False, rows untouched and the reason in error, when the
/// file cannot be opened or read (missing, a folder, no permission, a read error).
bool readFile(const std::string& path, std::vector<std::vector<std::string>>& rows, std::string& error);

}  // namespace SymbolTableFile
