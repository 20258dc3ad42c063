// The personal pack's merges: rows of an extracted database into the user's, in one transaction each.
#include <filesystem>
#include <vector>

#include "host/ImportExportHelper.h"
#include "host/SQLiteHelper.h"
#include "util/GeneralUtility.h"

namespace fs = std::filesystem;

namespace {

// Chooses how bindRow hands a column over: Integer goes through a 64-bit read, Text as the
// characters SQLite returns. A NULL is bound as NULL under either kind.
enum class Kind { Text, Integer };

// One merge. The query's columns bind to the user's statements as ?1, ?2, … in column order.
// Upsert: update the matching rows, and insert when none matched. Otherwise: insert when the
// match query finds no row (every row when the user's table is empty).
struct MergeSpec {
    const char* label;
    const char* table;
    // Read only when upsert is false, to learn whether the user's table is empty.
    ImportExportHelper::Table countedTable;
    SQLite3Format query;
    // An UPDATE when upsert is true, whose changed-row count tells whether a match existed;
    // otherwise a SELECT that returns a row for a match.
    SQLite3Format match;
    SQLite3Format insert;
    // One kind for each column of query, in the same order: entry 0 describes column 0, which
    // binds to ?1. A column added to the query needs an entry here and shifts the parameter
    // numbers after it.
    std::vector<Kind> columns;
    bool upsert;
};

// A stored row with hits 5, isCustom 0 and timestamp 100 that meets an archived one with 3, 1 and
// 200 becomes 5, 1 and 200. The ifnull calls are needed because SQLite's max of several arguments
// is NULL as soon as one of them is.
const MergeSpec kProfileMerge = {
    "ImportProfileDB", "profile", ImportExportHelper::Table::Profile,
    "SELECT keystrokes, pattern, hits, isCustom, timestamp FROM profile;"_sql,
    "UPDATE profile SET hits=max(ifnull(hits, 0), ifnull(?3, 0)), isCustom=max(ifnull(isCustom, 0), ifnull(?4, 0)), "
    "timestamp=max(ifnull(timestamp, 0), ifnull(?5, 0)) WHERE keystrokes=?1 AND pattern=?2;"_sql,
    "INSERT INTO profile (keystrokes, pattern, hits, isCustom, timestamp) VALUES (?1, ?2, ?3, ?4, ?5);"_sql,
    {Kind::Text, Kind::Text, Kind::Integer, Kind::Integer, Kind::Integer}, true};

// The timestamp takes no part in the match, so an equal key and text already stored keeps the
// user's own time.
const MergeSpec kPhraseMerge = {
    "ImportPhraseDB", "uddTable", ImportExportHelper::Table::Phrase,
    "SELECT uddkey, uddtext, timestamp FROM uddTable;"_sql,
    "SELECT 1 FROM uddTable WHERE uddkey=?1 AND uddtext=?2;"_sql,
    "INSERT INTO uddTable (uddkey, uddtext, timestamp) VALUES (?1, ?2, ?3);"_sql,
    {Kind::Text, Kind::Text, Kind::Integer}, false};

// The id is read as ?1 but neither statement uses it, so an added row does not carry the archive's
// id over. The input method is compared with IS because = is not true for two NULLs, and a row
// without one would then be added again at every import.
const MergeSpec kChineseMerge = {
    "ImportSearchTypingDataZHDB", "ChineseSeq", ImportExportHelper::Table::ChineseSeq,
    "SELECT id, keystroke, text, inputSubSeq1, inputSubSeq2, ime, timestamp, freq FROM ChineseSeq;"_sql,
    "UPDATE ChineseSeq SET freq=max(ifnull(freq, 0), ifnull(?8, 0)), timestamp=max(ifnull(timestamp, 0), ifnull(?7, 0)) "
    "WHERE text=?3 AND keystroke=?2 AND ime IS ?6;"_sql,
    "INSERT INTO ChineseSeq (keystroke, text, inputSubSeq1, inputSubSeq2, ime, timestamp, freq) "
    "VALUES (?2, ?3, ?4, ?5, ?6, ?7, ?8);"_sql,
    {Kind::Integer, Kind::Text, Kind::Text, Kind::Text, Kind::Text, Kind::Text, Kind::Integer, Kind::Integer}, true};

// Column 6 is the type and so binds to ?7, column 1 the word and so to ?2. The filter also drops
// rows whose type is NULL, since a comparison with NULL is not true in SQL.
const MergeSpec kEnglishMerge = {
    "ImportSearchTypingDataENDB", "ZeltoDict", ImportExportHelper::Table::ZeltoDict,
    "SELECT id, word, keystroke, userkeystroke, freq, timestamp, type, tag, code FROM ZeltoDict WHERE type != 18;"_sql,
    "UPDATE ZeltoDict SET freq=max(ifnull(freq, 0), ifnull(?5, 0)), timestamp=max(ifnull(timestamp, 0), ifnull(?6, 0)) "
    "WHERE type=?7 AND word=?2;"_sql,
    "INSERT INTO ZeltoDict (word, keystroke, userkeystroke, freq, timestamp, type, tag, code) "
    "VALUES (?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9);"_sql,
    {Kind::Integer, Kind::Text, Kind::Text, Kind::Text, Kind::Integer, Kind::Integer, Kind::Integer, Kind::Text,
     Kind::Integer},
    true};

// Binds the row's columns to ?1 … ?N of the statement, NULL as NULL, integers as 64-bit.
void bindRow(SQLite3Statement& row, const std::vector<Kind>& columns, SQLite3Statement& target) {
    // SQLite refuses to bind to a statement that has been stepped and not reset, so the reset
    // comes before the first bind.
    target.reset();
    for (std::size_t c = 0; c < columns.size(); ++c) {
        const int column = static_cast<int>(c);
        const char* text = row.column_text(column);
        // The null test comes before the kind is looked at: an integer read of a NULL would give 0
        // and lose the difference.
        if (text == nullptr) {
            target.bind_null(column + 1);
        } else if (columns[c] == Kind::Integer) {
            target.bind_int64(column + 1, row.column_int64(column));
        } else {
            target.bind_text(column + 1, text);
        }
    }
}

// Streams the query row by row and stops at the first statement that fails, leaving the rows
// written so far for merge to roll back. As match and insert share the user's connection, a row
// repeated in the pack meets its earlier copy, unless insertEvery skips the match.
bool copyRows(SQLite3Statement& query, SQLite3Statement& match, SQLite3Statement& insert, SQLiteHelper& user,
              const MergeSpec& spec, bool insertEvery) {
    int status = SQLITE_ROW;
    while ((status = query.step()) == SQLITE_ROW) {
        bool needInsert = insertEvery;
        if (!insertEvery) {
            bindRow(query, spec.columns, match);
            const int matched = match.step();
            if (spec.upsert) {
                if (matched != SQLITE_DONE) return false;
                // An UPDATE finishes with SQLITE_DONE whether or not it found a row, so only the
                // count tells. SQLite counts matched rows even when their values stay the same. It
                // must be read before the insert runs, which replaces the count.
                needInsert = user.changes() == 0;
            } else {
                if (matched != SQLITE_ROW && matched != SQLITE_DONE) return false;
                needInsert = matched == SQLITE_DONE;
            }
            // A SELECT that found a row is still open here; the reset ends it before anything is
            // inserted into the same table.
            match.reset();
        }
        if (!needInsert) continue;
        bindRow(query, spec.columns, insert);
        if (insert.step() != SQLITE_DONE) return false;
        insert.reset();
    }
    // The loop also ends on a read error, and only SQLITE_DONE proves that every row was seen.
    return status == SQLITE_DONE;
}

bool merge(const std::string& extractedPath, const std::string& userPath, const MergeSpec& spec) {
    std::error_code error;
    // Opening a missing user file would make an empty one; the engines create their own files.
    if (!fs::is_regular_file(userPath, error)) {
        _grumbleOnly("cannot %s: no user file", spec.label);
        return false;
    }
    SQLiteHelper extracted(extractedPath, "");
    SQLiteHelper user(userPath, "");
    if (!extracted.checkTableExist(spec.table)) {
        _grumbleOnly("cannot %s: the pack's file has no table %s", spec.label, spec.table);
        return true;  // nothing to merge
    }
    if (!user.checkTableExist(spec.table)) {
        _grumbleOnly("cannot %s: the user's file has no table %s", spec.label, spec.table);
        return false;
    }
    auto query = extracted.executeCommand(spec.query);
    // Prepared after the table checks, since SQLite cannot prepare a statement over a table that
    // does not exist.
    auto match = user.executeCommand(spec.match);
    auto insert = user.executeCommand(spec.insert);
    if (!query || !match || !insert) {
        _grumbleOnly("cannot %s", spec.label);
        return false;
    }
    // An empty template table takes every archived row, repeats included.
    const bool insertEvery = !spec.upsert && ImportExportHelper::countRows(spec.countedTable, user) == 0;
    // Begun after all the checks, so none of the early returns above leaves a transaction open.
    if (user.executeNonQueryCommand("BEGIN TRANSACTION;"_sql) != SQLITE_OK) {
        _grumbleOnly("cannot %s: the user's file is busy", spec.label);
        return false;
    }
    bool ok = copyRows(*query, *match, *insert, user, spec, insertEvery);
    // Statements go before the transaction ends.
    match = nullptr;
    insert = nullptr;
    query = nullptr;
    // A failed commit clears ok as well and so reaches the rollback below, because SQLite can
    // leave the transaction open when a commit fails.
    if (ok) ok = user.executeNonQueryCommand("COMMIT TRANSACTION;"_sql) == SQLITE_OK;
    if (!ok) {
        _grumbleOnly("cannot %s: rolled back", spec.label);
        user.executeNonQueryCommand("ROLLBACK TRANSACTION;"_sql);
    }
    return ok;
}

}  // namespace

int ImportExportHelper::countRows(Table table, SQLiteHelper& helper) {
    std::shared_ptr<SQLite3Statement> statement;
    switch (table) {
        case Table::Profile: statement = helper.executeCommand("SELECT COUNT(*) FROM profile;"_sql); break;
        case Table::Phrase: statement = helper.executeCommand("SELECT COUNT(*) FROM uddTable;"_sql); break;
        case Table::ChineseSeq: statement = helper.executeCommand("SELECT COUNT(*) FROM ChineseSeq;"_sql); break;
        case Table::ZeltoDict: statement = helper.executeCommand("SELECT COUNT(*) FROM ZeltoDict;"_sql); break;
    }
    if (!statement || statement->step() != SQLITE_ROW) return 0;
    const int count = statement->column_int(0);
    statement->reset();
    return count;
}

// The extracted file goes first and the user's second. Both are plain strings, so swapping them
// would compile and write the user's rows into the pack's file.
bool ImportExportHelper::ImportProfileDB(const std::string& path) { return merge(path, m_dbProfileDBPath, kProfileMerge); }
bool ImportExportHelper::ImportPhraseDB(const std::string& path) { return merge(path, m_dbPhraseDBPath, kPhraseMerge); }
bool ImportExportHelper::ImportSearchTypingDataZHDB(const std::string& path) {
    return merge(path, m_dbChtSeqDBPath, kChineseMerge);
}
bool ImportExportHelper::ImportSearchTypingDataENDB(const std::string& path) {
    return merge(path, m_dbEngSeqDBPath, kEnglishMerge);
}
