// The keystroke table over one code table of the installed table database and the phrase database.
#pragma once

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "tables/DAOIMTable.h"
#include "util/LookupMemo.h"
#include "tables/MultiTsiDBManager.h"
#include "util/SQLite3.h"

class DAOFactory;

/// A table of "imtables.db" answered through statements prepared once at construction (the answers
/// of single keys, of one symbol's key and of a code's first values are remembered); phrases
/// come from "tsi.db" (under "BoPoMoFo" for phonetic tables, else under the table's
/// "_property_ename") and from the extra phrase databases added by setTsiDBs. Texts are UTF-8,
/// keys single bytes. Look-ups never fail: missing rows give empty answers.
class IMTable : public DAOIMTable {
public:
    /// Over the two connections (not owned; they must outlive the table). Throws
    /// std::runtime_error "illegal SQL statement[<sql>]?" when a statement cannot be prepared
    /// (no such code table, no phrase table of the phrase name, null connection), and
    /// "illegal table name[<name>]?" for an empty name, one with a NUL byte or invalid UTF-8.
    IMTable(const std::string& name, SQLite3* tableDb, SQLite3* phraseDb, bool isPhonetic,
            KeyboardLayout::Enum layout, bool bypassingDigits, int maxKeySequenceLength);
    ~IMTable() override;
    IMTable(const IMTable&) = delete;
    IMTable& operator=(const IMTable&) = delete;

    std::string getOneKeystrokeByBpmf(const std::string& symbol) override;
    /// Empty, with a diagnostic, when the symbols are not valid UTF-8.
    std::string bpmfs2Keystrokes(const std::string& symbols) override;
    std::vector<std::string> getKeysByValue(const std::string& value) override;
    std::vector<std::string> getKeystrokesOfTheWord(const avu8string& word) override;
    KeyboardLayout::Enum getKeyboardLayout() override;
    bool bypassingDigits() override;
    int getMaxKeySequenceLength() override;
    bool isEndKey(char key) override;
    bool isEndKeyTriggered(const SequencePackage& package) override;
    std::vector<std::string> getNearFullCodes(const std::vector<std::string>& codes) override;
    /// Adds the existing files among the names (looked up beside "tsi.db") as extra phrase
    /// sources; a database already in use, or one that cannot be opened, adds nothing.
    void setTsiDBs(const std::vector<std::string>& names) override;
    bool isKeyForRotatingTopCandidates(const OVInputCommand& key, bool spaceRotates) override;
    std::string getOneValueByKey(const std::string& key) override;
    bool isVocabulary(const std::string& code) override;
    /// Exact keys are looked up as they are; keys holding "*" or "?" besides other keys are a
    /// pattern (typed '%', '_' and '\' stay literal), one row per distinct value by key then ord.
    std::vector<Vocabulary> getVocablesByKeystrokes(const std::string& keys, bool limited) override;
    std::vector<Vocabulary> getWordsByFullCodeset(const std::string& codes, ProfileManager* profiles, bool limited,
                                                  std::size_t minLength) override;
    bool getRadStrokeByComposedString(const std::string& radical, std::vector<Vocabulary>& out,
                                      const std::string& strokes) override;
    bool getRadicalString(const std::string& word, std::string& radical, bool flag) override;
    bool getRadStrokeCountByComposedString(const std::string& radical, int& count, bool flag) override;
    std::vector<int> getRadStrokeValuesByComposedString(const std::string& radical) override;
    bool isPhoneticBased() override;
    /// One package: the keys as keys and legal keys, their one-to-one code in the four code fields.
    std::vector<SequencePackage> getSequencePackages(const std::string& keys) override;
    bool isPunctuation(char key) override;
    std::unique_ptr<ZELTO::Token> createToken() override;
    /// The one-to-one code of the keys.
    std::string getSpecialModeRepresentation(const std::string& keys) override;
    /// The value of each key's "_key_" row (key lower-cased), concatenated; keys without a row add nothing.
    std::string convertKeystrokesToCode(const std::string& keys) override;

    /// Value of the first row whose key is the prefix or starts with it (typed '%', '_' literal); empty for "".
    std::string getOneValueByKeyPrefix(const std::string& prefix);
    /// True when the keys hold "*" or "?" and something else besides the wildcards.
    static bool isPartialMatching(const std::string& keys);

    /// Prepares one statement (a literal format with its values, see SQLite3Format). Throws
    /// std::runtime_error "illegal SQL statement[<sql>]?" when it cannot be prepared.
    template <typename... Args>
    static std::shared_ptr<SQLite3Statement> createSQLCommand(SQLite3* connection, SQLite3Format sql,
                                                              const Args&... values)
    {
        std::shared_ptr<SQLite3Statement> statement;
        if (connection && connection->handle) statement = connection->prepare(sql, values...);
        if (!statement) {
            const SQLite3FormatArg args[] = {SQLite3FormatArg(values)..., SQLite3FormatArg()};
            throw std::runtime_error("illegal SQL statement[" + statementText(sql, args, sizeof...(Args)) + "]?");
        }
        return statement;
    }

    /// The table's SQL name.
    const std::string& tableName() const { return m_name; }
    /// Number of extra phrase databases in use.
    std::size_t extraPhraseDbCount() const override { return m_tsi->extraCount(); }

protected:
    /// Sets the factory that resolves and opens extra phrase databases; without one the
    /// process-wide factory is asked.
    void setFactory(DAOFactory* factory) { m_factory = factory; }
    /// The key of the first code that matches the LIKE pattern (ESCAPE '\'), by ord then key;
    /// empty when none. The pattern's wildcards are the caller's; escape typed keys with
    /// IMTableSchema::escapeLike.
    std::string findCodeLike(const std::string& pattern);

    SQLite3* tableDb() const { return m_tableDb; }

private:
    enum StatementId {
        KeyOfSymbol,
        CodeSearch,
        OneValue,
        KeysOfValue,
        ValuesOfCode,
        ValuesOfCodeLimited,
        ValuesOfPattern,
        ValuesOfPatternLimited,
        CharsOfRadicalStroke,
        RadicalOfChar,
        StrokeCountsOfRadical,
        ValueByPrefix,
        StrokeValuesOfRadical,
        StatementCount
    };

    static std::string statementText(SQLite3Format sql, const SQLite3FormatArg* args, std::size_t count);
    void prepareStatements();
    SQLite3Statement* statement(StatementId id) const { return m_statements[id].get(); }

    SQLite3* m_tableDb;
    SQLite3* m_phraseDb;
    std::string m_name;
    bool m_isPhonetic;
    KeyboardLayout::Enum m_layout;
    bool m_bypassingDigits;
    int m_maxKeySequenceLength;
    std::string m_endKeys;
    std::shared_ptr<MultiTsiDBManager> m_tsi;
    std::shared_ptr<SQLite3Statement> m_statements[StatementCount];
    DAOFactory* m_factory = nullptr;
    // The installed table never changes while it is open, so answers asked again come from memory.
    LookupMemo<std::string> m_oneValue{4096};
    LookupMemo<std::string> m_keyOfSymbol{256};
    LookupMemo<std::vector<Vocabulary>> m_firstValues{2048};
};
