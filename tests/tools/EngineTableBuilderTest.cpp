// Tests of the engine tables made from a lexicon: entries, symbol entries, records, person-name
// classes, scores, the limits refused, and files the engine loads.
#include "common/EngineTableBuilder.h"

#include "EngineTableFiles.h"
#include "SmallLexicon.h"
#include "common/Big5Filter.h"
#include "common/Big5Text.h"
#include "common/EngineTableWriter.h"
#include "common/InstalledFiles.h"
#include "common/Punctuation.h"
#include "common/Syllable.h"
#include "phonetic/PhoneticCode.h"
#include "phonetic/WindowsBase.h"
#include "support/TestSupport.h"
#include "util/AVUtf8.h"

#include <gtest/gtest.h>
#include <utf8.h>

#include <algorithm>
#include <map>
#include <sstream>

using namespace DataBuild;
using namespace ToolsTest;

namespace {

EngineTables buildTables(const Lexicon& lex, EngineTableOptions options = EngineTableOptions()) {
    EngineTables t;
    DataResult r = EngineTableBuilder(options).build(lex, t);
    EXPECT_TRUE(r.ok()) << r.message;
    return t;
}

const SamePhoneticEntry* entryOf(const EngineTables& t, const std::string& zhuyin) {
    const std::uint16_t code = phoneticCode(zhuyin);
    for (const SamePhoneticEntry& e : t.samePhonetic.entries)
        if (e.code == code) return &e;
    return nullptr;
}

std::vector<std::string> charactersOf(const SamePhoneticEntry& e) {
    std::vector<std::string> out;
    for (const SamePhoneticChar& c : e.chars) out.push_back(big5Character(c.big5));
    return out;
}

// The written tables read back, words in file order.
struct WrittenTables {
    SamePhoneticFile p2b;
    std::vector<DictionaryWord> words;
};

WrittenTables writeAndRead(const EngineTables& t, const std::string& folder) {
    WrittenTables w;
    DataResult r = writeEngineTables(t, folder);
    EXPECT_TRUE(r.ok()) << r.message;
    std::string why;
    std::uint32_t stamp = 0, rules = 0;
    EXPECT_TRUE(readSamePhonetic(ZeltoTest::readFile(folder + "/p2b.tab"), w.p2b, why)) << why;
    EXPECT_TRUE(readDictionary(ZeltoTest::readFile(folder + "/zelto.tab"), w.p2b, w.words, stamp, rules, why)) << why;
    return w;
}

}  // namespace

TEST(EngineTableBuilderTest, ListsTheBig5CharactersOfEachSyllableAndTheSymbolEntries) {
    const Lexicon lex = smallLexicon();
    const EngineTables t = buildTables(lex);
    // ㄐㄧˊ has no Big5 character, so no entry; the others keep the lexicon's order and principal marks.
    EXPECT_EQ(entryOf(t, "ㄐㄧˊ"), nullptr);
    EXPECT_EQ(t.counts.syllableEntries, lex.syllables.size() - 1);
    EXPECT_EQ(EngineTableBuilder::entriesFor(lex), t.samePhonetic.entries.size());
    ASSERT_TRUE(entryOf(t, "ㄋㄧˇ"));
    EXPECT_EQ(charactersOf(*entryOf(t, "ㄋㄧˇ")), (std::vector<std::string>{"你", "妳", "擬"}));
    const SamePhoneticEntry* hao4 = entryOf(t, "ㄏㄠˋ");
    ASSERT_TRUE(hao4);
    EXPECT_FALSE(hao4->chars[0].principal);  // 好 is principal under ㄏㄠˇ
    EXPECT_TRUE(hao4->chars[1].principal);

    // One symbol entry per punctuation key, listing what the key types first.
    EXPECT_EQ(t.counts.symbolEntries, punctuationKeys().size());
    for (const PunctuationKey& p : punctuationKeys()) {
        const std::uint16_t code = static_cast<std::uint16_t>(kPcodeSymbolBase + static_cast<unsigned char>(p.key));
        auto e = std::find_if(t.samePhonetic.entries.begin(), t.samePhonetic.entries.end(),
                              [code](const SamePhoneticEntry& x) { return x.code == code; });
        ASSERT_NE(e, t.samePhonetic.entries.end()) << p.key;
        EXPECT_EQ(charactersOf(*e), offeredSymbols(p.key)) << p.key;
        EXPECT_EQ(charactersOf(*e).front(), p.symbols.front()) << p.key;
    }
    // A symbol listed by two keys is the principal reading of the first only.
    std::map<std::uint16_t, int> principal;
    for (const SamePhoneticEntry& e : t.samePhonetic.entries)
        for (const SamePhoneticChar& c : e.chars) principal[c.big5] += c.principal ? 1 : 0;
    for (const auto& kv : principal) EXPECT_EQ(kv.second, 1) << big5Character(kv.first);
    EXPECT_EQ(t.counts.divisor, RecordFit::divisorFor(t.samePhonetic.entries.size()));
}

TEST(EngineTableBuilderTest, WritesRecordsForEveryCharacterAndTheWordsThatFit) {
    ZeltoTest::TempDir dir;
    const Lexicon lex = smallLexicon();
    const EngineTables t = buildTables(lex);
    const WrittenTables w = writeAndRead(t, dir.path());

    std::vector<std::string> words;  // text and reading, in file order
    for (const DictionaryWord& d : w.words) words.push_back(d.text + " " + readingOf(d));
    // Every character of an entry, in its order; the words of two to four syllables; homophones most frequent first.
    auto at = [&](const std::string& s) { return std::find(words.begin(), words.end(), s) - words.begin(); };
    for (const char* s : {"你 ㄋㄧˇ", "妳 ㄋㄧˇ", "擬 ㄋㄧˇ", "好 ㄏㄠˋ", "號 ㄏㄠˋ", "你好 ㄋㄧˇ ㄏㄠˇ", "妳好 ㄋㄧˇ ㄏㄠˇ",
                          "陳志明 ㄔㄣˊ ㄓˋ ㄇㄧㄥˊ", "中華民國 ㄓㄨㄥ ㄏㄨㄚˊ ㄇㄧㄣˊ ㄍㄨㄛˊ", "， #<"})
        EXPECT_LT(at(s), static_cast<std::ptrdiff_t>(words.size())) << s;
    EXPECT_LT(at("你 ㄋㄧˇ"), at("妳 ㄋㄧˇ"));
    EXPECT_LT(at("你好 ㄋㄧˇ ㄏㄠˇ"), at("妳好 ㄋㄧˇ ㄏㄠˇ"));
    // Seven syllables and a character Big5 lacks stay out.
    for (const DictionaryWord& d : w.words) {
        EXPECT_NE(d.text, "中華人民共和國");
        EXPECT_LE(d.codes.size(), 4u);
    }
    EXPECT_EQ(t.counts.fit.count(WordFit::LongerThanFour), 1u);
    EXPECT_EQ(t.counts.fit.count(WordFit::NotBig5), 1u);
    EXPECT_EQ(t.counts.records[2], 2u);
    EXPECT_EQ(t.counts.records[3], 1u);
    EXPECT_EQ(t.counts.records[4], 1u);

    // Scores follow the mapping; single characters carry none.
    const ScoreMapping scores;
    for (const DictionaryWord& d : w.words) {
        if (d.text == "你好") {
            EXPECT_EQ(d.scoreB, scores.scoreB(-4));
            EXPECT_EQ(d.scoreA, scores.scoreA(-4));
        } else if (d.codes.size() == 1) {
            EXPECT_EQ(d.scoreA + d.scoreB, 0) << d.text;
        }
    }
}

TEST(EngineTableBuilderTest, SetsPersonNameClassesOnTheirReadings) {
    const Lexicon lex = smallLexicon();
    const EngineTables t = buildTables(lex);
    // The single-character records come first, in entry order.
    std::map<std::string, std::vector<std::uint8_t>> classes;  // "character reading" -> inline classes
    for (const MainDictionaryWord& w : t.dictionary.words) {
        if (w.codes.size() != 1) continue;
        char zhuyin[kPcodeStrSize];
        classes[big5Character(w.chars[0]) + " " + B5ToU8(pcode2str14(w.codes[0], zhuyin))] = w.classes;
    }
    const std::vector<std::uint8_t> none, surname{EngineClass::Surname}, given{EngineClass::GivenName};
    struct Case {
        const char* reading;
        const std::vector<std::uint8_t>& expect;
    } cases[] = {
        {"陳 ㄔㄣˊ", surname}, {"沉 ㄔㄣˊ", none},  {"曾 ㄗㄥ", surname}, {"曾 ㄘㄥˊ", none},  // 曾 is a surname read ㄗㄥ only
        {"志 ㄓˋ", given},     {"明 ㄇㄧㄥˊ", given}, {"至 ㄓˋ", none},    {"你 ㄋㄧˇ", none},
    };
    for (const Case& c : cases) EXPECT_EQ(classes[c.reading], c.expect) << c.reading;

    // The tree's special classes name its person-name, run and lesson classes.
    const SemanticTreeModel& tree = t.semantic;
    EXPECT_EQ(tree.specialClasses[7], EngineClass::Surname);
    EXPECT_EQ(tree.specialClasses[8], EngineClass::GivenName);
    EXPECT_EQ(tree.specialClasses[1], EngineClass::LetterRun);
    EXPECT_EQ(tree.specialClasses[4], EngineClass::DigitRun);
    for (int k : {0, 1, 4, 6, 7, 8}) {
        // Every special class the analysis uses is a class of its own, not the root (which holds every class).
        const std::uint8_t node = tree.specialClasses[k];
        ASSERT_GT(node, tree.categoryCount) << k;
        ASSERT_LE(node, tree.nodes.size()) << k;
    }
    EXPECT_EQ(B5ToU8(tree.nodes[EngineClass::Surname - 1].name), "姓氏");
}

TEST(EngineTableBuilderTest, WritesTablesTheEngineLoads) {
    ZeltoTest::TempDir dir;
    EngineTableOptions options;
    options.stamp = 1650000000;
    const EngineTables t = buildTables(smallLexicon(), options);
    ASSERT_TRUE(writeEngineTables(t, dir.path()).ok());
    for (const char* name : InstalledFiles::EngineTables)
        EXPECT_FALSE(ZeltoTest::readFile(dir.file(name)).empty()) << name;
    EXPECT_EQ(le32(ZeltoTest::readFile(dir.file("p2b.tab")), 0), options.stamp);
    WindowsBase base;
    std::string message;
    EXPECT_EQ(base.loadTable(EngineTablePaths::inFolder(dir.path()), message), 0) << B5ToU8(message);

    // The writer of the data build puts them in PhTab, dated by the lexicon's sources.
    ZeltoTest::TempDir bundle;
    std::ostringstream report;
    const TableWriter writer = engineTableWriter(ScoreMapping(), &report);
    ASSERT_TRUE(writer.write(smallLexicon(), bundle.path()).ok());
    EXPECT_EQ(le32(ZeltoTest::readFile(bundle.file("PhTab/zelto.tab")), 0), smallLexicon().sourceDate());
    EXPECT_NE(report.str().find("p2b.tab: " + std::to_string(t.samePhonetic.entries.size()) + " entries"), std::string::npos)
        << report.str();

    // The same lexicon gives the same bytes.
    ZeltoTest::TempDir again;
    ASSERT_TRUE(writeEngineTables(buildTables(smallLexicon(), options), again.path()).ok());
    for (const char* name : InstalledFiles::EngineTables)
        EXPECT_EQ(ZeltoTest::readFile(dir.file(name)), ZeltoTest::readFile(again.file(name))) << name;
}

TEST(EngineTableBuilderTest, RefusesWhatTheTablesCannotHold) {
    // More syllables than p2b.tab has entries for: with the symbol entries they pass 1,501.
    Lexicon many;
    for (int initial = 1; initial <= 21 && many.syllables.size() < 1480; ++initial)
        for (int medial = 0; medial <= 3; ++medial)
            for (int final = 0; final <= 13; ++final)
                for (int tone = 0; tone <= 4 && many.syllables.size() < 1480; ++tone)
                    many.syllables.push_back(SyllableEntry{composeSyllable(SyllableParts{initial, medial, final, tone}),
                                                           {SyllableCharacter{"一", true, false, 0, 0, 0}}});
    many.reindex();
    EngineTables t;
    DataResult r = EngineTableBuilder().build(many, t);
    EXPECT_EQ(r.status, DataStatus::Invalid);
    EXPECT_NE(r.message.find("1501"), std::string::npos) << r.message;

    // A score mapping that would put dictionary words above learned ones.
    EngineTableOptions options;
    options.scores.commonScoreB = 21;
    r = EngineTableBuilder(options).build(smallLexicon(), t);
    EXPECT_EQ(r.status, DataStatus::Invalid);

    // A syllable the engine cannot read.
    Lexicon bad = smallLexicon();
    bad.syllables.push_back(SyllableEntry{"ab", {}});
    bad.syllables.back().characters.push_back(SyllableCharacter{"一", true, true, 0, 0, 0});
    bad.reindex();
    r = EngineTableBuilder().build(bad, t);
    EXPECT_EQ(r.status, DataStatus::Invalid);
    EXPECT_NE(r.message.find("\"ab\""), std::string::npos) << r.message;
}

TEST(EngineTableBuilderTest, GivesNoRecordToCharactersPastWhereARecordCanPoint) {
    // A record holds its first character's position in 9 bits.
    Lexicon lex;
    SyllableEntry e{"ㄧˋ", {}};
    Big5Filter big5;
    for (std::uint32_t cp = 0x4E00; e.characters.size() < 520; ++cp) {
        if (!big5.encodesCodePoint(cp)) continue;
        std::string ch;
        utf8::append(static_cast<char32_t>(cp), std::back_inserter(ch));
        e.characters.push_back(SyllableCharacter{ch, true, true, 0, 0, e.characters.size()});
    }
    lex.syllables.push_back(e);
    lex.reindex();
    const EngineTables t = buildTables(lex);
    EXPECT_EQ(t.counts.records[1], 512u + t.counts.symbolCharacters);
    EXPECT_EQ(t.counts.charactersWithoutRecord, 8u);
    ASSERT_TRUE(entryOf(t, "ㄧˋ"));
    EXPECT_EQ(entryOf(t, "ㄧˋ")->chars.size(), 520u);  // the same-phonetic table lists them all
    ZeltoTest::TempDir dir;
    EXPECT_TRUE(writeEngineTables(t, dir.path()).ok());
}
