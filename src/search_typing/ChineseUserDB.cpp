// The learned entries of the Chinese user store.
#include "search_typing/ChineseUserDB.h"

#include "search_typing/FrequencyValue.h"
#include "search_typing/NamedStatement.h"
#include "search_typing/SearchTypingClock.h"
#include "search_typing/SearchTypingLog.h"
#include "util/AutoSQLite3Statement.h"

namespace {

// Stores learned entries in ChineseSeq and reads them back per input method. checkIfTableCreated
// comes first, because restoreCandidateByIME asks for its statement by name alone and relies on it
// being prepared there; the look-up, update, insert and delete methods pass their SQL along. Text,
// keystroke and ime together identify an entry, but no UNIQUE constraint enforces this, so a
// caller uses isChineseSeqExist to choose between updateChineseSeq and insertChineseSeq. Those
// writers return SQLite's step code, where 101 is SQLITE_DONE.
const NamedStatement kStatements[] = {
    {"InsertSeq",
     "INSERT INTO ChineseSeq (Text, Keystroke, inputSubSeq1, inputSubSeq2, freq, ime, timestamp) "
     "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7);"_sql},
    {"SelectSeqByIME",
     "SELECT Text, Keystroke, inputSubSeq1, inputSubSeq2, freq, ime, timestamp FROM ChineseSeq WHERE ime = ?1 "
     "ORDER BY id;"_sql},
    {"SelectFreqFromChineseSeqByTextKeyIME",
     "SELECT freq FROM ChineseSeq WHERE Text = ?1 AND Keystroke = ?2 AND ime = ?3;"_sql},
    {"UpdateChineseSeq",
     "UPDATE ChineseSeq SET freq = ?1, inputSubSeq1 = ?2, inputSubSeq2 = ?3, timestamp = ?4 "
     "WHERE Text = ?5 AND Keystroke = ?6 AND ime = ?7;"_sql},
    {"InsertChineseSeq",
     "INSERT INTO ChineseSeq (Text, Keystroke, inputSubSeq1, inputSubSeq2, freq, ime, timestamp) "
     "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7);"_sql},
    {"DeleteChineseSeqByTextIME", "DELETE FROM ChineseSeq WHERE Text = ?1 AND ime = ?2;"_sql},
};

const NamedStatement& sql(const char* name) { return statementNamed(kStatements, name); }

}  // namespace

ChineseUserDB::ChineseUserDB() = default;

bool ChineseUserDB::isOwnTable(const std::string& name) const {
    // Adds this store's table to those the base class already recognizes.
    return name == "ChineseSeq" || UserDatabase::isOwnTable(name);
}

int ChineseUserDB::checkIfTableCreated() {
    // A store of another version is left exactly as it is; the version check then refuses it.
    std::string message;
    const int version = checkIfDBInfoConsist(message);
    // -1 stands for that other version: setup ends here without reporting an error, and nothing
    // below may touch the file. Any other nonzero value is passed up as a failure.
    if (version == -1) return 0;
    if (version != 0) return version;

    // IF NOT EXISTS keeps the rows of an existing store. The statements above write Text and
    // Keystroke where the table has text and keystroke; SQLite ignores case in column names.
    int rc = executeSQLCmd(
        "CREATE TABLE IF NOT EXISTS ChineseSeq (id INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL, "
        "keystroke TEXT NOT NULL, text TEXT NOT NULL, inputSubSeq1 TEXT NULL, inputSubSeq2 TEXT NULL, "
        "ime TEXT NOT NULL, timestamp INTEGER DEFAULT 0, freq INTEGER DEFAULT 1);"_sql);
    if (rc != 0) {
        SearchTypingLog::stream() << "SQLite3 error! msg in CREATE TABLE ChineseSeq:" << m_lastError << "\n";
        return rc;
    }
    // These have to follow the CREATE TABLE, since SQLite cannot prepare a statement for a table
    // that does not exist yet.
    for (const char* name : {"InsertSeq", "SelectSeqByIME"}) {
        rc = setPrepareStatement(name, sql(name).sql);
        if (rc != 0) return rc;
    }
    rc = createCachedSentencesTable();
    if (rc != 0) return rc;
    // Comes last, so a setup that failed at an earlier step returns before the version record is
    // written.
    return addDBInfo();
}

bool ChineseUserDB::isChineseSeqExist(ChineseCandidate& c) {
    const NamedStatement& s = sql("SelectFreqFromChineseSeqByTextKeyIME");
    AutoSQLite3Statement st(getPrepareStatement(s.name, s.sql));
    if (!st.get()) return false;
    st.get()->bind_text(1, c.text);
    st.get()->bind_text(2, c.keystroke);
    st.get()->bind_text(3, c.ime);
    if (st.get()->step() != SQLITE_ROW) return false;
    // Overwrites the caller's frequency on a hit and leaves it alone on a miss. A caller with a
    // new value to store must set it after this call.
    c.freq = FrequencyValue::clamp(st.get()->column_int64(0));
    return true;
}

int ChineseUserDB::updateChineseSeq(const ChineseCandidate& c) {
    const NamedStatement& s = sql("UpdateChineseSeq");
    AutoSQLite3Statement st(getPrepareStatement(s.name, s.sql));
    if (!st.get()) return 1;
    // Parameters 1 to 4 are the new values and 5 to 7 pick the entry. The time comes from the
    // clock, so c.timestamp is ignored.
    st.get()->bind_int64(1, c.freq);
    st.get()->bind_text(2, c.inputSubSeq1);
    st.get()->bind_text(3, c.inputSubSeq2);
    st.get()->bind_int64(4, SearchTypingClock::now());
    st.get()->bind_text(5, c.text);
    st.get()->bind_text(6, c.keystroke);
    st.get()->bind_text(7, c.ime);
    return st.get()->step();
}

// Does not look for an existing entry: inserting the same one twice leaves two rows, and a later
// updateChineseSeq changes both.
int ChineseUserDB::insertChineseSeq(const ChineseCandidate& c) {
    const NamedStatement& s = sql("InsertChineseSeq");
    AutoSQLite3Statement st(getPrepareStatement(s.name, s.sql));
    if (!st.get()) return 1;
    SearchTypingLog::stream() << "INSERT with inputSubSeq1 set to " << c.inputSubSeq1 << "\n";
    st.get()->bind_text(1, c.text);
    st.get()->bind_text(2, c.keystroke);
    st.get()->bind_text(3, c.inputSubSeq1);
    st.get()->bind_text(4, c.inputSubSeq2);
    st.get()->bind_int64(5, c.freq);
    st.get()->bind_text(6, c.ime);
    st.get()->bind_int64(7, SearchTypingClock::now());
    return st.get()->step();
}

int ChineseUserDB::deleteChineseSeqByTextIME(const std::string& text, const std::string& ime) {
    const NamedStatement& s = sql("DeleteChineseSeqByTextIME");
    AutoSQLite3Statement st(getPrepareStatement(s.name, s.sql));
    // Here a failed preparation gives -1, while update and insert give 1, so callers should test
    // for 101 instead of one particular failure value.
    if (!st.get()) return -1;
    st.get()->bind_text(1, text);
    st.get()->bind_text(2, ime);
    return st.get()->step();
}

// out is not cleared, so entries of several input methods can be gathered by repeated calls.
// Ordering by id returns them in the order they were inserted.
void ChineseUserDB::restoreCandidateByIME(const std::string& ime, std::vector<ChineseCandidate>& out) {
    AutoSQLite3Statement st(getPrepareStatement("SelectSeqByIME"));
    if (!st.get()) return;
    st.get()->bind_text(1, ime);
    while (st.get()->step() == SQLITE_ROW) {
        ChineseCandidate c;
        c.text = columnText(st.get(), 0);
        c.keystroke = columnText(st.get(), 1);
        // The head keystroke has no column of its own, so it is derived again from the keystroke
        // on loading.
        c.setHeadKeystroke(c.keystroke);
        c.inputSubSeq1 = columnText(st.get(), 2);
        c.inputSubSeq2 = columnText(st.get(), 3);
        // freq has 16 bits: a stored 70000 is clamped to 65535, where a plain conversion would
        // wrap to 4464 and rank the entry far too low.
        c.freq = FrequencyValue::clamp(st.get()->column_int64(4));
        c.ime = columnText(st.get(), 5);
        c.timestamp = st.get()->column_int64(6);
        out.push_back(std::move(c));
    }
}
