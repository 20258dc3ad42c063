// The statements that create the installed databases' tables, and the quoting of names taken from them.
#include "tables/IMTableSchema.h"

#include <utf8.h>

#include "util/SQLiteLike.h"

// Builds the SQL that lays out the two databases: constant scripts for tables with fixed names,
// and statement lists for tables named by data. The list builders first reject unusable names with
// an empty list, then quote every identifier, because SQL cannot bind a table name as a parameter.
// Each list must run in order, since its indexes need the table created by its first statement.
const char* const IMTableSchema::FixedTablesSQL =
    "CREATE TABLE tablelist (name TEXT, cname TEXT, ename TEXT, subtype TEXT, rankid INTEGER);"
    "CREATE TABLE radical (radical TEXT, stroke INTEGER, word TEXT);"
    "CREATE TABLE pinyin_map (pho TEXT, hen TEXT, gnk TEXT);"
    "CREATE TABLE HanyuErrorTolerance (Keystroke TEXT, CorrectKeystroke TEXT);"
    "CREATE TABLE TongYongErrorTolerance (Keystroke TEXT, CorrectKeystroke TEXT);"
    "CREATE TABLE CustomIMTable (imTableName TEXT);";

const char* const IMTableSchema::WordTableSQL = "CREATE TABLE word_table (wordId INTEGER, word TEXT);";

std::string IMTableSchema::quotedIdentifier(const std::string& name)
{
    std::string out = "\"";
    for (char c : name) {
        // The added quote keeps the name from ending early: a"b becomes "a""b".
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
    return out;
}

bool IMTableSchema::isUsableTableName(const std::string& name)
{
    // A NUL would cut the name short inside SQLite and name another table.
    return !name.empty() && name.find('\0') == std::string::npos && utf8::is_valid(name.begin(), name.end());
}

std::vector<std::string> IMTableSchema::codeTableSQL(const std::string& name)
{
    if (!isUsableTableName(name)) return {};
    const std::string table = quotedIdentifier(name);
    return {
        "CREATE TABLE " + table + " (key, value, ord);",
        "CREATE INDEX " + quotedIdentifier(name + IndexKeySuffix) + " ON " + table + " (key);",
        "CREATE INDEX " + quotedIdentifier(name + IndexKeyOrdSuffix) + " ON " + table + " (key, ord);",
        "CREATE INDEX " + quotedIdentifier(name + IndexValueSuffix) + " ON " + table + " (value);",
    };
}

std::vector<std::string> IMTableSchema::phraseTableSQL(const std::string& phraseName)
{
    if (!isUsableTableName(phraseName)) return {};
    // The index name builds on this one: "BoPoMoFo" gives BoPoMoFo_char2word_table and
    // BoPoMoFo_char2word_table_index.
    const std::string name = phraseName + PhraseTableSuffix;
    const std::string table = quotedIdentifier(name);
    return {
        "CREATE TABLE " + table + " (characters TEXT, wordId INTEGER, logProb REAL, backOff REAL);",
        "CREATE INDEX " + quotedIdentifier(name + "_index") + " ON " + table + " (characters, logProb);",
    };
}

// The leading :: selects the free function; without it the member would call itself endlessly.
std::string IMTableSchema::escapeLike(const std::string& text) { return ::escapeLike(text); }
