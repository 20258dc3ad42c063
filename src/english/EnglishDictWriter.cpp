// The DictEn.db writer shared by the data build and the test fixtures.
#include "english/EnglishDictWriter.h"

#include <algorithm>
#include <cstdio>

#include "english/EnglishSyllableUtil.h"
#include "english/HashCodeUtility.h"
#include "english/ZtCandidateInfo.h"
#include "util/SQLite3.h"

namespace {

// Builds the dictionary database from entries gathered beforehand. The add method sets words and
// phrases apart, and write gives them consecutive ids, words grouped by initial letter and phrases
// after them, then stores the inflection patterns and syllable rows. Each entry passes through
// bindEntry, which rewinds one shared statement and binds all ten columns anew. The work goes into
// a temporary file within one transaction, and the target path is touched only by the closing
// rename.
int bindEntry(SQLite3Statement& insert, int id, const EnglishDictEntry& e, std::uint32_t code,
              const std::string& syllable) {
    insert.reset();
    insert.bind_int(1, id);
    insert.bind_text(2, e.mWord);
    insert.bind_text(3, e.mKeystroke);
    insert.bind_int(4, static_cast<int>(e.mType));
    // SQLite keeps bound values across a reset, so an empty tag must be bound as NULL or the row
    // would inherit the previous one's tag.
    if (e.mTag.empty()) insert.bind_null(5);
    else insert.bind_text(5, e.mTag);
    insert.bind_int(6, e.mFreq);
    // A code is an unsigned 32-bit number and may not fit an int, for example 3000000000. A double
    // holds it exactly, and the column's INTEGER affinity stores it as an integer.
    insert.bind_double(7, static_cast<double>(code));
    if (e.mNextWords.empty()) insert.bind_null(8);
    else insert.bind_text(8, e.mNextWords);
    insert.bind_int(9, 0);
    if (syllable.empty()) insert.bind_null(10);
    else insert.bind_text(10, syllable);
    return insert.step();
}

}  // namespace

bool EnglishDictWriter::add(const EnglishDictEntry& entry) {
    // The letter loop in write walks only 'a' to 'z'; a word with another first character would
    // match no letter and hold up the words sorted after it.
    if (entry.mKeystroke.empty() || entry.mKeystroke[0] < 'a' || entry.mKeystroke[0] > 'z') return false;
    if (entry.mType == kZtTypePhrase) m_phrases.push_back(entry);
    else m_words.push_back(entry);
    return true;
}

bool EnglishDictWriter::write(const std::string& path, std::string& error) const {
    const std::string temporary = path + ".tmp";
    // A leftover from an interrupted run would already hold the tables and make the schema step
    // fail.
    std::remove(temporary.c_str());
    SQLite3 db;
    if (db.open(temporary.c_str(), false) != SQLITE_OK) {
        error = "cannot create " + temporary;
        return false;
    }
    const auto failed = [&](const std::string& what) {
        // The message is read before closing, since it belongs to the open connection.
        error = what + " in " + temporary + ": " + sqlite3_errmsg(db.handle);
        db.close();
        std::remove(temporary.c_str());
        return false;
    };
    // Without a journal SQLite cannot roll back, so after a failure the whole temporary file is
    // discarded.
    db.execute("PRAGMA journal_mode = OFF"_sql);
    if (db.execute(
            "CREATE TABLE EnglishDict (id INTEGER PRIMARY KEY, Word TEXT NOT NULL, Keystroke TEXT NOT NULL, "
            "type INTEGER, tag TEXT, freq INTEGER, code INTEGER, ime TEXT, timestamp INTEGER, syllable TEXT);"
            "CREATE TABLE keyindex (key TEXT, start INTEGER, end INTEGER);"
            "CREATE TABLE tenses (idx INTEGER, type TEXT, typekeystroke TEXT);"
            "CREATE TABLE syllable (word TEXT, highlight TEXT);"
            "CREATE INDEX IndexWord ON EnglishDict (Word);"
            "CREATE INDEX IndexType ON EnglishDict (type);"_sql) != SQLITE_OK)
        return failed("schema");
    if (db.execute("BEGIN"_sql) != SQLITE_OK) return failed("begin");

    std::vector<const EnglishDictEntry*> words;
    for (const EnglishDictEntry& e : m_words) words.push_back(&e);
    // The system search scans a letter's rows in id order up to a row limit and a result limit, so the most
    // used words go first; ties go by keys, then by word, whatever order they were added in.
    std::sort(words.begin(), words.end(), [](const EnglishDictEntry* a, const EnglishDictEntry* b) {
        if (a->mKeystroke[0] != b->mKeystroke[0]) return a->mKeystroke[0] < b->mKeystroke[0];
        if (a->mFreq != b->mFreq) return a->mFreq > b->mFreq;
        if (a->mKeystroke != b->mKeystroke) return a->mKeystroke < b->mKeystroke;
        return a->mWord < b->mWord;
    });

    HashCodeUtility hash;
    auto insert = db.prepare(
        "INSERT INTO EnglishDict (id, Word, Keystroke, type, tag, freq, code, ime, timestamp, syllable) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_sql);
    auto keyRow = db.prepare("INSERT INTO keyindex (key, start, end) VALUES (?, ?, ?)"_sql);
    if (!insert || !keyRow) return failed("prepare");
    int id = 1;
    std::size_t w = 0;
    for (char letter = 'a'; letter <= 'z'; ++letter) {
        // With two words under 'a' and one under 'c', 'a' gets 1 to 2, 'b' gets 3 to 2, which is
        // an empty range, and 'c' gets 3 to 3.
        const int first = id;
        for (; w < words.size() && words[w]->mKeystroke[0] == letter; ++w, ++id) {
            const EnglishDictEntry& e = *words[w];
            const std::string syllable = e.mType == 0 ? EnglishSyllableUtil::getWordSyllableDBString(e.mKeystroke) : "";
            if (bindEntry(*insert, id, e, hash.GenerateWordHashCode(e.mKeystroke), syllable) != SQLITE_DONE)
                return failed("word " + e.mWord);
        }
        keyRow->reset();
        keyRow->bind_text(1, std::string(1, letter));
        keyRow->bind_int(2, first);
        keyRow->bind_int(3, id - 1);
        if (keyRow->step() != SQLITE_DONE) return failed("keyindex");
    }
    for (const EnglishDictEntry& e : m_phrases)
        if (bindEntry(*insert, id++, e, hash.GeneratePhraseHashCode(e.mKeystroke), "") != SQLITE_DONE)
            return failed("phrase " + e.mWord);

    auto tense = db.prepare("INSERT INTO tenses (idx, type, typekeystroke) VALUES (?, ?, ?)"_sql);
    if (!tense) return failed("prepare");
    for (std::size_t i = 0; i < m_patterns.size(); ++i) {
        tense->reset();
        // The stored index is the pattern's place in the list, counted from 0, so reordering the
        // patterns changes what each index means.
        tense->bind_int(1, static_cast<int>(i));
        tense->bind_text(2, m_patterns[i]);
        tense->bind_text(3, m_patterns[i]);
        if (tense->step() != SQLITE_DONE) return failed("tenses");
    }
    auto syllable = db.prepare("INSERT INTO syllable (word, highlight) VALUES (?, ?)"_sql);
    if (!syllable) return failed("prepare");
    for (const EnglishSyllableRow& row : m_syllables) {
        syllable->reset();
        syllable->bind_text(1, row.mWord);
        syllable->bind_text(2, row.mHighlight);
        if (syllable->step() != SQLITE_DONE) return failed("syllable");
    }
    // The dot form releases the statement itself, while the arrow form used above only rewinds it.
    // SQLite does not fully close a connection that still has live statements, so all four go
    // before the close.
    insert.reset();
    keyRow.reset();
    tense.reset();
    syllable.reset();
    if (db.execute("COMMIT"_sql) != SQLITE_OK) return failed("commit");
    db.close();
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        error = "cannot rename " + temporary + " to " + path;
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}
