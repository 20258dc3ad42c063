// The CREATE statements of every search-typing table.
#include "search_typing/SQLCommands.h"

#include "util/AutoSQLite3Statement.h"

namespace {

// Creates the search-typing tables by number and looks table names up in the schema. createTable
// uses the TableName value as an index into this array, so entries must stand in the enum's order:
// DbInfo is 5 and the sixth statement. Adjacent literals are joined, so a comma lost between two
// entries would merge them and shift the later numbers.
const SQLite3Format kCreate[] = {
    "CREATE TABLE IF NOT EXISTS SubSeq (id INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL, seq VARCHAR NULL, "
    "word VARCHAR UNIQUE NOT NULL, key VARCHAR UNIQUE NOT NULL, timestamp INTEGER DEFAULT 0, freq INTEGER DEFAULT 1);"_sql,
    "CREATE TABLE IF NOT EXISTS Acronym (id INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL, seq VARCHAR NULL, "
    "word VARCHAR UNIQUE NOT NULL, key VARCHAR UNIQUE NOT NULL, timestamp INTEGER DEFAULT 0, freq INTEGER DEFAULT 1);"_sql,
    "CREATE TABLE IF NOT EXISTS EnglishDict (id INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL, Word VARCHAR UNIQUE NOT NULL, "
    "Keystroke VARCHAR NOT NULL, Freq INTEGER DEFAULT 1);"_sql,
    "CREATE TABLE IF NOT EXISTS EnglishIndex (Idx VARCHAR PRIMARY KEY NOT NULL, Words VARCHAR NOT NULL, "
    "Keystrokes VARCHAR NOT NULL);"_sql,
    "CREATE TABLE IF NOT EXISTS CachedSentences (sentence TEXT, keystroke TEXT, ime TEXT, timestamp INTEGER DEFAULT 0);"_sql,
    "CREATE TABLE IF NOT EXISTS DbInfo (key TEXT PRIMARY KEY NOT NULL, value TEXT);"_sql,
    "CREATE TABLE IF NOT EXISTS ChineseSeq (id INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL, keystroke TEXT NOT NULL, "
    "text TEXT NOT NULL, inputSubSeq1 TEXT NULL, inputSubSeq2 TEXT NULL, ime TEXT NOT NULL, timestamp INTEGER DEFAULT 0, "
    "freq INTEGER DEFAULT 1);"_sql,
    "CREATE TABLE IF NOT EXISTS ChineseDict (id INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL, keystroke TEXT NOT NULL, "
    "text TEXT NOT NULL, ime TEXT NOT NULL, freq INTEGER DEFAULT 1);"_sql,
    "CREATE TABLE IF NOT EXISTS CopyAndPaste (sentence TEXT, keystroke TEXT, ime TEXT, timestamp INTEGER DEFAULT 0);"_sql,
    "CREATE TABLE IF NOT EXISTS ZeltoDict (id INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL, word TEXT NOT NULL, "
    "keystroke TEXT NOT NULL, userkeystroke TEXT, freq INTEGER DEFAULT 1, timestamp INTEGER, type INTEGER, ime TEXT, "
    "code INTEGER);"_sql,
};

}  // namespace

int SQLCommands::createTable(SQLite3* db, int table) {
    // The range check comes before the array access, and ZeltoDict must stay the highest number
    // for it to cover the array.
    if (table < 0 || table > ZeltoDict || !db || !db->handle) return -1;
    // IF NOT EXISTS makes a repeated call succeed, but an existing table keeps its columns even if
    // the statement here has changed.
    const int rc = db->execute(kCreate[table]);
    if (rc != 0 || table != ZeltoDict) return rc;
    // The indexes only speed up the look-ups: a failure to make them leaves the table usable.
    db->execute("CREATE INDEX IF NOT EXISTS IndexTypeKeystroke ON ZeltoDict (type, keystroke);"_sql);
    db->execute("CREATE INDEX IF NOT EXISTS IndexCode ON ZeltoDict (code);"_sql);
    return rc;
}

bool SQLCommands::IsTableExist(SQLite3* db, const char* name) {
    if (!db || !db->handle || !name) return false;
    auto st = db->prepare("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?1;"_sql);
    if (!st) return false;
    // SQLite numbers parameters from 1. The comparison is case-sensitive, so name must be spelt as
    // in the CREATE statement.
    st->bind_text(1, name);
    // A row means the table was found; any other code, errors included, counts as absent.
    return st->step() == SQLITE_ROW;
}
