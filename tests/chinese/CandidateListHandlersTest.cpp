// The key handlers of the one-dimensional candidate lists: for each key, the operation called,
// the result, the events and notices in order with the list's state at each, and where the
// list stands afterwards.
#include "HandlerTestSupport.h"

#include "chinese/NormalCandidateEventHandler.h"
#include "chinese/PartialMatchCandidateEventhandler.h"
#include "chinese/SpecialModeCandidateEventHandler.h"
#include "support/TestSupport.h"
#include "util/AVDictionary.h"

#include <gtest/gtest.h>

using namespace ChineseTest;

namespace {

// Sends single keys to the handlers of three kinds of candidate list and compares what happens
// with tables of expected cases. A fixture builds a list of 20 candidates at a given page and row,
// a recording handler writes the operations it is asked for into the same log as the events and
// error notices, and the check compares that log, the result and the final position. Sharing one
// log is what lets a case fix the order of operations and events. The separate tests at the end of
// the normal list's part and of the file cover changing settings, a missing error sink and the
// bare interface.
const std::vector<std::string> kKeySets = {"123456789", "asdfzxcv", "asdfghjkl"};
// The log entry expected when a handler refuses a key through its error sink. The special-mode
// cases contain none, because that list declines such keys instead.
const char* const kRefused = "error 按鍵有誤";

// An integer setting written to the dictionary before the list starts; a case without any runs on
// the defaults.
struct Setting {
    const char* key;
    int value;
};

/// One key on a list of 20 candidates (pages of 9, 9 and 2).
struct KeyCase {
    const char* name;
    unsigned code;
    AVKeyModifiers modifiers;
    int source;
    // Page and row, both from 0. With 9 rows a page, page 1 row 3 is the thirteenth candidate;
    // kEnded here stands for a list that is not started.
    ListPosition before;
    // The number after "select" is the row within the page, not the index in the whole list:
    // choosing row 3 of page 1 is logged as "select 3". The word in brackets tells whether the
    // list was still open when the event fired.
    std::vector<std::string> log;  ///< operations, events and notices in order
    // In these tables "handled" goes with an operation that answered the key itself, "post" with
    // one that postFunctionHandler took, and "declined" with a key that neither took.
    const char* result;            ///< see runKey
    ListPosition after;            ///< a negative page: the list has ended
    std::vector<Setting> settings = {};
    // A selection key is looked up in all three sets by its place, so "3" and "d" both mean row 2.
    // A case can bring its own sets, as the one with Tab as the first selection key does.
    std::vector<std::string> keySets = kKeySets;
};

// The test framework needs each name to be unique within its suite and made of letters and digits,
// so the case names are written without blanks.
std::string caseName(const ::testing::TestParamInfo<KeyCase>& info) { return info.param.name; }
// Found by the test framework through the type of its argument; failures then show the case name
// rather than a dump of the struct.
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

// A list, its handler's log and the settings over a fresh config.xml.
class HandlerFixture {
public:
    HandlerFixture() : store(dir.file("config.xml")), settings(store.getDict("ZIROZozeziz-test")), log(&model) {}

    // The settings are written before the list starts, so the whole case runs under them.
    void prepare(const KeyCase& c)
    {
        for (const Setting& s : c.settings) settings->setInteger(s.key, s.value);
        startList(model, 20, c.keySets, c.before);
    }
    void check(const KeyCase& c, const std::string& result)
    {
        // The log comes first because it is compared for ended lists too, before the early return
        // below.
        EXPECT_EQ(log.entries, c.log);
        EXPECT_EQ(result, c.result);
        // An ended list has no meaningful page or row, so it is enough that it is no longer
        // started.
        if (c.after.page < 0) {
            EXPECT_FALSE(model.isStarted());
            return;
        }
        // A failed assertion leaves this function, which keeps the position from being read off a
        // list that has ended unexpectedly.
        ASSERT_TRUE(model.isStarted());
        EXPECT_EQ(model.currentPage(), c.after.page);
        EXPECT_EQ(model.currentPageRowIndex(), c.after.pageRow);
    }

    // The order of these members matters, as they are built from top to bottom: the store needs
    // the folder for its file, settings points to a dictionary obtained from the store, and the
    // log takes the address of the model. They are destroyed in reverse, so each goes before what
    // it relies on.
    ZeltoTest::TempDir dir;
    AVDictionary store;
    OVDictionary* settings;
    AV1DPageModel model;
    HandlerLog log;
};

// The negative page is the marker that check tests for; the row beside it is ignored there.
const ListPosition kEnded{-1, 0};

// ---- The normal list -------------------------------------------------------------------------

class NormalListKeys : public ::testing::TestWithParam<KeyCase>, protected HandlerFixture {};

TEST_P(NormalListKeys, AnswerTheKey) {
    const KeyCase& c = GetParam();
    prepare(c);
    // The handler is a local of the test while the list, settings and log belong to the fixture,
    // so it is gone before any of them. The listeners are attached before the key runs, or its
    // events would be missing from the log.
    RecordingHandler<NormalCandidateEventHandler> handler(log, &model, settings, log.sink());
    log.listen(handler.selectEvent);
    log.listenSwitch(handler.switchTo2DEvent);
    log.listenCancel(handler.cancelEvent);
    check(c, runKey(handler, keyCommand(c.code, c.modifiers, c.source)));
}

// The 20 candidates fill pages 0 and 1 and leave rows 0 and 1 on page 2, so "2" chooses there and
// "3" is refused. Paging forward from page 2 wraps to page 0. PageUp on page 0 asks for the grid
// from any row, whereas Up does so from the first candidate: with paging by Up switched on, row 4
// of page 0 wraps to page 2 instead. Space takes the first row of the page, Return the highlighted
// one.
INSTANTIATE_TEST_SUITE_P(
    Keys, NormalListKeys,
    ::testing::Values(
        // A modifier sends the key to the selection keys, whatever the key.
        KeyCase{"ShiftedDigitIsRefused", '!', AVKeyModifierShift, 0, {0, 4}, {"withShiftCommand", "postFunctionHandler", kRefused}, "post", {0, 4}},
        KeyCase{"ShiftedSelectionLetterChooses", 'a', AVKeyModifierShift, 0, {0, 4}, {"withShiftCommand", "postFunctionHandler", "select 0 (open)"}, "post", kEnded},
        KeyCase{"ShiftSpaceIsRefused", Space, AVKeyModifierShift, 0, {0, 4}, {"withShiftCommand", "postFunctionHandler", kRefused}, "post", {0, 4}},
        KeyCase{"ShiftReturnIsRefused", Return, AVKeyModifierShift, 0, {0, 4}, {"withShiftCommand", "postFunctionHandler", kRefused}, "post", {0, 4}},
        KeyCase{"ControlDigitChooses", '3', AVKeyModifierCtrl, 0, {0, 4}, {"withCtrlCommand", "postFunctionHandler", "select 2 (open)"}, "post", kEnded},
        KeyCase{"ControlReturnIsRefused", Return, AVKeyModifierCtrl, 0, {0, 4}, {"withCtrlCommand", "postFunctionHandler", kRefused}, "post", {0, 4}},
        KeyCase{"AltSpaceIsRefused", Space, AVKeyModifierAlt, 0, {0, 4}, {"withAltCommand", "postFunctionHandler", kRefused}, "post", {0, 4}},
        KeyCase{"AltDigitChooses", '9', AVKeyModifierAlt, 0, {1, 0}, {"withAltCommand", "postFunctionHandler", "select 8 (open)"}, "post", kEnded},
        // Tab is a key like any other.
        KeyCase{"TabIsRefused", Tab, 0, 0, {0, 4}, {"tabCommand", "postFunctionHandler", kRefused}, "post", {0, 4}},
        KeyCase{"TabInAKeySetChooses", Tab, 0, 0, {0, 4}, {"tabCommand", "postFunctionHandler", "select 0 (open)"}, "post", kEnded, {}, {"\t12345678"}},
        // Choosing: the selection comes before the list ends.
        KeyCase{"SpaceChoosesTheFirstOfThePage", Space, 0, 0, {1, 3}, {"spaceCommand", "select 0 (open)"}, "handled", kEnded},
        KeyCase{"ReturnChoosesTheHighlighted", Return, 0, 0, {1, 3}, {"returnCommand", "select 3 (open)"}, "handled", kEnded},
        KeyCase{"SelectionKeyOfTheSecondSet", 'd', 0, 0, {1, 0}, {"postFunctionHandler", "select 2 (open)"}, "post", kEnded},
        KeyCase{"SelectionKeyBeyondAShortLastPage", '3', 0, 0, {2, 0}, {"postFunctionHandler", kRefused}, "post", {2, 0}},
        KeyCase{"SelectionKeyOnAShortLastPage", '2', 0, 0, {2, 0}, {"postFunctionHandler", "select 1 (open)"}, "post", kEnded},
        KeyCase{"ClickSelectsLikeItsKey", '4', 0, 1, {0, 0}, {"mouseCommand", "postFunctionHandler", "select 3 (open)"}, "post", kEnded},
        KeyCase{"OtherKeyIsRefused", 'q', 0, 0, {0, 0}, {"postFunctionHandler", kRefused}, "post", {0, 0}},
        KeyCase{"TextKeyIsRefused", 0x4E2D, 0, 0, {0, 0}, {"postFunctionHandler", kRefused}, "post", {0, 0}},
        // Leaving upwards ends the list first, then asks for the grid.
        KeyCase{"UpOnTheFirstCandidateSwitchesToTheGrid", Up, 0, 0, {0, 0}, {"upCommand", "switch true (ended)"}, "handled", kEnded},
        KeyCase{"LeftOnTheFirstCandidateSwitchesToTheGrid", Left, 0, 0, {0, 0}, {"leftCommand", "switch true (ended)"}, "handled", kEnded},
        KeyCase{"PageUpOnTheFirstPageSwitchesToTheGrid", PageUp, 0, 0, {0, 5}, {"pageUpCommand", "switch true (ended)"}, "handled", kEnded},
        KeyCase{"PageUpOnALaterPage", PageUp, 0, 0, {2, 1}, {"pageUpCommand"}, "handled", {1, 0}},
        // Up and Down follow "*CandidateUpdownByLine".
        KeyCase{"UpByLineMovesBack", Up, 0, 0, {0, 4}, {"upCommand"}, "handled", {0, 3}},
        KeyCase{"UpByLineCrossesThePage", Up, 0, 0, {1, 0}, {"upCommand"}, "handled", {0, 8}},
        KeyCase{"UpByPageWrapsToTheLastPage", Up, 0, 0, {0, 4}, {"upCommand"}, "handled", {2, 0}, {{"*CandidateUpdownByLine", 0}}},
        KeyCase{"DownByLine", Down, 0, 0, {0, 4}, {"downCommand"}, "handled", {0, 5}},
        KeyCase{"DownByPage", Down, 0, 0, {0, 4}, {"downCommand"}, "handled", {1, 0}, {{"*CandidateUpdownByLine", 0}}},
        // Right and Left follow "*CandidateUseVerticalMode".
        KeyCase{"RightPagesInAColumn", Right, 0, 0, {0, 4}, {"rightCommand"}, "handled", {1, 0}},
        KeyCase{"LeftPagesBackInAColumn", Left, 0, 0, {1, 2}, {"leftCommand"}, "handled", {0, 0}},
        KeyCase{"RightMovesInARow", Right, 0, 0, {0, 4}, {"rightCommand"}, "handled", {0, 5}, {{"*CandidateUseVerticalMode", 0}}},
        KeyCase{"LeftMovesInARow", Left, 0, 0, {0, 4}, {"leftCommand"}, "handled", {0, 3}, {{"*CandidateUseVerticalMode", 0}}},
        KeyCase{"PageDownWrapsToTheFirstPage", PageDown, 0, 0, {2, 1}, {"pageDownCommand"}, "handled", {0, 0}},
        // Closing keys.
        KeyCase{"BackspaceClosesAndChoosesNothing", Backspace, 0, 0, {0, 4}, {"backspaceCommand"}, "handled", kEnded},
        KeyCase{"DeleteClosesAndChoosesNothing", Delete, 0, 0, {0, 4}, {"deleteCommand"}, "handled", kEnded},
        KeyCase{"EscapeCancelsThenEnds", Escape, 0, 0, {0, 4}, {"escapeCommand", "cancel true (open)"}, "handled", kEnded}),
    caseName);

// One handler serves all three keys, so it has to read the settings at each key rather than keep
// them from its construction. The list goes from page 0 row 4 to page 1 row 0, then to row 1 of
// the same page, then to page 2.
TEST(NormalListSettings, AChangedSettingAppliesAtTheNextKey) {
    HandlerFixture f;
    startList(f.model, 20, kKeySets, {0, 4});
    NormalCandidateEventHandler handler(&f.model, f.settings, f.log.sink());
    EXPECT_EQ(runKey(handler, keyCommand(Right)), "handled");
    EXPECT_EQ(f.model.currentPage(), 1);
    // With the vertical mode off, Right moves along the row of candidates instead of turning the
    // page.
    f.settings->setInteger("*CandidateUseVerticalMode", 0);
    EXPECT_EQ(runKey(handler, keyCommand(Right)), "handled");
    EXPECT_EQ(f.model.currentPage(), 1);
    EXPECT_EQ(f.model.currentPageRowIndex(), 1);
    // With this off, Down turns the page where it would otherwise have gone to row 2.
    f.settings->setInteger("*CandidateUpdownByLine", 0);
    EXPECT_EQ(runKey(handler, keyCommand(Down)), "handled");
    EXPECT_EQ(f.model.currentPage(), 2);
}

// The fixture's config.xml is new, so neither key exists until the handler asks for it: Down needs
// the first and Right the second. The other tests set these names with a leading star through the
// settings dictionary, while here they are looked up without it in the global one.
TEST(NormalListSettings, MissingKeysAreStoredWithTheirDefaultsWhenRead) {
    HandlerFixture f;
    startList(f.model, 20, kKeySets, {0, 4});
    NormalCandidateEventHandler handler(&f.model, f.settings, f.log.sink());
    runKey(handler, keyCommand(Down));
    runKey(handler, keyCommand(Right));
    OVDictionary* global = f.store.getGlobalDict();
    EXPECT_EQ(global->getString("CandidateUpdownByLine"), "1");
    EXPECT_EQ(global->getString("CandidateUseVerticalMode"), "1");
}

// Calls the selection directly, with no key and no recording handler, so the event is the sole
// entry in the log. Its "(open)" shows that listeners run before the list ends and can still read
// it.
TEST(NormalListSettings, CandidateSelectChoosesThenEnds) {
    HandlerFixture f;
    startList(f.model, 20, kKeySets, {0, 0});
    NormalCandidateEventHandler handler(&f.model, f.settings, f.log.sink());
    f.log.listen(handler.selectEvent);
    handler.candidateSelect(6);
    EXPECT_EQ(f.log.entries, (std::vector<std::string>{"select 6 (open)"}));
    EXPECT_FALSE(f.model.isStarted());
}

// ---- The wildcard list -----------------------------------------------------------------------

class WildcardListKeys : public ::testing::TestWithParam<KeyCase>, protected HandlerFixture {};

// This handler takes no settings, so none of its cases sets any, and selectEvent is the one event
// connected to the log.
TEST_P(WildcardListKeys, AnswerTheKey) {
    const KeyCase& c = GetParam();
    prepare(c);
    RecordingHandler<PartialMatchCandidateEventhandler> handler(log, &model, log.sink());
    log.listen(handler.selectEvent);
    check(c, runKey(handler, keyCommand(c.code, c.modifiers, c.source)));
}

// Return takes the first row even when row 4 is highlighted, unlike in the normal list. Shift does
// the same and uses up the letter typed with it, but on an ended list there is nothing to choose
// and the key goes on to be refused. Paging wraps both ways: Down from page 2 leads to page 0 and
// Up from page 0 to page 2. A click on a selection key is answered by mouseCommand itself, a typed
// one by postFunctionHandler.
INSTANTIATE_TEST_SUITE_P(
    Keys, WildcardListKeys,
    ::testing::Values(
        KeyCase{"EscapeEndsWithNoEvent", Escape, 0, 0, {0, 0}, {"escapeCommand"}, "handled", kEnded},
        KeyCase{"BackspaceEndsWithNoEvent", Backspace, 0, 0, {0, 0}, {"backspaceCommand"}, "handled", kEnded},
        KeyCase{"DeleteEndsWithNoEvent", Delete, 0, 0, {0, 0}, {"deleteCommand"}, "handled", kEnded},
        KeyCase{"ReturnChoosesTheFirstOfThePage", Return, 0, 0, {1, 4}, {"returnCommand", "select 0 (open)"}, "handled", kEnded},
        KeyCase{"ShiftChoosesTheFirstOfThePageAndConsumesTheKey", 'x', AVKeyModifierShift, 0, {1, 0}, {"withShiftCommand", "select 0 (open)"}, "handled", kEnded},
        KeyCase{"ShiftOnAnEndedListIsRefused", 'x', AVKeyModifierShift, 0, kEnded, {"withShiftCommand", "postFunctionHandler", kRefused}, "post", kEnded},
        KeyCase{"SpacePagesOn", Space, 0, 0, {0, 0}, {"spaceCommand"}, "handled", {1, 0}},
        KeyCase{"DownPagesOn", Down, 0, 0, {2, 0}, {"downCommand"}, "handled", {0, 0}},
        KeyCase{"UpPagesBack", Up, 0, 0, {0, 0}, {"upCommand"}, "handled", {2, 0}},
        KeyCase{"PageUpPagesBack", PageUp, 0, 0, {1, 0}, {"pageUpCommand"}, "handled", {0, 0}},
        KeyCase{"PageDownPagesOn", PageDown, 0, 0, {0, 0}, {"pageDownCommand"}, "handled", {1, 0}},
        KeyCase{"LeftIsRefused", Left, 0, 0, {0, 0}, {"leftCommand", "postFunctionHandler", kRefused}, "post", {0, 0}},
        KeyCase{"RightIsRefused", Right, 0, 0, {0, 0}, {"rightCommand", "postFunctionHandler", kRefused}, "post", {0, 0}},
        KeyCase{"TabIsRefused", Tab, 0, 0, {0, 0}, {"tabCommand", "postFunctionHandler", kRefused}, "post", {0, 0}},
        KeyCase{"SelectionKeyChooses", 's', 0, 0, {1, 0}, {"postFunctionHandler", "select 1 (open)"}, "post", kEnded},
        KeyCase{"ClickOnASelectionKeyChooses", '2', 0, 1, {0, 0}, {"mouseCommand", "select 1 (open)"}, "handled", kEnded},
        KeyCase{"ClickOnNoSelectionKeyIsDeclinedThenRefused", '5', 0, 1, {2, 0}, {"mouseCommand", "postFunctionHandler", kRefused}, "post", {2, 0}},
        KeyCase{"ReturnOnAnEndedListIsDeclined", Return, 0, 0, kEnded, {"returnCommand", "postFunctionHandler", kRefused}, "post", kEnded}),
    caseName);

// ---- The special-mode list -------------------------------------------------------------------

class SpecialModeListKeys : public ::testing::TestWithParam<KeyCase>, protected HandlerFixture {};

// An error sink is passed here as well, so a refusal would show up as an extra log entry; its
// absence is part of what the cases check.
TEST_P(SpecialModeListKeys, AnswerTheKey) {
    const KeyCase& c = GetParam();
    prepare(c);
    RecordingHandler<SpecialModeCandidateEventHandler> handler(log, &model, log.sink());
    log.listen(handler.selectEvent);
    log.listenCancel(handler.cancelEvent);
    check(c, runKey(handler, keyCommand(c.code, c.modifiers, c.source)));
}

// The four arrows move by one candidate and cross pages, so Down from row 8 of page 0 reaches row
// 0 of page 1. Return, Tab and Space all take the highlighted row. Selection keys work by click
// alone: a click on "3" chooses row 2, but a typed "1" is declined and leaves the list as it was,
// so that the mode can use it as input.
INSTANTIATE_TEST_SUITE_P(
    Keys, SpecialModeListKeys,
    ::testing::Values(
        KeyCase{"UpMovesBackOne", Up, 0, 0, {0, 4}, {"upCommand"}, "handled", {0, 3}},
        KeyCase{"DownMovesOnOne", Down, 0, 0, {0, 4}, {"downCommand"}, "handled", {0, 5}},
        KeyCase{"DownCrossesThePage", Down, 0, 0, {0, 8}, {"downCommand"}, "handled", {1, 0}},
        KeyCase{"LeftMovesBackOne", Left, 0, 0, {0, 4}, {"leftCommand"}, "handled", {0, 3}},
        KeyCase{"RightMovesOnOne", Right, 0, 0, {0, 4}, {"rightCommand"}, "handled", {0, 5}},
        KeyCase{"PageUpPagesBack", PageUp, 0, 0, {1, 4}, {"pageUpCommand"}, "handled", {0, 0}},
        KeyCase{"PageDownPagesOn", PageDown, 0, 0, {0, 4}, {"pageDownCommand"}, "handled", {1, 0}},
        KeyCase{"ReturnChoosesTheHighlighted", Return, 0, 0, {1, 4}, {"returnCommand", "select 4 (open)"}, "handled", kEnded},
        KeyCase{"TabChoosesTheHighlighted", Tab, 0, 0, {0, 6}, {"tabCommand", "select 6 (open)"}, "handled", kEnded},
        KeyCase{"SpaceChoosesTheHighlighted", Space, 0, 0, {0, 2}, {"spaceCommand", "select 2 (open)"}, "handled", kEnded},
        KeyCase{"EscapeCancelsThenEnds", Escape, 0, 0, {0, 2}, {"escapeCommand", "cancel true (open)"}, "handled", kEnded},
        KeyCase{"ClickOnASelectionKeyChooses", '3', 0, 1, {0, 0}, {"mouseCommand", "select 2 (open)"}, "handled", kEnded},
        // What the list declines goes to the special mode: nothing is refused here.
        KeyCase{"BackspaceGoesToTheMode", Backspace, 0, 0, {0, 2}, {"backspaceCommand", "postFunctionHandler"}, "declined", {0, 2}},
        KeyCase{"DeleteGoesToTheMode", Delete, 0, 0, {0, 2}, {"deleteCommand", "postFunctionHandler"}, "declined", {0, 2}},
        KeyCase{"LetterGoesToTheMode", 'x', 0, 0, {0, 2}, {"postFunctionHandler"}, "declined", {0, 2}},
        KeyCase{"SelectionKeyGoesToTheMode", '1', 0, 0, {0, 2}, {"postFunctionHandler"}, "declined", {0, 2}},
        KeyCase{"ShiftedLetterGoesToTheMode", 'x', AVKeyModifierShift, 0, {0, 2}, {"withShiftCommand", "postFunctionHandler"}, "declined", {0, 2}},
        KeyCase{"ClickOnNoSelectionKeyGoesToTheMode", '5', 0, 1, {2, 0}, {"mouseCommand", "postFunctionHandler"}, "declined", {2, 0}},
        KeyCase{"ReturnOnAnEndedListIsDeclined", Return, 0, 0, kEnded, {"returnCommand", "postFunctionHandler"}, "declined", kEnded}),
    caseName);

// ---- Without an error sink -------------------------------------------------------------------

TEST(CandidateListWithoutErrorSink, ARefusedKeyIsConsumedSilently) {
    HandlerFixture f;
    startList(f.model, 20, kKeySets, {0, 0});
    // Without a sink there is nowhere to report the refusal, yet the result must stay "post": the
    // key is still consumed and does not reach the application.
    NormalCandidateEventHandler normal(&f.model, f.settings, nullptr);
    EXPECT_EQ(runKey(normal, keyCommand('q')), "post");
    // Works on the same list as the handler above, which is possible because a refused key leaves
    // it open; the last check confirms that for both.
    PartialMatchCandidateEventhandler wildcard(&f.model, nullptr);
    EXPECT_EQ(runKey(wildcard, keyCommand(Left)), "post");
    EXPECT_TRUE(f.model.isStarted());
}

TEST(CandidateListBase, TheInterfaceDeclinesEveryKey) {
    // Adds nothing but the inherited constructor, so the answers come from the interface's own
    // defaults. It is given no list, which means that declining has to work without one.
    class Bare : public ICandidateEventhandler {
    public:
        using ICandidateEventhandler::ICandidateEventhandler;
    } bare(nullptr);
    // Four keys under three modifier states, twelve combinations in all, so that the plain, Shift
    // and Ctrl paths are each tried with every key.
    for (unsigned code : {unsigned(Return), unsigned(Escape), unsigned(Space), unsigned('1')}) {
        for (AVKeyModifiers m : {AVKeyModifiers(0), AVKeyModifiers(AVKeyModifierShift), AVKeyModifiers(AVKeyModifierCtrl)}) {
            // The loops have no case names, so the code and modifiers are added to the message to
            // tell which combination failed.
            EXPECT_EQ(runKey(bare, keyCommand(code, m)), "declined") << code << " " << m;
        }
    }
}

}  // namespace
