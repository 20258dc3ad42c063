// The keyboards of the installed input-method tables: their key rows, and the keys each table stores a syllable under.
#pragma once

#include "common/Lexicon.h"

#include <map>
#include <string>
#include <vector>

namespace DataBuild {

/// The keyboard (and so the code form) of one installed table.
enum class KeyboardKind { Standard, Eten, Eten26, Hsu, Hanyu, Tongyong, Cangjie, Simplex };

/// One key row: the key (one ASCII byte) and the symbol it stands for (UTF-8).
struct KeyRow {
    char key;
    std::string symbol;
};

/// One installed input-method table and its row of the table list.
struct InputTableInfo {
    KeyboardKind kind;
    std::string name;         ///< the table list's name (module identifier suffix, the factory's table name)
    std::string sqlName;      ///< the SQL code table (SQLite compares names case-blind)
    std::string chineseName;  ///< UTF-8
    std::string englishName;
    std::string subtype;      ///< the table list's subtype
    int rank = 0;
    std::string endKeys;      ///< the keys that end a code, before the punctuation keys are added
    std::string phraseName;   ///< "_property_ename" of a shape table (its phrase table); empty for phonetic tables
};

/// The installed tables in the order of the table list.
const std::vector<InputTableInfo>& installedInputTables();

/// The key rows of a keyboard, in stored order: where several rows give one symbol the first is
/// the key the table types it with; the wildcard rows "*" and "?" come last.
const std::vector<KeyRow>& keyRows(KeyboardKind kind);

/// Whether the key stands for a symbol of the keyboard; the wildcards "*" and "?" do not count,
/// so a keyboard leaves "?" free for punctuation.
bool isSymbolKey(KeyboardKind kind, char key);

/// The keys under which a table stores the characters of a syllable: the keys its tables make of
/// the syllable when it is typed (for the Zhuyin keyboards each symbol's first key, for the pinyin
/// tables the spelling and the tone digit 1..5). Empty when the keyboard cannot type the syllable:
/// no key for a symbol, no spelling, or keys that the keyboard reads as another syllable (a lone
/// final that shares its key with an initial).
class SyllableKeys {
public:
    /// pinyin: the toneless syllables with their spellings (used by the two pinyin keyboards).
    SyllableKeys(KeyboardKind kind, const std::vector<PinyinSyllable>& pinyin);

    /// Keys (ASCII) of the Zhuyin syllable (UTF-8, tone mark last); empty as said above.
    std::string keysOf(const std::string& zhuyin) const;

private:
    KeyboardKind m_kind;
    std::map<std::string, char> m_firstKey;        // symbol -> key
    std::map<std::string, std::string> m_spelling; // toneless Zhuyin -> pinyin
};

}  // namespace DataBuild
