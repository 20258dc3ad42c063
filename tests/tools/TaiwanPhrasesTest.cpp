// Tests of the Taiwan phrase table's pairs and of adding the mainland phrases' counts to their Taiwan forms.
#include "common/TaiwanPhrases.h"

#include "tools/FakeConverter.h"

#include <gtest/gtest.h>

using namespace DataBuild;

namespace {

std::vector<std::pair<std::string, std::string>> asPairs(const std::vector<TaiwanPhrase>& phrases) {
    std::vector<std::pair<std::string, std::string>> out;
    for (const TaiwanPhrase& p : phrases) out.emplace_back(p.mainland, p.taiwan);
    return out;
}

}  // namespace

TEST(TaiwanPhrasesTest, PairsEachPhraseWithItsPreferredTaiwanFormInTheCorpusForms) {
    const std::vector<OpenccEntry> entries = {
        {"程序", {"程式"}},
        {"菜單", {"選單", "菜單"}},    // the first value is the preferred form
        {"地址", {"地址", "位址"}},    // the preferred form is the phrase itself
        {"硅", {"矽"}},                // a character, not a word
        {"社區", {"社羣", "社區"}},    // the converter's forms on both sides
        {"裏程", {"里程"}},            // the same once converted
        {"程序", {"程式"}},            // listed twice
    };
    DataBuildTest::FakeConverter conv(DataBuildTest::FakeConverter::Table{{"羣", "群"}, {"裏", "里"}});
    std::vector<TaiwanPhrase> pairs;
    ASSERT_TRUE(TaiwanPhrases::pairsFrom(entries, conv, pairs).ok());
    EXPECT_EQ(asPairs(pairs), (std::vector<std::pair<std::string, std::string>>{{"程序", "程式"}, {"菜單", "選單"}, {"社區", "社群"}}));

    DataBuildTest::FakeConverter failing;
    const std::string why = "no opencc";
    failing.failWith = &why;
    EXPECT_EQ(TaiwanPhrases::pairsFrom(entries, failing, pairs).status, DataStatus::ToolFailed);
    DataBuildTest::FakeConverter losing;
    losing.dropLast = true;
    EXPECT_EQ(TaiwanPhrases::pairsFrom(entries, losing, pairs).status, DataStatus::ToolFailed);
}

TEST(TaiwanPhrasesTest, AddsEachMainlandCountToItsTaiwanFormOnce) {
    std::map<std::string, std::uint64_t> corpus = {{"程序", 100}, {"程式", 5}, {"進程", 30}, {"函數", 40},
                                                   {"函數庫", 8}, {"程序員", 60}, {"文件", 70}};
    const std::vector<TaiwanPhrase> pairs = {{"程序", "程式"}, {"進程", "程序"}, {"函數庫", "函式庫"},
                                             {"服務器", "伺服器"}, {"文件", "檔案"}, {"文檔", "檔案"}};
    const TaiwanPhraseCounts c = TaiwanPhrases::addCounts(pairs, corpus);
    const std::map<std::string, std::uint64_t> expected = {
        {"程序", 130},   // keeps its own count and takes 進程's, not passing it on to 程式
        {"程式", 105},   // 程序's count as the corpus gave it
        {"進程", 30},    {"函數", 40},
        {"函數庫", 8},   {"函式庫", 8},  // new in the corpus
        {"程序員", 60},  // whole words only
        {"文件", 70},    {"檔案", 70},
    };
    EXPECT_EQ(corpus, expected);
    EXPECT_EQ(c.pairs, 6u);
    EXPECT_EQ(c.counted, 4u);  // 服務器 and 文檔 are not counted
    EXPECT_EQ(c.newInCorpus, 2u);
    EXPECT_EQ(c.countBefore, 105u);  // 程式 5 and 程序 100
    EXPECT_EQ(c.countAfter, 105u + 130u + 8u + 70u);
}
