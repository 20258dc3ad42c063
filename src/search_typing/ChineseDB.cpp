// Look-ups in the Chinese search-typing dictionary.
#include "search_typing/ChineseDB.h"

#include "search_typing/FrequencyValue.h"
#include "search_typing/NamedStatement.h"
#include "util/AutoSQLite3Statement.h"

namespace {

// Answers dictionary look-ups through prepared statements that are fetched by name.
// checkIfTableCreated has to succeed first: it prepares the statements listed here and sets
// m_ready, without which the look-ups return empty and recordCount returns -1. A look-up binds its
// keys, steps, and copies the columns into candidates or streams.
const NamedStatement kStatements[] = {
    {"GetCandidateByText", "SELECT keystroke, freq FROM ChineseDict WHERE ime = ?1 AND text = ?2;"_sql},
    {"GetCandidatesByKeystroke",
     "SELECT text, freq FROM ChineseDict WHERE ime = ?1 AND keystroke = ?2 ORDER BY freq ASC;"_sql},
    {"GetTextKeystrokesFromChineseIndex", "SELECT Texts, Keystrokes FROM ChineseIndex WHERE Idx = ?1 AND IME = ?2;"_sql},
};

}  // namespace

ChineseDB::ChineseDB() : Database(true) {}

int ChineseDB::checkIfTableCreated() {
    for (const NamedStatement& s : kStatements) {
        const int rc = setPrepareStatement(s.name, s.sql);
        if (rc != 0) return rc;
    }
    // Set only after every statement is prepared. SQLite cannot prepare a query on a missing table
    // or column, so this also proves that the file has the expected layout.
    m_ready = true;
    return 0;
}

ChineseCandidate ChineseDB::getCandidateByText(const std::string& ime, const std::string& text) {
    ChineseCandidate c;
    if (!m_ready) return c;
    AutoSQLite3Statement st(getPrepareStatement("GetCandidateByText"));
    if (!st.get()) return c;
    st.get()->bind_text(1, ime);
    st.get()->bind_text(2, text);
    // The query has no ORDER BY, so when a text has several keystrokes, whichever row SQLite
    // yields first is used. Fields are filled only after this test, which keeps a miss entirely
    // empty.
    if (st.get()->step() != SQLITE_ROW) return c;
    c.text = text;
    c.keystroke = columnText(st.get(), 0);
    c.setHeadKeystroke(c.keystroke);
    c.ime = ime;
    c.freq = FrequencyValue::clamp(st.get()->column_int64(1));
    return c;
}

std::vector<ChineseCandidate> ChineseDB::getCandidateByKeystroke(const std::string& ime,
                                                                 const std::string& keystroke) {
    std::vector<ChineseCandidate> out;
    if (!m_ready) return out;
    AutoSQLite3Statement st(getPrepareStatement("GetCandidatesByKeystroke"));
    if (!st.get()) return out;
    st.get()->bind_text(1, ime);
    st.get()->bind_text(2, keystroke);
    while (st.get()->step() == SQLITE_ROW) {
        ChineseCandidate c;
        c.freq = FrequencyValue::clamp(st.get()->column_int64(1));
        // Tested after clamping, so a negative stored frequency is left out like 0.
        // getCandidateByText has no such filter.
        if (c.freq == 0) continue;
        c.keystroke = keystroke;
        c.setHeadKeystroke(keystroke);
        c.ime = ime;
        c.text = columnText(st.get(), 0);
        out.push_back(c);
    }
    return out;
}

void ChineseDB::getTextKeystrokesFromChineseIndex(const std::string& idx, const std::string& ime,
                                                  std::ostringstream& texts, std::ostringstream& keystrokes) {
    if (!m_ready) return;
    AutoSQLite3Statement st(getPrepareStatement("GetTextKeystrokesFromChineseIndex"));
    if (!st.get()) return;
    st.get()->bind_text(1, idx);
    st.get()->bind_text(2, ime);
    if (st.get()->step() != SQLITE_ROW) return;
    // The stored lists lack a final line feed; adding one keeps the next call's lines apart.
    // Appending "a\nb" and then "c" gives "a\nb\nc\n".
    if (const char* t = st.get()->column_text(0)) texts << t << "\n";
    if (const char* k = st.get()->column_text(1)) keystrokes << k << "\n";
}

std::string ChineseDB::indexKeyFor(const std::string& keys) {
    // Cut by bytes: "NiHao" gives "nih", "N" gives "n", and no keys give an empty index key.
    std::string idx = keys.substr(0, 3);
    for (char& c : idx)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return idx;
}

long long ChineseDB::recordCount() {
    if (!m_ready) return -1;
    // This statement is not in kStatements, so its SQL is passed along with the name. An empty
    // table answers 0, which differs from the -1 of a failure.
    AutoSQLite3Statement st(getPrepareStatement("CountChineseDict", "SELECT count(*) FROM ChineseDict;"_sql));
    if (!st.get() || st.get()->step() != SQLITE_ROW) return -1;
    return st.get()->column_int64(0);
}
