// English typing inside the Chinese context, over the installed English dictionary and English user
// databases in the temporary home: the buffer XML, the English list, its keys and the editing keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ContextHarness.h"
#include "SqlFixture.h"
#include "chinese/KeyEsc_AlphaN.h"
#include "chinese/ZIROZozezizContext.h"
#include "util/AVBufferModel.h"
#include "util/AVFolder.h"

namespace {

using ChineseTest::ContextHarness;
using ChineseTest::KeyStep;

// Types English inside a Chinese context and reads the outcome from the decoded buffer XML, the
// list's page model, the predictor's tokens and the English user database. Typed letters first
// live in the input buffer of englishFront and are displayed together with the Chinese tokens;
// Return, a caret move out of the word or the mode switch turns them into tokens of the
// composition. A buffer whose isAutoCandidateOn is 300 asks the host for a completion list, and
// the harness answers within the same key, so one step can hold two XMLs. Most tests share a
// fixture that switches search typing on, and some build more harnesses to start from a clean
// state.
AVBufferModel shown(const std::string& xml)
{
    return AVBufferModel::deserializeFromXML(xml);
}

class EnglishTypingContextTest : public ::testing::Test {
protected:
    // Without this setting the context would not be asked to use search typing for its
    // alphanumeric mode, which these tests rely on.
    EnglishTypingContextTest() : h(ContextHarness::Settings{{"isAlphanumericModeUsingSearchTyping", "1"}}) {}
    void SetUp() override
    {
        ASSERT_TRUE(h.ready());
        // The harness hands out the general context type; the cast gives access to the page model
        // and the English front. The pointer does not own the context, which belongs to the
        // harness.
        context = dynamic_cast<ZIROZozezizContext*>(h.context.get());
        ASSERT_NE(context, nullptr);
    }
    /// Each script starts with the alphanumeric bit off; "Alnum" turns it on and is also the mode switch.
    KeyStep last(const std::string& script)
    {
        std::vector<KeyStep> steps = h.type(script);
        return steps.empty() ? KeyStep() : steps.back();
    }
    // Decoded from the last XML sent, so it covers Chinese tokens and pending English together.
    std::string display() const { return shown(h.lastXml()).displayString; }
    int cursor() const { return shown(h.lastXml()).cursorPos; }
    /// The types of the English user store's rows of the text.
    std::vector<std::string> typesOf(const std::string& text) const
    {
        // Opened on each call, so a test can compare the rows before and after a key.
        TablesTest::SqlFile db(AVFolder::getInstance()->userDataDir().toU8() + "/SearchTypingDataENG2.db");
        std::vector<std::string> types;
        for (const std::string& row : db.rows("SELECT word, type FROM ZeltoDict")) {
            // A row reads word|type. The bar is part of the comparison, so "hi" does not match a
            // row of "hi there", and what follows it is the type.
            if (row.compare(0, text.size() + 1, text + "|") == 0) types.push_back(row.substr(text.size() + 1));
        }
        return types;
    }

    ContextHarness h;
    ZIROZozezizContext* context = nullptr;
};

TEST_F(EnglishTypingContextTest, EnglishAfterChineseIsOneBufferAskingForTheList)
{
    const KeyStep c = last("\"su3cl3\" Alnum \"abc\"");
    ASSERT_FALSE(c.xml.empty());
    // The boundaries 2111 are one word of two characters, 你好, and three single letters. They add
    // up to 5, the caret position at the end.
    EXPECT_EQ(c.xml.front(),
              "<Buffer DisplayString=\"你好abc\"><WordBoundaries>2111</WordBoundaries><MarkFrom>-1</MarkFrom>"
              "<MarkTo>-1</MarkTo><CursorPos>5</CursorPos><IsAutoCandidateOn>300</IsAutoCandidateOn></Buffer>");
    ASSERT_NE(c.page, "hidden") << "the list step built a list";
    // The last XML comes after the list was built and no longer asks for one.
    EXPECT_EQ(shown(c.xml.back()).isAutoCandidateOn, -1);
    EXPECT_EQ(c.committed, "");
}

TEST_F(EnglishTypingContextTest, OnlyEnglishTypedCountsAsStarted)
{
    EXPECT_FALSE(context->bufferModel().isStarted());
    h.type("Alnum \"he\"");
    // There are no Chinese tokens at all, so the started state can only come from the English
    // text.
    EXPECT_TRUE(h.predictor->tokenVector.empty());
    EXPECT_TRUE(context->bufferModel().isStarted());
    EXPECT_EQ(display(), "he");
}

TEST_F(EnglishTypingContextTest, TheListFollowsEachKeyUnhighlightedInAColumn)
{
    const std::vector<KeyStep> steps = h.type("Alnum \"hel\"");
    ASSERT_EQ(steps.size(), 4u);
    // Step 0 is the Alnum key; the three letters follow as steps 1 to 3, and each must ask for the
    // list anew.
    for (std::size_t i = 1; i < steps.size(); ++i) {
        ASSERT_FALSE(steps[i].xml.empty()) << steps[i].name;
        EXPECT_EQ(shown(steps[i].xml.front()).isAutoCandidateOn, 300) << steps[i].name;
    }
    const std::string& page = steps.back().page;
    ASSERT_NE(page, "hidden");
    EXPECT_NE(page.find("<Keys>123456789</Keys>"), std::string::npos) << page;
    // Index -1 means no row is highlighted, so the list does not preselect a word while the user
    // types on.
    EXPECT_NE(page.find("<CurrentItemIndex>-1</CurrentItemIndex>"), std::string::npos) << page;
    EXPECT_NE(page.find("<ContainsIndexRegion>false</ContainsIndexRegion>"), std::string::npos) << page;
    AV1DPageModel& list = context->listPageModel();
    EXPECT_TRUE(list.isForceVertical());
    EXPECT_EQ(list.currentPageRowIndex(), -1);
    const int firstPage = context->englishFront().subSeqMode().firstPageSize();
    const int all = static_cast<int>(list.getAllCandidateString().size());
    // The first page has a size of its own. With fewer candidates than that, the page holds them
    // all.
    EXPECT_EQ(list.currentPageSize(), std::min(firstPage, all));
    // A second page exists only beyond the first page's size. If the first took 3 of 20 and later
    // pages held 9, page 1 would show min(9, 17) = 9.
    if (all > firstPage) {
        h.type("PgDn");
        const int next = context->englishFront().subSeqMode().pageSize();
        EXPECT_EQ(list.currentPage(), 1);
        EXPECT_EQ(list.currentPageSize(), std::min(next, all - firstPage));
    }
}

TEST_F(EnglishTypingContextTest, TabChoosesAndAsksForTheNextListAClickDoesNot)
{
    h.type("Alnum \"hel\"");
    ASSERT_TRUE(context->listPageModel().isStarted());
    // Copied before Tab, because the choice replaces the list. With no row highlighted Tab takes
    // the first candidate.
    const std::string first = context->listPageModel().getAllCandidateString().front();
    const KeyStep tab = last("Tab");
    EXPECT_EQ(tab.committed, first);
    ASSERT_FALSE(tab.xml.empty());
    EXPECT_EQ(shown(tab.xml.front()).isAutoCandidateOn, 300);
    // The first XML asks for the next list and the second follows from the list step.
    EXPECT_EQ(tab.xml.size(), 2u) << "the host asked for the next list";

    // A separate harness keeps the composition and list left by Tab out of the click's result.
    ContextHarness other(ContextHarness::Settings{{"isAlphanumericModeUsingSearchTyping", "1"}});
    ASSERT_TRUE(other.ready());
    other.type("Alnum \"hel\"");
    const std::vector<KeyStep> click = other.type("Click:1");
    ASSERT_EQ(click.size(), 1u);
    EXPECT_NE(click[0].committed, "");
    // Every buffer sent after a click carries a negative value, so no new list is requested.
    for (const std::string& xml : click[0].xml) EXPECT_LT(shown(xml).isAutoCandidateOn, 0) << xml;
}

TEST_F(EnglishTypingContextTest, EscapeCancelsTheWordThenTheComposition)
{
    // "he" finds no list, so Escape reaches the English road.
    h.type("Alnum \"he\"");
    ASSERT_FALSE(context->listPageModel().isStarted());
    EXPECT_TRUE(last("Esc").handled);
    EXPECT_EQ(display(), "");
    EXPECT_EQ(h.committed(), "");

    // The first Escape drops "he" and is consumed. The second finds no English text, clears 你 as
    // well, and still reports the key as unhandled.
    const std::vector<KeyStep> steps = h.type("\"su3\" Alnum \"he\" Esc Esc");
    EXPECT_EQ(display(), "") << "with nothing pending Escape also drops the composition";
    EXPECT_EQ(h.committed(), "");
    EXPECT_TRUE(steps[steps.size() - 2].handled);
    EXPECT_FALSE(steps.back().handled);
}

TEST_F(EnglishTypingContextTest, EscapeOnTheListEndsTheWordAsTyped)
{
    h.type("Alnum \"hel\"");
    ASSERT_TRUE(context->listPageModel().isStarted());
    const KeyStep esc = last("Esc");
    EXPECT_TRUE(esc.handled);
    // With the list open, Escape closes it and commits the letters typed, whereas without a list
    // it throws the word away.
    EXPECT_EQ(esc.committed, "hel");
    EXPECT_EQ(esc.page, "hidden");
}

TEST_F(EnglishTypingContextTest, PunctuationAndSpaceOnNothingComposedReachTheClient)
{
    // Step 0 is the mode key, so the comma and the space are steps 1 and 2.
    const std::vector<KeyStep> steps = h.type("Alnum \",\" Space");
    EXPECT_FALSE(steps[1].handled);
    EXPECT_FALSE(steps[2].handled);
    EXPECT_EQ(h.committed(), "");
}

TEST_F(EnglishTypingContextTest, ReturnPutsTheWordIntoTheCompositionThenCommitsIt)
{
    const std::vector<KeyStep> steps = h.type("\"su3\" Alnum \"hello\" Return");
    EXPECT_TRUE(steps.back().handled);
    // The first Return commits nothing: it moves "hello" from the English buffer into the tokens
    // behind 你.
    EXPECT_EQ(h.committed(), "");
    EXPECT_EQ(display(), "你hello");
    EXPECT_EQ(context->englishFront().inputBuffer().getComposedStringInBuffer(), "");
    EXPECT_EQ(h.predictor->tokenVector.getComposedStringInBuffer(), "你hello");
    // The two Alnum presses turn the mode on and off again, so this Return acts on the whole
    // composition and commits it.
    EXPECT_EQ(h.type("Alnum Alnum Return").back().committed, "你hello");
}

struct EdgeCase {
    const char* name;
    const char* keys;  ///< typed after "su3" Alnum "hi"
    const char* display;
    // Counted in characters over the whole display, so 你 takes one place and the English text
    // starts at 1.
    int cursor;
};

void PrintTo(const EdgeCase& c, std::ostream* os) { *os << c.name; }

// Takes only the parameter from GoogleTest; each case builds its own harness in the body.
class EnglishEdges : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(EnglishEdges, CommitTheWordIntoTheComposition)
{
    const EdgeCase& c = GetParam();
    ContextHarness h(ContextHarness::Settings{{"isAlphanumericModeUsingSearchTyping", "1"}});
    ASSERT_TRUE(h.ready());
    const std::vector<KeyStep> steps = h.type(std::string("\"su3\" Alnum \"hi\" ") + c.keys);
    // The keys before the case's own are s, u, 3, Alnum, h and i, steps 0 to 5. At least one more
    // is needed for the case to test anything.
    ASSERT_GT(steps.size(), 6u);
    // An open list would handle the arrows itself, so the case holds only if "hi" brought up none.
    EXPECT_EQ(steps[5].page, "hidden") << "no list takes the keys";
    for (std::size_t i = 6; i < steps.size(); ++i) EXPECT_TRUE(steps[i].handled) << steps[i].name;
    const AVBufferModel model = shown(h.lastXml());
    EXPECT_EQ(model.displayString, c.display);
    EXPECT_EQ(model.cursorPos, c.cursor);
    EXPECT_EQ(h.committed(), "");
}

// Space ends the word and makes the display four characters long, "你hi ". Home then puts the caret
// at 1, where the English text starts; Left from there goes to 0, End to 4, and Del removes the h
// and stays at 1. While "hi" is still being typed, Home is consumed and the caret stays at 3.
INSTANTIATE_TEST_SUITE_P(
    ChineseContext, EnglishEdges,
    ::testing::Values(EdgeCase{"LeftMovesInsideTheWord", "Left", "你hi", 2},
                      EdgeCase{"LeftAtTheStartLandsOneTokenBefore", "Space Home Left", "你hi ", 0},
                      EdgeCase{"RightAtTheEndLandsAfterTheWord", "Right", "你hi", 3},
                      EdgeCase{"EndMovesTheEnglishCaretBack", "Space Home End", "你hi ", 4},
                      EdgeCase{"HomeIsConsumedWhileAWordIsTyped", "Home", "你hi", 3},
                      EdgeCase{"HomeMovesTheEnglishCaretToItsStart", "Space Home", "你hi ", 1},
                      EdgeCase{"BackspaceEditsTheWord", "BS", "你h", 2},
                      EdgeCase{"DeleteRemovesAtTheEnglishCaret", "Space Home Del", "你i ", 1}),
    [](const ::testing::TestParamInfo<EdgeCase>& info) { return std::string(info.param.name); });

TEST_F(EnglishTypingContextTest, TheWordLeftInTheCompositionIsATokenAfterTheCaretMoves)
{
    h.type("\"su3\" Alnum \"hi\" Right");
    // Right at the end of the word empties the English buffer; the letters are now tokens and the
    // caret stands behind the last one.
    EXPECT_EQ(context->englishFront().inputBuffer().getComposedStringInBuffer(), "");
    EXPECT_EQ(h.predictor->tokenVector.getComposedStringInBuffer(), "你hi");
    EXPECT_EQ(h.predictor->tokenVector.caret, static_cast<int>(h.predictor->tokenVector.size()));
}

TEST_F(EnglishTypingContextTest, DownBuildsTheListActsAsReturnOrOpensTheHomophones)
{
    // Step 2 is the letter e, which shows no list by itself; step 3 is Down, which builds one for
    // the same two letters.
    const std::vector<KeyStep> steps = h.type("Alnum \"he\" Down");
    EXPECT_EQ(steps[2].page, "hidden");
    EXPECT_NE(steps[3].page, "hidden");
    EXPECT_TRUE(context->listPageModel().isStarted());

    ContextHarness empty(ContextHarness::Settings{{"isAlphanumericModeUsingSearchTyping", "1"}});
    ASSERT_TRUE(empty.ready());
    // With nothing composed, Down has no word to complete and no character to offer homophones
    // for, so the client gets the key.
    EXPECT_FALSE(empty.type("Alnum Down").back().handled) << "Return on an empty composition";

    ContextHarness chinese(ContextHarness::Settings{{"isAlphanumericModeUsingSearchTyping", "1"}});
    ASSERT_TRUE(chinese.ready());
    const KeyStep down = chinese.type("\"su3\" Alnum Down").back();
    EXPECT_TRUE(down.handled);
    // With only Chinese composed, the page lists candidates for the character, 你 among them.
    EXPECT_NE(down.page.find(">你<"), std::string::npos) << down.page;
}

TEST_F(EnglishTypingContextTest, DeletingAUserWordAndRefusingADictionaryWord)
{
    // A made-up word, so that the row found next comes from this commit.
    h.type("Alnum \"zqxwv\" Return");
    EXPECT_EQ(h.committed(), "zqxwv");
    ASSERT_FALSE(typesOf("zqxwv").empty()) << "learned at the commit";
    h.type("Alnum \"zqxw\"");
    AV1DPageModel& list = context->listPageModel();
    ASSERT_TRUE(list.isStarted());
    ASSERT_EQ(list.getAllCandidateString().front(), "zqxwv") << "the learned word is offered";
    // The types are noted before the deletion, since they are what the rows left afterwards are
    // compared with.
    const std::vector<std::string> learned = typesOf("zqxwv");
    // Down highlights the first row. It is needed because Delete without a highlight deletes
    // nothing.
    const KeyStep del = h.type("Down Del").back();
    EXPECT_EQ(del.notices, std::vector<std::string>{"\"zqxwv\" deleted."});
    // The store keeps a deleted row under a type of its own: no row is left as it was learned.
    for (const std::string& type : typesOf("zqxwv")) {
        EXPECT_EQ(std::find(learned.begin(), learned.end(), type), learned.end()) << type;
    }
    // The open list is updated as well, so the deleted word cannot be chosen from it.
    for (const std::string& word : list.getAllCandidateString()) EXPECT_NE(word, "zqxwv");
}

TEST_F(EnglishTypingContextTest, ADictionaryWordIsNotDeleted)
{
    h.type("Alnum \"hel\" Down");
    AV1DPageModel& list = context->listPageModel();
    ASSERT_TRUE(list.isStarted());
    // Taken from the list and not written out, so the test does not depend on which word the
    // dictionary ranks first.
    const std::string word = list.currentCandidate();
    const std::vector<std::string> before = list.getAllCandidateString();
    const KeyStep refused = last("Del");
    EXPECT_EQ(refused.notices, std::vector<std::string>{"Sorry, \"" + word + "\" is a system phrase. Can't be deleted."});
    // A refusal leaves the list as it was, in content and order.
    EXPECT_EQ(list.getAllCandidateString(), before);
}

TEST_F(EnglishTypingContextTest, SpeedModeEndOfTypingAndTheModeSwitch)
{
    const std::vector<KeyStep> speed = h.type("Alnum \"hel\" C-5 C-5");
    // Steps 0 to 3 are Alnum and the three letters, so the two Control 5 presses are steps 4 and
    // 5; the second one switches back.
    EXPECT_TRUE(speed[4].handled);
    EXPECT_EQ(speed[4].notices, std::vector<std::string>{"Switch To Speed Mode"});
    EXPECT_EQ(speed[5].notices, std::vector<std::string>{"Switch To Normal Mode"});
    h.type("Esc");
    // Clears what is left of the first part, so the next script begins with an empty composition.
    h.context->end();

    const KeyStep end = last("\"su3\" Alnum \"hel\" Type:6");
    EXPECT_TRUE(end.handled);
    // The end-of-typing key commits the Chinese tokens and the English word together, although the
    // list for "hel" may be open.
    EXPECT_EQ(end.committed, "你hel");

    const KeyStep modeSwitch = last("\"su3\" Alnum \"hi\" Alnum");
    // The mode switch only joins the two texts; committing is left to a later key.
    EXPECT_EQ(modeSwitch.committed, "");
    EXPECT_EQ(display(), "你hi") << "the English text joins the composition, which stays";
    EXPECT_EQ(context->englishFront().inputBuffer().getComposedStringInBuffer(), "");
}

TEST_F(EnglishTypingContextTest, EndingCommitsTheEnglishTextWithTheRest)
{
    for (const char* script : {"\"su3\" Alnum \"hel\"", "Alnum \"hel\""}) {
        ContextHarness fresh(ContextHarness::Settings{{"isAlphanumericModeUsingSearchTyping", "1"}});
        ASSERT_TRUE(fresh.ready());
        fresh.type(script);
        fresh.context->end();
        // A script that begins with a quote has the Chinese part in front, so 你 is expected before
        // "hel"; the other starts with Alnum and gives "hel" alone.
        EXPECT_EQ(fresh.committed(), std::string(script[0] == '"' ? "你" : "") + "hel") << script;
    }
}

TEST_F(EnglishTypingContextTest, FullWidthNeverTakesTheEnglishRoad)
{
    h.type("Full Alnum \"ab\"");
    // In full-width mode the letters become wide characters of the composition, and the English
    // buffer and its list stay out of use.
    EXPECT_EQ(display(), "ａｂ");
    EXPECT_EQ(context->englishFront().inputBuffer().getComposedStringInBuffer(), "");
    EXPECT_FALSE(context->listPageModel().isStarted());
}

TEST_F(EnglishTypingContextTest, DeactivationFlushesTheEnglishSentence)
{
    h.type("Alnum \"hi there \"");
    // The trailing space does not finish the sentence, so nothing is stored until the context
    // ends.
    EXPECT_TRUE(typesOf("hi there").empty());
    h.context->end();
    EXPECT_FALSE(typesOf("hi there").empty()) << "the unfinished sentence is learned";
}

TEST_F(EnglishTypingContextTest, TheRunnableEscapeDropsTheEnglishTextThenTheComposition)
{
    h.type("\"su3\" Alnum \"he\"");
    // Works on the English buffer owned by the context, so it must not outlive that context.
    KeyEsc_AlphaN escape(context, &context->englishFront().inputBuffer());
    escape.run();
    EXPECT_EQ(context->englishFront().inputBuffer().getComposedStringInBuffer(), "");
    EXPECT_EQ(h.predictor->tokenVector.getComposedStringInBuffer(), "你");
    // The second call finds the English buffer already empty and therefore goes on to the Chinese
    // tokens, still without committing them.
    escape.runInLoop();
    EXPECT_TRUE(h.predictor->tokenVector.empty());
    EXPECT_EQ(h.committed(), "");
}

}  // namespace
