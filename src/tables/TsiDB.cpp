// Phrase look-up in one phrase database.
#include "tables/TsiDB.h"

#include <climits>
#include <cstdint>
#include <stdexcept>

#include "tables/ProfileManager.h"
#include "util/AutoSQLite3Statement.h"

namespace {

// Mirrors what "%w" between double quotes makes of the name, for the error message.
std::string quotedIdentifier(const std::string& name)
{
    // An inner quote is doubled, so the name a"b yields "a""b_char2word_table" with the outer
    // quotes included.
    std::string out = "\"";
    for (char c : name) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "_char2word_table\"";
}

// This text goes only into the exception message. The statements that run are prepared from their
// own literals in initialize, so a change to the query has to be made in both places.
std::string statementText(const std::string& name, bool limited)
{
    return "SELECT w.word, c.logProb, c.backOff FROM " + quotedIdentifier(name) +
           " c, word_table w WHERE c.characters=?1 AND c.wordId = w.wordId AND LENGTH(w.word) >=?2 " +
           (limited ? "ORDER BY c.logProb DESC LIMIT 3" : "ORDER BY c.logProb DESC");
}

}  // namespace

TsiDB::TsiDB(SQLite3* connection, const std::string& name) : m_connection(connection)
{
    initialize(name);
}

void TsiDB::initialize(const std::string& name)
{
    // The name is a value of the format, never part of it, so a '%' in a table name stays text.
    if (m_connection) {
        m_full = m_connection->prepare(
            "SELECT w.word, c.logProb, c.backOff FROM \"%w_char2word_table\" c, word_table w "
            "WHERE c.characters=?1 AND c.wordId = w.wordId AND LENGTH(w.word) >=?2 ORDER BY c.logProb DESC"_sql,
            name);
    }
    // A null connection leaves m_full null as well, so this one test covers both causes and the
    // prepare below can use m_connection unchecked.
    if (!m_full) throw std::runtime_error("illegal SQL statement[" + statementText(name, false) + "]?");
    m_limited = m_connection->prepare(
        "SELECT w.word, c.logProb, c.backOff FROM \"%w_char2word_table\" c, word_table w "
        "WHERE c.characters=?1 AND c.wordId = w.wordId AND LENGTH(w.word) >=?2 ORDER BY c.logProb DESC LIMIT 3"_sql,
        name);
    if (!m_limited) throw std::runtime_error("illegal SQL statement[" + statementText(name, true) + "]?");
    m_name = name;
}

std::size_t TsiDB::longestCodeset()
{
    if (m_longestCodesetRead) return m_longestCodeset;
    // The flag is set before the read, so a failed read is not retried. The limit then stays at
    // SIZE_MAX and phraseRows rejects no code set by length.
    m_longestCodesetRead = true;
    m_longestCodeset = SIZE_MAX;
    // Read once: the statement is not kept.
    const std::shared_ptr<SQLite3Statement> longest = !m_connection ? nullptr : m_connection->prepare(
        "SELECT IFNULL(MAX(LENGTH(CAST(characters AS BLOB))), 0) FROM \"%w_char2word_table\""_sql, m_name);
    // The cast to BLOB makes LENGTH count bytes, matching codes.size() in phraseRows; on text it
    // would count characters, and one Bopomofo symbol is three bytes. An empty table gives 0.
    if (longest) {
        AutoSQLite3Statement s(longest.get());
        if (s.get()->step() == SQLITE_ROW) m_longestCodeset = static_cast<std::size_t>(s.get()->column_int64(0));
    }
    return m_longestCodeset;
}

std::vector<Vocabulary> TsiDB::getWordsByFullCodeset(const std::string& codes, ProfileManager* profiles,
                                                     bool limited, std::size_t minLength)
{
    std::vector<Vocabulary> result;
    if (profiles) {
        // The list stays with the store, so the patterns are copied into new entries. A null
        // answer just means no stored words come first.
        if (std::vector<Profile>* stored = profiles->fetch(codes)) {
            for (const Profile& p : *stored) {
                if (limited) {
                    // The test runs before the push, so a fourth profile is still taken and only a
                    // fifth ends the look-up.
                    if (result.size() > 3) return result;
                } else if (p.isCustom != Profile::Custom) {
                    continue;
                }
                // Stored words carry probability 0.0 and source kind 3, phrase rows their own
                // logProb and kind 5. The order of the result comes from the two loops, not from
                // sorting these numbers.
                Vocabulary v(p.pattern, 0.0);
                v.sourceKind = 3;
                result.push_back(v);
            }
        }
    }
    if (limited && result.size() > 3) return result;

    for (const Vocabulary& v : phraseRows(codes, limited, minLength)) {
        // Phrase rows only fill the room that is left: after three profiles, one row is added.
        // Rows are not compared with the profiles, so a word found in both appears twice.
        if (result.size() >= MaxWords) break;
        result.push_back(v);
    }
    return result;
}

std::vector<Vocabulary> TsiDB::phraseRows(const std::string& codes, bool limited, std::size_t minLength)
{
    // The phrase databases are installed data, unchanged while open: each look-up runs once.
    // A span longer than every phrase of the table (a long line asks for many) needs no statement.
    if (codes.size() > longestCodeset()) return {};
    // Length and mode are part of the key because they change the rows: minLength 2, unlimited,
    // codes "ab" gives "2F:ab". The letter ends the digits, so different look-ups cannot share a
    // key.
    const std::string key = std::to_string(minLength) + (limited ? "L:" : "F:") + codes;
    if (const std::vector<Vocabulary>* known = m_rows.find(key)) return *known;
    std::vector<Vocabulary> rows;
    AutoSQLite3Statement s(limited ? m_limited.get() : m_full.get());
    s.get()->bind_text(1, codes);
    // Clamped because a plain cast of a larger value could turn negative, and then the length
    // condition would let every word through.
    s.get()->bind_int(2, minLength > static_cast<std::size_t>(INT_MAX) ? INT_MAX : static_cast<int>(minLength));
    int rc = SQLITE_DONE;
    // The size test comes first, so after the fourth row no further step is made and rc is still
    // SQLITE_ROW.
    while (rows.size() < MaxWords && (rc = s.get()->step()) == SQLITE_ROW) {
        const char* word = s.get()->column_text(0);
        // Building a std::string from a null pointer is undefined, so a NULL word becomes an empty
        // one.
        Vocabulary v(word ? std::string(word) : std::string(), s.get()->column_double(1));
        v.sourceKind = 5;
        rows.push_back(v);
    }
    // Both a full and an exhausted read are remembered. After an error the rows read so far are
    // returned but not kept, so the next call queries again.
    if (rc == SQLITE_ROW || rc == SQLITE_DONE) m_rows.remember(key, rows);
    return rows;
}
