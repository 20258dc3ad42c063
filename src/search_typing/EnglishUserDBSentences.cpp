// The recent sentences of the English user store: rows of type 18 of ZeltoDict, and its capacity count.
#include "search_typing/EnglishUserDB.h"

#include "search_typing/NamedStatement.h"
#include "search_typing/SearchTypingClock.h"
#include "search_typing/SearchTypingLog.h"
#include "util/AutoSQLite3Statement.h"

namespace {

// Oldest first is by time of insertion, then by row id for rows of one second. Without an input method the
// deletions take only the rows without one, the rows they counted.
const NamedStatement kStatements[] = {
    {"CountCachedSentencesByIME", "SELECT count(*) FROM ZeltoDict WHERE type = ?1 AND ime = ?2;"_sql},
    {"CountCachedSentencesNoIME", "SELECT count(*) FROM ZeltoDict WHERE type = ?1 AND ime IS NULL;"_sql},
    {"deleteOverCapacityCachedSentencesByIME",
     "DELETE FROM ZeltoDict WHERE id IN (SELECT id FROM ZeltoDict WHERE type = ?1 AND ime = ?2 "
     "ORDER BY timestamp ASC, id ASC LIMIT ?3);"_sql},
    {"deleteOverCapacityCachedSentences",
     "DELETE FROM ZeltoDict WHERE id IN (SELECT id FROM ZeltoDict WHERE type = ?1 AND ime IS NULL "
     "ORDER BY timestamp ASC, id ASC LIMIT ?2);"_sql},
    {"popOldestCachedSentences",
     "DELETE FROM ZeltoDict WHERE id IN (SELECT id FROM ZeltoDict WHERE type = ?1 AND ime = ?2 "
     "ORDER BY timestamp ASC, id ASC LIMIT 1);"_sql},
    {"popOldestCachedSentencesNullIME",
     "DELETE FROM ZeltoDict WHERE id IN (SELECT id FROM ZeltoDict WHERE type = ?1 AND ime IS NULL "
     "ORDER BY timestamp ASC, id ASC LIMIT 1);"_sql},
    {"DeleteCachedSentencesByIME", "DELETE FROM ZeltoDict WHERE type = ?1 AND ime = ?2;"_sql},
    {"GetCountFrom", "SELECT count(*) FROM ZeltoDict WHERE type = ?1;"_sql},
};

const NamedStatement& sql(const char* name) { return statementNamed(kStatements, name); }

}  // namespace

// Relies on checkIfTableCreated having prepared the statement, since only its name is given here
// and no SQL text. Success is the step's 101 and not 0, so a caller has to compare with 101.
int EnglishUserDB::insertCachedSentences(const std::string& sentence, const std::string& keystroke,
                                         const std::string& ime) {
    if (sentence.empty() || keystroke.empty()) return 1;
    AutoSQLite3Statement st(getPrepareStatement("InsertCachedSentences"));
    if (!st.get()) return 1;
    std::string lower;
    // The lower-cased string is both stored and hashed below, so a row's code always agrees with
    // its keystroke: "Ni Hao" is stored as "ni hao" and hashed in that form.
    charpoinToLowerString(lower, keystroke.c_str());
    st.get()->bind_text(1, sentence);
    st.get()->bind_text(2, lower);
    // The statements for sentences without an input method test ime IS NULL. A row stored with an
    // empty text instead would be missed by their count, trim and pop.
    if (ime.empty())
        st.get()->bind_null(3);
    else
        st.get()->bind_text(3, ime);
    st.get()->bind_int64(4, SearchTypingClock::now());
    st.get()->bind_int(5, kSentence);
    st.get()->bind_int64(6, m_hashCode.GenerateHashCode(lower));
    return st.get()->step();
}

// A null pointer stands for the rows without an input method. They need a statement of their own,
// because in SQL a comparison with NULL is never true. A failed prepare or step gives 0, which the
// trimming takes as nothing to delete.
long long EnglishUserDB::countSentences(const std::string* ime) {
    const NamedStatement& s = sql(ime ? "CountCachedSentencesByIME" : "CountCachedSentencesNoIME");
    AutoSQLite3Statement st(getPrepareStatement(s.name, s.sql));
    if (!st.get()) return 0;
    st.get()->bind_int(1, kSentence);
    if (ime) st.get()->bind_text(2, *ime);
    return st.get()->step() == SQLITE_ROW ? st.get()->column_int64(0) : 0;
}

// Counts first, then deletes just the surplus from the old end: with 503 rows and a capacity of
// 500, excess is 3 and the three oldest rows go. A capacity of 0 deletes every row of the group.
void EnglishUserDB::deleteOverCapacityCachedSentences(std::size_t capacity, const std::string& ime) {
    const bool byIme = !ime.empty();
    const long long rows = countSentences(byIme ? &ime : nullptr);
    // The sign is tested before the cast, as a negative count would turn into a huge unsigned one.
    // Past this line capacity is below rows, so it fits a long long and excess is at least 1.
    if (rows <= 0 || static_cast<unsigned long long>(rows) <= capacity) return;
    const long long excess = rows - static_cast<long long>(capacity);
    const NamedStatement& s = sql(byIme ? "deleteOverCapacityCachedSentencesByIME" : "deleteOverCapacityCachedSentences");
    AutoSQLite3Statement st(getPrepareStatement(s.name, s.sql));
    if (!st.get()) return;
    st.get()->bind_int(1, kSentence);
    // The limit is parameter 3 when the input method takes parameter 2, and parameter 2 otherwise.
    if (byIme) {
        st.get()->bind_text(2, ime);
        st.get()->bind_int64(3, excess);
    } else {
        st.get()->bind_int64(2, excess);
    }
    st.get()->step();
}

// A negative capacity counts as 0, which empties the stored group and appends nothing.
bool EnglishUserDB::restoreCachedSentencesNoIME(std::deque<TextKeystrokesPair>& out, int capacity) {
    const std::size_t limit = capacity > 0 ? static_cast<std::size_t>(capacity) : 0;
    // Trimming has to come before reading. The rows are read oldest first, so with five rows and a
    // capacity of 3 an untrimmed read would stop before the two newest.
    deleteOverCapacityCachedSentences(limit, "");
    AutoSQLite3Statement st(getPrepareStatement("SelectCachedSentencesEngNoIME"));
    if (!st.get()) return true;
    st.get()->bind_int(1, kSentence);
    // Sentences already in out count towards the limit. The size is tested first, so no row is
    // fetched once out is full.
    while (out.size() < limit && st.get()->step() == SQLITE_ROW)
        out.emplace_back(columnText(st.get(), 0), columnText(st.get(), 1));
    return true;
}

// A delete that matches no row also ends with 101, so the answer does not tell whether a sentence
// was removed.
int EnglishUserDB::popOldestCachedSentences(const std::string& ime) {
    const bool byIme = !ime.empty();
    const NamedStatement& s = sql(byIme ? "popOldestCachedSentences" : "popOldestCachedSentencesNullIME");
    AutoSQLite3Statement st(getPrepareStatement(s.name, s.sql));
    if (!st.get()) return 1;
    st.get()->bind_int(1, kSentence);
    if (byIme) st.get()->bind_text(2, ime);
    return st.get()->step();
}

// An empty ime is compared as an empty text here and does not select the rows holding NULL, unlike
// in popOldestCachedSentences.
int EnglishUserDB::clearCachedSentencesByIME(const std::string& ime) {
    const NamedStatement& s = sql("DeleteCachedSentencesByIME");
    AutoSQLite3Statement st(getPrepareStatement(s.name, s.sql));
    if (!st.get()) return 1;
    st.get()->bind_int(1, kSentence);
    st.get()->bind_text(2, ime);
    return st.get()->step();
}

// Any non-zero answer means no room. That includes the code of a failed open, which is returned in
// place of a count.
int EnglishUserDB::checkIfExceedCapacity(const std::string& table) {
    if (m_capacity == 0) return 0;
    const int open = ensureDBOpen();
    if (open != 0) return open;
    if (table != "SubSeq" && table != "Acronym") {
        SearchTypingLog::stream() << "checkIfExceedCapacity: " << table << " is not a table of this store\n";
        return 0;
    }
    const NamedStatement& s = sql("GetCountFrom");
    // The table name picks the row type only; it never enters the SQL.
    AutoSQLite3Statement st(getPrepareStatement(std::string(s.name) + table, s.sql));
    if (!st.get()) return 0;
    st.get()->bind_int(1, table == "SubSeq" ? kSubSeqWord : kAcronymSentence);
    if (st.get()->step() != SQLITE_ROW) return 0;
    const long long count = st.get()->column_int64(0);
    // Reaching the capacity already counts as full: with a capacity of 500, 499 rows answer 0 and
    // 500 rows answer 500.
    if (count < 0 || static_cast<unsigned long long>(count) < m_capacity) return 0;
    m_lastError = kStoreFullMessage;
    // The count is capped to fit an int: 3000000000 rows answer 2147483647, where a plain cast
    // could turn negative and look like an error code.
    return count > 0x7fffffffLL ? 0x7fffffff : static_cast<int>(count);
}
