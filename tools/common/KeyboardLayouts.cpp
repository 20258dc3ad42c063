// The keyboards of the installed input-method tables and the keys each table stores a syllable under.
#include "common/KeyboardLayouts.h"

#include "common/Syllable.h"
#include "tables/ZTEten26KeyboardLayout.h"
#include "tables/ZTHsuKeyboardLayout.h"
#include "tables/bpmfReplace.h"

#include <algorithm>

namespace DataBuild {
namespace {

const char* const kStar = "＊";
const char* const kQuestion = "？";

std::vector<KeyRow> withWildcards(std::vector<KeyRow> rows) {
    rows.push_back({'*', kStar});
    rows.push_back({'?', kQuestion});
    return rows;
}

// The standard (Dachen) keyboard: the 41 symbols of the Bopomofo series on their keys.
std::vector<KeyRow> standardRows() {
    std::vector<KeyRow> rows;
    const std::string& series = bpmfSeries();
    const std::string& keys = bpmfStandardKeys();
    std::size_t pos = 0;
    for (char key : keys) {
        const std::size_t width = pos < 111 ? 3 : 2;  // letters, then the tone marks
        rows.push_back({key, series.substr(pos, width)});
        pos += width;
    }
    return withWildcards(rows);
}

std::vector<KeyRow> etenRows() {
    return withWildcards({
        {'b', "ㄅ"}, {'p', "ㄆ"}, {'m', "ㄇ"}, {'f', "ㄈ"}, {'d', "ㄉ"}, {'t', "ㄊ"}, {'n', "ㄋ"}, {'l', "ㄌ"},
        {'v', "ㄍ"}, {'k', "ㄎ"}, {'h', "ㄏ"}, {'g', "ㄐ"}, {'7', "ㄑ"}, {'c', "ㄒ"}, {',', "ㄓ"}, {'.', "ㄔ"},
        {'/', "ㄕ"}, {'j', "ㄖ"}, {';', "ㄗ"}, {'\'', "ㄘ"}, {'s', "ㄙ"}, {'e', "ㄧ"}, {'x', "ㄨ"}, {'u', "ㄩ"},
        {'a', "ㄚ"}, {'o', "ㄛ"}, {'r', "ㄜ"}, {'w', "ㄝ"}, {'i', "ㄞ"}, {'q', "ㄟ"}, {'z', "ㄠ"}, {'y', "ㄡ"},
        {'8', "ㄢ"}, {'9', "ㄣ"}, {'0', "ㄤ"}, {'-', "ㄥ"}, {'=', "ㄦ"}, {'2', "ˊ"}, {'3', "ˇ"}, {'4', "ˋ"},
        {'1', "˙"},
    });
}

// A two-symbol key has one row per symbol; the positional conversion decides which one is meant.
std::vector<KeyRow> eten26Rows() {
    return withWildcards({
        {'a', "ㄚ"}, {'b', "ㄅ"}, {'c', "ㄒ"}, {'c', "ㄕ"}, {'d', "ㄉ"}, {'d', "˙"}, {'e', "ㄧ"}, {'f', "ㄈ"},
        {'f', "ˊ"}, {'g', "ㄐ"}, {'g', "ㄓ"}, {'h', "ㄏ"}, {'h', "ㄦ"}, {'i', "ㄞ"}, {'j', "ㄖ"}, {'j', "ˇ"},
        {'k', "ㄎ"}, {'k', "ˋ"}, {'l', "ㄌ"}, {'l', "ㄥ"}, {'m', "ㄇ"}, {'m', "ㄢ"}, {'n', "ㄋ"}, {'n', "ㄣ"},
        {'o', "ㄛ"}, {'p', "ㄆ"}, {'p', "ㄡ"}, {'q', "ㄗ"}, {'q', "ㄟ"}, {'r', "ㄜ"}, {'s', "ㄙ"}, {'t', "ㄊ"},
        {'t', "ㄤ"}, {'u', "ㄩ"}, {'v', "ㄍ"}, {'v', "ㄑ"}, {'w', "ㄘ"}, {'w', "ㄝ"}, {'x', "ㄨ"}, {'y', "ㄔ"},
        {'z', "ㄠ"},
    });
}

// ㄚ sits on y and r: y gives it in every position, so it comes first. j gives ㄐ, ㄓ and the
// fourth tone; g gives ㄐ only before ㄧ/ㄩ, so ㄐ keeps j.
std::vector<KeyRow> hsuRows() {
    return withWildcards({
        {'b', "ㄅ"}, {'p', "ㄆ"}, {'m', "ㄇ"}, {'m', "ㄢ"}, {'f', "ㄈ"}, {'f', "ˇ"}, {'d', "ㄉ"}, {'d', "ˊ"},
        {'t', "ㄊ"}, {'n', "ㄋ"}, {'n', "ㄣ"}, {'l', "ㄌ"}, {'l', "ㄥ"}, {'l', "ㄦ"}, {'g', "ㄍ"}, {'g', "ㄜ"},
        {'k', "ㄎ"}, {'k', "ㄤ"}, {'h', "ㄏ"}, {'h', "ㄛ"}, {'j', "ㄐ"}, {'j', "ㄓ"}, {'j', "ˋ"}, {'v', "ㄑ"},
        {'v', "ㄔ"}, {'c', "ㄒ"}, {'c', "ㄕ"}, {'y', "ㄚ"}, {'r', "ㄖ"}, {'r', "ㄚ"}, {'z', "ㄗ"}, {'a', "ㄘ"},
        {'a', "ㄟ"}, {'s', "ㄙ"}, {'s', "˙"}, {'e', "ㄧ"}, {'e', "ㄝ"}, {'x', "ㄨ"}, {'u', "ㄩ"}, {'i', "ㄞ"},
        {'w', "ㄠ"}, {'o', "ㄡ"},
    });
}

// The pinyin tables spell syllables with letters and end them with a tone digit.
std::vector<KeyRow> pinyinRows() {
    std::vector<KeyRow> rows;
    for (char c = 'a'; c <= 'z'; ++c) rows.push_back({c, std::string(1, c)});
    for (char c = '1'; c <= '5'; ++c) rows.push_back({c, std::string(1, c)});
    return withWildcards(rows);
}

// The Cangjie radicals of the keys a..y; z is the key of the special codes.
std::vector<KeyRow> cangjieRows() {
    return withWildcards({
        {'a', "日"}, {'b', "月"}, {'c', "金"}, {'d', "木"}, {'e', "水"}, {'f', "火"}, {'g', "土"},
        {'h', "竹"}, {'i', "戈"}, {'j', "十"}, {'k', "大"}, {'l', "中"}, {'m', "一"}, {'n', "弓"},
        {'o', "人"}, {'p', "心"}, {'q', "手"}, {'r', "口"}, {'s', "尸"}, {'t', "廿"}, {'u', "山"},
        {'v', "女"}, {'w', "田"}, {'x', "難"}, {'y', "卜"}, {'z', "重"},
    });
}

// The symbols of a syllable in legal order, with its tone mark (none for the first tone).
std::vector<std::string> symbolsOf(const SyllableParts& p) {
    std::vector<std::string> out;
    if (p.initial) out.push_back(initialSymbol(p.initial));
    if (p.medial) out.push_back(medialSymbol(p.medial));
    if (p.final) out.push_back(finalSymbol(p.final));
    if (p.tone) out.push_back(toneMark(p.tone));
    return out;
}

}  // namespace

const std::vector<InputTableInfo>& installedInputTables() {
    static const std::vector<InputTableInfo> tables = {
        {KeyboardKind::Standard, "bpmf_punctuation", "bpmf_punctuation", "標準注音", "Standard Zhuyin", "bpmf", 1, " 3467", ""},
        {KeyboardKind::Hsu, "hsu", "hsu", "許氏注音", "Hsu Zhuyin", "bpmf", 2, " ", ""},
        {KeyboardKind::Eten, "eten", "eten", "倚天注音", "ETen Zhuyin", "bpmf", 3, " 1234", ""},
        {KeyboardKind::Eten26, "eten26", "eten26", "倚天26鍵", "ETen 26-key Zhuyin", "bpmf", 4, " ", ""},
        {KeyboardKind::Hanyu, "pinyin_gcin", "pinyin_gcin", "漢語拼音", "Hanyu Pinyin", "pinying", 5, "12345dfjs ", ""},
        {KeyboardKind::Tongyong, "tongyong_gcin", "tongyong_gcin", "通用拼音", "Tongyong Pinyin", "pinying", 6, "12345dfjs ", ""},
        {KeyboardKind::Cangjie, "cj", "cj", "倉頡", "Cangjie", "radical", 7, " ", "cj"},
        // The factory makes the Simplex table for the name "simplex" over the SQL table "Simplex".
        {KeyboardKind::Simplex, "simplex", "Simplex", "簡易", "Simplex", "radical", 8, " ", "simplex"},
    };
    return tables;
}

const std::vector<KeyRow>& keyRows(KeyboardKind kind) {
    static const std::vector<KeyRow> standard = standardRows(), eten = etenRows(), eten26 = eten26Rows(),
                                     hsu = hsuRows(), pinyin = pinyinRows(), cangjie = cangjieRows();
    switch (kind) {
        case KeyboardKind::Standard: return standard;
        case KeyboardKind::Eten: return eten;
        case KeyboardKind::Eten26: return eten26;
        case KeyboardKind::Hsu: return hsu;
        case KeyboardKind::Hanyu:
        case KeyboardKind::Tongyong: return pinyin;
        case KeyboardKind::Cangjie:
        case KeyboardKind::Simplex: return cangjie;
    }
    return standard;
}

bool isSymbolKey(KeyboardKind kind, char key) {
    if (key == '*' || key == '?') return false;
    const std::vector<KeyRow>& rows = keyRows(kind);
    return std::any_of(rows.begin(), rows.end(), [key](const KeyRow& r) { return r.key == key; });
}

SyllableKeys::SyllableKeys(KeyboardKind kind, const std::vector<PinyinSyllable>& pinyin) : m_kind(kind) {
    for (const KeyRow& r : keyRows(kind)) m_firstKey.emplace(r.symbol, r.key);
    for (const PinyinSyllable& p : pinyin)
        m_spelling.emplace(p.zhuyin, kind == KeyboardKind::Tongyong ? p.tongyong : p.hanyu);
}

std::string SyllableKeys::keysOf(const std::string& zhuyin) const {
    SyllableParts parts;
    if (!parseSyllable(zhuyin, parts)) return std::string();
    if (m_kind == KeyboardKind::Hanyu || m_kind == KeyboardKind::Tongyong) {
        SyllableParts bare = parts;
        bare.tone = 0;
        auto it = m_spelling.find(composeSyllable(bare));
        if (it == m_spelling.end() || it->second.empty()) return std::string();
        return it->second + static_cast<char>('1' + parts.tone);
    }
    if (m_kind == KeyboardKind::Cangjie || m_kind == KeyboardKind::Simplex) return std::string();

    std::string keys;
    for (const std::string& symbol : symbolsOf(parts)) {
        auto it = m_firstKey.find(symbol);
        if (it == m_firstKey.end()) return std::string();
        keys += it->second;
    }
    // The positional keyboards read a key by its place; keep only keys that read back as the syllable.
    const std::string wanted = composeSyllable(parts);
    if (m_kind == KeyboardKind::Hsu) {
        // A table row keyed by the whole key string keeps the typed order, so the keys must read back exactly.
        if (ZTHsuKeyboardLayout().convertKeystrokesToCode(keys) != wanted) return std::string();
    } else if (m_kind == KeyboardKind::Eten26) {
        std::string code = ZTEten26KeyboardLayout().convertKeystrokesToCode(keys);
        if (keys.size() >= 2) code = convert2LegalBPMF(code);
        if (code != wanted) return std::string();
    }
    return keys;
}

}  // namespace DataBuild
