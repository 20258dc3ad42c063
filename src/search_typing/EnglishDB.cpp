// Look-ups in an English search-typing dictionary, and its builder.
#include "search_typing/EnglishDB.h"

#include <sqlite3.h>

#include <iostream>

#include "search_typing/NamedStatement.h"
#include "search_typing/SQLCommands.h"
#include "util/AutoSQLite3Statement.h"
#include "util/SQLiteLike.h"

namespace {

// Answers word look-ups from a read-only dictionary and can also write such a dictionary file.
// Opening prepares the statements in this table in order, and the dictionary counts as ready only
// when all succeed. Three-key look-ups read a precomputed index row, or fall back to a pattern
// search over all keystrokes when the dictionary is open but not ready. Pattern results pass
// through a small cache keyed by the typed keys. The builder works on a connection of its own and
// shares no state with the reader.
const NamedStatement kStatements[] = {
    {"GetFreqByWord", "SELECT Freq FROM EnglishDict WHERE Word = ?1;"_sql},
    {"GetWordsKeystrokesFromEnglish",
     "SELECT Word, Keystroke FROM EnglishDict WHERE Keystroke LIKE ?1 ESCAPE '\\' ORDER BY Freq DESC LIMIT ?2;"_sql},
    {"GetWordsKeystrokesFromEnglishIndex", "SELECT Words, Keystrokes FROM EnglishIndex WHERE Idx = ?1;"_sql},
};

// Every typed key, itself only, followed by a wildcard: the first key starts the keystroke, the rest follow in order.
std::string subsequencePattern(const std::string& keys) {
    std::string pattern;
    // "th" becomes "t%h%", which matches "the" and "teeth" but not "at". Empty keys give an empty
    // pattern, which matches only an empty keystroke.
    for (char c : keys) pattern += escapeLike(std::string(1, c)) + "%";
    return pattern;
}

}  // namespace

EnglishDB::EnglishDB() : Database(true), m_pool(kPoolCapacity) {}

int EnglishDB::checkIfTableCreated() {
    for (const NamedStatement& s : kStatements) {
        const int rc = setPrepareStatement(s.name, s.sql);
        // Leaves m_ready false while the statements prepared so far stay usable. If only
        // EnglishIndex is missing, the pattern search above it in the table still works.
        if (rc != 0) return rc;
    }
    m_ready = true;
    return 0;
}

int EnglishDB::getFreqByWord(const std::string& word) {
    AutoSQLite3Statement st(getPrepareStatement("GetFreqByWord"));
    // After closeDB no statement is kept, so a closed dictionary ends here. The result 0 does not
    // tell an absent word from one stored with frequency 0.
    if (!st.get()) return 0;
    st.get()->bind_text(1, word);
    return st.get()->step() == SQLITE_ROW ? st.get()->column_int(0) : 0;
}

bool EnglishDB::isWordExist(const std::string& word) {
    // Needed because the preparing getPrepareStatement would open a closed database by itself. The
    // statement is not among those readiness depends on, so this also works on an open dictionary
    // that is not ready.
    if (!m_isOpen) return false;
    AutoSQLite3Statement st(getPrepareStatement("isWordExist", "SELECT 1 FROM EnglishDict WHERE Word = ?1 LIMIT 1;"_sql));
    if (!st.get()) return false;
    st.get()->bind_text(1, word);
    return st.get()->step() == SQLITE_ROW;
}

void EnglishDB::getWordsKeystrokesFromEnglishIndex(const std::string& idx, std::ostringstream& words,
                                                   std::ostringstream& keystrokes) {
    if (!m_isOpen) return;
    if (!m_ready) {
        // For "the" this searches with "t%h%e%" instead of reading one index row.
        getWordsKeystrokesFromEnglish(idx, words, keystrokes);
        return;
    }
    AutoSQLite3Statement st(getPrepareStatement("GetWordsKeystrokesFromEnglishIndex"));
    if (!st.get()) return;
    st.get()->bind_text(1, idx);
    if (st.get()->step() != SQLITE_ROW) return;
    words << columnText(st.get(), 0) << "\n";
    keystrokes << columnText(st.get(), 1) << "\n";
}

void EnglishDB::getWordsKeystrokesFromEnglish(const std::string& keys, std::ostringstream& words,
                                              std::ostringstream& keystrokes) {
    if (!m_isOpen) return;
    CachePool<myCorpus>::ManagerItem* entry = nullptr;
    myCorpus* corpus = nullptr;
    if (m_pool.getItem(keys, &entry)) {
        corpus = entry->mItem;
    } else {
        corpus = new myCorpus;
        // The corpus enters the pool before it is filled through the same pointer, so a search
        // without any rows is cached as well and not run again while its entry stays.
        m_pool.PutItem(keys, corpus);
        AutoSQLite3Statement st(getPrepareStatement("GetWordsKeystrokesFromEnglish"));
        if (st.get()) {
            st.get()->bind_text(1, subsequencePattern(keys));
            // The size counts bytes, and only exactly two get the small limit; a single key gets
            // the large one.
            st.get()->bind_int(2, keys.size() == 2 ? 50 : 25000);
            while (st.get()->step() == SQLITE_ROW) {
                corpus->mWords << columnText(st.get(), 0) << "\n";
                corpus->mKeystrokes << columnText(st.get(), 1) << "\n";
            }
        }
        // Rows "the" and "they" give "the\nthey\n\n", and no rows give "\n". This is stored with
        // the corpus, so cached and fresh answers are identical.
        corpus->mWords << "\n";
        corpus->mKeystrokes << "\n";
    }
    words << corpus->mWords.str();
    keystrokes << corpus->mKeystrokes.str();
}

bool EnglishDB::createEnglishDB(const std::string& path, const std::vector<SubSeqCandidate>& words,
                                const std::map<std::string, std::pair<std::string, std::string>>& index) {
    SQLite3 db;
    if (db.open(path.c_str(), false) != 0) {
        // SQLite usually supplies a handle even when opening fails, and that handle carries the
        // reason.
        std::cerr << "Cannot open " << path << ": " << (db.handle ? sqlite3_errmsg(db.handle) : "no connection") << "\n";
        return false;
    }
    const auto fail = [&](std::ostream& to, const char* what) {
        // The message is read before the rollback, which would replace it. The rollback drops the
        // tables and rows written since BEGIN, so no half-filled dictionary remains.
        to << what << sqlite3_errmsg(db.handle) << "\n";
        db.execute("ROLLBACK;"_sql);
        return false;
    };
    db.execute("BEGIN;"_sql);
    if (SQLCommands::createTable(&db, SQLCommands::EnglishDict) != 0) return fail(std::cout, "CREATE TABLE EnglishDict failed: ");
    {
        auto insert = db.prepare("INSERT INTO EnglishDict (Word, Keystroke, Freq) VALUES (?1, ?2, ?3);"_sql);
        if (!insert) return fail(std::cerr, "INSERT INTO subseq failed: ");
        for (const SubSeqCandidate& c : words) {
            // SQLite refuses new bindings on a statement that has been stepped and not reset; on
            // the first pass the reset does nothing.
            insert->reset();
            insert->bind_text(1, c.text);
            insert->bind_text(2, c.keystroke);
            insert->bind_int(3, c.freq);
            // Word is unique in the table, so a repeated text in words fails here and undoes the
            // whole build.
            if (insert->step() != SQLITE_DONE) return fail(std::cerr, "INSERT INTO subseq failed: ");
        }
    }
    if (SQLCommands::createTable(&db, SQLCommands::EnglishIndex) != 0)
        return fail(std::cerr, "CREATE TABLE EnglishIndex failed: ");
    {
        auto insert = db.prepare("INSERT INTO EnglishIndex (Idx, Words, Keystrokes) VALUES (?1, ?2, ?3);"_sql);
        if (!insert) return fail(std::cerr, "INSERT INTO EnglishIndex failed: ");
        // The map's keys are distinct, so Idx cannot collide within one build. The block also ends
        // the statement's life before the commit and the close.
        for (const auto& entry : index) {
            insert->reset();
            insert->bind_text(1, entry.first);
            insert->bind_text(2, entry.second.first);
            insert->bind_text(3, entry.second.second);
            if (insert->step() != SQLITE_DONE) return fail(std::cerr, "INSERT INTO EnglishIndex failed: ");
        }
    }
    if (db.execute("COMMIT;"_sql) != 0) return fail(std::cerr, "COMMIT failed: ");
    db.close();
    return true;
}
