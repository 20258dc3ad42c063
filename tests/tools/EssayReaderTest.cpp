// Tests of the rime-essay reader and its conversion to Taiwan forms.
#include "common/EssayReader.h"

#include "support/TestSupport.h"
#include "tools/FakeConverter.h"

#include <gtest/gtest.h>

using namespace DataBuild;
using DataBuildTest::FakeConverter;

// The text mixes line shapes the reader has to accept: a CR LF ending, an empty line that yields
// no entry, and a last line without a newline. The entry of weight 0 must stay in the list, so
// four entries come out.
TEST(EssayReaderTest, ReadsWordsAndWeights) {
    std::vector<EssayEntry> e;
    ASSERT_TRUE(EssayReader::parse("的\t4822928\r\n\n一個\t374279\n爲\t0\n着\t12", "essay.txt", e).ok());
    ASSERT_EQ(e.size(), 4u);
    EXPECT_EQ(e[0].word, "的");
    EXPECT_EQ(e[0].weight, 4822928u);
    EXPECT_EQ(e[1].word, "一個");
    EXPECT_EQ(e[2].weight, 0u);
    EXPECT_EQ(e[3].word, "着");
    EXPECT_EQ(e[3].weight, 12u);
}

TEST(EssayReaderTest, RefusesMalformedLinesNamingTheLine) {
    struct Case {
        const char* text;
        const char* expect;
    } cases[] = {
        {"的\t1\n一個 2\n", "essay.txt:2: expected a word"},
        {"\t5\n", "essay.txt:1: expected a word"},
        {"的\t\n", "essay.txt:1: the weight is missing"},
        {"的\t12x\n", "essay.txt:1: the weight is not a whole number"},
        {"的\t-3\n", "essay.txt:1: the weight is not a whole number"},
        {"的\t99999999999999999999999\n", "essay.txt:1: the weight is too large"},
        {"\xC3\x28\t1\n", "essay.txt:1: the word is not UTF-8"},
    };
    for (const Case& c : cases) {
        std::vector<EssayEntry> e;
        DataResult r = EssayReader::parse(c.text, "essay.txt", e);
        EXPECT_EQ(r.status, DataStatus::Damaged) << c.text;
        // Searching backwards from position 0 can match only at the start, so 0 means that the
        // message begins with the expected text.
        EXPECT_EQ(r.message.rfind(c.expect, 0), 0u) << r.message;
    }
    std::vector<EssayEntry> e;
    EXPECT_EQ(EssayReader::read("/nonexistent/essay.txt", e).status, DataStatus::Unreadable);
}

// 着 becomes 著 and meets the entry already written so: 10 + 5 = 15. 爲 and 為 merge at 0 and still
// keep their key.
TEST(EssayReaderTest, ConvertsToTaiwanFormsAndSumsWordsThatMerge) {
    FakeConverter conv(FakeConverter::Table{{"着", "著"}, {"爲", "為"}});
    std::vector<EssayEntry> e = {{"着", 10}, {"著", 5}, {"爲", 0}, {"為", 0}, {"的", 7}};
    std::map<std::string, std::uint64_t> weights;
    ASSERT_TRUE(EssayReader::toTaiwanForms(e, conv, weights).ok());
    EXPECT_EQ(conv.calls, 1);  // one run of the converter for the whole list
    EXPECT_EQ(weights, (std::map<std::string, std::uint64_t>{{"著", 15}, {"為", 0}, {"的", 7}}));
}

TEST(EssayReaderTest, PassesOnConverterFailures) {
    std::vector<EssayEntry> e = {{"的", 1}, {"了", 2}};
    std::map<std::string, std::uint64_t> weights;
    FakeConverter failing;
    const std::string why = "cannot start";
    // The fake keeps a pointer to the text, so the string has to live until toTaiwanForms returns.
    failing.failWith = &why;
    DataResult r = EssayReader::toTaiwanForms(e, failing, weights);
    EXPECT_EQ(r.status, DataStatus::ToolFailed);
    EXPECT_NE(r.message.find("cannot start"), std::string::npos);

    // One line fewer comes back than went in, so the lines can no longer be paired with the
    // weights.
    FakeConverter losing;
    losing.dropLast = true;
    EXPECT_EQ(EssayReader::toTaiwanForms(e, losing, weights).status, DataStatus::ToolFailed);

    FakeConverter emptying(FakeConverter::Table{{"了", ""}});
    EXPECT_EQ(EssayReader::toTaiwanForms(e, emptying, weights).status, DataStatus::ToolFailed);
}
