// The dictionary is written whole into a scratch file and then moved into place.
#include "search_typing/ChineseDictWriter.h"

#include <cstdio>
#include <unistd.h>

#include "search_typing/ChineseDictSchema.h"
#include "util/SQLite3.h"

namespace {

// Builds a complete dictionary in a scratch file beside the target and renames it into place once
// it is written and closed. write manages the scratch file and the connection, while writeRows
// creates the tables, inserts the rows, adds the indexes and commits. Both report a failed SQLite
// step through fail, which sets the error text and answers false.
bool fail(SQLite3& db, const char* step, std::string& error) {
    error = std::string(step) + ": " + (db.handle ? sqlite3_errmsg(db.handle) : "no connection");
    return false;
}

bool writeRows(SQLite3& db, const ChineseDictContent& content, std::string& error) {
    if (db.execute(ChineseDictSchema::CreateSQL) != SQLITE_OK) return fail(db, "creating the tables", error);
    // Without an explicit transaction SQLite would commit every insert separately, which is far
    // slower for a large dictionary.
    if (db.execute("BEGIN;"_sql) != SQLITE_OK) return fail(db, "BEGIN", error);
    auto dict = db.prepare("INSERT INTO ChineseDict (keystroke, text, ime, freq) VALUES (?1, ?2, ?3, ?4);"_sql);
    auto index = db.prepare("INSERT INTO ChineseIndex (Idx, IME, Texts, Keystrokes) VALUES (?1, ?2, ?3, ?4);"_sql);
    if (!dict || !index) return fail(db, "preparing the inserts", error);
    for (const ChineseDictRow& r : content.rows) {
        dict->bind_text(1, r.keystroke);
        dict->bind_text(2, r.text);
        dict->bind_text(3, r.ime);
        dict->bind_int64(4, r.freq);
        if (dict->step() != SQLITE_DONE) return fail(db, "writing ChineseDict", error);
        // SQLite rejects new bindings on a stepped statement until it is reset, so the next row
        // depends on this.
        dict->reset();
    }
    for (const ChineseIndexRow& r : content.index) {
        index->bind_text(1, r.idx);
        index->bind_text(2, r.ime);
        index->bind_text(3, r.texts);
        index->bind_text(4, r.keystrokes);
        if (index->step() != SQLITE_DONE) return fail(db, "writing ChineseIndex", error);
        index->reset();
    }
    if (!content.kernelVersion.empty()) {
        auto info = db.prepare("INSERT INTO DbInfo (key, value) VALUES ('kernelversion', ?1);"_sql);
        if (!info) return fail(db, "preparing DbInfo", error);
        info->bind_text(1, content.kernelVersion);
        if (info->step() != SQLITE_DONE) return fail(db, "writing DbInfo", error);
    }
    // Called on the holder, reset() drops the statement itself, unlike dict->reset() in the loop.
    // Both inserts are thus gone before the indexes are made and the transaction commits.
    dict.reset();
    index.reset();
    if (db.execute(ChineseDictSchema::IndexSQL) != SQLITE_OK) return fail(db, "creating the indexes", error);
    if (db.execute("COMMIT;"_sql) != SQLITE_OK) return fail(db, "COMMIT", error);
    return true;
}

}  // namespace

bool ChineseDictWriter::write(const std::string& path, const ChineseDictContent& content, std::string& error) {
    error.clear();
    const std::string scratch = path + ".tmp";
    // A scratch file left by an interrupted run would make CREATE TABLE fail, and SQLite could
    // roll its old journal back into the new file, so both are removed first.
    std::remove(scratch.c_str());
    std::remove((scratch + "-journal").c_str());
    bool ok;
    {
        SQLite3 db;
        if (db.open(scratch.c_str(), false) != SQLITE_OK) {
            ok = fail(db, ("opening " + scratch).c_str(), error);
        } else {
            ok = writeRows(db, content, error);
        }
        // close() runs whether or not the writing worked; ok is tested second so that an earlier,
        // more telling error is not overwritten.
        if (db.close() != SQLITE_OK && ok) {
            error = "closing " + scratch;
            ok = false;
        }
    }
    // The scratch file is in the same directory as path, so the rename stays within one file
    // system and replaces the old dictionary in one step.
    if (ok && std::rename(scratch.c_str(), path.c_str()) != 0) {
        error = "cannot move " + scratch + " to " + path;
        ok = false;
    }
    if (!ok) std::remove(scratch.c_str());
    return ok;
}
