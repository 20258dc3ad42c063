// The key handler of the English completion list: for each key, the operations called, the
// events in order with the list's state at each, the result and where the list stands after.
#include "HandlerTestSupport.h"

#include "chinese/SearchTypingEnCandidateEventHandler.h"

#include <gtest/gtest.h>

using namespace ChineseTest;

namespace {

// Sends one key at a time to the list's handler and compares a full trace with a table row. The
// handler runs inside a RecordingHandler, and its operations and events write into one shared
// HandlerLog, so the order of the entries is the order in which things happened. Events also
// record whether the model was still open, which separates a choice made before the list ends from
// a key typed after it. The last test calls candidateSelect directly, without a key.
const ListPosition kEnded{-1, 0};

/// One key on a list of 20 candidates "c0" to "c19" (pages of 9, 9 and 2); row -1: none highlighted.
struct EnglishKeyCase {
    const char* name;
    unsigned code;
    AVKeyModifiers modifiers;
    // 1 in the rows that stand for a mouse click, 0 for the keyboard. The same code '3' chooses a
    // row when clicked but is plain typing when pressed.
    int source;
    // Page and row within that page, both from zero: {1, 2} is candidate 9 + 2, so c11.
    ListPosition before;
    // Must match exactly, so an extra or missing call fails the case too. A select entry holds the
    // row within the page, while a delete entry holds the word.
    std::vector<std::string> log;
    const char* result;  ///< see runKey
    ListPosition after;  ///< a negative page: the list has ended
};

std::string caseName(const ::testing::TestParamInfo<EnglishKeyCase>& info) { return info.param.name; }
// Lets GoogleTest print a failing case by name.
void PrintTo(const EnglishKeyCase& c, std::ostream* os) { *os << c.name; }

class EnglishListKeys : public ::testing::TestWithParam<EnglishKeyCase> {
protected:
    // Listens to all four events before a key is sent; an event without a listener would be
    // missing from the trace.
    EnglishListKeys() : log(&model), handler(log, &model, log.sink())
    {
        log.listen(handler.selectEvent);
        log.listenClose(handler.closeEvent);
        handler.typingEvent.addHandler(createMemberFun(this, &EnglishListKeys::onTyping));
        handler.deleteEvent.addHandler(createMemberFun(this, &EnglishListKeys::onDelete));
    }
    // Logs the key code in decimal, so the digit '3' appears as 51.
    void onTyping(OVInputCommand* cmd) { log.event("typing", std::to_string(cmd->code())); }
    void onDelete(const std::string& word) { log.event("delete", word); }

    // Members are built in declaration order: the log takes the model's address and the handler
    // takes both, so this order must stay.
    AV1DPageModel model;
    HandlerLog log;
    RecordingHandler<SearchTypingEnCandidateEventHandler> handler;
};

TEST_P(EnglishListKeys, AnswerTheKey)
{
    const EnglishKeyCase& c = GetParam();
    // Nine index keys make pages of nine, so the 20 candidates fall into pages of 9, 9 and 2.
    startList(model, 20, {"123456789"}, c.before);
    const std::string result = runKey(handler, keyCommand(c.code, c.modifiers, c.source));
    EXPECT_EQ(log.entries, c.log);
    EXPECT_EQ(result, c.result);
    // An ended list has no position worth comparing, so the check stops here.
    if (c.after.page < 0) {
        EXPECT_FALSE(model.isStarted());
        return;
    }
    ASSERT_TRUE(model.isStarted());
    EXPECT_EQ(model.currentPage(), c.after.page);
    EXPECT_EQ(model.currentPageRowIndex(), c.after.pageRow);
}

// Without a highlight, Return raises select -1, while Tab falls back to row 0 of the current page.
// The last page holds only c18 and c19: a click on '2' selects row 1, but a click on '5' has no
// row and becomes typing. Right without a highlight raises close while the list is open and typing
// once it has ended; with a highlight it only moves. Down from row 8 of page 0 goes to row 0 of
// page 1, and PageDown on the last page returns to the first.
INSTANTIATE_TEST_SUITE_P(
    Keys, EnglishListKeys,
    ::testing::Values(
        // Choosing: the selection comes before the list ends.
        EnglishKeyCase{"ReturnWithoutHighlightChoosesNothing", Return, 0, 0, {0, -1}, {"returnCommand", "select -1 (open)"}, "handled", kEnded},
        EnglishKeyCase{"ReturnChoosesTheHighlighted", Return, 0, 0, {1, 3}, {"returnCommand", "select 3 (open)"}, "handled", kEnded},
        EnglishKeyCase{"TabWithoutHighlightChoosesTheFirstOfThePage", Tab, 0, 0, {1, -1}, {"tabCommand", "select 0 (open)"}, "handled", kEnded},
        EnglishKeyCase{"TabChoosesTheHighlighted", Tab, 0, 0, {0, 5}, {"tabCommand", "select 5 (open)"}, "handled", kEnded},
        EnglishKeyCase{"ClickChoosesItsRow", '3', 0, 1, {0, -1}, {"mouseCommand", "select 2 (open)"}, "handled", kEnded},
        EnglishKeyCase{"ClickBeyondAShortLastPageIsTyping", '5', 0, 1, {2, 0}, {"mouseCommand", "postFunctionHandler", "typing 53 (open)"}, "post", {2, 0}},
        EnglishKeyCase{"ClickOnTheLastRowOfAShortPage", '2', 0, 1, {2, 0}, {"mouseCommand", "select 1 (open)"}, "handled", kEnded},
        EnglishKeyCase{"TypedDigitIsTyping", '3', 0, 0, {0, -1}, {"postFunctionHandler", "typing 51 (open)"}, "post", {0, -1}},
        // Deleting keeps the list.
        EnglishKeyCase{"DeleteRaisesTheCurrentCandidate", Delete, 0, 0, {1, 2}, {"deleteCommand", "delete c11 (open)"}, "handled", {1, 2}},
        EnglishKeyCase{"DeleteWithoutHighlightDeletesNothing", Delete, 0, 0, {0, -1}, {"deleteCommand"}, "handled", {0, -1}},
        // Closing.
        EnglishKeyCase{"EscapeClosesThenEnds", Escape, 0, 0, {0, 4}, {"escapeCommand", "close true (open)"}, "handled", kEnded},
        EnglishKeyCase{"RightWithoutHighlightClosesAndIsTyped", Right, 0, 0, {0, -1}, {"rightCommand", "close true (open)", "postFunctionHandler", "typing 29 (ended)"}, "post", kEnded},
        EnglishKeyCase{"RightWithHighlightMoves", Right, 0, 0, {0, 4}, {"rightCommand"}, "handled", {0, 5}},
        EnglishKeyCase{"SpaceEndsTheListAndIsTyped", Space, 0, 0, {0, 4}, {"spaceCommand", "postFunctionHandler", "typing 32 (ended)"}, "post", kEnded},
        // Editing and modified keys are typing.
        EnglishKeyCase{"BackspaceIsTyping", Backspace, 0, 0, {0, 4}, {"backspaceCommand", "postFunctionHandler", "typing 8 (open)"}, "post", {0, 4}},
        EnglishKeyCase{"ShiftedLetterIsTyping", 'A', AVKeyModifierShift, 0, {0, -1}, {"withShiftCommand", "postFunctionHandler", "typing 65 (open)"}, "post", {0, -1}},
        EnglishKeyCase{"ControlDigitIsTyping", '5', AVKeyModifierCtrl, 0, {0, -1}, {"withCtrlCommand", "postFunctionHandler", "typing 53 (open)"}, "post", {0, -1}},
        EnglishKeyCase{"LetterIsTyping", 'l', 0, 0, {0, -1}, {"postFunctionHandler", "typing 108 (open)"}, "post", {0, -1}},
        // Moving.
        EnglishKeyCase{"DownFromNoRowHighlightsTheFirst", Down, 0, 0, {0, -1}, {"downCommand"}, "handled", {0, 0}},
        EnglishKeyCase{"DownCrossesThePage", Down, 0, 0, {0, 8}, {"downCommand"}, "handled", {1, 0}},
        EnglishKeyCase{"UpMovesBack", Up, 0, 0, {0, 4}, {"upCommand"}, "handled", {0, 3}},
        EnglishKeyCase{"LeftMovesBack", Left, 0, 0, {1, 0}, {"leftCommand"}, "handled", {0, 8}},
        EnglishKeyCase{"PageDownWrapsToTheFirstPage", PageDown, 0, 0, {2, 1}, {"pageDownCommand"}, "handled", {0, 0}},
        EnglishKeyCase{"PageUpGoesBackAPage", PageUp, 0, 0, {1, 3}, {"pageUpCommand"}, "handled", {0, 0}}),
    caseName);

TEST(EnglishListSelect, CandidateSelectChoosesThenEnds)
{
    AV1DPageModel model;
    HandlerLog log(&model);
    // The plain handler is used without the recording wrapper, so the log holds the select event
    // and no operation names.
    SearchTypingEnCandidateEventHandler handler(&model, log.sink());
    log.listen(handler.selectEvent);
    startList(model, 20, {"123456789"}, {0, -1});
    // The row is given directly, though no row is highlighted, and is passed on unchanged.
    handler.candidateSelect(4);
    EXPECT_EQ(log.entries, (std::vector<std::string>{"select 4 (open)"}));
    EXPECT_FALSE(model.isStarted());
}

}  // namespace
