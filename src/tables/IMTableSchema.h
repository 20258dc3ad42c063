// The layout of the installed table database "imtables.db" and phrase database "tsi.db", with the names the readers use.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

/// Names and statements of the two installed databases. Both are read-only for the input methods;
/// the data build and the custom-table manager write them.
///
/// imtables.db
///   tablelist (name TEXT, cname TEXT, ename TEXT, subtype TEXT, rankid INTEGER)
///       One row per input method. name is the SQL name of its code table and the suffix of its
///       module identifier; cname/ename are the Chinese/English display names; subtype is "bpmf"
///       (Zhuyin), "radical" (shape), "pinying" (pinyin) or anything else (other; "" for custom
///       tables); rankid orders the list (custom tables get 100). Listed ORDER BY rankid, name.
///   <name> (key, value, ord)                      -- untyped columns, one table per tablelist row
///       indexes <name>_index_key (key), <name>_index_key_ord (key, ord), <name>_index_value (value).
///       Four kinds of rows, told apart by key:
///         "_property_<p>"   value = property p ("_property_ename": phrase-table name of a shape
///                           table; "_property_endkey": the keys that end a code, one byte each;
///                           "_property_cname": Chinese name, written by the custom-table manager)
///         "_key_<k>"        value = the symbol key k (one lower-case byte) stands for; a key of
///                           a two-symbol layout has one row per symbol, in the order the look-up
///                           from symbol to key should prefer
///         "_punctuation_<k>" value non-empty when key k types punctuation
///         <code>            value = a character typed by the code (keys in the table's own
///                           layout); ord = its rank among the values of the code, smaller first
///   radical (radical TEXT, stroke INTEGER, word TEXT)
///       stroke is bound as text by the look-ups, so it needs integer affinity.
///   pinyin_map (pho TEXT, hen TEXT, gnk TEXT)
///       One row per syllable: Bopomofo without tone, Hanyu and Tongyong Pinyin without tone.
///   HanyuErrorTolerance, TongYongErrorTolerance (Keystroke TEXT, CorrectKeystroke TEXT)
///       Mistyped pinyin letters and their correct form, compared ASCII-case-blind.
///   CustomIMTable (imTableName TEXT)
///       Names of the tables that the custom-table manager added; not read by the input methods.
///
/// tsi.db
///   word_table (wordId INTEGER, word TEXT)          -- every word once, UTF-8
///   <N>_char2word_table (characters TEXT, wordId INTEGER, logProb REAL, backOff REAL)
///       index <N>_char2word_table_index (characters, logProb). characters is the code set of the
///       word (syllable codes joined by "-"). N is "BoPoMoFo" for every phonetic table, else the
///       "_property_ename" of the shape or custom table.
struct IMTableSchema {
    // imtables.db
    static constexpr const char* TableList = "tablelist";
    static constexpr const char* SubtypeBpmf = "bpmf";
    static constexpr const char* SubtypeRadical = "radical";
    static constexpr const char* SubtypePinyin = "pinying";
    static constexpr int CustomTableRank = 100;

    static constexpr const char* IndexKeySuffix = "_index_key";
    static constexpr const char* IndexKeyOrdSuffix = "_index_key_ord";
    static constexpr const char* IndexValueSuffix = "_index_value";

    static constexpr const char* PropertyPrefix = "_property_";
    static constexpr const char* PropertyEnglishName = "_property_ename";
    static constexpr const char* PropertyChineseName = "_property_cname";
    static constexpr const char* PropertyEndKeys = "_property_endkey";
    static constexpr const char* KeyPrefix = "_key_";
    static constexpr const char* PunctuationPrefix = "_punctuation_";

    static constexpr const char* RadicalTable = "radical";
    static constexpr const char* PinyinMap = "pinyin_map";
    static constexpr const char* HanyuTolerance = "HanyuErrorTolerance";
    static constexpr const char* TongYongTolerance = "TongYongErrorTolerance";
    static constexpr const char* CustomTableList = "CustomIMTable";

    // tsi.db
    static constexpr const char* WordTable = "word_table";
    static constexpr const char* PhraseTableSuffix = "_char2word_table";
    static constexpr const char* PhoneticPhraseName = "BoPoMoFo";
    /// Length in characters of the shortest phrase the phraseologist fixes. The installed phrase
    /// database is read without a length limit, so its phonetic table holds no shorter word: the
    /// engine weighs those in their sentence, where a phrase fixed first would overrule it.
    static constexpr std::size_t PhraseMinLength = 4;

    /// The fixed tables of imtables.db (tablelist, radical, pinyin_map, both tolerance tables,
    /// CustomIMTable) as one SQL script of CREATE TABLE statements.
    static const char* const FixedTablesSQL;
    /// word_table of tsi.db as a CREATE TABLE statement.
    static const char* const WordTableSQL;

    /// The name as one SQL identifier between double quotes, each double quote doubled.
    static std::string quotedIdentifier(const std::string& name);
    /// Whether a name from outside data can name a table: non-empty, valid UTF-8, no NUL byte.
    static bool isUsableTableName(const std::string& name);
    /// CREATE TABLE and CREATE INDEX statements of one code table; empty for an unusable name.
    static std::vector<std::string> codeTableSQL(const std::string& name);
    /// CREATE TABLE and CREATE INDEX statements of the phrase table of N; empty for an unusable name.
    static std::vector<std::string> phraseTableSQL(const std::string& phraseName);
    /// The text with '\', '%' and '_' escaped by '\', for a LIKE pattern with ESCAPE '\'.
    static std::string escapeLike(const std::string& text);
};
