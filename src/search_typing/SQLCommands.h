// The table definitions of the search-typing files, created one at a time by number.
#pragma once

#include "util/SQLite3.h"

/// Stateless.
class SQLCommands {
public:
    /// The tables, by the number the callers pass.
    enum TableName {
        SubSeq = 0,           ///< older English user format: learned sub-sequence words
        Acronym = 1,          ///< older English user format: learned acronym sentences
        EnglishDict = 2,      ///< English dictionary words
        EnglishIndex = 3,     ///< English dictionary index by the first three keys
        CachedSentences = 4,  ///< recently committed sentences
        DbInfo = 5,           ///< the version record
        ChineseSeq = 6,       ///< learned Chinese entries
        ChineseDict = 7,      ///< Chinese dictionary rows
        CopyAndPaste = 8,     ///< the English copy-and-paste record
        ZeltoDict = 9,        ///< English user rows, with its two indexes
    };

    /// Creates the table when it does not exist. SQLite's code (0 success); -1 for a number outside 0..9 or
    /// without an open connection.
    static int createTable(SQLite3* db, int table);
    /// Whether the schema catalogue holds a table of that name.
    static bool IsTableExist(SQLite3* db, const char* name);
};
