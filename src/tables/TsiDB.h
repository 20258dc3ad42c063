// One phrase table set in one phrase database, with the learned profiles offered before it.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "model/Vocabulary.h"
#include "util/LookupMemo.h"
#include "util/SQLite3.h"

class ProfileManager;

/// Looks words up by code set in the table "<name>_char2word_table" of one phrase database.
class TsiDB {
public:
    /// Most words one database contributes to a look-up.
    static constexpr std::size_t MaxWords = 4;

    /// Prepares both statements over the connection (not owned; must outlive this) for the phrase
    /// table name (any text). Throws std::runtime_error("illegal SQL statement[...]?") when the
    /// database refuses them (e.g. no such table).
    TsiDB(SQLite3* connection, const std::string& name);

    /// The stored profiles of the code set (custom ones only unless limited) then phrase rows of at
    /// least minLength characters by falling probability; at most 4 words in all. The database is
    /// installed data: its rows of a look-up are read once and then remembered.
    std::vector<Vocabulary> getWordsByFullCodeset(const std::string& codes, ProfileManager* profiles, bool limited,
                                                  std::size_t minLength);
    /// The connection looked up.
    SQLite3* connection() const { return m_connection; }

private:
    void initialize(const std::string& name);
    // At most MaxWords phrase rows of the look-up, remembered after the first time.
    std::vector<Vocabulary> phraseRows(const std::string& codes, bool limited, std::size_t minLength);
    /// Bytes of the longest code set of the table, read at the first look-up: a longer code set has
    /// no rows. SIZE_MAX when it cannot be read.
    std::size_t longestCodeset();

    SQLite3* m_connection;
    std::shared_ptr<SQLite3Statement> m_limited;
    std::shared_ptr<SQLite3Statement> m_full;
    std::string m_name;
    std::size_t m_longestCodeset = 0;
    bool m_longestCodesetRead = false;
    LookupMemo<std::vector<Vocabulary>> m_rows{8192};
};
