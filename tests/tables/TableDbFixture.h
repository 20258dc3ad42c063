// Small "imtables.db" and "tsi.db" files made by a test, the keyboard key rows they hold, a fixture over one
// table of them, and typing helpers.
#pragma once

#include <sqlite3.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "SqlFixture.h"
#include "model/Vocabulary.h"
#include "support/TestSupport.h"
#include "tables/DAOFactory.h"
#include "tables/IMTableSchema.h"
#include "tables/ZTKeySequence.h"
#include "tables/bpmfReplace.h"
#include "util/AVInputCommand.h"

namespace TablesTest {

/// One key row: the key byte and the symbol it stands for.
struct KeyRow {
    char key;
    const char* symbol;
};

/// One code row: keys, the character they type, its rank.
struct CodeRow {
    const char* key;
    const char* value;
    int ord;
};

/// The 41 symbols of the Bopomofo series one by one: 37 letters, then the tone marks ˊˇˋ˙.
inline const std::vector<std::string>& seriesSymbols()
{
    static std::vector<std::string> symbols;
    if (symbols.empty()) {
        const std::string& series = bpmfSeries();
        for (std::size_t pos = 0; pos < series.size();) {
            const std::size_t width = pos < 111 ? 3 : 2;
            symbols.push_back(series.substr(pos, width));
            pos += width;
        }
    }
    return symbols;
}

/// The symbols of the series that none of the syllables holds, in series order.
inline std::vector<std::string> symbolsMissingFrom(const std::vector<std::string>& syllables)
{
    std::vector<std::string> missing;
    for (const std::string& symbol : seriesSymbols()) {
        bool found = false;
        for (const std::string& s : syllables) found = found || s.find(symbol) != std::string::npos;
        if (!found) missing.push_back(symbol);
    }
    return missing;
}

/// The standard (Dachen) keyboard: 41 symbols on their keys.
inline std::vector<KeyRow> standardKeyRows()
{
    std::vector<KeyRow> rows;
    const std::vector<std::string>& symbols = seriesSymbols();
    for (std::size_t i = 0; i < symbols.size(); ++i) rows.push_back({bpmfStandardKeys()[i], symbols[i].c_str()});
    return rows;
}

/// The ETen keyboard, one symbol a key.
inline const std::vector<KeyRow>& etenKeyRows()
{
    static const std::vector<KeyRow> rows = {
        {'b', "ㄅ"}, {'p', "ㄆ"}, {'m', "ㄇ"}, {'f', "ㄈ"}, {'d', "ㄉ"}, {'t', "ㄊ"}, {'n', "ㄋ"}, {'l', "ㄌ"},
        {'v', "ㄍ"}, {'k', "ㄎ"}, {'h', "ㄏ"}, {'g', "ㄐ"}, {'7', "ㄑ"}, {'c', "ㄒ"}, {',', "ㄓ"}, {'.', "ㄔ"},
        {'/', "ㄕ"}, {'j', "ㄖ"}, {';', "ㄗ"}, {'\'', "ㄘ"}, {'s', "ㄙ"}, {'e', "ㄧ"}, {'x', "ㄨ"}, {'u', "ㄩ"},
        {'a', "ㄚ"}, {'o', "ㄛ"}, {'r', "ㄜ"}, {'w', "ㄝ"}, {'i', "ㄞ"}, {'q', "ㄟ"}, {'z', "ㄠ"}, {'y', "ㄡ"},
        {'8', "ㄢ"}, {'9', "ㄣ"}, {'0', "ㄤ"}, {'-', "ㄥ"}, {'=', "ㄦ"}, {'2', "ˊ"}, {'3', "ˇ"}, {'4', "ˋ"},
        {'1', "˙"},
    };
    return rows;
}

/// The Hsu keyboard: a two-symbol key has a row per symbol; where two keys give one symbol, the
/// key that gives it in every position comes first.
inline const std::vector<KeyRow>& hsuKeyRows()
{
    static const std::vector<KeyRow> rows = {
        {'b', "ㄅ"}, {'p', "ㄆ"}, {'m', "ㄇ"}, {'m', "ㄢ"}, {'f', "ㄈ"}, {'f', "ˇ"}, {'d', "ㄉ"}, {'d', "ˊ"},
        {'t', "ㄊ"}, {'n', "ㄋ"}, {'n', "ㄣ"}, {'l', "ㄌ"}, {'l', "ㄥ"}, {'l', "ㄦ"}, {'g', "ㄍ"}, {'g', "ㄜ"},
        {'k', "ㄎ"}, {'k', "ㄤ"}, {'h', "ㄏ"}, {'h', "ㄛ"}, {'j', "ㄐ"}, {'j', "ㄓ"}, {'j', "ˋ"}, {'v', "ㄑ"},
        {'v', "ㄔ"}, {'c', "ㄒ"}, {'c', "ㄕ"}, {'y', "ㄚ"}, {'r', "ㄖ"}, {'r', "ㄚ"}, {'z', "ㄗ"}, {'a', "ㄘ"},
        {'a', "ㄟ"}, {'s', "ㄙ"}, {'s', "˙"}, {'e', "ㄧ"}, {'e', "ㄝ"}, {'x', "ㄨ"}, {'u', "ㄩ"}, {'i', "ㄞ"},
        {'w', "ㄠ"}, {'o', "ㄡ"},
    };
    return rows;
}

/// The ETen 26-key keyboard, a row per symbol of each key.
inline const std::vector<KeyRow>& eten26KeyRows()
{
    static const std::vector<KeyRow> rows = {
        {'a', "ㄚ"}, {'b', "ㄅ"}, {'c', "ㄒ"}, {'c', "ㄕ"}, {'d', "ㄉ"}, {'d', "˙"}, {'e', "ㄧ"}, {'f', "ㄈ"},
        {'f', "ˊ"}, {'g', "ㄐ"}, {'g', "ㄓ"}, {'h', "ㄏ"}, {'h', "ㄦ"}, {'i', "ㄞ"}, {'j', "ㄖ"}, {'j', "ˇ"},
        {'k', "ㄎ"}, {'k', "ˋ"}, {'l', "ㄌ"}, {'l', "ㄥ"}, {'m', "ㄇ"}, {'m', "ㄢ"}, {'n', "ㄋ"}, {'n', "ㄣ"},
        {'o', "ㄛ"}, {'p', "ㄆ"}, {'p', "ㄡ"}, {'q', "ㄗ"}, {'q', "ㄟ"}, {'r', "ㄜ"}, {'s', "ㄙ"}, {'t', "ㄊ"},
        {'t', "ㄤ"}, {'u', "ㄩ"}, {'v', "ㄍ"}, {'v', "ㄑ"}, {'w', "ㄘ"}, {'w', "ㄝ"}, {'x', "ㄨ"}, {'y', "ㄔ"},
        {'z', "ㄠ"},
    };
    return rows;
}

/// The Cangjie keys a to y with their radicals.
inline const std::vector<KeyRow>& cangjieKeyRows()
{
    static const std::vector<KeyRow> rows = {
        {'a', "日"}, {'b', "月"}, {'c', "金"}, {'d', "木"}, {'e', "水"}, {'f', "火"}, {'g', "土"},
        {'h', "竹"}, {'i', "戈"}, {'j', "十"}, {'k', "大"}, {'l', "中"}, {'m', "一"}, {'n', "弓"},
        {'o', "人"}, {'p', "心"}, {'q', "手"}, {'r', "口"}, {'s', "尸"}, {'t', "廿"}, {'u', "山"},
        {'v', "女"}, {'w', "田"}, {'x', "難"}, {'y', "卜"},
    };
    return rows;
}

/// A folder holding "imtables.db" (with the fixed tables) and "tsi.db" (with word_table and the
/// "BoPoMoFo" phrase table), written through the test's own connections.
class TableDbFixture {
public:
    TableDbFixture() : m_imtables(m_dir.file("imtables.db")), m_tsi(m_dir.file("tsi.db"))
    {
        m_imtables.exec(IMTableSchema::FixedTablesSQL);
        m_tsi.exec(IMTableSchema::WordTableSQL);
        addPhraseTable(IMTableSchema::PhoneticPhraseName);
    }

    const std::string& folder() const { return m_dir.path(); }
    std::string file(const std::string& name) const { return m_dir.file(name); }
    SqlFile& imtables() { return m_imtables; }
    SqlFile& tsi() { return m_tsi; }

    /// A code table with its indexes, without a table-list row.
    void addCodeTable(const std::string& name)
    {
        for (const std::string& sql : IMTableSchema::codeTableSQL(name)) m_imtables.exec(sql);
    }
    /// A table-list row.
    void listTable(const std::string& name, const std::string& cname, const std::string& ename,
                   const std::string& subtype, int rank)
    {
        run(m_imtables, "INSERT INTO tablelist VALUES (?1, ?2, ?3, ?4, ?5)", {name, cname, ename, subtype},
            rank);
    }
    /// One row of a code table.
    void addRow(const std::string& table, const std::string& key, const std::string& value, int ord = 0)
    {
        run(m_imtables, "INSERT INTO " + IMTableSchema::quotedIdentifier(table) + " VALUES (?1, ?2, ?3)",
            {key, value}, ord);
    }
    void addKeyRows(const std::string& table, const std::vector<KeyRow>& rows)
    {
        for (const KeyRow& r : rows) addRow(table, std::string("_key_") + r.key, r.symbol);
    }
    void addCodeRows(const std::string& table, const std::vector<CodeRow>& rows)
    {
        for (const CodeRow& r : rows) addRow(table, r.key, r.value, r.ord);
    }
    void setEndKeys(const std::string& table, const std::string& keys) { addRow(table, "_property_endkey", keys); }
    /// A listed code table with a keyboard's key rows, its end keys and its codes.
    void addLayoutTable(const std::string& name, const std::string& subtype, const std::vector<KeyRow>& keys,
                        const std::string& endKeys, const std::vector<CodeRow>& codes)
    {
        addCodeTable(name);
        listTable(name, name, name, subtype, 1);
        addKeyRows(name, keys);
        setEndKeys(name, endKeys);
        addCodeRows(name, codes);
    }

    /// A phrase table of the name in tsi.db.
    void addPhraseTable(const std::string& name)
    {
        for (const std::string& sql : IMTableSchema::phraseTableSQL(name)) m_tsi.exec(sql);
    }
    /// A word of a phrase table in tsi.db (or another phrase database).
    void addPhrase(const std::string& name, const std::string& codes, const std::string& word, double logProb)
    {
        addPhraseTo(m_tsi, name, codes, word, logProb);
    }
    static void addPhraseTo(SqlFile& db, const std::string& name, const std::string& codes, const std::string& word,
                            double logProb)
    {
        const std::string id = db.value("SELECT coalesce(max(wordId), 0) + 1 FROM word_table");
        run(db, "INSERT INTO word_table VALUES (?2, ?1)", {word}, std::stoi(id));
        sqlite3_stmt* s = nullptr;
        const std::string sql = "INSERT INTO " + IMTableSchema::quotedIdentifier(name + "_char2word_table") +
                                " VALUES (?1, ?2, ?3, 0)";
        ASSERT_EQ(sqlite3_prepare_v2(db.handle(), sql.c_str(), -1, &s, nullptr), SQLITE_OK) << sql;
        sqlite3_bind_text(s, 1, codes.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(s, 2, std::stoi(id));
        sqlite3_bind_double(s, 3, logProb);
        EXPECT_EQ(sqlite3_step(s), SQLITE_DONE);
        sqlite3_finalize(s);
    }

    /// A factory over the folder; the profile store would be made in the folder too.
    std::unique_ptr<DAOFactory> factory() const
    {
        return std::make_unique<DAOFactory>(AVPath(m_dir.path()), AVPath(m_dir.file("profile.db")));
    }

    /// Runs an insert with the texts bound as ?1.. and the integer as the next parameter.
    static void run(SqlFile& db, const std::string& sql, const std::vector<std::string>& texts, int number)
    {
        sqlite3_stmt* s = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db.handle(), sql.c_str(), -1, &s, nullptr), SQLITE_OK) << sql;
        int i = 1;
        for (const std::string& t : texts) {
            sqlite3_bind_text(s, i++, t.data(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
        }
        if (i <= sqlite3_bind_parameter_count(s)) sqlite3_bind_int(s, i, number);
        EXPECT_EQ(sqlite3_step(s), SQLITE_DONE) << sql;
        sqlite3_finalize(s);
    }

private:
    ZeltoTest::TempDir m_dir;
    SqlFile m_imtables;
    SqlFile m_tsi;
};

/// A test over one table of a TableDbFixture: SetUp writes the rows, then calls open().
template <class Table>
class OneTableTest : public ::testing::Test {
protected:
    /// Makes the factory over the fixture's folder and the table over it; throws as the table does.
    void open()
    {
        factory = db.factory();
        table = std::make_unique<Table>(factory.get());
    }

    TableDbFixture db;
    std::unique_ptr<DAOFactory> factory;
    std::unique_ptr<Table> table;
};

/// The words of a look-up, in its order.
inline std::vector<std::string> words(const std::vector<Vocabulary>& vocabulary)
{
    std::vector<std::string> out;
    for (const Vocabulary& w : vocabulary) out.push_back(w.word);
    return out;
}

/// Whether the table finishes a syllable whose legal keys are the given ones.
inline bool endKeyTriggeredOn(DAOIMTable& table, const std::string& legalKeys)
{
    SequencePackage package;
    package.legalKeystrokes = legalKeys;
    return table.isEndKeyTriggered(package);
}

/// Types the keys one by one into the sequence as a user would; false at the first key refused.
inline bool typeKeys(ZTKeySequence& sequence, const std::string& keys)
{
    for (char k : keys) {
        if (!sequence.appendValidKey(AVInputCommand(static_cast<unsigned char>(k), AVInputCommand::NormalKey))) {
            return false;
        }
    }
    return true;
}

/// A key command with the given modifiers.
inline AVInputCommand key(int code, AVKeyModifiers modifiers = 0)
{
    return AVInputCommand(static_cast<unsigned int>(code), modifiers, AVInputCommand::NormalKey);
}

/// One real syllable as typed on a keyboard: the keys, the syllable they must give, the keys the
/// sequence holds afterwards, and whether the syllable is then complete.
struct TypedSyllable {
    const char* typed;
    const char* syllable;
    const char* legalKeys;
    bool ends;
};

/// Types each case key by key into a fresh sequence over a Bopomofo table and checks what it
/// holds: the syllable as code and as shown, the legal keys and whether the syllable is complete.
inline void expectTypedSyllables(DAOIMTable& table, const std::vector<TypedSyllable>& cases)
{
    for (const TypedSyllable& c : cases) {
        ZTKeySequence sequence(nullptr, &table);
        ASSERT_TRUE(typeKeys(sequence, c.typed)) << c.typed;
        EXPECT_EQ(sequence.code(), c.syllable) << c.typed;
        EXPECT_EQ(sequence.representation(), c.syllable) << c.typed;
        EXPECT_EQ(sequence.sequence(), c.legalKeys) << c.typed;
        EXPECT_EQ(table.isEndKeyTriggered(sequence.sequencePackage()), c.ends) << c.typed;
    }
}

/// Fails, naming them, when the cases leave symbols of the series untyped.
inline void expectEverySymbolTyped(const std::vector<TypedSyllable>& cases)
{
    std::vector<std::string> syllables;
    for (const TypedSyllable& c : cases) syllables.push_back(c.syllable);
    std::string missing;
    for (const std::string& s : symbolsMissingFrom(syllables)) missing += s;
    EXPECT_EQ(missing, "") << "symbols no case types";
}

}  // namespace TablesTest
