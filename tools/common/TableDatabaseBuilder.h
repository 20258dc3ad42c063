// Writes the installed table database "imtables.db" from the lexicon, in the layout the input tables read (tables/IMTableSchema.h).
//
// Each input method of installedInputTables() gets its table-list row and its code table:
//   _property_endkey   the table's end keys and its punctuation keys
//   _property_cname    the table's Chinese name
//   _property_ename    the phrase-table name of a shape table, the English name of the others
//   _key_<k>           the keyboard's key rows (a two-symbol key has a row per symbol), the
//                      wildcards, and each punctuation key with the symbol it types
//   _punctuation_<k>   each punctuation key the keyboard leaves free: the symbol it types
//   <keys>             every character of a syllable under the keys the table stores it by,
//                      ord its place in the syllable's list; a punctuation key's symbols; the shape
//                      codes of Cangjie and Simplex, most common first
// and the database the fixed tables: radical, pinyin_map, the two tolerance tables (empty) and
// CustomIMTable (empty).
#pragma once

#include "common/DataResult.h"
#include "common/KeyboardLayouts.h"
#include "common/Lexicon.h"

#include <map>
#include <string>

namespace DataBuild {

/// What the database holds.
struct TableDatabaseCounts {
    std::map<std::string, std::size_t> codeRows;     ///< table name -> code rows (punctuation rows included)
    std::map<std::string, std::size_t> codes;        ///< table name -> distinct codes
    std::map<std::string, std::size_t> untypable;    ///< table name -> syllables its keyboard cannot type
    std::size_t radicalRows = 0;
    std::size_t pinyinRows = 0;
};

class TableDatabaseBuilder {
public:
    /// Writes path from an indexed lexicon (atomically: a temporary file, then a rename);
    /// WriteFailed or Invalid with the reason. The same lexicon gives the same bytes.
    static DataResult write(const Lexicon& lexicon, const std::string& path, TableDatabaseCounts& counts);

    /// The end keys of a table: its own end keys, then its punctuation keys.
    static std::string endKeys(const InputTableInfo& table);
};

}  // namespace DataBuild
