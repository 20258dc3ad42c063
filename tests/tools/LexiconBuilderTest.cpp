// Tests of the lexicon processing: character order, principal readings, frequencies, 一/不 readings,
// the divisor fit, pinyin rows, shape codes and radicals.
#include "common/LexiconBuilder.h"

#include "common/RecordFit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <sstream>

using namespace DataBuild;

namespace {

ChewingPhrase phrase(const std::string& text, std::vector<std::string> syllables, std::uint32_t freq = 0) {
    ChewingPhrase p;
    p.text = text;
    p.syllables = std::move(syllables);
    p.frequency = freq;
    return p;
}

// A small lexicon in the shape of the real sources.
LexiconSources sampleSources() {
    LexiconSources s;
    s.phrases = {
        phrase("的", {"ㄉㄜ˙"}), phrase("得", {"ㄉㄜ˙"}), phrase("的", {"ㄉㄧˊ"}), phrase("敵", {"ㄉㄧˊ"}),
        phrase("地", {"ㄉㄧˋ"}), phrase("的", {"ㄉㄧˋ"}), phrase("一", {"ㄧ"}), phrase("衣", {"ㄧ"}),
        phrase("移", {"ㄧˊ"}), phrase("一", {"ㄧˊ"}), phrase("意", {"ㄧˋ"}), phrase("一", {"ㄧˋ"}),
        phrase("不", {"ㄅㄨˋ"}), phrase("布", {"ㄅㄨˋ"}), phrase("不", {"ㄅㄨˊ"}), phrase("個", {"ㄍㄜˋ"}),
        phrase("各", {"ㄍㄜˋ"}), phrase("個", {"ㄍㄜ˙"}), phrase("要", {"ㄧㄠˋ"}), phrase("𠮷", {"ㄖㄣˊ"}),
        phrase("人", {"ㄖㄣˊ"}), phrase("好", {"ㄏㄠˇ"}), phrase("ˊ", {"ˊ"}), phrase("衣", {"ㄧˉ"}),
        phrase("一個", {"ㄧˊ", "ㄍㄜ˙"}, 500), phrase("一個", {"ㄧ", "ㄍㄜˋ"}, 1), phrase("不要", {"ㄅㄨˊ", "ㄧㄠˋ"}, 300),
        phrase("的確", {"ㄉㄧˊ", "ㄑㄩㄝˋ"}, 50), phrase("好的", {"ㄏㄠˇ", "ㄉㄜ˙"}, 400), phrase("敵人", {"ㄉㄧˊ", "ㄖㄣˊ"}, 10),
        phrase("好的", {"ㄏㄠˇ", "ㄉㄜ˙"}, 350), phrase("同", {"ㄊㄨㄥˊ"}), phrase("不同", {"ㄅㄨˋ", "ㄊㄨㄥˊ"}, 600),
    };
    for (std::size_t i = 0; i < s.phrases.size(); ++i) s.phrases[i].order = i;
    s.corpus = {{"的", 1000}, {"得", 100}, {"地", 200}, {"敵", 20}, {"一", 300}, {"衣", 30}, {"移", 10},
                {"意", 50},  {"不", 400}, {"布", 5},   {"個", 80}, {"要", 150}, {"人", 250}, {"𠮷", 900},
                {"好", 60},  {"一個", 500}, {"不要", 300}, {"的確", 50}, {"好的", 400}, {"確", 5},
                {"同", 90},  {"不同", 600}};
    return s;
}

// 甲 乙 丙 and the words 甲乙, 乙丙, 甲丙 with source frequencies 9, 19 and 4; no corpus yet.
LexiconSources threeWordSources() {
    LexiconSources s;
    s.phrases = {phrase("甲", {"ㄐㄧㄚˇ"}), phrase("乙", {"ㄧˇ"}), phrase("丙", {"ㄅㄧㄥˇ"}),
                 phrase("甲乙", {"ㄐㄧㄚˇ", "ㄧˇ"}, 9), phrase("乙丙", {"ㄧˇ", "ㄅㄧㄥˇ"}, 19),
                 phrase("甲丙", {"ㄐㄧㄚˇ", "ㄅㄧㄥˇ"}, 4)};
    for (std::size_t i = 0; i < s.phrases.size(); ++i) s.phrases[i].order = i;
    return s;
}

double corpusTotal(const LexiconSources& s) {
    double t = 0;
    for (const auto& kv : s.corpus) t += static_cast<double>(kv.second);
    return t;
}

std::vector<std::string> charactersOf(const Lexicon& lex, const std::string& zhuyin) {
    std::vector<std::string> out;
    const SyllableEntry* s = lex.findSyllable(zhuyin);
    if (s)
        for (const SyllableCharacter& c : s->characters) out.push_back(c.character);
    return out;
}

const SyllableCharacter* characterAt(const Lexicon& lex, const std::string& zhuyin, const std::string& ch) {
    const SyllableEntry* s = lex.findSyllable(zhuyin);
    if (!s) return nullptr;
    for (const SyllableCharacter& c : s->characters)
        if (c.character == ch) return &c;
    return nullptr;
}

const Word* findWord(const Lexicon& lex, const std::string& text, const std::vector<std::string>& syllables) {
    for (const Word& w : lex.words)
        if (w.text == text && w.syllables == syllables) return &w;
    return nullptr;
}

// Word frequencies from the corpus alone, as the tests of the corpus path expect.
BuildOptions corpusOnly() {
    BuildOptions o;
    o.phraseSourceWeight = 0;
    return o;
}

Lexicon build(const LexiconSources& s, BuildOptions o = BuildOptions()) {
    Lexicon lex;
    DataResult r = LexiconBuilder(o).build(s, lex);
    EXPECT_TRUE(r.ok()) << r.message;
    return lex;
}

// Everything the writers can see, as text.
std::string dump(const Lexicon& lex) {
    std::ostringstream o;
    o.precision(17);
    for (const SyllableEntry& s : lex.syllables) {
        o << s.zhuyin << ':';
        for (const SyllableCharacter& c : s.characters)
            o << c.character << c.big5 << c.principal << c.aloneUse << ',' << c.wordUse << ',' << c.sourceRank << ' ';
        o << '\n';
    }
    for (const Word& w : lex.words) {
        o << w.text << ' ' << w.log10Frequency << ' ' << w.big5 << w.toneVariant;
        for (const std::string& s : w.syllables) o << ' ' << s;
        o << '\n';
    }
    for (const PinyinSyllable& p : lex.pinyin) o << p.zhuyin << p.hanyu << p.tongyong << '\n';
    for (const ShapeCodes* c : {&lex.cangjie3, &lex.cangjie5, &lex.simplex})
        for (const auto& kv : *c) {
            o << kv.first;
            for (const std::string& ch : kv.second) o << ch;
            o << '\n';
        }
    for (const RadicalEntry& r : lex.radicals) o << r.character << r.radical << r.residualStrokes << r.totalStrokes << '\n';
    return o.str();
}

}  // namespace

TEST(LexiconBuilderTest, OrdersEachSyllablesCharactersByUseWithBig5First) {
    const LexiconSources src = sampleSources();
    const Lexicon lex = build(src);
    struct Case {
        const char* zhuyin;
        std::vector<std::string> order;
    } cases[] = {
        {"ㄉㄜ˙", {"的", "得"}},
        {"ㄉㄧˊ", {"的", "敵"}},
        {"ㄧ", {"一", "衣"}},
        {"ㄧˊ", {"一", "移"}},          // 一 is used far more, alone and in 一個
        {"ㄅㄨˋ", {"不", "布"}},
        {"ㄖㄣˊ", {"人", "𠮷"}},        // 𠮷 is used more and listed first, but Big5 lacks it
        {"ㄑㄩㄝˋ", {"確"}},            // only a word reads it so
    };
    for (const Case& c : cases) EXPECT_EQ(charactersOf(lex, c.zhuyin), c.order) << c.zhuyin;
    EXPECT_FALSE(characterAt(lex, "ㄖㄣˊ", "𠮷")->big5);
    EXPECT_TRUE(characterAt(lex, "ㄖㄣˊ", "人")->big5);
    EXPECT_EQ(lex.counts.charactersFromWords, 1u);
    EXPECT_EQ(lex.big5Position("ㄖㄣˊ", "人"), 0);
    EXPECT_EQ(lex.big5Position("ㄖㄣˊ", "𠮷"), -1);
    // Syllables sorted by initial, medial, final, tone; those without an initial last.
    std::vector<std::uint32_t> keys;
    for (const SyllableEntry& s : lex.syllables) keys.push_back(syllableSortKey(s.zhuyin));
    EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
    EXPECT_EQ(lex.syllables.front().zhuyin, "ㄅㄨˊ");
    EXPECT_EQ(lex.syllables.back().zhuyin, "ㄧㄠˋ");
}

TEST(LexiconBuilderTest, SharesACharactersUseAloneAmongItsReadings) {
    const LexiconSources src = sampleSources();
    const Lexicon lex = build(src, corpusOnly());
    const double total = corpusTotal(src);
    // The shares add up to the character's corpus frequency.
    for (const char* ch : {"的", "一", "不", "個"}) {
        double sum = 0;
        for (const SyllableEntry& s : lex.syllables)
            for (const SyllableCharacter& c : s.characters)
                if (c.character == ch) sum += c.aloneUse;
        EXPECT_NEAR(sum, src.corpus.at(ch) / total, 1e-12) << ch;
    }
    // 衣 has one reading and no word: all its use is there (listed twice, once as ㄧˉ: counted once).
    EXPECT_NEAR(characterAt(lex, "ㄧ", "衣")->aloneUse, 30 / total, 1e-15);
    // 的: its words read it ㄉㄜ˙ (好的, 400) and ㄉㄧˊ (的確, 50); the lists place it first, first and second.
    const double wordShareDe = 400.0 / 450.0, rankShareDe = 1.0 / 2.5;
    EXPECT_NEAR(characterAt(lex, "ㄉㄜ˙", "的")->aloneUse, 1000 / total * (0.5 * wordShareDe + 0.5 * rankShareDe), 1e-12);
    EXPECT_NEAR(characterAt(lex, "ㄉㄧˋ", "的")->aloneUse, 1000 / total * (0.5 * 0 + 0.5 * 0.5 / 2.5), 1e-12);
    // In-word use is the words' frequency.
    EXPECT_NEAR(characterAt(lex, "ㄉㄜ˙", "的")->wordUse, 400 / total, 1e-12);
}

TEST(LexiconBuilderTest, MarksExactlyOnePrincipalReadingPerCharacter) {
    const Lexicon lex = build(sampleSources());
    std::map<std::string, std::vector<std::string>> principal;
    for (const SyllableEntry& s : lex.syllables)
        for (const SyllableCharacter& c : s.characters)
            if (c.principal) principal[c.character].push_back(s.zhuyin);
    for (const auto& kv : principal) EXPECT_EQ(kv.second.size(), 1u) << kv.first;
    EXPECT_EQ(principal.size(), 18u);  // every distinct character
    EXPECT_EQ(principal["的"], std::vector<std::string>{"ㄉㄜ˙"});
    EXPECT_EQ(principal["一"], std::vector<std::string>{"ㄧˊ"});  // most of its use is in 一個, read ㄧˊ
    EXPECT_EQ(principal["不"], std::vector<std::string>{"ㄅㄨˋ"});
    EXPECT_EQ(principal["個"], std::vector<std::string>{"ㄍㄜ˙"});
}

TEST(LexiconBuilderTest, GivesWordReadingsTheirCorpusFrequencyRelativeToTheUsualReading) {
    const LexiconSources src = sampleSources();
    const Lexicon lex = build(src, corpusOnly());
    const double total = corpusTotal(src);
    const Word* usual = findWord(lex, "一個", {"ㄧˊ", "ㄍㄜ˙"});
    ASSERT_TRUE(usual);
    EXPECT_NEAR(usual->log10Frequency, std::log10(500 / total), 1e-12);
    EXPECT_FALSE(usual->toneVariant);
    {
        // A reading the source lists rarely is scaled down by the ratio of the source's frequencies.
        LexiconSources more = src;
        more.phrases.push_back(phrase("長", {"ㄓㄤˇ"}));
        more.phrases.push_back(phrase("長", {"ㄔㄤˊ"}));
        more.phrases.push_back(phrase("大", {"ㄉㄚˋ"}));
        more.phrases.push_back(phrase("長大", {"ㄓㄤˇ", "ㄉㄚˋ"}, 500));
        more.phrases.push_back(phrase("長大", {"ㄔㄤˊ", "ㄉㄚˋ"}, 1));
        more.corpus["長大"] = 100;
        const Lexicon withRare = build(more, corpusOnly());
        const double moreTotal = corpusTotal(more);
        const Word* rare = findWord(withRare, "長大", {"ㄔㄤˊ", "ㄉㄚˋ"});
        ASSERT_TRUE(rare);
        EXPECT_NEAR(findWord(withRare, "長大", {"ㄓㄤˇ", "ㄉㄚˋ"})->log10Frequency, std::log10(100 / moreTotal), 1e-12);
        EXPECT_NEAR(rare->log10Frequency, std::log10(100 / moreTotal * 2.0 / 501.0), 1e-12);
    }
    // 好的 was listed twice with one reading: one entry, the larger frequency.
    EXPECT_EQ(std::count_if(lex.words.begin(), lex.words.end(), [](const Word& w) { return w.text == "好的"; }), 1);
    EXPECT_EQ(lex.counts.duplicateReadings, 2u);  // 好的 and the second 衣
    EXPECT_EQ(lex.counts.droppedNoLetter, 1u);
    EXPECT_EQ(lex.counts.wordsWithCorpusCount, 5u);
    EXPECT_EQ(lex.counts.wordsFromSourceCount, 1u);  // 敵人
}

TEST(LexiconBuilderTest, ScalesWordsTheCorpusLacksLikeTheCountedWords) {
    LexiconSources s = threeWordSources();
    // Both counted words have corpus / source = the same ratio, so 甲丙 (source 4 + 1) gets 50 counts' worth.
    s.corpus = {{"甲乙", 100}, {"乙丙", 200}, {"甲", 700}};
    const Lexicon lex = build(s);
    const Word* w = findWord(lex, "甲丙", {"ㄐㄧㄚˇ", "ㄅㄧㄥˇ"});
    ASSERT_TRUE(w);
    EXPECT_NEAR(w->log10Frequency, std::log10(50.0 / 1000.0), 1e-12);
}

TEST(LexiconBuilderTest, BlendsThePhraseSourcesFrequencyIntoTheCorpusCount) {
    LexiconSources s = threeWordSources();
    // The corpus counts 甲乙 and 乙丙 alike; the source lists 乙丙 twice as often.
    s.corpus = {{"甲乙", 100}, {"乙丙", 100}, {"甲", 800}};
    // Source frequencies (plus one) 10, 20, 5 of 35; the scale is the lower of the two corpus/source
    // ratios (the median of two), 0.1 / (20 / 35).
    const double scale = 0.1 / (20.0 / 35.0);
    struct Case {
        double weight;
        const char* word;
        double corpus;
        double source;
    } cases[] = {
        {0.0, "甲乙", 0.1, scale * 10 / 35}, {0.4, "甲乙", 0.1, scale * 10 / 35}, {1.0, "甲乙", 0.1, scale * 10 / 35},
        {0.4, "乙丙", 0.1, scale * 20 / 35},
        {0.4, "甲丙", scale * 5 / 35, scale * 5 / 35},  // the corpus lacks it: the source alone
    };
    for (const Case& c : cases) {
        BuildOptions o;
        o.phraseSourceWeight = c.weight;
        const Lexicon lex = build(s, o);
        const Word* w = nullptr;
        for (const Word& x : lex.words)
            if (x.text == c.word) w = &x;
        ASSERT_TRUE(w) << c.word;
        EXPECT_NEAR(w->log10Frequency, (1 - c.weight) * std::log10(c.corpus) + c.weight * std::log10(c.source), 1e-12)
            << c.word << " " << c.weight;
    }
}

TEST(LexiconBuilderTest, AddsTheCitationTonesOfYiAndBu) {
    struct Case {
        const char* text;
        std::vector<std::string> reading;
        std::vector<std::string> citation;
    } cases[] = {
        {"一樣", {"ㄧˊ", "ㄧㄤˋ"}, {"ㄧ", "ㄧㄤˋ"}},
        {"一定", {"ㄧˊ", "ㄉㄧㄥˋ"}, {"ㄧ", "ㄉㄧㄥˋ"}},
        {"一起", {"ㄧˋ", "ㄑㄧˇ"}, {"ㄧ", "ㄑㄧˇ"}},
        {"一模一樣", {"ㄧˋ", "ㄇㄛˊ", "ㄧˊ", "ㄧㄤˋ"}, {"ㄧ", "ㄇㄛˊ", "ㄧ", "ㄧㄤˋ"}},
        {"看一看", {"ㄎㄢˋ", "ㄧ˙", "ㄎㄢˋ"}, {"ㄎㄢˋ", "ㄧ", "ㄎㄢˋ"}},
        {"不是", {"ㄅㄨˊ", "ㄕˋ"}, {"ㄅㄨˋ", "ㄕˋ"}},
        {"對不起", {"ㄉㄨㄟˋ", "ㄅㄨ˙", "ㄑㄧˇ"}, {"ㄉㄨㄟˋ", "ㄅㄨˋ", "ㄑㄧˇ"}},
        {"一不小心", {"ㄧˊ", "ㄅㄨˋ", "ㄒㄧㄠˇ", "ㄒㄧㄣ"}, {"ㄧ", "ㄅㄨˋ", "ㄒㄧㄠˇ", "ㄒㄧㄣ"}},
        // Nothing to change: citation tones already, other characters, other readings of 不.
        {"不要", {"ㄅㄨˋ", "ㄧㄠˋ"}, {"ㄅㄨˋ", "ㄧㄠˋ"}},
        {"一天", {"ㄧ", "ㄊㄧㄢ"}, {"ㄧ", "ㄊㄧㄢ"}},
        {"移動", {"ㄧˊ", "ㄉㄨㄥˋ"}, {"ㄧˊ", "ㄉㄨㄥˋ"}},
        {"不", {"ㄈㄡˇ"}, {"ㄈㄡˇ"}},
        {"一個", {"ㄧˊ"}, {"ㄧˊ"}},  // one syllable short: left alone
    };
    for (const Case& c : cases) EXPECT_EQ(LexiconBuilder::citationTones(c.text, c.reading), c.citation) << c.text;

    const Lexicon lex = build(sampleSources());
    const Word* yige = findWord(lex, "一個", {"ㄧ", "ㄍㄜ˙"});
    const Word* buyao = findWord(lex, "不要", {"ㄅㄨˋ", "ㄧㄠˋ"});
    ASSERT_TRUE(yige && buyao);
    EXPECT_TRUE(yige->toneVariant);
    EXPECT_TRUE(buyao->toneVariant);
    EXPECT_DOUBLE_EQ(yige->log10Frequency, findWord(lex, "一個", {"ㄧˊ", "ㄍㄜ˙"})->log10Frequency);
    EXPECT_DOUBLE_EQ(buyao->log10Frequency, findWord(lex, "不要", {"ㄅㄨˊ", "ㄧㄠˋ"})->log10Frequency);
    // The source's reading ㄧ ㄍㄜˋ is no variant and is not repeated; what users type, it keeps the
    // word's frequency although the source lists it rarely.
    EXPECT_FALSE(findWord(lex, "一個", {"ㄧ", "ㄍㄜˋ"})->toneVariant);
    EXPECT_DOUBLE_EQ(findWord(lex, "一個", {"ㄧ", "ㄍㄜˋ"})->log10Frequency, findWord(lex, "一個", {"ㄧˊ", "ㄍㄜ˙"})->log10Frequency);
    EXPECT_EQ(lex.counts.toneVariants, 2u);
    EXPECT_EQ(lex.counts.citationReadings, 1u);
    // Variants do not count as use of their reading: 一 under ㄧ is used only by the source's ㄧ ㄍㄜˋ,
    // and that only as often as the source lists it.
    EXPECT_NEAR(characterAt(lex, "ㄧ", "一")->wordUse,
                std::pow(10.0, findWord(lex, "一個", {"ㄧˊ", "ㄍㄜ˙"})->log10Frequency) * 2.0 / 501.0, 1e-15);
}

TEST(LexiconBuilderTest, EntersTaiwanFormsThePhraseSourceLacksWithTheirCharactersReadings) {
    LexiconSources s;
    s.phrases = {phrase("函", {"ㄏㄢˊ"}), phrase("式", {"ㄕˋ"}), phrase("庫", {"ㄎㄨˋ"}), phrase("程", {"ㄔㄥˊ"}),
                 phrase("數", {"ㄕㄨˋ"}), phrase("數", {"ㄕㄨˇ"}), phrase("據", {"ㄐㄩˋ"}), phrase("值", {"ㄓˊ"}),
                 phrase("函式", {"ㄏㄢˊ", "ㄕˋ"}, 5), phrase("數據", {"ㄕㄨˋ", "ㄐㄩˋ"}, 8)};
    for (std::size_t i = 0; i < s.phrases.size(); ++i) s.phrases[i].order = i;
    s.corpus = {{"函", 10}, {"式", 10}, {"庫", 10}, {"程", 10}, {"數", 10}, {"據", 10}, {"值", 10},
                {"函式", 40}, {"函式庫", 30}, {"程式", 20}, {"數據", 5}, {"數據值", 7}, {"數值", 9}, {"庫值", 0}};
    s.taiwanPhrases = {{"函數庫", "函式庫"}, {"程序", "程式"}, {"x", "數據值"}, {"y", "數值"}, {"z", "庫值"},
                       {"w", "函式"}, {"v", "程式"}};
    const Lexicon lex = build(s, corpusOnly());
    const double total = corpusTotal(s);
    struct Case {
        const char* text;
        std::vector<std::string> reading;  // empty: not entered
    } cases[] = {
        {"函式庫", {"ㄏㄢˊ", "ㄕˋ", "ㄎㄨˋ"}},   // a known word and a character of one reading
        {"程式", {"ㄔㄥˊ", "ㄕˋ"}},               // characters of one reading each
        {"數據值", {"ㄕㄨˋ", "ㄐㄩˋ", "ㄓˊ"}},   // 數 has two readings, 數據 tells which
        {"數值", {}},                             // 數 alone could be either
        {"庫值", {}},                             // the corpus does not count it
    };
    for (const Case& c : cases) {
        std::size_t readings = 0;
        for (const Word& w : lex.words) readings += w.text == c.text ? 1 : 0;
        if (c.reading.empty()) {
            EXPECT_EQ(readings, 0u) << c.text;
            continue;
        }
        EXPECT_EQ(readings, 1u) << c.text;
        const Word* w = findWord(lex, c.text, c.reading);
        ASSERT_TRUE(w) << c.text;
        // The corpus count alone: no source frequency to blend it with.
        EXPECT_NEAR(w->log10Frequency, std::log10(static_cast<double>(s.corpus.at(c.text)) / total), 1e-12) << c.text;
    }
    // A Taiwan form the source has keeps its own readings and blend.
    EXPECT_NEAR(findWord(lex, "函式", {"ㄏㄢˊ", "ㄕˋ"})->log10Frequency, std::log10(40 / total), 1e-12);
    EXPECT_EQ(lex.counts.taiwanWordsAdded, 3u);
    EXPECT_EQ(lex.counts.taiwanWithoutReading, 1u);
    // The added words use their characters like the source's words.
    EXPECT_GT(characterAt(lex, "ㄔㄥˊ", "程")->wordUse, 0);
}

TEST(LexiconBuilderTest, RefusesSourcesThatCannotGiveALexicon) {
    struct Case {
        const char* name;
        LexiconSources sources;
        const char* expect;
    };
    std::vector<Case> cases;
    {
        LexiconSources s = sampleSources();
        s.corpus.clear();
        cases.push_back({"empty corpus", s, "counts nothing"});
    }
    {
        LexiconSources s = sampleSources();
        for (auto& kv : s.corpus) kv.second = 0;
        cases.push_back({"corpus of zeros", s, "counts nothing"});
    }
    {
        LexiconSources s = sampleSources();
        s.phrases.push_back(phrase("一個", {"ㄧˊ"}));
        cases.push_back({"reading too short", s, "one syllable per character"});
    }
    {
        LexiconSources s = sampleSources();
        s.phrases.push_back(phrase("一", {"yi"}));
        cases.push_back({"no Zhuyin", s, "is no Zhuyin syllable"});
    }
    {
        LexiconSources s = sampleSources();
        s.phrases.erase(std::remove_if(s.phrases.begin(), s.phrases.end(), [](const ChewingPhrase& p) { return p.syllables.size() == 1; }),
                        s.phrases.end());
        cases.push_back({"no characters", s, "no single characters"});
    }
    for (Case& c : cases) {
        Lexicon lex;
        DataResult r = LexiconBuilder().build(c.sources, lex);
        EXPECT_EQ(r.status, DataStatus::Invalid) << c.name;
        EXPECT_NE(r.message.find(c.expect), std::string::npos) << c.name << ": " << r.message;
    }
}

TEST(LexiconBuilderTest, MovesCharactersThatWordsNeedInsideTheDivisor) {
    LexiconSources s;
    s.phrases = {phrase("的", {"ㄉㄧˊ"}), phrase("敵", {"ㄉㄧˊ"}), phrase("笛", {"ㄉㄧˊ"}), phrase("迪", {"ㄉㄧˊ"}),
                 phrase("啟", {"ㄑㄧˇ"}), phrase("啟迪", {"ㄑㄧˇ", "ㄉㄧˊ"}, 3), phrase("迪啟", {"ㄉㄧˊ", "ㄑㄧˇ"}, 3)};
    for (std::size_t i = 0; i < s.phrases.size(); ++i) s.phrases[i].order = i;
    s.corpus = {{"的", 1000}, {"敵", 50}, {"笛", 40}, {"迪", 1}, {"啟", 5}, {"啟迪", 1}, {"迪啟", 1}};
    // A divisor of 2 (a table of 32,768 entries) leaves room for two characters of ㄉㄧˊ in a word.
    BuildOptions off;
    off.recordDivisor = 0;
    const Lexicon plain = build(s, off);
    EXPECT_EQ(charactersOf(plain, "ㄉㄧˊ"), (std::vector<std::string>{"的", "敵", "笛", "迪"}));
    const std::size_t qidi = static_cast<std::size_t>(findWord(plain, "啟迪", {"ㄑㄧˇ", "ㄉㄧˊ"}) - plain.words.data());
    std::vector<WordFit> fits;
    RecordFit::check(plain, 32768, &fits);
    EXPECT_EQ(fits[qidi], WordFit::BeyondDivisor);
    EXPECT_EQ(std::count(fits.begin(), fits.end(), WordFit::Kept), 1);  // 迪啟: a first character may sit anywhere

    BuildOptions on;
    on.recordDivisor = 2;
    const Lexicon fitted = build(s, on);
    // 迪 takes the place of 敵, the least used character inside that no word needs; 的 stays first.
    EXPECT_EQ(charactersOf(fitted, "ㄉㄧˊ"), (std::vector<std::string>{"的", "迪", "敵", "笛"}));
    EXPECT_EQ(fitted.counts.fitPromotions, 1u);
    FitReport report = RecordFit::check(fitted, 32768, &fits);
    EXPECT_EQ(report.count(WordFit::Kept), 2u);
}

TEST(LexiconBuilderTest, SpellsEachTonelessSyllableOnceInBothPinyins) {
    LexiconSources s = sampleSources();
    s.phrases.push_back(phrase("風", {"ㄈㄥ"}));
    s.phrases.push_back(phrase("封", {"ㄈㄥ"}));
    s.phrases.push_back(phrase("甮", {"ㄈㄨㄥˋ"}));
    s.phrases.push_back(phrase("ㄅ", {"ㄅ"}));
    for (std::size_t i = 0; i < s.phrases.size(); ++i) s.phrases[i].order = i;
    const Lexicon lex = build(s);
    std::map<std::string, std::pair<std::string, std::string>> rows;
    for (const PinyinSyllable& p : lex.pinyin) rows[p.zhuyin] = {p.hanyu, p.tongyong};
    EXPECT_EQ(rows["ㄉㄜ"], std::make_pair(std::string("de"), std::string("de")));
    EXPECT_EQ(rows["ㄑㄩㄝ"], std::make_pair(std::string("que"), std::string("cyue")));
    EXPECT_EQ(rows["ㄈㄥ"], std::make_pair(std::string("feng"), std::string("fong")));
    // ㄈㄨㄥ would be Tongyong fong too: ㄈㄥ, with more characters, keeps the spelling.
    EXPECT_EQ(rows.count("ㄈㄨㄥ"), 0u);
    EXPECT_EQ(rows.count("ㄅ"), 0u);
    EXPECT_EQ(lex.counts.pinyinClashes, 1u);
    EXPECT_EQ(lex.counts.pinyinUnspelled, 1u);
    EXPECT_EQ(rows.size(), 11u);  // ㄅㄨ ㄉㄜ ㄉㄧ ㄊㄨㄥ ㄍㄜ ㄏㄠ ㄈㄥ ㄑㄩㄝ ㄖㄣ ㄧ ㄧㄠ
    std::set<std::string> hanyu, tongyong;
    for (const PinyinSyllable& p : lex.pinyin) {
        EXPECT_TRUE(hanyu.insert(p.hanyu).second) << p.hanyu;
        EXPECT_TRUE(tongyong.insert(p.tongyong).second) << p.tongyong;
    }
}

TEST(LexiconBuilderTest, KeepsBig5CangjieCodesMostCommonFirstAndDerivesSimplex) {
    LexiconSources s = sampleSources();
    s.cangjie = {
        {"日", 3, "a", 23061, true}, {"曰", 3, "a", 100, true},  {"明", 3, "ab", 21764, true}, {"晶", 3, "aaa", 9000, true},
        {"𠮷", 3, "gr", 5000, false}, {"明", 5, "ab", 21764, true}, {"日", 5, "a", 23061, true}, {"昌", 3, "aa", 0, true},
        {"晶", 3, "aaa", 9000, true}, {"卓", 3, "yaj", 8000, true},
    };
    const Lexicon lex = build(s);
    EXPECT_EQ(lex.cangjie3.at("a"), (std::vector<std::string>{"日", "曰"}));
    EXPECT_EQ(lex.cangjie3.at("aaa"), std::vector<std::string>{"晶"});
    EXPECT_EQ(lex.cangjie3.count("gr"), 0u);  // Big5 lacks 𠮷
    EXPECT_EQ(lex.cangjie5.size(), 2u);
    // Simplex: first and last key of each Cangjie 3 code; a one-key code stays one key.
    EXPECT_EQ(lex.simplex.at("a"), (std::vector<std::string>{"日", "曰"}));
    EXPECT_EQ(lex.simplex.at("aa"), (std::vector<std::string>{"晶", "昌"}));
    EXPECT_EQ(lex.simplex.at("ab"), std::vector<std::string>{"明"});
    EXPECT_EQ(lex.simplex.at("yj"), std::vector<std::string>{"卓"});
    EXPECT_EQ(lex.simplex.size(), 4u);
}

// libcangjie's frequency only follows the Big5 code; the corpus count of the character decides.
TEST(LexiconBuilderTest, OrdersShapeCodesByTheCorpusCountThenBySourceFrequency) {
    LexiconSources s = sampleSources();
    s.cangjie = {
        {"凡", 3, "hni", 900, true}, {"得", 3, "hoami", 500, true}, {"私", 3, "hdi", 700, true},
        {"的", 3, "hapi", 10, true}, {"不", 3, "mf", 5, true},     {"布", 3, "mf", 50, true},
        {"不", 5, "mf", 5, true},    {"布", 5, "mf", 50, true},
    };
    const Lexicon lex = build(s);
    EXPECT_EQ(lex.simplex.at("hi"), (std::vector<std::string>{"的", "得", "凡", "私"}));
    EXPECT_EQ(lex.cangjie3.at("mf"), (std::vector<std::string>{"不", "布"}));
    EXPECT_EQ(lex.cangjie5.at("mf"), (std::vector<std::string>{"不", "布"}));
}

TEST(LexiconBuilderTest, ListsTheRadicalOfEveryBig5Character) {
    LexiconSources s = sampleSources();
    s.cangjie = {{"王", 3, "mg", 100, true}};
    s.unihan.radicals = {{"1", "一"}, {"9", "人"}, {"96", "玉"}, {"106", "白"}};
    s.unihan.shapes = {{0x4E00, {"1", 0, 1}}, {0x4EBA, {"9", 0, 2}}, {0x738B, {"96", -1, 4}}, {0x7684, {"106", 3, 8}},
                       {0x20BB7, {"30", 3, 6}}, {0x4E0D, {"999", 3, 4}}};
    const Lexicon lex = build(s);
    std::vector<std::string> rows;
    for (const RadicalEntry& r : lex.radicals)
        rows.push_back(r.character + r.radical + std::to_string(r.residualStrokes) + "/" + std::to_string(r.totalStrokes));
    // Sorted by radical number; 王 counts from 0; 𠮷 is no Big5 character; 不's radical is unknown.
    EXPECT_EQ(rows, (std::vector<std::string>{"一一0/1", "人人0/2", "王玉0/4", "的白3/8"}));
    EXPECT_EQ(lex.counts.radicalsMissing, 14u);  // the other Big5 characters have no shape here, and 不 no known radical
}

TEST(LexiconBuilderTest, GivesTheSameLexiconForTheSameSources) {
    const LexiconSources src = sampleSources();
    const std::string first = dump(build(src));
    EXPECT_EQ(first, dump(build(src)));
    // The order of the phrases in memory does not matter, only their order in the file.
    LexiconSources shuffled = src;
    std::reverse(shuffled.phrases.begin(), shuffled.phrases.end());
    EXPECT_EQ(first, dump(build(shuffled)));
}
