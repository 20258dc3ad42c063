// Look-ups of one keystroke table through its prepared statements.
#include "tables/IMTable.h"

#include <utf8.h>

#include <exception>

#include "tables/DAOFactory.h"
#include "tables/IMTableSchema.h"
#include "tables/ZTOneToOneKeyboardLayout.h"
#include "util/AVSystemUtility.h"
#include "util/AutoSQLite3Statement.h"
#include "util/GeneralUtility.h"

namespace {

// Answers the look-ups of one code table with statements that are prepared once and shared by all
// calls. A look-up picks its statement by StatementId, resets it, binds the values and steps
// through the rows. Three memos stand before the look-ups for single values, symbol keys and first
// values of a code, and they keep an answer only when its query did not fail. Construction depends
// on its order, because the phrase name and the end keys are themselves read through the prepared
// statements.
struct StatementDef {
    SQLite3Format sql;
    bool overTheTable;  // the format takes the table name as its one "%w" value
};

// In the order of IMTable::StatementId. Typed keys reach the LIKE patterns escaped, so only the
// wildcards a caller puts in on purpose match more than themselves.
const StatementDef kStatements[] = {
    {"SELECT key FROM \"%w\" WHERE value=?1 AND key > '_key_' and key <= '_key_~';"_sql, true},
    {"SELECT key FROM \"%w\" WHERE key like?1 ESCAPE '\\' ORDER BY ord, key LIMIT 3"_sql, true},
    {"SELECT value FROM \"%w\" WHERE key=?1 LIMIT 1;"_sql, true},
    {"SELECT key FROM \"%w\" WHERE value=?1"_sql, true},
    {"SELECT value, ord, key FROM \"%w\" WHERE key=?1 ORDER BY ord"_sql, true},
    {"SELECT value, ord, key FROM \"%w\" WHERE key=?1 ORDER BY ord LIMIT 3"_sql, true},
    {"SELECT value, ord, key FROM \"%w\" WHERE key like?1 ESCAPE '\\' group by value ORDER BY key , ord"_sql, true},
    {"SELECT value, ord, key FROM \"%w\" WHERE key like?1 ESCAPE '\\' group by value ORDER BY key, ord LIMIT 3"_sql,
     true},
    {"SELECT word FROM radical WHERE radical = ?1 AND stroke = ?2 ORDER BY word"_sql, false},
    {"SELECT radical FROM radical WHERE word = ?1"_sql, false},
    {"SELECT count(distinct stroke) FROM radical WHERE radical = ?1"_sql, false},
    {"SELECT value FROM \"%w\" WHERE key LIKE ?1 ESCAPE '\\' OR key LIKE ?2 ESCAPE '\\' LIMIT 1"_sql, true},
    {"SELECT DISTINCT stroke FROM radical WHERE radical = ?1 ORDER BY stroke"_sql, false},
};

std::string text(SQLite3Statement* s, int column)
{
    // SQL NULL arrives as a null pointer, from which no std::string may be built; callers see it
    // as empty text.
    const char* t = s->column_text(column);
    return t ? std::string(t) : std::string();
}

// The name with NUL bytes written as "\\0", for messages.
std::string printable(const std::string& name)
{
    std::string out;
    for (char c : name) {
        if (c == '\0') out += "\\0";
        else out += c;
    }
    return out;
}

bool startsWith(const std::string& s, const char* prefix)
{
    // A string shorter than the prefix compares unequal: "_ke" does not start with "_key_".
    return s.compare(0, std::char_traits<char>::length(prefix), prefix) == 0;
}

}  // namespace

IMTable::IMTable(const std::string& name, SQLite3* tableDb, SQLite3* phraseDb, bool isPhonetic,
                 KeyboardLayout::Enum layout, bool bypassingDigits, int maxKeySequenceLength)
    : m_tableDb(tableDb),
      m_phraseDb(phraseDb),
      m_name(name),
      m_isPhonetic(isPhonetic),
      m_layout(layout),
      m_bypassingDigits(bypassingDigits),
      m_maxKeySequenceLength(maxKeySequenceLength)
{
    // StatementId indexes the array, so a text added without its enumerator, or the reverse, stops
    // the build. Only the number is checked: two texts in swapped places would still compile, so
    // keep both lists in step by hand.
    static_assert(sizeof(kStatements) / sizeof(kStatements[0]) == StatementCount, "one text per statement");
    // Checked before the name is written into any SQL text.
    if (!IMTableSchema::isUsableTableName(m_name)) {
        throw std::runtime_error("illegal table name[" + printable(m_name) + "]?");
    }
    // Must come before the getOneValueByKey calls below, which would otherwise use a null
    // statement.
    prepareStatements();
    const std::string phraseName = m_isPhonetic ? std::string(IMTableSchema::PhoneticPhraseName)
                                                : getOneValueByKey(IMTableSchema::PropertyEnglishName);
    m_tsi = std::make_shared<MultiTsiDBManager>(m_phraseDb, phraseName, std::vector<SQLite3*>());
    // Kept for the table's lifetime, so isEndKey is a plain search in memory; without the property
    // row the string is empty and isEndKey is false for every key.
    m_endKeys = getOneValueByKey(IMTableSchema::PropertyEndKeys);
}

IMTable::~IMTable() = default;

std::string IMTable::statementText(SQLite3Format sql, const SQLite3FormatArg* args, std::size_t count)
{
    std::string out;
    // When the values cannot be formatted, the bare format is returned, so the exception message
    // still shows which statement failed.
    if (!SQLite3FormatDetail::formatSQL(sql.text(), args, count, out)) out = sql.text();
    return out;
}

void IMTable::prepareStatements()
{
    for (int id = 0; id < StatementCount; ++id) {
        const StatementDef& def = kStatements[id];
        // The radical statements name their table themselves and have no "%w", so they are
        // prepared without a value. createSQLCommand throws rather than return null, so once this
        // loop ends each slot is filled and the look-ups use statement() unchecked.
        m_statements[id] = def.overTheTable ? createSQLCommand(m_tableDb, def.sql, m_name)
                                            : createSQLCommand(m_tableDb, def.sql);
    }
}

std::string IMTable::getOneKeystrokeByBpmf(const std::string& symbol)
{
    if (const std::string* known = m_keyOfSymbol.find(symbol)) return *known;
    AutoSQLite3Statement s(statement(KeyOfSymbol));
    // The statement is shared between calls, and SQLite refuses new bindings on one that was
    // stepped and not reset.
    s.get()->reset();
    s.get()->bind_text(1, symbol);
    const int rc = s.get()->step();
    // A failed step is not remembered, so the next call asks again; a missing row, in contrast, is
    // remembered as empty.
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) return std::string();
    const std::string key = rc == SQLITE_ROW ? text(s.get(), 0) : std::string();
    // Only the last byte of the row's key is the keystroke: "_key_a" gives "a". The emptiness test
    // keeps size() - 1 from wrapping around.
    return m_keyOfSymbol.remember(symbol, key.empty() ? std::string() : key.substr(key.size() - 1));
}

std::string IMTable::bpmfs2Keystrokes(const std::string& symbols)
{
    // utf8::next throws on malformed input, so the whole string is checked before the walk starts.
    if (!utf8::is_valid(symbols.begin(), symbols.end())) {
        _grumbleOnly("IMTable: symbols of table %s are not valid UTF-8", m_name.c_str());
        return std::string();
    }
    std::string keys;
    for (auto it = symbols.begin(); it != symbols.end();) {
        const auto start = it;
        utf8::next(it, symbols.end());
        // The bytes from start to it are one whole code point; a Bopomofo symbol takes three bytes
        // in UTF-8.
        const std::string key = getOneKeystrokeByBpmf(std::string(start, it));
        // One symbol without a key empties the whole answer, so callers get keys for all the
        // symbols or none, never a sequence with a gap.
        if (key.empty()) return std::string();
        keys += key;
    }
    return keys;
}

std::vector<std::string> IMTable::getKeysByValue(const std::string& value)
{
    std::vector<std::string> keys;
    // An empty value would otherwise match the rows whose value is empty.
    if (value.empty()) return keys;
    AutoSQLite3Statement s(statement(KeysOfValue));
    s.get()->reset();
    s.get()->bind_text(1, value);
    while (s.get()->step() == SQLITE_ROW) keys.push_back(text(s.get(), 0));
    return keys;
}

std::vector<std::string> IMTable::getKeystrokesOfTheWord(const avu8string& word)
{
    std::vector<std::string> keys;
    for (const std::string& key : getKeysByValue(word)) {
        // A symbol can also be the value of a "_key_" or "_punctuation_" row. Those keys describe
        // a single keyboard key and are not codes that type the word.
        if (startsWith(key, IMTableSchema::KeyPrefix) || startsWith(key, IMTableSchema::PunctuationPrefix)) continue;
        keys.push_back(key);
    }
    return keys;
}

KeyboardLayout::Enum IMTable::getKeyboardLayout()
{
    return m_layout;
}

bool IMTable::bypassingDigits()
{
    return m_bypassingDigits;
}

int IMTable::getMaxKeySequenceLength()
{
    return m_maxKeySequenceLength;
}

bool IMTable::isEndKey(char key)
{
    return m_endKeys.find(key) != std::string::npos;
}

bool IMTable::isEndKeyTriggered(const SequencePackage& package)
{
    // back() on an empty string is undefined, so this test has to come first.
    if (package.legalKeystrokes.empty()) return false;
    return isEndKey(package.legalKeystrokes.back());
}

std::vector<std::string> IMTable::getNearFullCodes(const std::vector<std::string>&)
{
    return {};
}

void IMTable::setTsiDBs(const std::vector<std::string>& names)
{
    // An empty list leaves the phrase sources as they are.
    if (names.empty()) return;
    DAOFactory* factory = m_factory;
    if (!factory) {
        try {
            factory = DAOFactory::getInstance();
        } catch (const std::exception& e) {
            // Extra phrases are optional: without a factory the table goes on with the sources it
            // already has.
            _grumbleOnly("IMTable: no extra phrase databases for %s: %s", m_name.c_str(), e.what());
            return;
        }
    }
    std::vector<std::string> paths;
    for (const std::string& name : names) {
        const AVPath path = factory->tableFolder().addSubPath(name);
        // Names without a file are dropped here, so update can receive the connections of an empty
        // path list.
        if (AVSystemUtility::fileExists(path)) paths.push_back(path.toU8());
    }
    m_tsi->update(factory->getExTsiDBConnections(paths));
}

bool IMTable::isKeyForRotatingTopCandidates(const OVInputCommand& key, bool spaceRotates)
{
    // The Ctrl combination rotates whatever spaceRotates says; the space key, code 32, needs that
    // flag.
    if (key.withCtrl() && key.code() == 17) return true;
    return spaceRotates && key.code() == 32;
}

std::string IMTable::getOneValueByKey(const std::string& key)
{
    // A remembered empty string is a hit too, since find signals a miss by a null pointer. Keys
    // without a row thus also skip the database.
    if (const std::string* known = m_oneValue.find(key)) return *known;
    AutoSQLite3Statement s(statement(OneValue));
    s.get()->reset();
    s.get()->bind_text(1, key);
    const int rc = s.get()->step();
    if (rc == SQLITE_ROW) return m_oneValue.remember(key, text(s.get(), 0));
    // Only a look-up that ran to its end says there is no row.
    return rc == SQLITE_DONE ? m_oneValue.remember(key, std::string()) : std::string();
}

std::string IMTable::getOneValueByKeyPrefix(const std::string& prefix)
{
    // An empty prefix would turn into the pattern "%", which matches any key.
    if (prefix.empty()) return std::string();
    const std::string escaped = IMTableSchema::escapeLike(prefix);
    AutoSQLite3Statement s(statement(ValueByPrefix));
    s.get()->reset();
    s.get()->bind_text(1, escaped);
    // The prefix "a_" is bound as "a\_" and "a\_%". Unescaped, its underscore would stand for any
    // character and "ab" would match as well.
    s.get()->bind_text(2, escaped + "%");
    return s.get()->step() == SQLITE_ROW ? text(s.get(), 0) : std::string();
}

bool IMTable::isVocabulary(const std::string& code)
{
    return !getOneValueByKey(code).empty();
}

bool IMTable::isPartialMatching(const std::string& keys)
{
    if (keys.find_first_of("*?") == std::string::npos) return false;
    // Wildcards alone do not make a pattern, as they could match the whole table: "a*" is partial,
    // while "**" and "ab" are looked up as exact keys.
    return keys.find_first_not_of("*?") != std::string::npos;
}

std::vector<Vocabulary> IMTable::getVocablesByKeystrokes(const std::string& keys, bool limited)
{
    // The first characters of a syllable are asked for every token at every key: they are remembered.
    const bool partial = isPartialMatching(keys);
    // Only limited, exact look-ups use the memo. A full list under the same keys may be longer, so
    // the two must not share an entry.
    if (limited && !partial) {
        if (const std::vector<Vocabulary>* known = m_firstValues.find(keys)) return *known;
    }
    SQLite3Statement* chosen = nullptr;
    std::string bound = keys;
    if (partial) {
        // Escaping has to precede the wildcard exchange. The keys "a_*" become "a\_*" and then
        // "a\_%"; in the other order the new "%" would be escaped too and match only itself.
        bound = IMTableSchema::escapeLike(keys);
        for (char& c : bound) {
            if (c == '*') c = '%';
            else if (c == '?') c = '_';
        }
        chosen = statement(limited ? ValuesOfPatternLimited : ValuesOfPattern);
    } else {
        chosen = statement(limited ? ValuesOfCodeLimited : ValuesOfCode);
    }
    std::vector<Vocabulary> words;
    AutoSQLite3Statement s(chosen);
    s.get()->reset();
    s.get()->bind_text(1, bound);
    int rc;
    while ((rc = s.get()->step()) == SQLITE_ROW) {
        Vocabulary v(text(s.get(), 0), s.get()->column_double(1));
        // Taken from the row and not from the argument, because a pattern finds codes other than
        // the keys asked for.
        v.keystrokes = text(s.get(), 2);
        words.push_back(v);
    }
    s = nullptr;
    // Converting may run other statements of this table, so it waits until the rows are read.
    for (Vocabulary& v : words) v.code = convertKeystrokesToCode(v.keystrokes);
    // A list cut short by an error is still returned but not remembered, so a later call can get
    // the full one.
    if (limited && !partial && rc == SQLITE_DONE) m_firstValues.remember(keys, words);
    return words;
}

std::vector<Vocabulary> IMTable::getWordsByFullCodeset(const std::string& codes, ProfileManager* profiles, bool limited,
                                                       std::size_t minLength)
{
    return m_tsi->getWordsByFullCodeset(codes, profiles, limited, minLength);
}

bool IMTable::getRadStrokeByComposedString(const std::string& radical, std::vector<Vocabulary>& out,
                                           const std::string& strokes)
{
    AutoSQLite3Statement s(statement(CharsOfRadicalStroke));
    s.get()->reset();
    s.get()->bind_text(1, radical);
    // Bound as text; the INTEGER affinity of the column makes SQLite compare "5" as the number 5.
    s.get()->bind_text(2, strokes);
    bool found = false;
    while (s.get()->step() == SQLITE_ROW) {
        found = true;
        // Rows are appended, so what out already holds stays. They all carry the same fixed
        // number, which leaves the ORDER BY word of the statement as their only ranking.
        out.emplace_back(text(s.get(), 0), -5.515996932983398);
    }
    return found;
}

bool IMTable::getRadicalString(const std::string& word, std::string& radical, bool)
{
    AutoSQLite3Statement s(statement(RadicalOfChar));
    s.get()->reset();
    s.get()->bind_text(1, word);
    bool found = false;
    while (s.get()->step() == SQLITE_ROW) {
        found = true;
        // Each row overwrites the one before, so the last one read remains; with no row radical
        // keeps the caller's value.
        radical = text(s.get(), 0);
    }
    return found;
}

bool IMTable::getRadStrokeCountByComposedString(const std::string& radical, int& count, bool)
{
    AutoSQLite3Statement s(statement(StrokeCountsOfRadical));
    s.get()->reset();
    s.get()->bind_text(1, radical);
    // The aggregate yields a row with 0 even for an unknown radical, and a failed step also gives
    // 0. The result is true in each case, so callers must look at count.
    count = s.get()->step() == SQLITE_ROW ? s.get()->column_int(0) : 0;
    return true;
}

std::vector<int> IMTable::getRadStrokeValuesByComposedString(const std::string& radical)
{
    AutoSQLite3Statement s(statement(StrokeValuesOfRadical));
    s.get()->reset();
    s.get()->bind_text(1, radical);
    std::vector<int> strokes;
    while (s.get()->step() == SQLITE_ROW) strokes.push_back(s.get()->column_int(0));
    return strokes;
}

bool IMTable::isPhoneticBased()
{
    return m_isPhonetic;
}

std::vector<SequencePackage> IMTable::getSequencePackages(const std::string& keys)
{
    const std::string code = convertKeystrokesToCode(keys);
    return {SequencePackage{keys, code, code, keys, code, code}};
}

bool IMTable::isPunctuation(char key)
{
    // For a comma the key asked is "_punctuation_,". The question goes through the memo of
    // getOneValueByKey, so repeated keys are cheap.
    return !getOneValueByKey(std::string(IMTableSchema::PunctuationPrefix) + key).empty();
}

std::unique_ptr<ZELTO::Token> IMTable::createToken()
{
    return std::make_unique<ZELTO::Token>();
}

std::string IMTable::getSpecialModeRepresentation(const std::string& keys)
{
    // Uses the one-to-one layout directly instead of the virtual convertKeystrokesToCode, so a
    // subclass that overrides only the conversion keeps this representation.
    return ZTOneToOneKeyboardLayout(this).convertKeystrokesToCode(keys);
}

std::string IMTable::convertKeystrokesToCode(const std::string& keys)
{
    return ZTOneToOneKeyboardLayout(this).convertKeystrokesToCode(keys);
}

std::string IMTable::findCodeLike(const std::string& pattern)
{
    AutoSQLite3Statement s(statement(CodeSearch));
    s.get()->reset();
    // Bound as it comes: escaping here would turn the caller's wildcards into literal characters.
    s.get()->bind_text(1, pattern);
    return s.get()->step() == SQLITE_ROW ? text(s.get(), 0) : std::string();
}
