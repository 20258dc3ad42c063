// The candidate grids in the Chinese context over the installed data: opening each source, its
// keys and clicks, choosing a cell, walking the sources and closing.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "ContextHarness.h"
#include "chinese/MapCode.h"
#include "chinese/ZIROZozezizContext.h"
#include "util/AVBufferModel.h"

namespace {

using ChineseTest::ContextHarness;
using ChineseTest::KeyStep;

// The text of one element of a page XML; "" when it has none.
std::string element(const std::string& page, const std::string& name)
{
    // Matches a start tag without attributes only, and takes the first one in the page.
    const std::string open = "<" + name + ">", close = "</" + name + ">";
    const std::size_t from = page.find(open);
    if (from == std::string::npos) return std::string();
    const std::size_t to = page.find(close, from);
    return page.substr(from + open.size(), to - from - open.size());
}

std::vector<std::string> categories(const std::string& page)
{
    // Keeps the order of the page, so the tests can check the order of the rows as well as their
    // names.
    std::vector<std::string> out;
    const std::regex name("<Category name=\"([^\"]*)\">");
    for (auto it = std::sregex_iterator(page.begin(), page.end(), name); it != std::sregex_iterator(); ++it)
        out.push_back((*it)[1]);
    return out;
}

std::string shownText(const ContextHarness& h)
{
    // Reads the last buffer XML pushed, which may come from an earlier key if the latest one
    // pushed none.
    return AVBufferModel::deserializeFromXML(h.lastXml()).displayString;
}

std::string flags(const ZELTO::TokenVector& v, bool ZELTO::Token::*flag)
{
    // One digit per token from left to right: "01" means that only the second of two tokens has
    // the flag.
    std::string out;
    for (const ZELTO::TokenPtr& t : v) out += (*t).*flag ? "1" : "0";
    return out;
}

ZIROZozezizContext& contextOf(ContextHarness& h)
{
    // A cast to a reference throws std::bad_cast on a context of another type, so the test fails
    // there and does not go on with a null pointer. The harness must be ready first.
    return dynamic_cast<ZIROZozezizContext&>(*h.context);
}

// The token's own syllable comes first and the other tones follow. The comparison below depends on
// this order.
const char* const kNearSoundRows[] = {"ㄏㄠˇ", "ㄏㄠ", "ㄏㄠˊ", "ㄏㄠˋ"};

// After typing, the caret is at the end, so the grid is opened for the last token, 好, and not for
// 你.
TEST(ContextGrid, UpOpensTheNearSoundsOfTheCaretToken)
{
    ContextHarness h;
    ASSERT_TRUE(h.ready());
    h.type("\"su3cl3\"");
    const std::vector<KeyStep> steps = h.type("Up");
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_TRUE(steps[0].handled);
    const std::string& page = steps[0].page;
    EXPECT_EQ(element(page, "Source"), "NearHomophone");
    EXPECT_EQ(element(page, "Title"), "近音表");
    EXPECT_EQ(categories(page), std::vector<std::string>(std::begin(kNearSoundRows), std::end(kNearSoundRows)));
    EXPECT_EQ(element(page, "Keys"), "12345678");
    EXPECT_EQ(element(page, "RearIndicators"), "00110000");
}

// Picking the character that is already there closes the grid and changes no text. The token
// becomes fixed but not selected. substr(1) looks at the second token alone, the one the grid was
// opened for.
TEST(ContextGrid, TheTokensOwnCharacterOnlyFixesIt)
{
    ContextHarness h;
    ASSERT_TRUE(h.ready());
    h.type("\"su3cl3\" Up");
    const std::vector<KeyStep> steps = h.type("\"1\"");
    EXPECT_EQ(steps[0].page, "hidden");
    EXPECT_EQ(shownText(h), "你好");
    EXPECT_EQ(flags(h.predictor->tokenVector, &ZELTO::Token::isFixed).substr(1), "1");
    EXPECT_EQ(flags(h.predictor->tokenVector, &ZELTO::Token::isSelected), "00");
}

// The same character is reached once by keys and once by a click, and both ways must leave the
// same state. The new token takes the syllable of the chosen row, ㄏㄠˊ, in place of the typed ㄏㄠˇ.
TEST(ContextGrid, AnotherSyllablesCharacterReplacesTheToken)
{
    for (const char* choice : {"Down Down \"1\"", "Cell:2,2"}) {
        ContextHarness h;
        ASSERT_TRUE(h.ready());
        h.type("\"su3cl3\" Up");
        const std::vector<KeyStep> steps = h.type(choice);
        EXPECT_EQ(steps.back().page, "hidden") << choice;
        EXPECT_EQ(shownText(h), "你號") << choice;
        const ZELTO::TokenVector& tokens = h.predictor->tokenVector;
        EXPECT_EQ(tokens[1]->charStrVec, std::vector<std::string>{"ㄏㄠˊ"}) << choice;
        // The neighbour 你 becomes fixed too, and the links between the two tokens are cut on both
        // sides, since 你號 is no longer the word they came from.
        EXPECT_EQ(flags(tokens, &ZELTO::Token::isFixed), "11") << choice;
        EXPECT_FALSE(tokens[0]->withSuffix) << choice;
        EXPECT_FALSE(tokens[1]->withPrefix) << choice;
    }
}

// Down starts the candidate list on its first entry, and Up from there has nowhere to go inside
// the list. The list must be ended by the time the grid shows.
TEST(ContextGrid, UpOnTheFirstCandidateEndsTheListAndOpensTheGrid)
{
    ContextHarness h;
    ASSERT_TRUE(h.ready());
    const std::vector<KeyStep> steps = h.type("\"su3cl3\" Down Up");
    EXPECT_EQ(element(steps.back().page, "Source"), "NearHomophone");
    EXPECT_FALSE(h.context && contextOf(h).isCandiModelStarted());
}

// Value "1" makes Up open the radical table, and value "2" makes it do nothing, so the key is
// reported as unhandled. Home moves the caret to 中, whose radical gives the rows.
TEST(ContextGrid, UpFollowsTheUpKeySetting)
{
    // "upKeyFunc" lives in the module's own section; the host re-runs update at activation.
    ContextHarness radicals;
    ASSERT_TRUE(radicals.ready());
    radicals.section->setString("upKeyFunc", "1");
    radicals.module->update(radicals.section, nullptr);
    radicals.type("\"5j/ jp6\" Home");
    const std::string page = radicals.type("Up").back().page;
    EXPECT_EQ(element(page, "Title"), "部首筆畫表");
    EXPECT_EQ(categories(page), (std::vector<std::string>{"丨:2", "丨:3", "丨:4", "丨:6", "丨:7"}));

    ContextHarness none;
    ASSERT_TRUE(none.ready());
    none.section->setString("upKeyFunc", "2");
    none.module->update(none.section, nullptr);
    none.type("\"su3cl3\"");
    const std::vector<KeyStep> steps = none.type("Up");
    EXPECT_FALSE(steps[0].handled);
    EXPECT_EQ(steps[0].page, "hidden");
}

// The choice is made twice on the same row: first the character already in the token, which must
// not mark it selected, then a different one, which must replace it and cut its links to 文.
TEST(ContextGrid, ARadicalChoiceReplacesTheCharacterCutFromItsWord)
{
    ContextHarness h;
    ASSERT_TRUE(h.ready());
    h.section->setString("upKeyFunc", "1");
    h.module->update(h.section, nullptr);
    h.type("\"5j/ jp6\" Home Up");
    ZIROZozezizContext& c = contextOf(h);
    // A copy, because the model is emptied once a choice closes the grid, and rows[1][other] is
    // still needed after that.
    const std::vector<std::vector<std::string>> rows = c.gridPageModel().wholeCandiVector();
    ASSERT_GE(rows.size(), 2u);
    ASSERT_EQ(rows[1][0], "丨:3");
    // Cell 0 holds the row's heading, so the search starts at 1 and 0 can stand for "not found".
    std::size_t own = 0, other = 0;
    for (std::size_t k = 1; k < rows[1].size(); ++k) {
        if (rows[1][k] == "中") own = k;
        else if (!other) other = k;
    }
    ASSERT_NE(own, 0u);
    ASSERT_NE(other, 0u);
    c.on2DCandidateSelected(TwoDCandidateSelectArgs{1, static_cast<std::int32_t>(own)});
    EXPECT_EQ(h.predictor->tokenVector[0]->word, "中");
    EXPECT_EQ(flags(h.predictor->tokenVector, &ZELTO::Token::isSelected), "00");

    // Opens the grid again for the second choice. The character is still 中, so the row and column
    // found before still apply.
    h.type("Up");
    c.on2DCandidateSelected(TwoDCandidateSelectArgs{1, static_cast<std::int32_t>(other)});
    const ZELTO::TokenVector& tokens = h.predictor->tokenVector;
    EXPECT_EQ(tokens[0]->word, rows[1][other]);
    EXPECT_TRUE(tokens[0]->isFixed && tokens[0]->isSelected);
    EXPECT_FALSE(tokens[0]->withSuffix);
    EXPECT_FALSE(tokens[1]->withPrefix);
    EXPECT_TRUE(c.gridPageModel().wholeCandiVector().empty());
}

// Up opens the first source, and each C-Up moves on by one until the fifth title is the first
// again. The service has no idioms here, so the idiom grid that would come after the radicals is
// passed over.
TEST(ContextGrid, ControlUpWalksTheSourcesSkippingOnesWithoutData)
{
    ContextHarness h;
    ASSERT_TRUE(h.ready());
    h.type("\"su3cl3\"");
    std::vector<std::string> titles;
    for (const KeyStep& s : h.type("Up C-Up C-Up C-Up C-Up")) titles.push_back(element(s.page, "Title"));
    EXPECT_EQ(titles, (std::vector<std::string>{"近音表", "部首筆畫表", "網站查詢", "符號表", "近音表"}));
}

// Two ways of opening the grid must behave alike. Each choice adds a mark at the caret and keeps
// the grid open, so "1" and "2" give ！ and ； in a row. Esc closes the grid but keeps the
// composition, with nothing sent to the client.
TEST(ContextGrid, TheSymbolGridInsertsUntilEscape)
{
    for (const char* open : {"Type:5", "Alnum C-7 Alnum"}) {
        ContextHarness h;
        ASSERT_TRUE(h.ready());
        h.type("\"su3\"");
        const std::vector<KeyStep> opened = h.type(open);
        EXPECT_EQ(element(opened.back().page, "Title"), "符號表") << open;
        std::vector<KeyStep> steps = h.type("\"1\" \"2\"");
        EXPECT_EQ(element(steps.back().page, "Title"), "符號表") << open;
        EXPECT_EQ(shownText(h), "你！；") << open;
        steps = h.type("Esc");
        EXPECT_EQ(steps.back().page, "hidden") << open;
        EXPECT_EQ(shownText(h), "你！；") << open;
        EXPECT_EQ(h.committed(), "") << open;
    }
}

// The caret is at the end, so the focused token is ！. Up finds the symbol table for it, either
// directly or by way of the candidate list. Here the choice takes the token's place and closes the
// grid, unlike the insert mode above.
TEST(ContextGrid, UpOnAPunctuationTokenReplacesItFromTheSymbolGrid)
{
    for (const char* open : {"Down Up", "Up"}) {
        ContextHarness h;
        ASSERT_TRUE(h.ready());
        h.type("\"su3!\"");
        ASSERT_EQ(shownText(h), "你！");
        EXPECT_EQ(element(h.type(open).back().page, "Title"), "符號表") << open;
        const std::vector<KeyStep> steps = h.type("\"2\"");
        EXPECT_EQ(steps.back().page, "hidden") << open;
        EXPECT_EQ(shownText(h), "你；") << open;
    }
}

TEST(ContextGrid, AReplacingSymbolGridLeavesNoReplaceModeBehind)
{
    // The grid opened from the punctuation token replaced it; every other way in inserts.
    for (const char* reopen : {"Up C-Up C-Up C-Up", "C-Up"}) {
        ContextHarness h;
        ASSERT_TRUE(h.ready());
        // Opens the grid over the ！ and leaves it by Esc without a choice, then types 好 so that
        // the focused token is no longer punctuation. A replace mode that survived this would
        // overwrite 好 and close the grid.
        h.type("\"su3!\" Up Esc \"cl3\"");
        ASSERT_EQ(shownText(h), "你！好");
        EXPECT_EQ(element(h.type(reopen).back().page, "Title"), "符號表") << reopen;
        const std::vector<KeyStep> steps = h.type("\"1\"");
        EXPECT_EQ(element(steps.back().page, "Title"), "符號表") << reopen;
        EXPECT_EQ(shownText(h), "你！好！") << reopen;
    }
}

// With a row for 好 the idiom grid is no longer skipped, and it takes the third place, ahead of the
// websites. The row has its heading first and the idiom after it.
TEST(ContextGrid, ClosingTheIdiomGridCommitsTheComposition)
{
    ContextHarness h;
    ASSERT_TRUE(h.ready());
    h.service->idioms["好"] = {{"好", "好事多磨"}};
    h.type("\"su3cl3\"");
    std::vector<std::string> titles;
    for (const KeyStep& s : h.type("Up C-Up C-Up")) titles.push_back(element(s.page, "Title"));
    EXPECT_EQ(titles, (std::vector<std::string>{"近音表", "部首筆畫表", "成語查詢"}));
    // The caret is not at the start: nothing is inserted, yet the grid closes and commits.
    const std::vector<KeyStep> steps = h.type("\"1\"");
    EXPECT_EQ(steps.back().page, "hidden");
    EXPECT_EQ(h.committed(), "你好");
    EXPECT_TRUE(h.predictor->tokenVector.empty());
}

// Column 1 is a site and leaves an address behind; column 0 leaves none. In both cases the tokens,
// the pending keys and the grid are gone, and the client receives no text.
TEST(ContextGrid, AWebsiteChoiceDropsTheCompositionAndCommitsNothing)
{
    for (int column : {1, 0}) {
        ContextHarness h;
        ASSERT_TRUE(h.ready());
        h.type("\"su3cl3\" Up C-Up C-Up");
        ZIROZozezizContext& c = contextOf(h);
        // The keys only count steps through the sources, so this makes sure that they ended on the
        // websites before a cell is picked.
        ASSERT_EQ(c.currentGridSource(), &h.module->searchEngineSource());
        c.on2DCandidateSelected(TwoDCandidateSelectArgs{0, column});
        EXPECT_TRUE(h.predictor->tokenVector.empty()) << column;
        EXPECT_TRUE(h.keySequenceEmpty()) << column;
        EXPECT_TRUE(c.gridPageModel().wholeCandiVector().empty()) << column;
        EXPECT_EQ(h.committed(), "") << column;
        EXPECT_EQ(h.module->searchEngineSource().lastAddress().empty(), column == 0) << column;
    }
}

// Row 9 lies past the four rows, and column 40 past the cells of row 0. Neither may close the grid
// or mark a token.
TEST(ContextGrid, ACellOutsideTheDataIsIgnored)
{
    ContextHarness h;
    ASSERT_TRUE(h.ready());
    h.type("\"su3cl3\" Up");
    ZIROZozezizContext& c = contextOf(h);
    c.on2DCandidateSelected(TwoDCandidateSelectArgs{9, 1});
    c.on2DCandidateSelected(TwoDCandidateSelectArgs{0, 40});
    EXPECT_FALSE(c.gridPageModel().wholeCandiVector().empty());
    EXPECT_EQ(flags(h.predictor->tokenVector, &ZELTO::Token::isSelected), "00");
}

TEST(ContextGrid, TheSymbolCommandsOpenTheGridInInsertMode)
{
    ContextHarness h;
    ASSERT_TRUE(h.ready());
    ZIROZozezizContext& c = contextOf(h);
    // Set by hand so that the check two lines down proves the call cleared it; false from the
    // start would prove nothing.
    h.module->symbolSource().m_isReplaceMode = true;
    EXPECT_TRUE(c.tryToSwitchSymbolCandidate2DData());
    EXPECT_FALSE(h.module->symbolSource().m_isReplaceMode);
    EXPECT_EQ(c.currentGridSource(), &h.module->symbolSource());
    EXPECT_FALSE(c.NonKeyCommand());  // no command being handled
}

// Four notices come from eight keys: one as each syllable is completed and one for each Left. The
// first Left lands on 好 again, which repeats its code, and the second reaches 你.
TEST(ContextMapCode, TheFocusedWordShowsItsCodesAsTheCaretMoves)
{
    ContextHarness h;
    ASSERT_TRUE(h.ready());
    // Declared after the harness, so it is destroyed first, while the section and service it was
    // given still exist.
    MapCode mapCode;
    mapCode.init(h.section, h.service.get());
    // Must follow init: the notice checked next is raised by the change of the setting itself,
    // before any key is typed.
    h.section->setInteger("*mapCodeType", 1);
    ASSERT_EQ(h.service->notices, std::vector<std::string>{"倉頡對應碼"});
    std::vector<std::string> notices;
    // The focused token is the one at the caret, the last one with the caret at the end.
    for (const KeyStep& s : h.type("\"su3cl3\" Left Left")) notices.insert(notices.end(), s.notices.begin(), s.notices.end());
    EXPECT_EQ(notices, (std::vector<std::string>{"人弓火\n", "女弓木\n", "女弓木\n", "人弓火\n"}));
    // A letter typed in alphanumeric mode has no Cangjie code.
    const std::vector<KeyStep> steps = h.type("End Alnum \"a\"");
    EXPECT_EQ(steps.back().notices, std::vector<std::string>{"無對應碼"});
}

}  // namespace
