// The key handler of the candidate grid over a grid of 10 rows of 20 items each (two pages of
// rows, three column pages a row): for each key the operations called, the result, the events
// and notices, and where the grid stands afterwards.
#include "HandlerTestSupport.h"

#include "chinese/TwoDCandidateEventHandler.h"
#include "util/AV2DPageModel.h"

#include <gtest/gtest.h>

using namespace ChineseTest;

namespace {

const char* const kRefused = "error 按鍵錯誤";

/// Where the grid stands: the highlighted row, the entry its first shown item has, and which
/// rows of the page show earlier items; a negative row is a grid that has ended.
struct GridPosition {
    int row;
    int firstShown;
    const char* front;
};
const GridPosition kEnded{-1, 0, ""};

struct GridCase {
    const char* name;
    const char* setup;  ///< moves made first: D next row, P next page, R next column page, S scroll page row 2 on
    unsigned code;
    AVKeyModifiers modifiers;
    int clickRow;  ///< a click on this row of the page, or -1 for a key
    int clickColumn;
    std::vector<std::string> log;
    const char* result;
    GridPosition after;
    std::vector<std::string> keySets = {"12345678"};
};

void PrintTo(const GridCase& c, std::ostream* os) { *os << c.name; }

AVTwoDCandidateData grid() {
    std::vector<std::vector<std::string>> rows;
    for (int r = 0; r < 10; ++r) {
        std::vector<std::string> row{"r" + std::to_string(r)};
        for (int i = 1; i <= 20; ++i) row.push_back(std::to_string(r) + "." + std::to_string(i));
        rows.push_back(row);
    }
    return AVTwoDCandidateData(rows);
}

class GridKeys : public ::testing::TestWithParam<GridCase> {};

TEST_P(GridKeys, AnswerTheKey) {
    const GridCase& c = GetParam();
    AV2DPageModel model;
    model.setSelectionKeySets(c.keySets);
    model.setCandidates("Test", "test", grid(), 0);
    for (const char* m = c.setup; *m; ++m) {
        switch (*m) {
            case 'D': model.nextLine(); break;
            case 'P': model.nextPage(); break;
            case 'R': model.nextColPage(); break;
            case 'S': model.nextColPageWithRowIndex(2); break;
        }
    }
    HandlerLog log([&model] { return !model.wholeCandiVector().empty(); });
    RecordingHandler<TwoDCandidateEventHandler> handler(log, &model, log.sink());
    log.listenCells(handler.selectEvent);
    log.listenClose(handler.closeEvent);
    log.listenSwitch(handler.switchSourceEvent);

    const AVInputCommand cmd = c.clickRow < 0 ? keyCommand(c.code, c.modifiers) : gridClick(c.clickRow, c.clickColumn);
    EXPECT_EQ(runKey(handler, cmd), c.result);
    EXPECT_EQ(log.entries, c.log);
    if (c.after.row < 0) {
        EXPECT_TRUE(model.wholeCandiVector().empty());
        return;
    }
    EXPECT_EQ(model.CurrentRowIndex(), static_cast<std::size_t>(c.after.row));
    EXPECT_EQ(model.CurrentColIndex(1), static_cast<std::size_t>(c.after.firstShown));
    EXPECT_EQ(model.FrontIndicator(), c.after.front);
}

const char* const kNone = "00000000";

INSTANTIATE_TEST_SUITE_P(
    Keys, GridKeys,
    ::testing::Values(
        // Modifiers.
        GridCase{"ShiftDigitIsConsumed", "", '1', AVKeyModifierShift, -1, 0, {"withShiftCommand"}, "handled", {0, 1, kNone}},
        GridCase{"ShiftReturnIsConsumed", "", Return, AVKeyModifierShift, -1, 0, {"withShiftCommand"}, "handled", {0, 1, kNone}},
        GridCase{"ControlLetterIsConsumed", "", 'a', AVKeyModifierCtrl, -1, 0, {"withCtrlCommand"}, "handled", {0, 1, kNone}},
        GridCase{"ControlDownIsConsumed", "", Down, AVKeyModifierCtrl, -1, 0, {"withCtrlCommand"}, "handled", {0, 1, kNone}},
        GridCase{"ControlUpSwitchesTheSource", "", Up, AVKeyModifierCtrl, -1, 0, {"withCtrlCommand", "switch true (open)"}, "handled", {0, 1, kNone}},
        GridCase{"AltDigitReachesTheSelectionKeys", "", '2', AVKeyModifierAlt, -1, 0, {"withAltCommand", "postFunctionHandler", "cell 0,2 (open)"}, "post", {0, 1, kNone}},
        // Keys the grid leaves to the selection keys.
        GridCase{"DeleteIsRefused", "", Delete, 0, -1, 0, {"deleteCommand", "postFunctionHandler", kRefused}, "post", {0, 1, kNone}},
        GridCase{"SpaceIsRefused", "", Space, 0, -1, 0, {"spaceCommand", "postFunctionHandler", kRefused}, "post", {0, 1, kNone}},
        GridCase{"TabIsRefused", "", Tab, 0, -1, 0, {"tabCommand", "postFunctionHandler", kRefused}, "post", {0, 1, kNone}},
        GridCase{"SpaceInAKeySetChooses", "", Space, 0, -1, 0, {"spaceCommand", "postFunctionHandler", "cell 0,1 (open)"}, "post", {0, 1, kNone}, {" 1234567"}},
        GridCase{"LetterIsRefused", "", 'z', 0, -1, 0, {"postFunctionHandler", kRefused}, "post", {0, 1, kNone}},
        // Choosing by key: the highlighted row, the item under the key.
        GridCase{"DigitChoosesOnTheHighlightedRow", "DDD", '3', 0, -1, 0, {"postFunctionHandler", "cell 3,3 (open)"}, "post", {3, 1, kNone}},
        GridCase{"AfterRightOneChoosesTheNinthItem", "R", '1', 0, -1, 0, {"postFunctionHandler", "cell 0,9 (open)"}, "post", {0, 9, "10000000"}},
        GridCase{"KeyOnAScrolledRow", "DDR", '3', 0, -1, 0, {"postFunctionHandler", "cell 2,11 (open)"}, "post", {2, 9, "00100000"}},
        // Clicks: the arrow cells scroll the clicked row only; the others choose.
        GridCase{"ClickOnTheSameCellAsTheKey", "S", 0, 0, 2, 4, {"mouseCommand", "cell 2,11 (open)"}, "handled", {0, 1, "00100000"}},
        GridCase{"ClickOnTheRightArrowScrollsThatRow", "", 0, 0, 2, 10, {"mouseCommand"}, "handled", {0, 1, "00100000"}},
        GridCase{"ClickOnTheLeftArrowScrollsBack", "S", 0, 0, 2, 1, {"mouseCommand"}, "handled", {0, 1, kNone}},
        GridCase{"ClickOnTheSecondPage", "P", 0, 0, 1, 2, {"mouseCommand", "cell 9,1 (open)"}, "handled", {8, 1, kNone}},
        // Moves stop at the ends.
        GridCase{"PageDownToTheLastPage", "", PageDown, 0, -1, 0, {"pageDownCommand"}, "handled", {8, 1, kNone}},
        GridCase{"PageDownOnTheLastPageStays", "P", PageDown, 0, -1, 0, {"pageDownCommand"}, "handled", {8, 1, kNone}},
        GridCase{"PageUpOnTheFirstPageStays", "DD", PageUp, 0, -1, 0, {"pageUpCommand"}, "handled", {2, 1, kNone}},
        GridCase{"UpOnTheFirstRowStays", "", Up, 0, -1, 0, {"upCommand"}, "handled", {0, 1, kNone}},
        GridCase{"DownOnTheLastRowStays", "PD", Down, 0, -1, 0, {"downCommand"}, "handled", {9, 1, kNone}},
        GridCase{"DownTurnsThePage", "DDDDDDD", Down, 0, -1, 0, {"downCommand"}, "handled", {8, 1, kNone}},
        GridCase{"RightOnTheLastColumnPageStays", "RR", Right, 0, -1, 0, {"rightCommand"}, "handled", {0, 17, "10000000"}},
        GridCase{"LeftOnTheFirstColumnPageStays", "", Left, 0, -1, 0, {"leftCommand"}, "handled", {0, 1, kNone}},
        GridCase{"LeftScrollsBack", "R", Left, 0, -1, 0, {"leftCommand"}, "handled", {0, 1, kNone}},
        // Closing.
        GridCase{"ReturnClosesThenEnds", "", Return, 0, -1, 0, {"returnCommand", "close true (open)"}, "handled", kEnded},
        GridCase{"EscapeClosesThenEnds", "", Escape, 0, -1, 0, {"escapeCommand", "close true (open)"}, "handled", kEnded},
        GridCase{"BackspaceClosesThenEnds", "", Backspace, 0, -1, 0, {"backspaceCommand", "close true (open)"}, "handled", kEnded}),
    [](const ::testing::TestParamInfo<GridCase>& info) { return std::string(info.param.name); });

TEST(GridKeysWithoutErrorSink, ARefusedKeyIsConsumedSilently) {
    AV2DPageModel model;
    model.setCandidates("Test", "test", grid(), 0);
    TwoDCandidateEventHandler handler(&model, nullptr);
    EXPECT_EQ(runKey(handler, keyCommand('z')), "post");
}

}  // namespace
