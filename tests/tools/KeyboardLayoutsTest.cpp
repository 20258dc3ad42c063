// Tests of the installed tables' keyboards and punctuation keys: key rows, the keys each table
// stores a syllable under, and the invariants the tables rely on.
#include "common/KeyboardLayouts.h"

#include "common/Big5Text.h"
#include "common/PersonNames.h"
#include "common/Punctuation.h"
#include "common/Syllable.h"
#include "tables/bpmfReplace.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

using namespace DataBuild;

namespace {

// These toneless rows, in the order Zhuyin, Hanyu, Tongyong, feed the syllable cases, where the
// pinyin keyboards look up a spelling and add a tone digit: ㄋㄧˇ finds ni and becomes ni3. The
// other tests walk the key rows, punctuation keys, name lists and table descriptions, checking
// rules such as uniqueness and Big5 coverage that hold across whole lists.
const std::vector<PinyinSyllable> kPinyin = {
    {"ㄋㄧ", "ni", "ni"}, {"ㄓㄨㄥ", "zhong", "jhong"}, {"ㄒㄧ", "xi", "si"}, {"ㄙ", "si", "sih"}, {"ㄌㄩ", "lv", "lyu"},
};

}  // namespace

TEST(KeyboardLayoutsTest, StoresEachSyllableUnderTheKeysItsTableMakes) {
    struct Case {
        KeyboardKind kind;
        const char* zhuyin;
        // An empty string means the table has no keys for the syllable. The pinyin keyboards write
        // the first tone as 1, while Standard adds nothing for it: ㄓㄨㄥ is jhong1 in Tongyong but
        // 5j/ on Standard.
        const char* keys;
    } cases[] = {
        {KeyboardKind::Standard, "ㄋㄧˇ", "su3"},   {KeyboardKind::Standard, "ㄓㄨㄥ", "5j/"},
        {KeyboardKind::Standard, "ㄉㄜ˙", "2k7"},   {KeyboardKind::Standard, "ㄦ", "-"},
        {KeyboardKind::Eten, "ㄋㄧˇ", "ne3"},       {KeyboardKind::Eten, "ㄓㄨㄥ", ",x-"},
        {KeyboardKind::Eten, "ㄉㄜ˙", "dr1"},
        {KeyboardKind::Hsu, "ㄋㄧˇ", "nef"},        {KeyboardKind::Hsu, "ㄐㄧ", "je"},  // g,e types it; the table keeps j,e
        {KeyboardKind::Hsu, "ㄦ", "l"},             {KeyboardKind::Hsu, "ㄌㄥ", "ll"},
        {KeyboardKind::Hsu, "ㄓˋ", "jj"},           {KeyboardKind::Hsu, "ㄚ", "y"},
        {KeyboardKind::Hsu, "ㄥ", ""},              {KeyboardKind::Hsu, "ㄟ", ""},  // l and a alone are ㄦ and ㄘ
        {KeyboardKind::Eten26, "ㄋㄧˇ", "nej"},     {KeyboardKind::Eten26, "ㄏㄚ", "ha"},
        {KeyboardKind::Eten26, "ㄦ", "h"},          {KeyboardKind::Eten26, "ㄗㄟ", "qq"},
        {KeyboardKind::Eten26, "ㄤˋ", "tk"},        {KeyboardKind::Eten26, "ㄘ", "w"},
        {KeyboardKind::Eten26, "ㄘˊ", "wf"},        {KeyboardKind::Eten26, "ㄘˋ", "wk"},
        {KeyboardKind::Eten26, "ㄩㄝˋ", "uwk"},     {KeyboardKind::Eten26, "ㄒㄧㄝˋ", "cewk"},
        {KeyboardKind::Eten26, "ㄝ", ""},           {KeyboardKind::Eten26, "ㄝˊ", ""},  // w first is ㄘ
        {KeyboardKind::Eten26, "ㄥ", ""},           // l first is ㄌ
        {KeyboardKind::Hanyu, "ㄋㄧˇ", "ni3"},      {KeyboardKind::Hanyu, "ㄋㄧ", "ni1"},
        {KeyboardKind::Hanyu, "ㄌㄩˋ", "lv4"},      {KeyboardKind::Hanyu, "ㄒㄧ˙", "xi5"},
        {KeyboardKind::Tongyong, "ㄓㄨㄥ", "jhong1"}, {KeyboardKind::Tongyong, "ㄙˋ", "sih4"},
        {KeyboardKind::Hanyu, "ㄅㄚ", ""},          // no pinyin row
        {KeyboardKind::Standard, "ab", ""},        {KeyboardKind::Cangjie, "ㄋㄧˇ", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SyllableKeys(c.kind, kPinyin).keysOf(c.zhuyin), c.keys) << static_cast<int>(c.kind) << " " << c.zhuyin;
}

TEST(KeyboardLayoutsTest, EveryZhuyinKeyboardHasAKeyForEverySymbol) {
    const std::string& series = bpmfSeries();
    std::vector<std::string> symbols;
    for (std::size_t pos = 0; pos < series.size();) {
        // The width follows from the position in UTF-8: the first 111 bytes are 37 Zhuyin letters
        // of three bytes, and the four tone marks after them take two bytes each, giving 41
        // symbols. Reordering the series would cut characters apart.
        const std::size_t width = pos < 111 ? 3 : 2;
        symbols.push_back(series.substr(pos, width));
        pos += width;
    }
    ASSERT_EQ(symbols.size(), 41u);
    for (KeyboardKind kind : {KeyboardKind::Standard, KeyboardKind::Eten, KeyboardKind::Eten26, KeyboardKind::Hsu}) {
        std::set<std::string> given;
        std::set<std::pair<char, std::string>> rows;
        for (const KeyRow& r : keyRows(kind)) {
            given.insert(r.symbol);
            // Uniqueness is by key and symbol together, because Eten26 and Hsu put several symbols
            // on one key; w on Eten26 serves both ㄘ and ㄝ.
            EXPECT_TRUE(rows.insert({r.key, r.symbol}).second) << static_cast<int>(kind) << " repeats " << r.key;
            // The cast to unsigned char is needed because tolower is undefined for negative values
            // other than EOF.
            EXPECT_EQ(r.key, static_cast<char>(std::tolower(static_cast<unsigned char>(r.key)))) << "key rows are lower case";
        }
        for (const std::string& s : symbols) EXPECT_TRUE(given.count(s)) << static_cast<int>(kind) << " lacks " << s;
        EXPECT_TRUE(given.count("＊") && given.count("？")) << static_cast<int>(kind);
    }
    // A one-to-one keyboard gives each key one symbol.
    for (KeyboardKind kind : {KeyboardKind::Standard, KeyboardKind::Eten, KeyboardKind::Cangjie}) {
        // Eten26 and Hsu are left out because their keys are shared. Cangjie joins here, although
        // it has no Zhuyin symbols to check above.
        std::map<char, int> perKey;
        for (const KeyRow& r : keyRows(kind)) ++perKey[r.key];
        for (const auto& kv : perKey) EXPECT_EQ(kv.second, 1) << static_cast<int>(kind) << " " << kv.first;
    }
}

TEST(KeyboardLayoutsTest, PunctuationKeysTypeBig5SymbolsAndLeaveWildcardsAndTriggersAlone) {
    std::set<char> keys;
    for (const PunctuationKey& p : punctuationKeys()) {
        EXPECT_TRUE(keys.insert(p.key).second) << "repeated " << p.key;
        EXPECT_NE(p.key, '*');
        EXPECT_NE(p.key, '`');  // the phrase-mode trigger
        EXPECT_FALSE(p.key >= 'a' && p.key <= 'z') << p.key;
        // Fatal, because front() below is undefined on an empty list; the same goes for the
        // offered symbols.
        ASSERT_FALSE(p.symbols.empty());
        const std::vector<std::string> offered = offeredSymbols(p.key);
        ASSERT_FALSE(offered.empty()) << p.key;
        // Equal first entries show that the key's preferred symbol is among those offered and
        // still leads them.
        EXPECT_EQ(offered.front(), p.symbols.front()) << p.key << " types a symbol Big5 lacks";
    }
    for (char k : {'<', '>', '?', '!', ':', ';'}) EXPECT_TRUE(keys.count(k)) << "the break key " << k;
    // A key without a punctuation row yields an empty list.
    EXPECT_TRUE(offeredSymbols('a').empty());
    // The sentence breaks type the full-width punctuation.
    EXPECT_EQ(offeredSymbols('<').front(), "，");
    EXPECT_EQ(offeredSymbols('>').front(), "。");
    EXPECT_EQ(offeredSymbols('?').front(), "？");
    // The standard keyboard's symbol keys are no punctuation there, the wildcards are.
    EXPECT_TRUE(isSymbolKey(KeyboardKind::Standard, ','));
    EXPECT_FALSE(isSymbolKey(KeyboardKind::Hsu, ','));
    EXPECT_FALSE(isSymbolKey(KeyboardKind::Standard, '?'));
}

TEST(KeyboardLayoutsTest, PersonNameListsHoldSyllablesAndSingleCharacters) {
    std::set<std::string> seen;
    for (const SurnameReading& s : commonSurnames()) {
        SyllableParts p;
        EXPECT_TRUE(parseSyllable(s.zhuyin, p)) << s.character << " " << s.zhuyin;
        EXPECT_NE(big5Value(s.character), 0) << s.character;
        // Only the character is compared, so a surname may be listed with just one reading.
        EXPECT_TRUE(seen.insert(s.character).second) << "repeated " << s.character;
    }
    // Cleared so that a character may be both a surname and a given-name character.
    seen.clear();
    for (const std::string& c : givenNameCharacters()) {
        EXPECT_NE(big5Value(c), 0) << c;
        // The Big5 value must lead back to the same character, not merely be nonzero.
        EXPECT_EQ(big5Character(big5Value(c)), c);
        EXPECT_TRUE(seen.insert(c).second) << "repeated " << c;
    }
}

TEST(KeyboardLayoutsTest, InstalledTablesAreTheFactorysNamedTables) {
    std::set<std::string> names;
    int rank = 0;
    for (const InputTableInfo& t : installedInputTables()) {
        names.insert(t.name);
        // Starting from 0, this demands positive ranks that rise strictly in list order, so no two
        // tables share one.
        EXPECT_GT(t.rank, rank) << t.name;
        rank = t.rank;
        // This works in both directions: radical tables must name a phrase table, and the others
        // must not.
        EXPECT_EQ(t.phraseName.empty(), t.subtype != "radical") << t.name;
        EXPECT_NE(t.endKeys.find(' '), std::string::npos) << t.name;
    }
    EXPECT_EQ(names, (std::set<std::string>{"bpmf_punctuation", "hsu", "eten", "eten26", "pinyin_gcin", "tongyong_gcin", "cj",
                                            "simplex"}));
}
