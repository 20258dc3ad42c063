// Writes the seed "phrase.db": the user's phrase-template file as a new user starts with it.
//
// A SQLite file with two empty tables and no templates:
//   uddTable           the user's templates (the host's phrase editor writes it)
//   CommonPhraseTable  common phrases offered after them (the Chinese module only reads it)
#pragma once

#include "common/DataResult.h"

#include <string>

namespace DataBuild {

class PhraseSeedWriter {
public:
    /// The two statements that make the tables, as the editor and the Chinese module expect them.
    static const char* const UserTableSql;
    static const char* const CommonTableSql;
    /// Writes the file at path atomically (a temporary file renamed into place).
    static DataResult write(const std::string& path);
};

}  // namespace DataBuild
