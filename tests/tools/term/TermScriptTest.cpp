// The terminal client's key scripts: splitting, client tokens and errors with line and column.
#include <gtest/gtest.h>

#include <iterator>

#include "term/TermScript.h"

using ZeltoTerm::parseTermScript;
using ZeltoTerm::TermToken;

namespace {

TEST(TermScriptTest, SplitsBlanksLinesAndCommentsKeepingQuotedBlanks)
{
    std::vector<TermToken> tokens;
    std::string error;
    // The # after Return starts a comment that runs to the end of its line, while the # inside "a
    // # b" is ordinary text.
    ASSERT_TRUE(parseTermScript("\"5j/ jp6\" Return # types 中文\n  C-] \"a # b\"\n# only a comment\nwait:0.9", tokens, error))
        << error;
    ASSERT_EQ(tokens.size(), 5u);
    // The quotes stay in the token's text, and the blank between them does not split it.
    EXPECT_EQ(tokens[0].text, "\"5j/ jp6\"");
    EXPECT_EQ(tokens[1].text, "Return");
    EXPECT_EQ(tokens[2].text, "C-]");
    EXPECT_EQ(tokens[2].line, 2);
    // Lines and columns count from 1, so the two leading blanks put C-] at column 3.
    EXPECT_EQ(tokens[2].column, 3);
    EXPECT_EQ(tokens[3].text, "\"a # b\"");
    EXPECT_EQ(tokens[4].kind, TermToken::Kind::Wait);
    EXPECT_DOUBLE_EQ(tokens[4].seconds, 0.9);
    EXPECT_EQ(tokens[4].line, 4);
}

TEST(TermScriptTest, ReadsClientTokens)
{
    std::vector<TermToken> tokens;
    std::string error;
    ASSERT_TRUE(parseTermScript("click:2 click:3,4 hover:1 focus:2 commit menu:Settings CapsLock Shift", tokens, error))
        << error;
    ASSERT_EQ(tokens.size(), 8u);
    EXPECT_EQ(tokens[0].kind, TermToken::Kind::Click);
    EXPECT_EQ(tokens[0].number, 2);
    EXPECT_EQ(tokens[1].kind, TermToken::Kind::ClickCell);
    // With two numbers the click is on a cell and number holds the column, with the row second.
    // TermScreen takes them the other way round, row first.
    EXPECT_EQ(tokens[1].number, 3);
    EXPECT_EQ(tokens[1].row, 4);
    EXPECT_EQ(tokens[2].kind, TermToken::Kind::Hover);
    EXPECT_EQ(tokens[3].kind, TermToken::Kind::Focus);
    EXPECT_EQ(tokens[3].number, 2);
    EXPECT_EQ(tokens[4].kind, TermToken::Kind::Commit);
    EXPECT_EQ(tokens[5].kind, TermToken::Kind::Menu);
    EXPECT_EQ(tokens[5].title, "Settings");
    // CapsLock and Shift have no kind of their own: they pass as keys, like quoted text.
    EXPECT_EQ(tokens[6].kind, TermToken::Kind::Keys);
    EXPECT_EQ(tokens[7].kind, TermToken::Kind::Keys);
    // A title with blanks is quoted.
    ASSERT_TRUE(parseTermScript("menu:\"Braille Code\"", tokens, error)) << error;
    // The vector still held the eight tokens of the first script, so a size of one shows that
    // success replaces the old contents and does not append to them.
    ASSERT_EQ(tokens.size(), 1u);
    EXPECT_EQ(tokens[0].title, "Braille Code");
}

TEST(TermScriptTest, ReadsWindowAndModalTokensWithQuotedParts)
{
    std::vector<TermToken> tokens;
    std::string error;
    // The = outside quotes splits a name from its value, so "Selection keys"="a=b c" keeps the
    // second = in the value. Quotes are dropped from names, titles, values and paths, and
    // ui:notes= is a valid way to set an empty value.
    ASSERT_TRUE(parseTermScript("preferences ui:_fieldSpaceKeyFunc=1 ui:\"Selection keys\"=\"a=b c\" ui:press:\"Test Speech\" "
                                "ui:row:3 answer:OK open:/tmp/a.cin save:\"/tmp/my pack.zip\" cancel ui:notes=",
                                tokens, error))
        << error;
    // The parts a token does not use are listed too, as empty or 0, so text stored in the wrong
    // member fails the test.
    const struct {
        TermToken::Kind kind;
        const char* title;
        const char* value;
        int row;
    } expected[] = {
        {TermToken::Kind::Preferences, "", "", 0},
        {TermToken::Kind::UiSet, "_fieldSpaceKeyFunc", "1", 0},
        {TermToken::Kind::UiSet, "Selection keys", "a=b c", 0},
        {TermToken::Kind::UiPress, "Test Speech", "", 0},
        {TermToken::Kind::UiRow, "", "", 3},
        {TermToken::Kind::Answer, "OK", "", 0},
        {TermToken::Kind::OpenPath, "/tmp/a.cin", "", 0},
        {TermToken::Kind::SavePath, "/tmp/my pack.zip", "", 0},
        {TermToken::Kind::Cancel, "", "", 0},
        {TermToken::Kind::UiSet, "notes", "", 0},
    };
    // Must stop the test on a mismatch, because the loop below indexes both lists by the same i.
    ASSERT_EQ(tokens.size(), std::size(expected));
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        EXPECT_EQ(tokens[i].kind, expected[i].kind) << tokens[i].text;
        EXPECT_EQ(tokens[i].title, expected[i].title) << tokens[i].text;
        EXPECT_EQ(tokens[i].value, expected[i].value) << tokens[i].text;
        EXPECT_EQ(tokens[i].row, expected[i].row) << tokens[i].text;
    }
}

TEST(TermScriptTest, EmptyScriptHasNoTokens)
{
    // Starts with one token, so the empty vector at the end shows that parsing cleared it.
    std::vector<TermToken> tokens{TermToken()};
    std::string error;
    ASSERT_TRUE(parseTermScript(" \n# nothing\n\n", tokens, error));
    EXPECT_TRUE(tokens.empty());
}

// A script that must be refused, with the whole message expected for it. name becomes part of the
// test's name, so it has to be unique and made of letters and digits.
struct BadScript {
    const char* name;
    const char* script;
    const char* error;
};

class TermScriptErrorTest : public testing::TestWithParam<BadScript> {};

// The parser reports failure by its return value and the message, and leaves the caller's vector
// alone. In "a b\n  Retrun" two keys are read before the unknown token, yet the vector keeps its
// single old entry.
TEST_P(TermScriptErrorTest, NamesLineAndColumnAndKeepsTokens)
{
    std::vector<TermToken> tokens{TermToken()};
    std::string error;
    EXPECT_FALSE(parseTermScript(GetParam().script, tokens, error));
    EXPECT_EQ(error, GetParam().error);
    EXPECT_EQ(tokens.size(), 1u);
}

// The column is where the faulty token begins, not the faulty character inside it: in "x click:3,"
// that is column 3, although the row is missing at the token's end.
INSTANTIATE_TEST_SUITE_P(
    Cases, TermScriptErrorTest,
    testing::Values(BadScript{"UnknownKey", "a b\n  Retrun", "line 2, column 3: unknown token Retrun"},
                    BadScript{"UnknownClientToken", "a zoom:2", "line 1, column 3: unknown token zoom:2"},
                    BadScript{"ClickZero", "click:0", "line 1, column 1: bad candidate in click:0 (click:N or click:COLUMN,ROW, from 1)"},
                    BadScript{"ClickCellMissingRow", "x click:3,", "line 1, column 3: bad candidate in click:3, (click:N or click:COLUMN,ROW, from 1)"},
                    BadScript{"FocusThree", "focus:3", "line 1, column 1: bad field in focus:3 (focus:1 or focus:2)"},
                    BadScript{"WaitNegative", "wait:-1", "line 1, column 1: bad seconds in wait:-1 (wait:S, at most 86400)"},
                    BadScript{"WaitWord", "wait:soon", "line 1, column 1: bad seconds in wait:soon (wait:S, at most 86400)"},
                    BadScript{"UnterminatedText", "Return\n\"5j/ ", "line 2, column 1: unterminated text \"5j/ "},
                    BadScript{"UiWithoutValue", "ui:_fieldSpeech", "line 1, column 1: bad control in ui:_fieldSpeech (ui:NAME=VALUE, ui:press:TITLE or ui:row:N)"},
                    BadScript{"UiWithoutName", "ui:=1", "line 1, column 1: bad control in ui:=1 (ui:NAME=VALUE, ui:press:TITLE or ui:row:N)"},
                    BadScript{"UiRowZero", "ui:row:0", "line 1, column 1: bad row in ui:row:0 (ui:NAME=VALUE, ui:press:TITLE or ui:row:N)"}),
    [](const testing::TestParamInfo<BadScript>& info) { return std::string(info.param.name); });

}  // namespace
