// A small lexicon in the shape the lexicon builder makes.
#include "SmallLexicon.h"

#include "common/Big5Filter.h"
#include "common/PinyinRules.h"
#include "common/Syllable.h"

#include <algorithm>

using namespace DataBuild;

namespace ToolsTest {

// Builds a small lexicon in memory for the table writer tests. addSyllable and addWord append
// entries and work out their Big5 flags. smallLexicon fills in the syllables, sorts them, adds
// words, derives the pinyin rows from the sorted syllables, then sets the code tables and rebuilds
// the index last. A test may append more words to the result with addWord.
void addSyllable(Lexicon& lexicon, const std::string& zhuyin, const std::vector<FixtureCharacter>& chars) {
    Big5Filter big5;
    SyllableEntry e{zhuyin, {}};
    for (const FixtureCharacter& c : chars) {
        SyllableCharacter sc;
        sc.character = c.character;
        sc.big5 = big5.encodes(c.character);
        sc.principal = c.principal;
        // The size before the append is the character's place in the list, so ranks run 0, 1, 2 in
        // the order given.
        sc.sourceRank = e.characters.size();
        e.characters.push_back(sc);
    }
    lexicon.syllables.push_back(e);
}

// Does not look for an existing word of the same text: a second call with other syllables adds
// another reading as its own entry.
void addWord(Lexicon& lexicon, const std::string& text, const std::vector<std::string>& syllables, double log10Frequency) {
    Big5Filter big5;
    Word w;
    w.text = text;
    w.syllables = syllables;
    w.log10Frequency = log10Frequency;
    w.big5 = big5.encodes(text);
    lexicon.words.push_back(w);
}

Lexicon smallLexicon() {
    Lexicon lex;
    addSyllable(lex, "ㄋㄧˇ", {{"你", true}, {"妳", true}, {"擬", true}});
    addSyllable(lex, "ㄏㄠˇ", {{"好", true}});
    addSyllable(lex, "ㄏㄠˋ", {{"好", false}, {"號", true}});
    addSyllable(lex, "ㄔㄣˊ", {{"陳", true}, {"沉", true}});
    addSyllable(lex, "ㄓˋ", {{"志", true}, {"至", true}});
    addSyllable(lex, "ㄇㄧㄥˊ", {{"明", true}, {"名", true}});
    addSyllable(lex, "ㄓㄨㄥ", {{"中", true}});
    addSyllable(lex, "ㄏㄨㄚˊ", {{"華", true}});
    addSyllable(lex, "ㄇㄧㄣˊ", {{"民", true}});
    addSyllable(lex, "ㄍㄨㄛˊ", {{"國", true}});
    addSyllable(lex, "ㄖㄣˊ", {{"人", true}});
    addSyllable(lex, "ㄍㄨㄥˋ", {{"共", true}});
    addSyllable(lex, "ㄏㄜˊ", {{"和", true}});
    addSyllable(lex, "ㄗㄥ", {{"曾", true}, {"增", true}});
    addSyllable(lex, "ㄘㄥˊ", {{"曾", false}, {"層", true}});
    addSyllable(lex, "ㄥ", {{"鞥", true}});
    addSyllable(lex, "ㄐㄧˊ", {{"𠮷", true}});
    std::sort(lex.syllables.begin(), lex.syllables.end(), [](const SyllableEntry& a, const SyllableEntry& b) {
        return syllableSortKey(a.zhuyin) < syllableSortKey(b.zhuyin);
    });
    addWord(lex, "你好", {"ㄋㄧˇ", "ㄏㄠˇ"}, -4);
    addWord(lex, "妳好", {"ㄋㄧˇ", "ㄏㄠˇ"}, -5.5);
    addWord(lex, "中華民國", {"ㄓㄨㄥ", "ㄏㄨㄚˊ", "ㄇㄧㄣˊ", "ㄍㄨㄛˊ"}, -5);
    addWord(lex, "陳志明", {"ㄔㄣˊ", "ㄓˋ", "ㄇㄧㄥˊ"}, -7);
    addWord(lex, "中華人民共和國", {"ㄓㄨㄥ", "ㄏㄨㄚˊ", "ㄖㄣˊ", "ㄇㄧㄣˊ", "ㄍㄨㄥˋ", "ㄏㄜˊ", "ㄍㄨㄛˊ"}, -4.5);
    addWord(lex, "𠮷好", {"ㄐㄧˊ", "ㄏㄠˇ"}, -6);
    for (const SyllableEntry& s : lex.syllables) {
        SyllableParts p;
        if (!parseSyllable(s.zhuyin, p)) continue;
        // Without the tone, ㄏㄠˇ and ㄏㄠˋ both become ㄏㄠ, and the search below lets only the first
        // of them add a row.
        p.tone = 0;
        const std::string bare = composeSyllable(p);
        if (std::any_of(lex.pinyin.begin(), lex.pinyin.end(), [&](const PinyinSyllable& q) { return q.zhuyin == bare; })) continue;
        const std::string hanyu = PinyinRules::hanyu(p), tongyong = PinyinRules::tongyong(p);
        // A syllable that either system cannot spell gets no row, so no row holds an empty
        // spelling.
        if (!hanyu.empty() && !tongyong.empty()) lex.pinyin.push_back({bare, hanyu, tongyong});
    }
    lex.cangjie3 = {{"onf", {"你"}}, {"vnd", {"好"}}, {"l", {"中"}}, {"wirm", {"國"}}, {"wmi", {"國"}}, {"rvp", {"民"}}};
    // These codes are the first and last letters of the Cangjie codes above: onf becomes of, wirm
    // becomes wm, and the single l stays. 國 keeps two codes here as well.
    lex.simplex = {{"of", {"你"}}, {"vd", {"好"}}, {"l", {"中"}}, {"wm", {"國"}}, {"wi", {"國"}}, {"rp", {"民"}}};
    lex.radicals = {{"你", "人", 5, 7}, {"好", "女", 3, 6}};
    lex.sources.push_back({"phrases", "libchewing3-data", "/usr/share/libchewing/index_tree.dat", 1, 1650000000});
    lex.reindex();
    return lex;
}

}  // namespace ToolsTest
