// The learned words and sentences of the English user store, its upgrade and its table creation.
#include "search_typing/EnglishUserDB.h"

#include "search_typing/NamedStatement.h"
#include "search_typing/SQLCommands.h"
#include "search_typing/SearchTypingClock.h"
#include "search_typing/SearchTypingLog.h"
#include "util/AutoSQLite3Statement.h"
#include "util/SQLiteLike.h"

namespace {

// A prefix match is a LIKE over the escaped text (so its own "%", "_" and "\" match only themselves) and a
// byte comparison of the start, since LIKE ignores the case of ASCII letters.
const NamedStatement kStatements[] = {
    {"SelectIDByTypeWord", "SELECT id FROM ZeltoDict WHERE type = ?1 AND word = ?2 LIMIT 1;"_sql},
    {"SelectIDByTypeSentence", "SELECT id FROM ZeltoDict WHERE type = ?1 AND word = ?2 LIMIT 1;"_sql},
    {"SelectIDByTypeSentencePrefix",
     "SELECT id FROM ZeltoDict WHERE type = ?1 AND word LIKE ?2 ESCAPE '\\' AND substr(word, 1, length(?3)) = ?3 "
     "LIMIT 1;"_sql},
    {"UpdateTypeByID", "UPDATE ZeltoDict SET type = ?1, timestamp = ?2 WHERE id = ?3;"_sql},
    {"UpdateTypeByWord", "UPDATE ZeltoDict SET type = ?1, timestamp = ?2 WHERE word = ?3;"_sql},
    {"UpdateTypeByWordPrefix",
     "UPDATE ZeltoDict SET type = ?1, timestamp = ?2 WHERE word LIKE ?3 ESCAPE '\\' AND "
     "substr(word, 1, length(?4)) = ?4;"_sql},
    {"DeleteSentenceInCache", "DELETE FROM ZeltoDict WHERE type = ?1 AND word = ?2;"_sql},
    {"SelectFreqByWord", "SELECT freq FROM ZeltoDict WHERE type = ?1 AND word = ?2;"_sql},
    {"UpdateFreq",
     "UPDATE ZeltoDict SET userkeystroke = ?1, freq = ?2, timestamp = ?3 WHERE type = ?4 AND word = ?5;"_sql},
    {"InsertDict",
     "INSERT INTO ZeltoDict (word, keystroke, userkeystroke, timestamp, type, code) VALUES (?1, ?2, ?3, ?4, ?5, ?6);"_sql},
    {"SelectWord",
     "SELECT word, keystroke, freq, timestamp, userkeystroke FROM ZeltoDict WHERE type = ?1 "
     "ORDER BY timestamp DESC, id DESC;"_sql},
    {"SelectCopyAndPaste",
     "SELECT sentence, keystroke FROM CopyAndPaste WHERE ime IS NULL ORDER BY timestamp ASC, rowid ASC LIMIT 1;"_sql},
};

// Gives methods the SQL along with the name, so that getPrepareStatement can prepare a statement
// on its first use instead of at opening.
const NamedStatement& sql(const char* name) { return statementNamed(kStatements, name); }

// The older tables of learned entries, read by the upgrade.
const SQLite3Format kSelectOlder[] = {
    "SELECT seq, word, key, timestamp, freq FROM Acronym ORDER BY id;"_sql,
    "SELECT seq, word, key, timestamp, freq FROM SubSeq ORDER BY id;"_sql,
};

// A null text gives an empty string, because out starts empty and charpoinToLowerString leaves it
// alone on null.
std::string lowered(const char* text) {
    std::string out;
    EnglishUserDB::charpoinToLowerString(out, text);
    return out;
}

// Goes through a C string, so text after an embedded zero byte is dropped.
std::string lowered(const std::string& text) { return lowered(text.c_str()); }

}  // namespace

const char* const EnglishUserDB::kNotSetMessage = "English User DB not set!";

EnglishUserDB::EnglishUserDB() = default;

void EnglishUserDB::charpoinToLowerString(std::string& out, const char* text) {
    // Null leaves out with its old content rather than clearing it.
    if (!text) return;
    out = text;
    // Only ASCII capitals change, whatever the locale; the bytes of multi-byte UTF-8 characters
    // lie outside this range and stay whole.
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
}

int EnglishUserDB::checkIfTableCreated() {
    // A store of another version is left exactly as it is; the version check then refuses it.
    std::string message;
    const int version = checkIfDBInfoConsist(message);
    // Success here lets the open go through without creating a table or copying a row. Any other
    // non-zero code means the record could not be read, and fails the open.
    if (version == -1) return 0;
    if (version != 0) return version;

    // Must be asked before createTable, after which the table exists in any case. It makes the
    // upgrade run only for a store that had no ZeltoDict: a file holding just Acronym is copied on
    // this opening and not on the next.
    const bool hadTable = SQLCommands::IsTableExist(m_DB.get(), "ZeltoDict");
    int rc = SQLCommands::createTable(m_DB.get(), SQLCommands::ZeltoDict);
    if (rc != 0) return takeError();
    rc = SQLCommands::createTable(m_DB.get(), SQLCommands::CopyAndPaste);
    if (rc != 0) return takeError();
    // Follows the table creation because the copied rows go into ZeltoDict. In a new file the
    // older tables are absent and each copy step returns at once.
    if (!hadTable) upgradeDB();
    // Prepared only now, since SQLite cannot prepare a statement on a table that does not exist
    // yet.
    const NamedStatement prepared[] = {
        {"InsertCachedSentences",
         "INSERT INTO ZeltoDict (word, keystroke, ime, timestamp, type, code) VALUES (?1, ?2, ?3, ?4, ?5, ?6);"_sql},
        {"SelectCachedSentences",
         "SELECT word, keystroke, ime FROM ZeltoDict WHERE type = ?1 ORDER BY timestamp ASC, id ASC;"_sql},
        {"SelectCachedSentencesEngNoIME",
         "SELECT word, keystroke FROM ZeltoDict WHERE type = ?1 AND ime IS NULL ORDER BY timestamp ASC, id ASC;"_sql},
    };
    for (const NamedStatement& s : prepared) {
        rc = setPrepareStatement(s.name, s.sql);
        if (rc != 0) return rc;
    }
    // This result becomes that of openDB(), so a version record that cannot be written fails the
    // opening.
    return addDBInfo();
}

// The table and type must be passed as a matching pair: table is only tested for existence, while
// type picks the query and the hash. Every type but kAcronymSentence reads SubSeq.
void EnglishUserDB::copyOlderTable(const char* table, int type) {
    if (!SQLCommands::IsTableExist(m_DB.get(), table)) return;
    auto rows = m_DB->prepare(kSelectOlder[type == kAcronymSentence ? 0 : 1]);
    if (!rows) return;
    beginTransaction();
    while (rows->step() == SQLITE_ROW) {
        const char* seq = rows->column_text(0);
        const std::string word = columnText(rows.get(), 1);
        // The key column stands in only when seq is null, not when it is empty: a null seq with
        // key "HTH" gives "hth". If both are null the keystroke is empty.
        const std::string keystroke = lowered(seq ? seq : rows->column_text(2));
        // Phrases and words are hashed by different functions, both over the lowered keystroke, so
        // the lowering has to come first.
        const std::uint32_t code = type == kAcronymSentence ? m_hashCode.GeneratePhraseHashCode(keystroke)
                                                            : m_hashCode.GenerateWordHashCode(keystroke);
        // "%q" doubles single quotes, so "don't" is stored intact instead of ending the literal.
        // The code is widened to long long to match "%lld", which also keeps large unsigned values
        // positive.
        m_DB->execute(
            "INSERT INTO ZeltoDict (word, keystroke, userkeystroke, timestamp, freq, type, code) "
            "VALUES ('%q', '%q', '', %lld, %lld, %d, %lld);"_sql,
            word, keystroke, rows->column_int64(3), rows->column_int64(4), type, static_cast<long long>(code));
    }
    endTransaction();
}

// The older sentences bring only a text and a keystroke, so time and frequency are left to the
// defaults of ZeltoDict. They take the general hash rather than the word or phrase one.
void EnglishUserDB::copyOlderSentences() {
    if (!SQLCommands::IsTableExist(m_DB.get(), "CachedSentences")) return;
    auto rows = m_DB->prepare("SELECT sentence, keystroke FROM CachedSentences;"_sql);
    if (!rows) return;
    beginTransaction();
    while (rows->step() == SQLITE_ROW) {
        const std::string keystroke = lowered(columnText(rows.get(), 1));
        m_DB->execute("INSERT INTO ZeltoDict (word, keystroke, type, code) VALUES ('%q', '%q', %d, %lld);"_sql,
                      columnText(rows.get(), 0), keystroke, static_cast<int>(kSentence),
                      static_cast<long long>(m_hashCode.GenerateHashCode(keystroke)));
    }
    endTransaction();
}

// The older tables are read but neither emptied nor dropped, so running this again would try to
// insert the same rows again. The test for an existing ZeltoDict in checkIfTableCreated prevents
// that on later openings.
void EnglishUserDB::upgradeDB() {
    if (!m_DB || !m_isOpen) return;
    copyOlderTable("Acronym", kAcronymSentence);
    copyOlderTable("SubSeq", kSubSeqWord);
    copyOlderSentences();
}

// A positive result is a row id; anything else is a negated SQLite code, such as -101 when no row
// matches, or -1 when the statement cannot be prepared. The name must fit asPrefix, because only
// the prefix query has a third parameter.
int EnglishUserDB::findLearnedRow(const char* name, int type, const std::string& word, bool asPrefix) {
    const NamedStatement& s = sql(name);
    AutoSQLite3Statement st(getPrepareStatement(s.name, s.sql));
    if (!st.get()) return -1;
    st.get()->bind_int(1, type);
    if (asPrefix) {
        // For "50%" the pattern is the escaped text plus one wildcard, and ?3 is the plain "50%".
        // For "The" the pattern also lets "then" through, and the byte comparison then rejects it
        // while keeping "They".
        st.get()->bind_text(2, escapeLike(word) + "%");
        st.get()->bind_text(3, word);
    } else {
        st.get()->bind_text(2, word);
    }
    const int rc = st.get()->step();
    return rc == SQLITE_ROW ? st.get()->column_int(0) : -rc;
}

int EnglishUserDB::deleteWordInSubseq(const std::string& word) {
    // Without this test the preparing getPrepareStatement would open a closed store just to delete
    // from it.
    if (!m_isOpen) {
        m_lastError = kNotSetMessage;
        return -1;
    }
    const int id = findLearnedRow("SelectIDByTypeWord", kSubSeqWord, word, false);
    // Covers both a word that is not there and a query that failed.
    if (id <= 0) return -1;
    {
        const NamedStatement& s = sql("UpdateTypeByID");
        AutoSQLite3Statement st(getPrepareStatement(s.name, s.sql));
        if (!st.get()) return -1;
        // The row is kept and only changes its type and time, so the word remains on record as
        // deleted while restoreSubseq, which asks for kSubSeqWord, no longer returns it.
        st.get()->bind_int(1, kDeletedSubSeqWord);
        st.get()->bind_int64(2, SearchTypingClock::now());
        st.get()->bind_int(3, id);
        st.get()->step();
    }
    // The second look-up decides the answer, not the update's own code: -101 becomes 101 when the
    // word is gone. Only one id was changed, so a second row with the same word would give 100.
    const int again = findLearnedRow("SelectIDByTypeWord", kSubSeqWord, word, false);
    return again > 0 ? SQLITE_ROW : -again;
}

int EnglishUserDB::deleteSentenceInAcronym(const std::string& sentence, bool asPrefix) {
    if (!m_isOpen) {
        m_lastError = kNotSetMessage;
        return -1;
    }
    // The same query runs before and after the update, so both answers are about the same set of
    // rows.
    const char* find = asPrefix ? "SelectIDByTypeSentencePrefix" : "SelectIDByTypeSentence";
    if (findLearnedRow(find, kAcronymSentence, sentence, asPrefix) <= 0) return -1;
    {
        const NamedStatement& s = sql(asPrefix ? "UpdateTypeByWordPrefix" : "UpdateTypeByWord");
        AutoSQLite3Statement st(getPrepareStatement(s.name, s.sql));
        if (!st.get()) return -1;
        st.get()->bind_int(1, kDeletedAcronym);
        st.get()->bind_int64(2, SearchTypingClock::now());
        if (asPrefix) {
            // The pattern and the plain prefix follow type and time here, so they are ?3 and ?4
            // rather than ?2 and ?3 as in the look-up.
            st.get()->bind_text(3, escapeLike(sentence) + "%");
            st.get()->bind_text(4, sentence);
        } else {
            st.get()->bind_text(3, sentence);
        }
        st.get()->step();
    }
    const int again = findLearnedRow(find, kAcronymSentence, sentence, asPrefix);
    // 101 means no acronym sentence matches any more, 100 that one still does.
    return again > 0 ? SQLITE_ROW : -again;
}

int EnglishUserDB::deleteSentenceInCache(const std::string& sentence) {
    if (!m_isOpen) {
        m_lastError = kNotSetMessage;
        return -1;
    }
    const NamedStatement& s = sql("DeleteSentenceInCache");
    AutoSQLite3Statement st(getPrepareStatement(s.name, s.sql));
    if (!st.get()) return -1;
    st.get()->bind_int(1, kSentence);
    st.get()->bind_text(2, sentence);
    // The row is really removed, unlike the learned words and sentences that only change type. A
    // DELETE that matches nothing also ends with 101, so the result does not tell whether the
    // sentence was there.
    return st.get()->step();
}

int EnglishUserDB::getFreqByWord(const std::string& word, bool subseq) {
    const NamedStatement& s = sql("SelectFreqByWord");
    AutoSQLite3Statement st(getPrepareStatement(s.name, s.sql));
    // There is no open test before this, so asking a closed store makes getPrepareStatement open
    // it; updateWord and insertWordIntoDB behave the same way.
    if (!st.get()) return 0;
    st.get()->bind_int(1, subseq ? kSubSeqWord : kAcronymSentence);
    st.get()->bind_text(2, word);
    return st.get()->step() == SQLITE_ROW ? st.get()->column_int(0) : 0;
}

// Stores freq as the new total and adds nothing: to go from 3 to 4 the caller passes 4. The answer
// is 101 even when no row has this type and word, so a caller that needs the row must find out
// separately, for instance with getFreqByWord.
int EnglishUserDB::updateWord(const std::string& userKeystroke, int freq, const std::string& word, bool subseq) {
    const NamedStatement& s = sql("UpdateFreq");
    AutoSQLite3Statement st(getPrepareStatement(s.name, s.sql));
    if (!st.get()) return 1;
    st.get()->bind_text(1, userKeystroke);
    st.get()->bind_int(2, freq);
    st.get()->bind_int64(3, SearchTypingClock::now());
    st.get()->bind_int(4, subseq ? kSubSeqWord : kAcronymSentence);
    st.get()->bind_text(5, word);
    return st.get()->step();
}

// Does not look for an existing row first. The frequency is not among the inserted columns and so
// takes the table's default; success is 101.
int EnglishUserDB::insertWordIntoDB(const std::string& word, const std::string& keystroke,
                                    const std::string& userKeystroke, bool subseq) {
    const NamedStatement& s = sql("InsertDict");
    AutoSQLite3Statement st(getPrepareStatement(s.name, s.sql));
    if (!st.get()) return 1;
    st.get()->bind_text(1, word);
    st.get()->bind_text(2, lowered(keystroke));
    st.get()->bind_text(3, lowered(userKeystroke));
    st.get()->bind_int64(4, SearchTypingClock::now());
    st.get()->bind_int(5, subseq ? kSubSeqWord : kAcronymSentence);
    st.get()->bind_int64(6, m_hashCode.GenerateHashCode(keystroke));
    return st.get()->step();
}

namespace {

// One body serves both candidate types, which share the members used here. Rows arrive newest
// first, with the higher id first among equal times, and are appended to whatever out already
// holds.
template <typename Candidate>
void restoreLearned(EnglishUserDB& db, int type, std::vector<Candidate>& out) {
    const NamedStatement& s = sql("SelectWord");
    AutoSQLite3Statement st(db.getPrepareStatement(s.name, s.sql));
    if (!st.get()) return;
    st.get()->bind_int(1, type);
    while (st.get()->step() == SQLITE_ROW) {
        Candidate c;
        // Comes first because length and firstChar are taken from c.text; the length is in bytes.
        c.setStr(columnText(st.get(), 0));
        c.length = c.text.size();
        c.firstChar = c.text.empty() ? '\0' : c.text[0];
        c.keystroke = columnText(st.get(), 1);
        const long long freq = st.get()->column_int64(2);
        // Clamped before narrowing to 16 bits: 70000 becomes 65535, where a bare cast would wrap
        // to 4464, and a negative value becomes 0.
        c.freq = static_cast<std::uint16_t>(freq < 0 ? 0 : (freq > 65535 ? 65535 : freq));
        c.timestamp = st.get()->column_int64(3);
        // A null column leaves the member at its initial value.
        if (const char* user = st.get()->column_text(4)) c.userKeystroke = user;
        out.push_back(std::move(c));
    }
}

}  // namespace

void EnglishUserDB::restoreSubseq(std::vector<SubSeqCandidate>& out) { restoreLearned(*this, kSubSeqWord, out); }

// Sentences moved to kDeletedAcronym by deleteSentenceInAcronym are left out, since the query asks
// for kAcronymSentence alone.
void EnglishUserDB::restoreAcronym(std::vector<AcronymCandidate>& out) { restoreLearned(*this, kAcronymSentence, out); }

void EnglishUserDB::restoreCopyAndPaste(TextKeystrokesPair& out, int) {
    const NamedStatement& s = sql("SelectCopyAndPaste");
    AutoSQLite3Statement st(getPrepareStatement(s.name, s.sql));
    // With no matching row, out keeps its previous content. The query takes the oldest entry whose
    // ime is null, and nothing here removes it, so a second call returns the same entry as long as
    // the table is unchanged.
    if (!st.get() || st.get()->step() != SQLITE_ROW) return;
    out.text = columnText(st.get(), 0);
    out.keystrokes = lowered(columnText(st.get(), 1));
}
