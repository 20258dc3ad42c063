// Tests of "imtables.db" made from a lexicon: the table list, each table's rows, typing through the
// input tables over the written file, the fixed tables, sameness of bytes and write failures.
#include "common/TableDatabaseBuilder.h"

#include "DatabaseRows.h"
#include "SmallLexicon.h"
#include "common/PhraseDatabaseBuilder.h"
#include "common/Punctuation.h"
#include "support/TestSupport.h"
#include "tables/DAOFactory.h"
#include "tables/ZTKeySequence.h"
#include "util/AVInputCommand.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

using namespace DataBuild;
using namespace ToolsTest;

namespace {

// Both databases of the small lexicon in a temporary folder.
class TableDatabaseBuilderTest : public ::testing::Test {
protected:
    void SetUp() override {
        lexicon = smallLexicon();
        DataResult r = TableDatabaseBuilder::write(lexicon, imtables(), counts);
        ASSERT_TRUE(r.ok()) << r.message;
        PhraseDatabaseCounts phrases;
        r = PhraseDatabaseBuilder::write(lexicon, dir.file("tsi.db"), phrases);
        ASSERT_TRUE(r.ok()) << r.message;
    }
    std::string imtables() const { return dir.file("imtables.db"); }

    ZeltoTest::TempDir dir;
    Lexicon lexicon;
    TableDatabaseCounts counts;
};

}  // namespace

TEST_F(TableDatabaseBuilderTest, ListsEveryTableWithItsRows) {
    const auto list = rows(imtables(), "SELECT name, cname, ename, subtype, rankid FROM tablelist ORDER BY rankid, name");
    ASSERT_EQ(list.size(), installedInputTables().size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        const InputTableInfo& t = installedInputTables()[i];
        EXPECT_EQ(list[i], (std::vector<std::string>{t.name, t.chineseName, t.englishName, t.subtype, std::to_string(t.rank)}));
        const std::string table = "\"" + t.sqlName + "\"";
        EXPECT_EQ(value(imtables(), "SELECT value FROM " + table + " WHERE key = '_property_endkey'"), TableDatabaseBuilder::endKeys(t));
        EXPECT_EQ(rows(imtables(), "SELECT value FROM " + table + " WHERE key = '_property_cname'"), (std::vector<std::vector<std::string>>{{t.chineseName}}));
        EXPECT_EQ(rows(imtables(), "SELECT value FROM " + table + " WHERE key = '_property_ename'"),
                  (std::vector<std::vector<std::string>>{{t.phraseName.empty() ? t.englishName : t.phraseName}}));
        // The indexes the custom-table manager also makes.
        EXPECT_EQ(value(imtables(), "SELECT count(*) FROM sqlite_master WHERE type = 'index' AND tbl_name = ?1", {t.sqlName}), "3");
        // The question-mark key stands for the wildcard and, first in a syllable, for "？": one row either way.
        EXPECT_EQ(rows(imtables(), "SELECT value FROM " + table + " WHERE key = '_key_?'"), (std::vector<std::vector<std::string>>{{"？"}}));
    }
    // The SQL table of Simplex is "Simplex"; the factory's name for it is "simplex".
    EXPECT_EQ(value(imtables(), "SELECT name FROM sqlite_master WHERE type = 'table' AND name LIKE 'simplex'"), "Simplex");
}

TEST_F(TableDatabaseBuilderTest, GivesPunctuationToTheKeysAKeyboardLeavesFree) {
    struct Case {
        const char* table;
        char key;
        bool punctuation;
    } cases[] = {
        {"bpmf_punctuation", '<', true}, {"bpmf_punctuation", ',', false},  // ㄝ on the standard keyboard
        {"bpmf_punctuation", '?', true}, {"bpmf_punctuation", '=', true},
        {"eten", '=', false},            {"eten", '[', true},              // ㄦ on the ETen keyboard
        {"hsu", ',', true},              {"hsu", ';', true},
        {"pinyin_gcin", '.', true},      {"cj", '<', true},
    };
    for (const Case& c : cases) {
        const std::string key(1, c.key), table = "\"" + std::string(c.table) + "\"";
        const auto punct = rows(imtables(), "SELECT value FROM " + table + " WHERE key = ?1", {"_punctuation_" + key});
        EXPECT_EQ(punct.size(), c.punctuation ? 1u : 0u) << c.table << " " << c.key;
        if (!c.punctuation) continue;
        EXPECT_EQ(punct[0][0], offeredSymbols(c.key).front());
        // The key's own row gives its symbols in order, first the one it types.
        std::vector<std::vector<std::string>> expect;
        for (const std::string& s : offeredSymbols(c.key)) expect.push_back({s});
        EXPECT_EQ(rows(imtables(), "SELECT value FROM " + table + " WHERE key = ?1 ORDER BY ord", {key}), expect) << c.table << " " << c.key;
        EXPECT_NE(value(imtables(), "SELECT value FROM " + table + " WHERE key = '_property_endkey'").find(c.key), std::string::npos);
    }
}

TEST_F(TableDatabaseBuilderTest, TablesTypeTheLexiconsCharacters) {
    DAOFactory factory{AVPath(dir.path()), AVPath(dir.file("profile.db"))};
    struct Case {
        const char* table;
        const char* typed;
        std::vector<std::string> characters;  // in rank order
    } cases[] = {
        {"bpmf_punctuation", "su3", {"你", "妳", "擬"}},
        {"bpmf_punctuation", "cl4", {"好", "號"}},
        {"eten", "ne3", {"你", "妳", "擬"}},
        {"hsu", "nef", {"你", "妳", "擬"}},
        {"hsu", "hwj", {"好", "號"}},
        {"eten26", "nej", {"你", "妳", "擬"}},
        {"pinyin_gcin", "ni3", {"你", "妳", "擬"}},
        {"tongyong_gcin", "jhong1", {"中"}},
        {"bpmf_punctuation", "ru6", {"𠮷"}},  // characters Big5 lacks stay in the UTF-8 tables
        {"cj", "wirm", {"國"}},
        {"cj", "wmi", {"國"}},
        {"simplex", "of", {"你"}},
    };
    for (const Case& c : cases) {
        std::unique_ptr<DAOIMTable> table = factory.createIMTable(c.table);
        ASSERT_TRUE(table) << c.table;
        ZTKeySequence sequence(nullptr, table.get());
        for (const char* k = c.typed; *k; ++k)
            ASSERT_TRUE(sequence.appendValidKey(AVInputCommand(static_cast<unsigned char>(*k), AVInputCommand::NormalKey)))
                << c.table << " " << c.typed;
        std::vector<std::string> got;
        for (const Vocabulary& v : table->getVocablesByKeystrokes(sequence.sequence(), false)) got.push_back(v.word);
        EXPECT_EQ(got, c.characters) << c.table << " " << c.typed;
    }
    // A phonetic table finds the phrases under the syllables (the two-character words are the
    // engine's), a shape table under the radicals (its two-character words too).
    std::unique_ptr<DAOIMTable> bpmf = factory.createIMTable("bpmf_punctuation");
    ASSERT_TRUE(bpmf);
    const std::vector<Vocabulary> phrases = bpmf->getWordsByFullCodeset("ㄓㄨㄥ-ㄏㄨㄚˊ-ㄇㄧㄣˊ-ㄍㄨㄛˊ", nullptr, false, 0);
    ASSERT_EQ(phrases.size(), 1u);
    EXPECT_EQ(phrases[0].word, "中華民國");
    EXPECT_TRUE(bpmf->getWordsByFullCodeset("ㄋㄧˇ-ㄏㄠˇ", nullptr, false, 0).empty());
    std::unique_ptr<DAOIMTable> cj = factory.createIMTable("cj");
    ASSERT_TRUE(cj);
    EXPECT_EQ(cj->getWordsByFullCodeset("人弓火-女弓木", nullptr, false, 0).size(), 1u);
    // Radicals and pinyin.
    std::vector<Vocabulary> radical;
    EXPECT_TRUE(bpmf->getRadStrokeByComposedString("人", radical, "5"));
    ASSERT_EQ(radical.size(), 1u);
    EXPECT_EQ(radical[0].word, "你");
    EXPECT_EQ(value(imtables(), "SELECT count(*) FROM pinyin_map"), std::to_string(lexicon.pinyin.size()));
    EXPECT_EQ(value(imtables(), "SELECT gnk FROM pinyin_map WHERE pho = 'ㄓㄨㄥ'"), "jhong");
    for (const char* empty : {"HanyuErrorTolerance", "TongYongErrorTolerance", "CustomIMTable"})
        EXPECT_EQ(value(imtables(), std::string("SELECT count(*) FROM ") + empty), "0") << empty;
}

TEST_F(TableDatabaseBuilderTest, CountsWhatEachKeyboardCannotType) {
    // ㄥ alone: Hsu and ETen 26-key read its key as ㄦ and ㄌ; the pinyin tables have no spelling for ㄥ.
    EXPECT_EQ(counts.untypable["hsu"], 1u);
    EXPECT_EQ(counts.untypable["eten26"], 1u);
    EXPECT_EQ(counts.untypable.count("bpmf_punctuation"), 0u);
    EXPECT_EQ(counts.untypable.count("eten"), 0u);
    EXPECT_EQ(value(imtables(), "SELECT count(*) FROM hsu WHERE value = '鞥'"), "0");
    EXPECT_EQ(value(imtables(), "SELECT key FROM bpmf_punctuation WHERE value = '鞥'"), "/");
    EXPECT_EQ(counts.radicalRows, 2u);
}

TEST_F(TableDatabaseBuilderTest, WritesTheSameBytesAndLeavesNothingBehindOnFailure) {
    TableDatabaseCounts again;
    ASSERT_TRUE(TableDatabaseBuilder::write(lexicon, dir.file("again.db"), again).ok());
    EXPECT_EQ(ZeltoTest::readFile(imtables()), ZeltoTest::readFile(dir.file("again.db")));

    const std::string missing = dir.file("no/such/folder/imtables.db");
    DataResult r = TableDatabaseBuilder::write(lexicon, missing, again);
    EXPECT_EQ(r.status, DataStatus::WriteFailed);
    EXPECT_NE(r.message.find(missing), std::string::npos) << r.message;
    EXPECT_FALSE(std::filesystem::exists(missing + ".tmp"));
    // A failed write keeps the file that was there.
    const std::string before = ZeltoTest::readFile(imtables());
    ASSERT_TRUE(std::filesystem::create_directories(dir.file("imtables.db.tmp/in the way")));  // no temporary file can be made
    EXPECT_EQ(TableDatabaseBuilder::write(lexicon, imtables(), again).status, DataStatus::WriteFailed);
    EXPECT_EQ(ZeltoTest::readFile(imtables()), before);
}
