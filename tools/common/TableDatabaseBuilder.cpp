// Writes the installed table database "imtables.db".
#include "common/TableDatabaseBuilder.h"

#include "common/BuildDatabase.h"
#include "common/Punctuation.h"
#include "tables/IMTableSchema.h"

#include <set>

namespace DataBuild {
namespace {

// Writes the code table of one input method, its table-list row and its indexes.
class CodeTableWriter {
public:
    // Keeps references only, so the database, the table's description and the counts must outlive
    // the writer.
    CodeTableWriter(BuildDatabase& db, const InputTableInfo& table, TableDatabaseCounts& counts)
        : m_db(db), m_table(table), m_counts(counts) {}

    // Must run before any row is written, since it creates the table and prepares the insert that
    // row() uses. The first statement of the schema is run now; the others are kept for end(), so
    // the indexes are built over the finished rows and need no update at each insert. listRow is
    // the caller's prepared statement, shared by all tables.
    DataResult begin(std::size_t listRow) {
        const std::vector<std::string> sql = IMTableSchema::codeTableSQL(m_table.sqlName);
        if (sql.empty()) return DataResult::failure(DataStatus::Invalid, m_table.sqlName + ": unusable table name");
        m_indexes.assign(sql.begin() + 1, sql.end());
        DataResult r = m_db.exec(sql.front());
        if (r.ok()) r = m_db.prepare("INSERT INTO " + IMTableSchema::quotedIdentifier(m_table.sqlName) + " VALUES (?1, ?2, ?3)", m_insert);
        if (r.ok()) r = m_db.run(listRow, {m_table.name, m_table.chineseName, m_table.englishName, m_table.subtype,
                                            static_cast<long long>(m_table.rank)});
        return r;
    }
    // Writes a row without counting it; properties and key names use it directly, codes come
    // through code().
    DataResult row(const std::string& key, const std::string& value, long long ord = 0) {
        return m_db.run(m_insert, {key, value, ord});
    }
    // Counts rows and distinct key strings apart: three characters under one code add 3 to
    // codeRows and 1 to codes.
    DataResult code(const std::string& keys, const std::string& value, long long ord) {
        ++m_counts.codeRows[m_table.name];
        if (m_seen.insert(keys).second) ++m_counts.codes[m_table.name];
        return row(keys, value, ord);
    }
    DataResult end() {
        for (const std::string& sql : m_indexes) {
            DataResult r = m_db.exec(sql);
            if (!r.ok()) return r;
        }
        return DataResult::success();
    }

private:
    BuildDatabase& m_db;
    const InputTableInfo& m_table;
    TableDatabaseCounts& m_counts;
    std::size_t m_insert = 0;
    std::vector<std::string> m_indexes;
    std::set<std::string> m_seen;
};

// Every kind but these two is treated as phonetic. A further shape keyboard would have to be named
// here and also get its own choice of codes in writeCodeTable, where anything that is not Cangjie
// takes the Simplex codes.
bool isPhonetic(KeyboardKind kind) { return kind != KeyboardKind::Cangjie && kind != KeyboardKind::Simplex; }

// Fills one table in a fixed sequence: properties, key names, punctuation, then the codes
// themselves, and the indexes last. Properties, key names and codes share the same three columns
// and are told apart by their key text, so one insert statement serves them all.
DataResult writeCodeTable(BuildDatabase& db, std::size_t listRow, const Lexicon& lexicon, const InputTableInfo& table,
                          TableDatabaseCounts& counts) {
    CodeTableWriter w(db, table, counts);
    DataResult r = w.begin(listRow);
    if (r.ok()) r = w.row(IMTableSchema::PropertyEndKeys, TableDatabaseBuilder::endKeys(table));
    // The module shows these names; a shape table's English-name row names its phrase table instead.
    if (r.ok()) r = w.row(IMTableSchema::PropertyChineseName, table.chineseName);
    if (r.ok()) r = w.row(IMTableSchema::PropertyEnglishName, table.phraseName.empty() ? table.englishName : table.phraseName);
    for (const KeyRow& k : keyRows(table.kind)) {
        if (!r.ok()) return r;
        if (k.key == '?') continue;  // the question-mark key is written with the punctuation below
        r = w.row(IMTableSchema::KeyPrefix + std::string(1, k.key), k.symbol);
    }
    // Punctuation keys the keyboard leaves free; "?" keeps standing for the wildcard after other keys.
    for (const PunctuationKey& p : punctuationKeys()) {
        if (!r.ok()) return r;
        if (isSymbolKey(table.kind, p.key)) continue;
        // Taking front() below relies on write() having refused any punctuation key that offers no
        // symbol.
        const std::vector<std::string> symbols = offeredSymbols(p.key);
        const std::string key(1, p.key);
        r = w.row(IMTableSchema::KeyPrefix + key, symbols.front());
        if (r.ok()) r = w.row(IMTableSchema::PunctuationPrefix + key, symbols.front());
        // The position becomes the order value, so the first offered symbol gets 0 and the offered
        // order survives in the table.
        for (std::size_t i = 0; r.ok() && i < symbols.size(); ++i) r = w.code(key, symbols[i], static_cast<long long>(i));
    }
    if (!r.ok()) return r;

    if (isPhonetic(table.kind)) {
        const SyllableKeys keys(table.kind, lexicon.pinyin);
        for (const SyllableEntry& s : lexicon.syllables) {
            const std::string k = keys.keysOf(s.zhuyin);
            // An empty key string means that this keyboard cannot type the syllable; it is counted
            // for the report and skipped, and the build goes on.
            if (k.empty()) {
                ++counts.untypable[table.name];
                continue;
            }
            // The order value restarts at 0 for each syllable and follows the order of its
            // characters in the lexicon.
            for (std::size_t i = 0; r.ok() && i < s.characters.size(); ++i)
                r = w.code(k, s.characters[i].character, static_cast<long long>(i));
            if (!r.ok()) return r;
        }
    } else {
        const ShapeCodes& codes = table.kind == KeyboardKind::Cangjie ? lexicon.cangjie3 : lexicon.simplex;
        for (const auto& code : codes) {
            for (std::size_t i = 0; r.ok() && i < code.second.size(); ++i)
                r = w.code(code.first, code.second[i], static_cast<long long>(i));
            if (!r.ok()) return r;
        }
    }
    return w.end();
}

}  // namespace

// Adds the punctuation keys the keyboard leaves free to the table's own end keys, each once: with
// end keys "34" and free keys "4" and ",", the result is "34,".
std::string TableDatabaseBuilder::endKeys(const InputTableInfo& table) {
    std::string keys = table.endKeys;
    for (const PunctuationKey& p : punctuationKeys())
        if (!isSymbolKey(table.kind, p.key) && keys.find(p.key) == std::string::npos) keys += p.key;
    return keys;
}

DataResult TableDatabaseBuilder::write(const Lexicon& lexicon, const std::string& path, TableDatabaseCounts& counts) {
    counts = TableDatabaseCounts();
    // Runs before the database is created, so a refused punctuation table does not touch the file
    // at path. The empty test must come first, as front() needs an element. Comparing the first
    // offered symbol with the first listed one catches a key whose main symbol was dropped and
    // would otherwise silently type its second.
    for (const PunctuationKey& p : punctuationKeys())
        if (offeredSymbols(p.key).empty() || offeredSymbols(p.key).front() != p.symbols.front())
            return DataResult::failure(DataStatus::Invalid, path + ": punctuation key '" + std::string(1, p.key) +
                                                                "' types a symbol Big5 lacks");
    BuildDatabase db;
    DataResult r = db.create(path);
    if (r.ok()) r = db.exec(IMTableSchema::FixedTablesSQL);
    // A placeholder until prepare() sets it. If an earlier step failed it stays 0, but the loop
    // tests r before its first use; radical and pinyin below work the same way.
    std::size_t listRow = 0;
    if (r.ok())
        r = db.prepare("INSERT INTO " + IMTableSchema::quotedIdentifier(IMTableSchema::TableList) +
                           " (name, cname, ename, subtype, rankid) VALUES (?1, ?2, ?3, ?4, ?5)",
                       listRow);
    for (const InputTableInfo& table : installedInputTables()) {
        if (!r.ok()) return r;
        r = writeCodeTable(db, listRow, lexicon, table, counts);
    }

    std::size_t radical = 0, pinyin = 0;
    if (r.ok())
        r = db.prepare("INSERT INTO " + IMTableSchema::quotedIdentifier(IMTableSchema::RadicalTable) +
                           " (radical, stroke, word) VALUES (?1, ?2, ?3)",
                       radical);
    for (const RadicalEntry& e : lexicon.radicals) {
        if (!r.ok()) return r;
        r = db.run(radical, {e.radical, static_cast<long long>(e.residualStrokes), e.character});
        // Counted before the result is looked at; a failed insert stops the loop on its next pass,
        // or is caught after the loop if it was the last row.
        ++counts.radicalRows;
    }
    if (r.ok())
        r = db.prepare("INSERT INTO " + IMTableSchema::quotedIdentifier(IMTableSchema::PinyinMap) +
                           " (pho, hen, gnk) VALUES (?1, ?2, ?3)",
                       pinyin);
    for (const PinyinSyllable& p : lexicon.pinyin) {
        if (!r.ok()) return r;
        r = db.run(pinyin, {p.zhuyin, p.hanyu, p.tongyong});
        ++counts.pinyinRows;
    }
    if (!r.ok()) return r;
    // Reached only when every insert has succeeded, so a build that failed earlier returns without
    // finishing the database.
    return db.finish();
}

}  // namespace DataBuild
