// The writer of "tsi.db": the phrase tables of the input methods.
#pragma once

#include <string>
#include <vector>

#include "util/SQLite3.h"

class Char2WordTableController {
public:
    /// The installed folder joined with "Modules/ZIROZozeziz/tsi.db".
    static std::string tsiDBPath();
    /// The name followed by "_char2word_table".
    static std::string makeTableName(const std::string& name);

    /// Opens the database at path (UTF-8) for writing, or only for reading (a missing file is then
    /// not made); isOpen tells whether it opened.
    explicit Char2WordTableController(const std::string& path, bool readOnly = false);
    bool isOpen() const { return m_db.isOpen; }

    /// The phrase table of that name (characters, wordId, logProb, backOff), then its index on
    /// (characters, logProb); true only when both succeeded.
    bool createChar2WordTable(const std::string& table);
    /// Drops the table of that name; true when that succeeded.
    bool deleteChar2WordTable(const std::string& table);
    /// Every table name of the file.
    std::vector<std::string> tableNames();

private:
    SQLite3 m_db;
};
