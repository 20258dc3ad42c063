// Tests of the table interface's default answers.
#include "tables/DAOIMTable.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "FakeTable.h"
#include "util/AVTwoDCandidateData.h"

namespace {

using TablesTest::FakeKey;
using TablesTest::FakeTable;

// These are the answers a table gives when it overrides nothing: typing is corrected, space
// composes, and the lookups for BoPoMoFo and similar candidates come back empty.
TEST(DAOIMTableDefaults, AnswerAsAPlainTable)
{
    FakeTable t;
    EXPECT_TRUE(t.replaceSequenceWithTheLegalOneWhenTyping());
    EXPECT_TRUE(t.isSpaceKeyCompose());
    EXPECT_EQ(t.selectionKeySets(), (std::vector<std::string>{"123456789", "asdfzxcv", "asdfghjkl"}));
    EXPECT_FALSE(t.isToleranceSubstituteKeystroke());
    // The default setter has no effect, so the getter still answers false afterwards. A table that
    // supports the setting has to override both.
    t.setToleranceSubstituteKeystroke(true);
    EXPECT_FALSE(t.isToleranceSubstituteKeystroke());
    EXPECT_FALSE(t.allowTypingNumbers());
    EXPECT_FALSE(t.isAlphaNum(FakeKey('a', true)));
    EXPECT_FALSE(t.isLegalBoPoMoFo("ㄅㄚ"));
    EXPECT_EQ(t.getVaildBoPoMoFo("ㄅㄚ"), "");
    const AVTwoDCandidateData similar = t.getSimilarCandidates({"ㄅㄚ"}, 0);
    EXPECT_TRUE(similar.titles.empty());
    EXPECT_TRUE(similar.cells.empty());
}

// A key's symbol is looked up after lowering its case, so 'Q' and 'q' both give ㄆ. An empty string
// means the key has no symbol, as for '=' and '`'.
TEST(DAOIMTableDefaults, KeyValidityComesFromTheLowerCaseKeyRow)
{
    FakeTable t;
    const struct {
        char key;
        const char* symbol;
    } cases[] = {
        {'1', "ㄅ"}, {'q', "ㄆ"}, {'Q', "ㄆ"}, {'6', "ˊ"}, {'=', ""}, {'`', ""},
    };
    for (const auto& c : cases) EXPECT_EQ(t.isKeyValid("", c.key), c.symbol) << c.key;
    // The keys typed so far play no part in the default answer.
    EXPECT_EQ(t.isKeyValid("1u0", 'q'), "ㄆ");
}

}  // namespace
