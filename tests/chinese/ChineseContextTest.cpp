// The Chinese context over the installed data, driven by key scripts as the host drives it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ContextHarness.h"

namespace {

using ChineseTest::ContextHarness;
using ChineseTest::KeyStep;

const char* const kNiHao =
    "<Buffer DisplayString=\"你好\"><WordBoundaries>2</WordBoundaries><MarkFrom>2</MarkFrom><MarkTo>2</MarkTo>"
    "<CursorPos>2</CursorPos><IsAutoCandidateOn>-1</IsAutoCandidateOn></Buffer>";

class ChineseContextTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(h.ready()); }
    ContextHarness h;
};

TEST_F(ChineseContextTest, TypingASentenceShowsItConverted)
{
    const std::vector<KeyStep> steps = h.type("\"su3cl3\"");
    ASSERT_EQ(steps.size(), 6u);
    for (const KeyStep& s : steps) {
        EXPECT_TRUE(s.handled) << s.name;
        EXPECT_EQ(s.page, "hidden") << s.name;
        EXPECT_EQ(s.committed, "") << s.name;
    }
    EXPECT_EQ(h.lastXml(), kNiHao);
}

TEST_F(ChineseContextTest, APendingKeyShowsAfterTheCharacter)
{
    h.type("\"su3c\"");
    EXPECT_EQ(h.lastXml(),
              "<Buffer DisplayString=\"你ㄏ\"><WordBoundaries>11</WordBoundaries><CodeSet startPosition ='1'>ㄏ"
              "</CodeSet><MarkFrom>1</MarkFrom><MarkTo>2</MarkTo><CursorPos>1</CursorPos>"
              "<IsAutoCandidateOn>-1</IsAutoCandidateOn></Buffer>");
}

TEST_F(ChineseContextTest, DownOpensTheHomophoneList)
{
    h.type("\"su3cl3\"");
    const std::vector<KeyStep> steps = h.type("Down");
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_TRUE(steps[0].handled);
    EXPECT_TRUE(steps[0].xml.empty());
    const std::string& page = steps[0].page;
    EXPECT_EQ(page.rfind("<CurrentPage><Candidates><Category><Item CandidateSource='5'>你好</Item>"
                         "<Item CandidateSource='5'>妳好</Item>",
                         0),
              0u)
        << page;
    std::printf("%s\n", page.c_str());
}

}  // namespace
