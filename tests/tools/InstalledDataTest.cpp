// Checks of the installed data that the build laid out in <build folder>/bundle/Contents: the limits
// of the engine tables, that the engine loads them, and that every table of "imtables.db" and
// "tsi.db" answers what its input method types.
#include "DatabaseRows.h"
#include "EngineTableFiles.h"
#include "common/EssayReader.h"
#include "common/InstalledFiles.h"
#include "common/KeyboardLayouts.h"
#include "common/Punctuation.h"
#include "common/EngineTableBuilder.h"
#include "common/OpenccConverter.h"
#include "common/RomanisationRules.h"
#include "common/PinyinRules.h"
#include "common/ScoreMapping.h"
#include "common/SourceLoader.h"
#include "common/Syllable.h"

#include "filters/PingYin.h"
#include "filters/WNDbase4s2p.h"
#include "phonetic/PhoneticCode.h"
#include "phonetic/semnTable.h"
#include "phonetic/WindowsBase.h"
#include "platform/Bundle.h"
#include "support/TestSupport.h"
#include "tables/DAOFactory.h"
#include "tables/IMTableSchema.h"
#include "tables/ZTKeySequence.h"
#include "util/AVInputCommand.h"
#include "util/AVUtf8.h"

#include <gtest/gtest.h>
#include <utf8.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

using namespace DataBuild;
using namespace ToolsTest;

namespace {

// Starts from the running executable, so the tests look at the bundle that belongs to it and not
// at a fixed path.
std::string contentsFolder() { return ZeltoPlatform::findBundleContentsFolder(ZeltoPlatform::executablePath()); }

// The folder and its presence are found once for the suite and shared as statics; the tests then
// build their paths from them through engineFile and tableFolder.
class InstalledDataTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_folder = contentsFolder();
        // One file stands for each half of the data: the main dictionary for the engine tables and
        // the table database for the input tables.
        s_present = std::filesystem::exists(s_folder + "/" + InstalledFiles::EngineTableFolder + "/zelto.tab") &&
                    std::filesystem::exists(s_folder + "/" + InstalledFiles::TableFolder + "/" + InstalledFiles::TableDatabase);
    }
    // A fatal failure here keeps GoogleTest from running the test body, so the tests can open the
    // files without checking again that they are there.
    void SetUp() override {
        ASSERT_TRUE(s_present) << "no installed data in " << s_folder << "; build the target zelto-data";
    }
    static std::string engineFile(const char* name) { return s_folder + "/" + InstalledFiles::EngineTableFolder + "/" + name; }
    static std::string tableFolder() { return s_folder + "/" + InstalledFiles::TableFolder; }

    static std::string s_folder;
    static bool s_present;
};
std::string InstalledDataTest::s_folder;
bool InstalledDataTest::s_present = false;

}  // namespace

TEST_F(InstalledDataTest, EngineLoadsTheTables) {
    WindowsBase base;
    std::string message;
    EXPECT_EQ(base.loadTable(EngineTablePaths::inFolder(s_folder + "/" + InstalledFiles::EngineTableFolder), message), 0)
        << B5ToU8(message);
}

// The file is a list of codes, each with a run of characters from start[e] up to but not including
// start[e + 1]; start therefore needs one element more than codes. The test checks sizes, then the
// order of the codes, then the characters.
TEST_F(InstalledDataTest, SamePhoneticTableKeepsItsLimits) {
    SamePhoneticFile p2b;
    std::string why;
    ASSERT_TRUE(readSamePhonetic(ZeltoTest::readFile(engineFile("p2b.tab")), p2b, why)) << why;
    EXPECT_LE(p2b.codes.size(), 1501u);
    EXPECT_LE(p2b.chars.size(), 20501u);
    // The order is that of signed 16-bit numbers, so codes with the top bit set come first: 0x8001
    // counts as -32767 and stands before 0x0001. Equal neighbours fail too, which rules out
    // duplicate codes.
    for (std::size_t i = 1; i < p2b.codes.size(); ++i)
        EXPECT_LT(static_cast<std::int16_t>(p2b.codes[i - 1]), static_cast<std::int16_t>(p2b.codes[i])) << "entry " << i;
    // Only Big5 characters, and every character of the syllables has exactly one principal reading.
    std::map<std::uint16_t, int> principal;
    for (std::size_t e = 0; e < p2b.codes.size(); ++e) {
        for (std::size_t k = p2b.start[e]; k < p2b.start[e + 1]; ++k) {
            // The low 14 bits are the character's index, bit 0x8000 marks its principal reading,
            // and bit 0x4000 has to be clear. For example, 0x8005 is character 5 under its
            // principal reading.
            const std::uint16_t v = p2b.chars[k];
            EXPECT_EQ(v & 0x4000, 0) << "entry " << e;
            EXPECT_TRUE(isBig5(DLL_b5Seek(v & 0x3FFF))) << "entry " << e << " position " << k;
            // Adding 0 is deliberate: it still creates the map entry, so a character that has no
            // principal reading anywhere is found below with a count of 0. Symbol entries stay out
            // of the count.
            if (!isSymbolPcode(p2b.codes[e])) principal[v & 0x3FFF] += (v & 0x8000) ? 1 : 0;
        }
    }
    for (const auto& kv : principal) EXPECT_EQ(kv.second, 1) << characterOf(kv.first);
}

// Reads the dictionary with the help of p2b.tab and checks that the files belong together, that
// the scores keep to their band, that the number of words of each length stays within its limit,
// and that certain readings are present.
TEST_F(InstalledDataTest, MainDictionaryKeepsItsLimits) {
    SamePhoneticFile p2b;
    std::string why;
    ASSERT_TRUE(readSamePhonetic(ZeltoTest::readFile(engineFile("p2b.tab")), p2b, why)) << why;
    std::vector<DictionaryWord> words;
    std::uint32_t own = 0, rules = 0;
    ASSERT_TRUE(readDictionary(ZeltoTest::readFile(engineFile("zelto.tab")), p2b, words, own, rules, why)) << why;
    // The dictionary carries the stamps of the two files it goes with. Rebuilding p2b.tab or
    // gnrule.tab alone, with a new stamp, makes these checks fail.
    EXPECT_EQ(own, p2b.stamp);
    EXPECT_EQ(rules, le32(ZeltoTest::readFile(engineFile("gnrule.tab")), 12));

    // Indexed by the number of syllables, 1 to 4; slot 0 only makes the index direct.
    std::size_t byLength[5] = {};
    const ScoreMapping scores;
    std::set<std::string> readings;
    for (const DictionaryWord& w : words) {
        ++byLength[w.codes.size()];
        // Single characters are counted by length but take no part in the reading and score checks
        // that follow.
        if (w.codes.size() < 2) continue;
        readings.insert(w.text + " " + readingOf(w));
        // Scores stay below the learned words (22/21), A one step over B.
        EXPECT_GE(w.scoreB, scores.rareScoreB) << w.text;
        EXPECT_LE(w.scoreB, scores.commonScoreB) << w.text;
        EXPECT_EQ(w.scoreA, w.scoreB + scores.scoreAOverB) << w.text;
    }
    // 65535 is the largest value an unsigned 16-bit number can hold.
    for (int L = 1; L <= 4; ++L) EXPECT_LE(byLength[L], 65535u) << L;
    EXPECT_GT(byLength[2], 50000u);
    // Words with 一 and 不 under the tones users type: the changed ones and the citation ones.
    for (const char* r : {"一個 ㄧˊ ㄍㄜ˙", "一個 ㄧ ㄍㄜˋ", "不是 ㄅㄨˊ ㄕˋ", "不是 ㄅㄨˋ ㄕˋ", "一樣 ㄧˊ ㄧㄤˋ", "一樣 ㄧ ㄧㄤˋ"})
        EXPECT_EQ(readings.count(r), 1u) << r;
}

// Compares two sources for the same key: the character that bpmf_punctuation lists, and the first
// character of the key's symbol entry in p2b.tab. If they differed, a key would type one mark
// through the table and another through the engine.
TEST_F(InstalledDataTest, SymbolEntriesTypeWhatTheStandardTableTypes) {
    SamePhoneticFile p2b;
    std::string why;
    ASSERT_TRUE(readSamePhonetic(ZeltoTest::readFile(engineFile("p2b.tab")), p2b, why)) << why;
    std::map<std::uint16_t, std::size_t> entryOf;
    for (std::size_t e = 0; e < p2b.codes.size(); ++e) entryOf[p2b.codes[e]] = e;
    // "_punctuation_" has 13 characters, so substr from 14 leaves the key itself. The underscore
    // is a wildcard in LIKE and has to be escaped to match literally.
    const auto punctuation = rows(tableFolder() + "/imtables.db",
                                  "SELECT substr(key, 14), value FROM bpmf_punctuation WHERE key LIKE '\\_punctuation\\_%' ESCAPE '\\'");
    ASSERT_FALSE(punctuation.empty());
    // These keys are required by name, because the loop below checks only what the table happens
    // to list and would not notice a missing one.
    for (const char* key : {"<", ">", "?", "!", ":", "[", "]"}) {
        bool listed = false;
        for (const auto& r : punctuation) listed = listed || r[0] == key;
        EXPECT_TRUE(listed) << key;
    }
    for (const auto& r : punctuation) {
        ASSERT_EQ(r[0].size(), 1u);
        // The entry's code is the symbol base plus the key's byte value, so "<" (60) is looked up
        // at kPcodeSymbolBase + 60. This is why the key must be exactly one byte long.
        auto e = entryOf.find(static_cast<std::uint16_t>(kPcodeSymbolBase + static_cast<unsigned char>(r[0][0])));
        ASSERT_NE(e, entryOf.end()) << "#" << r[0];
        EXPECT_EQ(characterOf(p2b.chars[p2b.start[e->second]]), r[1]) << "#" << r[0];
    }
}

// Types each case key by key into a new ZTKeySequence, then compares the code made, the keys kept,
// whether the last key ends the syllable, and the characters offered. The list of tables is
// compared as a whole, so a table added to the data has to be added here as well.
TEST_F(InstalledDataTest, EveryTableTypesItsKeySequences) {
    ZeltoTest::TempDir user;
    DAOFactory factory{AVPath(tableFolder()), AVPath(user.file("profile.db"))};
    std::set<std::string> listed;
    for (const ZTInputMethodInfo& info : factory.inputMethodTableNames()) listed.insert(info.tableName);
    EXPECT_EQ(listed, (std::set<std::string>{"bpmf_punctuation", "hsu", "eten", "eten26", "pinyin_gcin", "tongyong_gcin",
                                             "cj", "simplex"}));
    // The typed and the kept keys differ where the table reorders or replaces them: "3su" is kept
    // as "su3", "nid" as "ni2", "ge" as "je", and "oyar" as "oymr".
    struct Case {
        const char* table;
        const char* typed;
        const char* code;      // the syllable or code the keys make
        const char* legal;     // the keys the table keeps
        const char* character; // among the first three characters of those keys
        // False for a first-tone syllable typed without a tone key, as "5j/" for ㄓㄨㄥ, since a tone
        // could still follow; in Pinyin the 1 of "zhong1" is a key of its own and ends it.
        bool ends;             // the last key completes the syllable
    } cases[] = {
        {"bpmf_punctuation", "su3", "ㄋㄧˇ", "su3", "你", true},
        {"bpmf_punctuation", "3su", "ㄋㄧˇ", "su3", "你", true},
        {"bpmf_punctuation", "cl3", "ㄏㄠˇ", "cl3", "好", true},
        {"bpmf_punctuation", "5j/", "ㄓㄨㄥ", "5j/", "中", false},
        {"bpmf_punctuation", "2k7", "ㄉㄜ˙", "2k7", "的", true},
        {"bpmf_punctuation", "<", "，", "<", "，", true},
        {"bpmf_punctuation", "?", "？", "?", "？", true},
        {"eten", "ne3", "ㄋㄧˇ", "ne3", "你", true},
        {"eten", ",x-", "ㄓㄨㄥ", ",x-", "中", false},
        {"eten", "dr1", "ㄉㄜ˙", "dr1", "的", true},
        {"eten26", "nej", "ㄋㄧˇ", "nej", "你", true},
        {"eten26", "ha", "ㄏㄚ", "ha", "哈", false},
        {"eten26", "h", "ㄦ", "h", "兒", false},
        {"eten26", "q", "ㄗ", "q", "資", false},
        {"eten26", "qqf", "ㄗㄟˊ", "qqf", "賊", true},  // q first is ㄗ, later ㄟ
        {"eten26", "tk", "ㄤˋ", "tk", "盎", true},
        {"eten26", "gxl", "ㄓㄨㄥ", "gxl", "中", false},
        {"eten26", "wf", "ㄘˊ", "wf", "詞", true},  // w first is ㄘ, even before a tone
        {"eten26", "wj", "ㄘˇ", "wj", "此", true},
        {"eten26", "wk", "ㄘˋ", "wk", "次", true},
        {"eten26", "uwk", "ㄩㄝˋ", "uwk", "月", true},  // later it is ㄝ
        {"hsu", "nef", "ㄋㄧˇ", "nef", "你", true},
        {"hsu", "hwf", "ㄏㄠˇ", "hwf", "好", true},
        {"hsu", "ge", "ㄐㄧ", "je", "機", false},
        {"hsu", "l", "ㄦ", "l", "兒", false},
        {"hsu", "dgs", "ㄉㄜ˙", "dgs", "的", true},
        {"hsu", ",", "", ",", "，", true},  // the engine types the key's symbol entry
        {"pinyin_gcin", "ni3", "ㄋㄧˇ", "ni3", "你", true},
        {"pinyin_gcin", "nid", "ㄋㄧˊ", "ni2", "泥", true},
        {"pinyin_gcin", "zhong1", "ㄓㄨㄥ", "zhong1", "中", true},
        {"pinyin_gcin", "lv4", "ㄌㄩˋ", "lv4", "綠", true},
        {"tongyong_gcin", "jhong1", "ㄓㄨㄥ", "jhong1", "中", true},
        {"tongyong_gcin", "si1", "ㄒㄧ", "si1", "西", true},
        {"tongyong_gcin", "sih4", "ㄙˋ", "sih4", "四", true},
        {"cj", "onf", "人弓火", "onf", "你", false},
        {"cj", "hqi", "竹手戈", "hqi", "我", false},
        {"cj", "oyar", "人卜一口", "oymr", "信", false},       // a wrong second-to-last key
        {"simplex", "of", "人火", "of", "你", false},
    };
    std::map<std::string, std::unique_ptr<DAOIMTable>> tables;
    for (const std::string& name : listed) {
        tables[name] = factory.createIMTable(name);
        ASSERT_TRUE(tables[name]) << name;
    }
    for (const Case& c : cases) {
        DAOIMTable* table = tables[c.table].get();
        // A new sequence per case, so that no keys of the previous one are left over.
        ZTKeySequence sequence(nullptr, table);
        for (const char* k = c.typed; *k; ++k)
            ASSERT_TRUE(sequence.appendValidKey(AVInputCommand(static_cast<unsigned char>(*k), AVInputCommand::NormalKey)))
                << c.table << " " << c.typed << " refused at " << *k;
        EXPECT_EQ(sequence.code(), c.code) << c.table << " " << c.typed;
        EXPECT_EQ(sequence.sequence(), c.legal) << c.table << " " << c.typed;
        EXPECT_EQ(table->isEndKeyTriggered(sequence.sequencePackage()), c.ends) << c.table << " " << c.typed;
        // The look-up takes the keys as the sequence keeps them, not as they were typed, because
        // the table lists its characters under the kept form.
        const std::vector<Vocabulary> words = table->getVocablesByKeystrokes(sequence.sequence(), false);
        bool found = false;
        // Only the first three answers count: a character that is listed but far down the list
        // fails the case.
        for (std::size_t i = 0; i < words.size() && i < 3; ++i) found = found || words[i].word == c.character;
        EXPECT_TRUE(found) << c.table << " " << c.typed << " does not offer " << c.character << " among its first three";
    }
    // Phrases: the phonetic tables share one phrase table; the shape tables have their own.
    const std::vector<Vocabulary> phrases =
        tables["hsu"]->getWordsByFullCodeset("ㄓㄨㄥ-ㄏㄨㄚˊ-ㄇㄧㄣˊ-ㄍㄨㄛˊ", nullptr, false, 0);
    ASSERT_FALSE(phrases.empty());
    EXPECT_EQ(phrases.front().word, "中華民國");
    bool shape = false;
    // The codes are written with the radicals, 人弓火 being the code that the key case "onf" gives
    // for 你. The phrase may stand anywhere in the answer.
    for (const Vocabulary& v : tables["cj"]->getWordsByFullCodeset("人弓火-女弓木", nullptr, false, 0)) shape = shape || v.word == "你好";
    EXPECT_TRUE(shape);
}

// The corpus counts of single characters, read as the data build reads them (rime-essay through
// opencc's t2tw); words are left out, their conversion does not change these counts.
std::map<std::string, std::uint64_t> characterCounts() {
    std::vector<EssayEntry> entries, characters;
    const DataResult read = EssayReader::read(SourcePaths().essay, entries);
    // ASSERT cannot be used in a function that returns a value, so a failure is recorded and the
    // function goes on. The caller stops when the counts come back empty.
    EXPECT_TRUE(read.ok()) << read.message;
    // The validity check has to come first, as utf8::distance throws on malformed text. A word of
    // one code point is kept whatever its length in bytes.
    for (const EssayEntry& e : entries)
        if (utf8::is_valid(e.word.begin(), e.word.end()) && utf8::distance(e.word.begin(), e.word.end()) == 1)
            characters.push_back(e);
    std::map<std::string, std::uint64_t> counts;
    OpenccConverter converter;
    const DataResult converted = EssayReader::toTaiwanForms(characters, converter, counts);
    EXPECT_TRUE(converted.ok()) << converted.message;
    return counts;
}

// Measures how often the first character of a code is also its most used one in the corpus, and
// asks for a share of 70 percent, not for every code. The two fixed Simplex codes are checked
// exactly.
TEST_F(InstalledDataTest, ShapeCodesListTheirMostUsedCharacterFirst) {
    const std::map<std::string, std::uint64_t> counts = characterCounts();
    ASSERT_FALSE(counts.empty());
    // A character that the corpus does not list counts as used 0 times.
    auto use = [&counts](const std::string& ch) {
        auto it = counts.find(ch);
        return it == counts.end() ? 0 : it->second;
    };
    for (const char* table : {"Simplex", "cj"}) {
        // The query sorts by key and then ord, so each list keeps the table's own order and its
        // front is the first character offered.
        std::map<std::string, std::vector<std::string>> codes;
        for (const auto& row : rows(tableFolder() + "/" + InstalledFiles::TableDatabase,
                                    std::string("SELECT key, value FROM \"") + table + "\" ORDER BY key, ord"))
            codes[row[0]].push_back(row[1]);
        if (std::string(table) == "Simplex") {
            // Both codes must be present before they are indexed: operator[] would add an empty
            // list, and front() on that is undefined.
            ASSERT_TRUE(codes.count("hi") && codes.count("yr"));
            EXPECT_EQ(codes["hi"].front(), "的");
            EXPECT_EQ(codes["yr"].front(), "這");
        }
        std::size_t several = 0, mostUsedFirst = 0;
        for (const auto& code : codes) {
            // A code with a single character has its most used one first by necessity; counting it
            // would only raise the share.
            if (code.second.size() < 2) continue;
            ++several;
            std::uint64_t most = 0;
            for (const std::string& ch : code.second) most = std::max(most, use(ch));
            // Compares the counts, not the characters, so a tie for the highest count passes, and
            // so does a code whose characters are all unknown to the corpus.
            if (use(code.second.front()) == most) ++mostUsedFirst;
        }
        ASSERT_GT(several, 0u) << table;
        // Whole-number form of the percentage: with 10 such codes, 7 pass (700 >= 700) and 6 do
        // not.
        EXPECT_GE(100 * mostUsedFirst, 70 * several) << table << ": " << mostUsedFirst << " of " << several << " codes";
    }
}

TEST_F(InstalledDataTest, PhraseDatabaseHoldsWhatTheEngineLeavesOut) {
    // SQLite's length() counts the characters of a text, not its bytes, so the limits in these
    // queries are numbers of characters.
    const std::string tsi = tableFolder() + "/" + InstalledFiles::PhraseDatabase;
    // Words longer than the engine's four syllables live in the phrase database only.
    const auto longer = rows(tsi, "SELECT count(*) FROM BoPoMoFo_char2word_table c JOIN word_table w USING (wordId) "
                                   "WHERE length(w.word) > 4");
    ASSERT_EQ(longer.size(), 1u);
    EXPECT_GT(std::stoi(longer[0][0]), 1000);
    // Shorter words are the engine's: the phraseologist would fix them before it converts.
    const auto shortest = rows(tsi, "SELECT min(length(w.word)) FROM BoPoMoFo_char2word_table c JOIN word_table w USING (wordId)");
    ASSERT_EQ(shortest.size(), 1u);
    // Checks equality, not just a lower bound: the shortest phrase must have exactly the minimum
    // length, so raising or lowering either the data or the constant alone fails.
    EXPECT_EQ(shortest[0][0], std::to_string(IMTableSchema::PhraseMinLength));
    // Every shape table's phrase-table name has its table.
    const std::string imtables = tableFolder() + "/" + InstalledFiles::TableDatabase;
    // Follows the link between the two databases: a shape table's _property_ename value, with
    // "_char2word_table" added, is the name of its table in the phrase database. A changed value
    // without a renamed table would leave the query nothing to read.
    for (const auto& t : rows(imtables, "SELECT name FROM tablelist WHERE subtype = 'radical'")) {
        const auto ename = rows(imtables, "SELECT value FROM \"" + t[0] + "\" WHERE key = '_property_ename'");
        ASSERT_EQ(ename.size(), 1u) << t[0];
        const auto phrases = rows(tsi, "SELECT count(*) FROM \"" + ename[0][0] + "_char2word_table\"");
        ASSERT_EQ(phrases.size(), 1u) << ename[0][0];
        EXPECT_GT(std::stoi(phrases[0][0]), 10000) << ename[0][0];
    }
}

// The names are held twice, in tablelist and in the property rows of each table, and the test
// keeps the two in step.
TEST_F(InstalledDataTest, EveryTableNamesItselfInBothLanguages) {
    const std::string imtables = tableFolder() + "/" + InstalledFiles::TableDatabase;
    const auto list = rows(imtables, "SELECT name, cname, ename, subtype FROM tablelist");
    ASSERT_EQ(list.size(), installedInputTables().size());
    for (const auto& t : list) {
        const std::string table = "\"" + t[0] + "\"";
        // Comparing the whole result also fixes its shape: one row with one column. A missing or a
        // doubled _property_cname row fails as well.
        EXPECT_EQ(rows(imtables, "SELECT value FROM " + table + " WHERE key = '_property_cname'"),
                  (std::vector<std::vector<std::string>>{{t[1]}})) << t[0];
        const auto ename = rows(imtables, "SELECT value FROM " + table + " WHERE key = '_property_ename'");
        ASSERT_EQ(ename.size(), 1u) << t[0];
        // A shape table's row names its phrase table; the table list keeps its English name.
        if (t[3] != "radical") {
            EXPECT_EQ(ename[0][0], t[2]) << t[0];
        }
        EXPECT_FALSE(t[2].empty()) << t[0];
    }
}

namespace {

// Entries of B2P.TAB as the file holds them.
struct PolyphoneFile {
    // The whole file stays in memory, because entry() reads straight from it.
    std::string bytes;
    // Header fields: count is the number of entries in the character part, wide the number of
    // 16-bit values between the header and the body, and body the length of the body in bytes.
    std::uint16_t firstCode = 0, count = 0, wide = 0, body = 0;
    std::size_t bodyStart = 0;
    // Reads the little-endian 16-bit value number i of the body. The index may go past count into
    // the reading lists, but bodyStart + 2 * i + 1 must lie inside bytes. The casts to unsigned
    // char keep a byte such as 0xA4 from turning negative where char is signed.
    std::uint16_t entry(std::size_t i) const {
        return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[bodyStart + 2 * i]) |
                                          static_cast<unsigned char>(bytes[bodyStart + 2 * i + 1]) << 8);
    }
};

PolyphoneFile readPolyphones(const std::string& path) {
    PolyphoneFile f;
    f.bytes = ZeltoTest::readFile(path);
    auto le16 = [&](std::size_t at) {
        return static_cast<std::uint16_t>(static_cast<unsigned char>(f.bytes[at]) | static_cast<unsigned char>(f.bytes[at + 1]) << 8);
    };
    // A file too short for the 12-byte header leaves the numbers at 0, so no header field is read
    // beyond its end.
    if (f.bytes.size() < 12) return f;
    f.firstCode = le16(4);
    f.count = le16(6);
    f.wide = le16(8);
    f.body = le16(10);
    // The body begins after the header and the wide values of two bytes each: with wide = 3 it
    // starts at 12 + 6 = 18.
    f.bodyStart = 12 + 2u * f.wide;
    return f;
}

}  // namespace

// Loads the four tables together, then asks for answers that depend on them: both readings of the
// polyphone 行, and the word 銀行. The conversion engine's own tree class has to accept the tree file
// too.
TEST_F(InstalledDataTest, TextToPhoneticTablesLoadWithTheSharedTrees) {
    const std::string folder = s_folder + "/" + InstalledFiles::EngineTableFolder + "/";
    S2P::WNDbase4s2p base;
    ASSERT_EQ(base.loadTable(folder + "B2P.TAB", folder + "CAMN.TAB", folder + "ENV.TAB", folder + "S2P.TAB", 6000, 0), 0);
    EXPECT_EQ(base.specialClass(2), EngineClass::UnitSymbol);
    EXPECT_EQ(base.specialClass(3), EngineClass::DefaultClass);
    // The conversion engine reads the same tree with its two new nodes.
    semnTable tree;
    ASSERT_EQ(tree.loadTable(engineFile("camn.tab"), true), 0);
    EXPECT_EQ(tree.semnNodeCount(), EngineClass::DefaultClass);
    EXPECT_EQ(tree.specialClass(7), EngineClass::Surname);

    S2P::vocaIndexInfo out[S2P::kMaxVocaAnswers];
    const short n = base.getChrIndices(out, U8CharToB5Char("行"));
    std::set<std::string> readings;
    for (short k = 0; k < n; ++k) {
        char z[kPcodeStrSize];
        // The codes are turned back into Zhuyin, which comes out in Big5, and then into UTF-8, so
        // that they can be compared with the literals below.
        readings.insert(B5ToU8(pcode2str14(out[k].codes[0], z)));
    }
    EXPECT_TRUE(readings.count("ㄒㄧㄥˊ") && readings.count("ㄏㄤˊ"));
    const std::string bank = U8ToB5("銀行");
    // The length is given in characters: 銀行 is 2 characters but 4 bytes in Big5.
    EXPECT_GE(base.getVocIndices(out, bank.data(), 2), 1);
}

// Checks the polyphone file from its raw bytes first, then loads the tables and walks the records
// of the word table bucket by bucket.
TEST_F(InstalledDataTest, TextToPhoneticTablesKeepTheirLimits) {
    const PolyphoneFile f = readPolyphones(engineFile("B2P.TAB"));
    // Has to hold before entry() is used, since that reads from the bytes without a check of its
    // own.
    ASSERT_GE(f.bytes.size(), f.bodyStart + f.body);
    EXPECT_EQ(f.firstCode, 0x40A4);
    // These codes hold the lead byte in the low half: 0x40A4 is the character with the bytes A4
    // 40, and 0xFEF9 the one with F9 FE. The 1 counts the last character itself.
    EXPECT_EQ(f.count, b5Diff(0xFEF9, 0x40A4) + 1);
    EXPECT_LE(f.wide, 32);
    EXPECT_LE(f.body, 0xFFFF);
    EXPECT_GE(f.body, 2u * f.count);
    std::size_t multi = 0;
    for (std::size_t i = 0; i < f.count; ++i) {
        const std::uint16_t e = f.entry(i);
        // Values below 0x4000 are a single code, or 0. From 0x4000 on, the top four bits minus 2
        // give the number of readings and the low 12 bits the place in the lists behind the
        // entries: 0x4005 means 2 readings from place 5.
        if (e < 0x4000) continue;
        const int readings = (e >> 12) - 2;
        EXPECT_LE(readings, 13);
        EXPECT_LT(e & 0xFFF, 4096);
        // The lists must follow one another without gap or overlap. After an entry with 2 readings
        // from place 5, the next one with several readings has to begin at place 7.
        EXPECT_EQ(static_cast<std::size_t>(e & 0xFFF), multi) << "entries follow one another";
        multi += static_cast<std::size_t>(readings);
    }
    // The body is exactly the entries and the lists, two bytes per value, with nothing left over.
    EXPECT_EQ(2u * f.count + 2 * multi, f.body);

    const std::string folder = s_folder + "/" + InstalledFiles::EngineTableFolder + "/";
    S2P::WNDbase4s2p base;
    ASSERT_EQ(base.loadTable(folder + "B2P.TAB", folder + "CAMN.TAB", folder + "ENV.TAB", folder + "S2P.TAB", 0, 0), 0);
    // Within each bucket records rise by first character (the index tables rising is checked at load).
    for (short len = 0; len < 4; ++len) {
        EXPECT_LE(base.recordCount(len), 0xFFFF);
        EXPECT_GT(base.recordCount(len), 0);
        // A bucket covers eight characters, and the division rounds up so that a last, partly
        // filled bucket is visited: 17 characters make 3 buckets.
        for (short bucket = 0; bucket < (base.charCount() + 7) / 8; ++bucket) {
            short count = 0;
            // Chooses the bucket and reports its size; it has to run before getIndVoca, which is
            // then asked for records by their number in that bucket.
            base.initGetIndVoca(len, bucket, &count);
            int last = -1;
            for (short i = 0; i < count; ++i) {
                const std::uint8_t* r = base.getIndVoca(i);
                // Bytes 2 and 3 form a little-endian number whose bits 9 to 11 give the first
                // character's position in the bucket, 0 to 7: bytes 00 06 make 0x0600, and shifted
                // by 9 that is 3. Equal positions may follow one another, as several words can
                // share a first character.
                const int position = ((r[2] | r[3] << 8) >> 9) & 7;
                ASSERT_GE(position, last) << "length " << len + 1 << " bucket " << bucket;
                last = position;
            }
        }
    }
    EXPECT_EQ(ZeltoTest::readFile(engineFile("B5EFAKEB5.TBL")), "");
}

// Gathers the distinct codes of the polyphone table, strips their tones and asks whether the
// romanisation table has a row for the syllable. A row is expected exactly when all four spellings
// exist.
TEST_F(InstalledDataTest, RomanisationTableSpellsEverySyllableOfThePolyphoneTable) {
    const PolyphoneFile f = readPolyphones(engineFile("B2P.TAB"));
    ASSERT_GE(f.bytes.size(), f.bodyStart + f.body);
    std::set<std::uint16_t> codes;
    for (std::size_t i = 0; i < f.count; ++i) {
        const std::uint16_t e = f.entry(i);
        // An entry of 0 holds no code and is left out. The loop below collects the readings of a
        // polyphone from the lists, which start count entries into the body.
        if (e != 0 && e < 0x4000) codes.insert(e);
        for (int k = 0; e >= 0x4000 && k < (e >> 12) - 2; ++k) codes.insert(f.entry(f.count + (e & 0xFFF) + k));
    }
    // This set hides the function rows() for the rest of the test. Its texts are Big5, so the
    // syllable is converted before the look-up.
    std::set<std::string> rows;
    for (std::size_t r = 0; r < S2P::kPingYinRows; ++r) rows.insert(S2P::PingYin[r].zhuyin);
    for (std::uint16_t c : codes) {
        char z[kPcodeStrSize];
        // The function needs its namespace here, since the variable being declared already hides
        // the plain name.
        const std::string toneless = DataBuild::toneless(B5ToU8(pcode2str14(c, z)));
        SyllableParts parts;
        ASSERT_TRUE(parseSyllable(toneless, parts)) << toneless;
        const bool spelled = !PinyinRules::hanyu(parts).empty() && !PinyinRules::tongyong(parts).empty() &&
                             !RomanisationRules::mps2(parts).empty() && !RomanisationRules::wadeGiles(parts).empty();
        // Comparing two truth values checks both directions: a syllable with all four spellings
        // but no row fails, and so does a row for a syllable that lacks one of them.
        EXPECT_EQ(rows.count(U8ToB5(toneless)) != 0, spelled) << toneless;
    }
}
