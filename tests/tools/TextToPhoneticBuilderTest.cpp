// The text-to-phonetic tables of the data build, from the small lexicon.
#include "SmallLexicon.h"

#include "common/EngineTableWriter.h"
#include "common/TextToPhoneticWriter.h"
#include "filters/WNDbase4s2p.h"
#include "phonetic/PhoneticCode.h"
#include "support/TestSupport.h"
#include "util/AVUtf8.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace DataBuild;
using namespace ToolsTest;

namespace {

// Place of a character in polyphones.readings, counted in Big5 order from the code 0x40A4.
int indexOf(const std::string& utf8) { return b5Diff(U8CharToB5Char(utf8), 0x40A4); }
// Zhuyin text goes through Big5 to the engine's 16-bit code, the form in which the tables hold
// readings.
std::uint16_t zhuyinCode(const std::string& utf8) { return str2pcode14(U8ToB5(utf8).c_str()); }

}  // namespace

// The lexicon has no reading for 丁, so the Mandarin one fills in. 你 has its own, so the added ㄋㄧˋ
// must not show up: 你 keeps one reading and fromMandarin counts 丁 alone.
TEST(TextToPhoneticBuilderTest, ReadingsPrincipalFirstThenByUseWithTheMandarinFallback) {
    Lexicon lexicon = smallLexicon();
    lexicon.mandarin["丁"] = "ㄉㄧㄥ";
    lexicon.mandarin["你"] = "ㄋㄧˋ";  // the lexicon's reading wins
    TextToPhoneticTables t;
    ASSERT_TRUE(TextToPhoneticBuilder().build(lexicon, 7, t).ok());
    EXPECT_EQ(t.polyphones.stamp, 7u);
    // Every index has a slot, with or without readings. 丙, which neither source covers, has an
    // empty one.
    EXPECT_EQ(t.polyphones.readings.size(), 13502u);
    const auto& hao = t.polyphones.readings[indexOf("好")];
    ASSERT_EQ(hao.size(), 2u);
    EXPECT_EQ(hao[0], zhuyinCode("ㄏㄠˇ"));  // principal
    EXPECT_EQ(hao[1], zhuyinCode("ㄏㄠˋ"));
    ASSERT_EQ(t.polyphones.readings[indexOf("你")].size(), 1u);
    EXPECT_EQ(t.polyphones.readings[indexOf("丁")], std::vector<std::uint16_t>{zhuyinCode("ㄉㄧㄥ")});
    EXPECT_EQ(t.counts.fromMandarin, 1u);
    EXPECT_TRUE(t.polyphones.readings[indexOf("丙")].empty());
    // One record per reading of each character; the Big5 words of 2 to 4 characters.
    EXPECT_EQ(t.counts.records[1], t.counts.readings);
    EXPECT_EQ(t.counts.records[2], 2u);  // 你好 妳好
    EXPECT_EQ(t.counts.records[3], 1u);  // 陳志明
    EXPECT_EQ(t.counts.records[4], 1u);  // 中華民國
    for (const S2P::WordRecordModel& r : t.words.records) {
        EXPECT_EQ(r.classBits, 0);
        EXPECT_LE(r.secondValue, 15);
    }
    EXPECT_TRUE(t.words.rules.ruleArea.empty());
}

TEST(TextToPhoneticBuilderTest, WriterLaysTheFilesOutAndTheEngineLoadsThem) {
    ZeltoTest::TempDir bundle;
    std::ostringstream report;
    ASSERT_TRUE(engineTableWriter(ScoreMapping(), nullptr).write(smallLexicon(), bundle.path()).ok());
    // Both writers fill the same bundle, and the second build below repeats them in the same
    // order, so that the two results can be compared.
    ASSERT_TRUE(textToPhoneticWriter(ReadingWeights(), &report).write(smallLexicon(), bundle.path()).ok());
    EXPECT_NE(report.str().find("text-to-phonetic tables: 13502 Big5 indices"), std::string::npos) << report.str();
    EXPECT_EQ(ZeltoTest::readFile(bundle.file("PhTab/B5EFAKEB5.TBL")), "");
    const std::string folder = bundle.path() + "/PhTab/";
    S2P::WNDbase4s2p base;
    // loadTable returns 0 on success, and the lookup below needs the loaded tables.
    ASSERT_EQ(base.loadTable(folder + "B2P.TAB", folder + "CAMN.TAB", folder + "ENV.TAB", folder + "S2P.TAB", 10, 0), 0);
    S2P::vocaIndexInfo out[S2P::kMaxVocaAnswers];
    const std::string word = U8ToB5("陳志明");
    // The length is given in characters: 3 here, for 6 bytes of Big5. The one answer holds a code
    // for each character, so codes[2] is the reading of 明.
    ASSERT_EQ(base.getVocIndices(out, word.data(), 3), 1);
    EXPECT_EQ(out[0].codes[2], zhuyinCode("ㄇㄧㄥˊ"));

    // The same lexicon gives the same bytes.
    ZeltoTest::TempDir again;
    ASSERT_TRUE(engineTableWriter(ScoreMapping(), nullptr).write(smallLexicon(), again.path()).ok());
    // The report is optional. The first build had one and this one has none, so equal bytes also
    // show that it does not affect the tables.
    ASSERT_TRUE(textToPhoneticWriter(ReadingWeights(), nullptr).write(smallLexicon(), again.path()).ok());
    for (const char* name : {"PhTab/B2P.TAB", "PhTab/S2P.TAB", "PhTab/B5EFAKEB5.TBL"})
        EXPECT_EQ(ZeltoTest::readFile(bundle.file(name)), ZeltoTest::readFile(again.file(name))) << name;
}

// The small lexicon already gives 好 two readings, and the thirteen added here make 15. The limit
// is 13, so two are dropped. The principal reading must still come first.
TEST(TextToPhoneticBuilderTest, PolyphonesLoseTheirLeastUsedReadingsWhereALimitBites) {
    // Fourteen syllables for 好: the least used goes.
    Lexicon lexicon = smallLexicon();
    const char* const syllables[] = {"ㄅㄚ", "ㄅㄚˊ", "ㄅㄚˇ", "ㄅㄚˋ", "ㄆㄚ", "ㄆㄚˊ", "ㄆㄚˇ",
                                     "ㄆㄚˋ", "ㄇㄚ", "ㄇㄚˊ", "ㄇㄚˇ", "ㄇㄚˋ", "ㄈㄚ"};
    // The use halves at each step, from 0.5 for ㄅㄚ to about 0.00012 for ㄈㄚ. ㄈㄚ is thus the least
    // used of the added readings and must be among those dropped.
    double use = 0.5;
    for (const char* s : syllables) {
        addSyllable(lexicon, s, {{"好", false}});
        // addSyllable has just appended the syllable, so it is the last one, and 好 is its only
        // character.
        lexicon.syllables.back().characters[0].aloneUse = use;
        use /= 2;
    }
    lexicon.reindex();
    TextToPhoneticTables t;
    ASSERT_TRUE(TextToPhoneticBuilder().build(lexicon, 1, t).ok());
    const auto& hao = t.polyphones.readings[indexOf("好")];
    ASSERT_EQ(hao.size(), 13u);
    EXPECT_EQ(hao[0], zhuyinCode("ㄏㄠˇ"));
    EXPECT_EQ(t.counts.droppedOverThirteen, 2u);
    EXPECT_EQ(std::count(hao.begin(), hao.end(), zhuyinCode("ㄈㄚ")), 0);
}

// The constructor has no status to return, so unsound weights are reported by build.
TEST(TextToPhoneticBuilderTest, RefusesUnsoundWeights) {
    ReadingWeights w;
    w.commonB = 16;
    TextToPhoneticTables t;
    EXPECT_EQ(TextToPhoneticBuilder(w).build(smallLexicon(), 1, t).status, DataStatus::Invalid);
}
