// Tests of "DictZH.db" made from the small lexicon and the input tables written from it.
#include "common/ChineseDictBuilder.h"

#include "SmallLexicon.h"
#include "common/InstalledFiles.h"
#include "common/PhraseDatabaseBuilder.h"
#include "common/TableDatabaseBuilder.h"
#include "search_typing/ChineseDB.h"
#include "support/TestSupport.h"
#include "util/ScopedEnv.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace DataBuild;
using namespace ToolsTest;

namespace {

// Runs ChineseDictBuilder on the small lexicon and reads the result back through ChineseDB. SetUp
// first writes imtables.db and tsi.db into the table folder, because write takes the parent
// directory and fails when the input tables are not there. Each test has its own directory and
// lexicon, so it may add words or delete files freely. Three tests check the helpers for texts,
// frequencies and index keys; the others check the finished file and the failures.
class ChineseDictBuilderTest : public ::testing::Test {
protected:
    void SetUp() override {
        lexicon = smallLexicon();
        std::filesystem::create_directories(folder());
        TableDatabaseCounts tables;
        DataResult r = TableDatabaseBuilder::write(lexicon, folder() + "/imtables.db", tables);
        ASSERT_TRUE(r.ok()) << r.message;
        PhraseDatabaseCounts phrases;
        r = PhraseDatabaseBuilder::write(lexicon, folder() + "/tsi.db", phrases);
        ASSERT_TRUE(r.ok()) << r.message;
    }
    std::string folder() const { return dir.file(InstalledFiles::TableFolder); }
    std::string dict() const { return folder() + "/DictZH.db"; }

    ZeltoTest::TempDir dir;
    Lexicon lexicon;
};

TEST_F(ChineseDictBuilderTest, TextsOfFourCharactersOrMoreInBig5) {
    addWord(lexicon, "中華民國", {"ㄓㄨㄥ", "ㄏㄨㄚˊ", "ㄇㄧㄣˊ", "ㄍㄨㄛˊ"}, -7);  // a rarer second reading
    const std::vector<DictText> texts = ChineseDictBuilder::textsOf(lexicon);
    // Both readings of 中華民國 lead to a single entry, and the more frequent text comes first.
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, "中華人民共和國");
    EXPECT_EQ(texts[1].text, "中華民國");
    // The added reading has -7, so it must not replace the value of the more common one.
    EXPECT_GT(texts[1].log10Frequency, -7);
}

TEST_F(ChineseDictBuilderTest, FrequenciesRunFromOneToNine) {
    EXPECT_EQ(ChineseDictBuilder::frequencyOf(-8, -8, -2), 1);
    EXPECT_EQ(ChineseDictBuilder::frequencyOf(-2, -8, -2), 9);
    // -5 lies halfway between the lowest value -8 and the highest -2, and 5 lies halfway between 1
    // and 9.
    EXPECT_EQ(ChineseDictBuilder::frequencyOf(-5, -8, -2), 5);
    // When the lowest and highest values are equal there is no span to scale by, and the result is
    // 1.
    EXPECT_EQ(ChineseDictBuilder::frequencyOf(-5, -5, -5), 1);
}

TEST_F(ChineseDictBuilderTest, IndexKeysAreTheLeadingKeysAndTheHeadPairsAndTriples) {
    // With the spaces left out, the leading keys give g4 and g41. The syllable heads g, 1 and e
    // give the pairs g1, ge and 1e and the triple g1e. The result is sorted.
    EXPECT_EQ(ChineseDictBuilder::indexKeysOf("g4 1j4 e04"),
              (std::vector<std::string>{"1e", "g1", "g1e", "g4", "g41", "ge"}));
    // A single syllable has no head pairs, and its keys are put in lower case.
    EXPECT_EQ(ChineseDictBuilder::indexKeysOf("Ab"), (std::vector<std::string>{"ab"}));
}

TEST_F(ChineseDictBuilderTest, WritesRowsForEveryTableAndTheSameBytesTwice) {
    DictCounts counts;
    DataResult r = ChineseDictBuilder::write(lexicon, dir.path(), counts);
    ASSERT_TRUE(r.ok()) << r.message;
    EXPECT_EQ(counts.texts, 2u);
    ASSERT_FALSE(counts.tables.empty());
    // The fixture has Cangjie codes for only some of the characters: the shape tables get no row.
    for (const DictTableCounts& t : counts.tables) {
        const bool shape = t.ime == "ZIROZozeziz-cj" || t.ime == "ZIROZozeziz-simplex";
        EXPECT_EQ(t.rows, shape ? 0u : 2u) << t.ime;
    }
    EXPECT_GT(counts.bytes, 0u);

    ChineseDB db;
    ASSERT_EQ(db.openDB(dict()), 0) << db.lastError();
    std::string message;
    EXPECT_EQ(db.checkIfDBInfoConsist(message), 0);
    EXPECT_EQ(db.getCandidateByText("ZIROZozeziz-cj", "中華民國").text, "");
    const ChineseCandidate b = db.getCandidateByText("ZIROZozeziz-bpmf_punctuation", "中華民國");
    EXPECT_EQ(b.headKeystroke, "5cae");  // ㄓ ㄏ ㄇ ㄍ on the standard keyboard
    EXPECT_EQ(b.freq, 1);  // the less frequent of the two texts
    EXPECT_EQ(db.getCandidateByText("ZIROZozeziz-pinyin_gcin", "中華人民共和國").headKeystroke, "zhrmghg");
    std::ostringstream texts, keys;
    // The three heads need not be adjacent: 5, a and e occur in this order in 5cae and also in
    // 5cbaece, the heads of the longer text, so both texts are found.
    db.getTextKeystrokesFromChineseIndex("5ae", "ZIROZozeziz-bpmf_punctuation", texts, keys);
    EXPECT_EQ(texts.str(), "中華人民共和國\n中華民國\n");  // most frequent first
    db.closeDB();

    const std::string first = ZeltoTest::readFile(dict());
    ASSERT_TRUE(ChineseDictBuilder::write(lexicon, dir.path(), counts).ok());
    // Equal bytes mean that nothing varying from run to run, such as a time stamp or an unstable
    // row order, may enter the file.
    EXPECT_EQ(ZeltoTest::readFile(dict()), first);
}

TEST_F(ChineseDictBuilderTest, MissingTablesAreAnError) {
    std::filesystem::remove(folder() + "/imtables.db");
    DictCounts counts;
    const DataResult r = ChineseDictBuilder::write(lexicon, dir.path(), counts);
    EXPECT_FALSE(r.ok());
    EXPECT_NE(r.message.find("DictZH.db"), std::string::npos);
    // SetUp does not make this file, so its absence shows that the failed build left no partial
    // one behind.
    EXPECT_FALSE(std::filesystem::exists(dict()));
}

TEST_F(ChineseDictBuilderTest, ItsScratchFolderIsMadeUnderTMPDIRAndRemoved) {
    const std::string scratch = dir.file("scratch");
    // The folder does not exist yet, so the first write has to fail; it may neither create the
    // folder nor fall back to another place.
    ZeltoTest::ScopedEnv temporary("TMPDIR", scratch);
    DictCounts counts;
    const DataResult missing = ChineseDictBuilder::write(lexicon, dir.path(), counts);
    EXPECT_FALSE(missing.ok());
    EXPECT_NE(missing.message.find("cannot make a scratch folder"), std::string::npos) << missing.message;

    std::filesystem::create_directories(scratch);
    const DataResult r = ChineseDictBuilder::write(lexicon, dir.path(), counts);
    ASSERT_TRUE(r.ok()) << r.message;
    // The failure above shows that the build does work under this folder, so finding it empty
    // means the scratch folder was removed.
    EXPECT_TRUE(std::filesystem::is_empty(scratch));
}

}  // namespace
