// The session drives a server's controllers as a system would: keys, focus changes, commits, records.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/InputMethodServer.h"
#include "platform/RunLoop.h"
#include "platform/SystemServices.h"
#include "platform/TextField.h"
#include "platform/TextView.h"
#include "term/TermScript.h"
#include "term/TermSession.h"
#include "tools/term/ComposingController.h"

using namespace ZeltoPlatform;
using ZeltoTerm::TermSession;
using ZeltoTermTest::ComposingController;

namespace {

class TermSessionTest : public testing::Test {
protected:
    TermSessionTest() : loop(clock)
    {
        // The factory gives a client its own ComposingController, so the fields of a session
        // compose separately.
        server = InputMethodServer::create("TermSessionTest_Connection", "org.example.test");
        server->setControllerFactory(
            [](InputMethodServer&, Client& client) { return std::make_unique<ComposingController>(client); });
        // This state is static and outlives a test, so modifiers left down by an earlier one would
        // otherwise change how the keys here are read.
        HardwareState::setCurrentModifierFlags(0);
    }

    // Parses the whole script, then runs its tokens in order and returns one record per token, so
    // records[i] belongs to token i. A parse error is reported with EXPECT because ASSERT cannot
    // be used in a function that returns a value.
    std::vector<ZeltoTerm::StepRecord> play(TermSession& session, const std::string& script)
    {
        std::vector<ZeltoTerm::TermToken> tokens;
        std::string error;
        EXPECT_TRUE(ZeltoTerm::parseTermScript(script, tokens, error)) << error;
        std::vector<ZeltoTerm::StepRecord> records;
        // Steps count from 1 and start again with each call, even when the session goes on.
        for (const auto& token : tokens) records.push_back(session.run(token, static_cast<int>(records.size()) + 1));
        return records;
    }

    // Has to stand before loop: members are initialised in the order of their declaration, and the
    // loop is built from the clock.
    ManualClock clock;
    RunLoop loop;
    std::unique_ptr<InputMethodServer> server;
};

TEST_F(TermSessionTest, RecordsMarkedTextThenTheInsertedText)
{
    TermSession session(*server, loop, 1);
    ASSERT_TRUE(session.start());
    // A quoted text is one token however many keys it holds, so these four keys give three
    // records.
    const auto records = play(session, "\"ab\" Return \"X\"");
    ASSERT_EQ(records.size(), 3u);
    EXPECT_TRUE(records[0].consumed);
    EXPECT_EQ(records[0].marked, "ab");
    EXPECT_EQ(records[0].selectionLocation, 2u);
    ASSERT_EQ(records[0].clauses.size(), 1u);
    EXPECT_EQ(records[0].clauses[0].length, 2u);
    EXPECT_EQ(records[1].inserted, "ab");
    // committed is the field's whole text after the step, while inserted holds what the input
    // method put in during that step.
    EXPECT_EQ(records[1].committed, "ab");
    EXPECT_TRUE(records[1].marked.empty());
    // A key the controller passes on is typed by the field itself.
    EXPECT_FALSE(records[2].consumed);
    EXPECT_EQ(records[2].committed, "abX");
    // The committed text grew from ab to abX, but inserted stays empty because the X did not come
    // from the input method.
    EXPECT_EQ(records[2].inserted, "");
}

TEST_F(TermSessionTest, FocusCommitsIntoTheFieldItLeaves)
{
    TermSession session(*server, loop, 2);
    ASSERT_TRUE(session.start());
    const auto records = play(session, "\"ab\" focus:2 \"cd\" commit focus:1");
    ASSERT_EQ(records.size(), 5u);
    // The record describes the field that now has the focus, although the text it reports as
    // inserted went into field 1.
    EXPECT_EQ(records[1].field, 2);
    EXPECT_EQ(records[1].inserted, "ab");
    EXPECT_EQ(session.field(1).text(), "ab");
    EXPECT_EQ(records[2].marked, "cd");
    // The commit token ends the composition without a Return key and leaves the focus in field 2.
    EXPECT_EQ(records[3].committed, "cd");
    EXPECT_EQ(records[4].field, 1);
    EXPECT_EQ(records[4].committed, "ab");
}

TEST_F(TermSessionTest, FinishCommitsTheComposition)
{
    TermSession session(*server, loop, 1);
    ASSERT_TRUE(session.start());
    // No Return follows, so xy is still marked text when finish() is called.
    play(session, "\"xy\"");
    session.finish();
    EXPECT_EQ(session.field(1).text(), "xy");
    EXPECT_TRUE(session.field(1).markedText().utf8String().empty());
}

TEST_F(TermSessionTest, CountsBeepsOfTheirStepAndKeepsKeyTimesPerReturn)
{
    TermSession session(*server, loop, 1);
    ASSERT_TRUE(session.start());
    const auto records = play(session, "S-1 \"ab\" Return \"c\" Return");
    // The beep of S-1 belongs to the first record alone; counting starts again at the next step.
    EXPECT_EQ(records[0].beeps, 1);
    EXPECT_EQ(records[1].beeps, 0);
    ASSERT_EQ(session.timeLines().size(), 2u);
    // One figure per key down before each Return: S-1, a and b; then c.
    auto words = [](const std::string& line) {
        // The figures are separated by single blanks, so the blanks plus one give their number.
        // Their values are timings and are not compared.
        return static_cast<int>(std::count(line.begin(), line.end(), ' ')) + 1;
    };
    EXPECT_EQ(words(session.timeLines()[0]), 3);
    EXPECT_EQ(words(session.timeLines()[1]), 1);
}

TEST_F(TermSessionTest, WaitMovesTheScriptClockAndFiresDueTimers)
{
    TermSession session(*server, loop, 1);
    ASSERT_TRUE(session.start());
    bool fired = false;
    // The script clock stands at 1 after the first wait and at 1.5 after the second, so the timer
    // fires exactly when it falls due. Time carries over from one call of play to the next.
    loop.scheduleTimer(1.5, [&](Timer&) { fired = true; });
    play(session, "wait:1");
    EXPECT_FALSE(fired);
    play(session, "wait:0.5");
    EXPECT_TRUE(fired);
}

// Typing into a window's field is typing into a field of its own: the input method composes there,
// and the text becomes the control's, through its action, when a Return it passes on ends it.
TEST_F(TermSessionTest, AWindowsFieldIsTypedIntoThroughTheInputMethod)
{
    TermSession session(*server, loop, 1);
    ASSERT_TRUE(session.start());
    play(session, "\"ab\"");
    TextField word;
    word.setStringValue("x");
    std::vector<std::string> stored;
    // The list grows when the control's action runs, which shows the moment at which the typed
    // text becomes the control's own.
    word.setAction([&](Control& c) { stored.push_back(static_cast<TextField&>(c).stringValue()); });
    // An empty string means success; otherwise the result says why the control cannot be edited.
    ASSERT_EQ(session.beginEditing(word, "Word"), "");
    EXPECT_EQ(session.field(1).text(), "ab") << "leaving the client's field committed what it composed";
    ASSERT_NE(session.editingField(), nullptr);
    EXPECT_EQ(session.editingName(), "Word");
    const auto records = play(session, "\"cd\"");
    EXPECT_EQ(session.editingField()->markedText().utf8String(), "cd");
    EXPECT_TRUE(records[0].consumed);
    play(session, "Return");
    // This Return had a composition to commit, so the input method consumed it and the editing
    // goes on. cd lands after the x that the control held at the start.
    EXPECT_EQ(session.editingField()->text(), "xcd") << "the input method's Return commits into the field";
    EXPECT_TRUE(stored.empty()) << "nothing is stored while typing";
    // With nothing composed, both keys pass through the input method: BS removes the d, and Return
    // ends the editing.
    play(session, "BS Return");
    EXPECT_EQ(session.editingField(), nullptr) << "a Return passed on ends a one-line field";
    // Exactly one entry: the action ran once, at the end, with the final text.
    EXPECT_EQ(stored, (std::vector<std::string>{"xc"}));
    play(session, "\"e\"");
    EXPECT_EQ(session.field(1).markedText().utf8String(), "e") << "the client's field has the focus again";
}

struct EditingCase {
    const char* name;
    bool multiline;
    bool inputMethod;
    const char* keys;
    bool ended;        // the keys ended the typing
    const char* text;  // the control's text once it ended (endEditing when the keys did not)
};

// Makes a failed case print its name; by default GoogleTest prints the bytes of a struct it has no
// printer for.
void PrintTo(const EditingCase& c, std::ostream* out) { *out << c.name; }

class TermEditingTest : public TermSessionTest, public testing::WithParamInterface<EditingCase> {};

TEST_P(TermEditingTest, KeysEndTheTypingAsTheControlTakesThem)
{
    const EditingCase& c = GetParam();
    TermSession session(*server, loop, 1);
    ASSERT_TRUE(session.start());
    TextField field;
    TextView view;
    // The casts give both branches the common base type, since a conditional expression cannot
    // otherwise join two unrelated control types. Both controls exist, but one alone is edited.
    TextControl& control = c.multiline ? static_cast<TextControl&>(view) : static_cast<TextControl&>(field);
    control.setUsesInputMethod(c.inputMethod);
    ASSERT_EQ(session.beginEditing(control, "Text"), "");
    play(session, c.keys);
    EXPECT_EQ(session.editingField() == nullptr, c.ended);
    // Works in both situations: it commits and stores what is still being typed, and it returns an
    // empty string when the keys have already ended the editing.
    EXPECT_EQ(session.endEditing(), "");
    EXPECT_EQ(control.text(), c.text);
    EXPECT_EQ(session.field(1).text(), "") << "nothing reached the client's field";
}

// In the text view the first Return commits ab, the second becomes a line feed, and Esc ends the
// editing with c kept. A one-line field without the input method has nothing composed, so its
// first Return already ends it.
const EditingCase kEditingCases[] = {
    {"TextViewTakesLineFeeds", true, true, "\"ab\" Return Return \"c\" Esc", true, "ab\nc"},
    {"EscapeEndsAField", false, true, "\"ab\" Return Esc", true, "ab"},
    {"EndingCommitsTheComposition", false, true, "\"ab\"", false, "ab"},
    {"WithoutTheInputMethodKeysAreTyped", false, false, "\"ab\" Return", true, "ab"},
};

INSTANTIATE_TEST_SUITE_P(Keys, TermEditingTest, testing::ValuesIn(kEditingCases),
                         [](const testing::TestParamInfo<EditingCase>& info) { return std::string(info.param.name); });

TEST_F(TermSessionTest, AControlThatCannotBeTypedIntoIsRefused)
{
    TermSession session(*server, loop, 1);
    ASSERT_TRUE(session.start());
    TextField label;
    label.setEditable(false);
    // The message begins with the name given in the call, not with anything taken from the
    // control.
    EXPECT_EQ(session.beginEditing(label, "Name"), "Name cannot be edited");
    EXPECT_EQ(session.editingField(), nullptr);
    play(session, "\"ab\"");
    // After the refusal the focus is still in the client's field, so the keys compose there.
    EXPECT_EQ(session.field(1).markedText().utf8String(), "ab");
}

TEST_F(TermSessionTest, AClickWithNoCandidateWindowIsNotConsumed)
{
    TermSession session(*server, loop, 1);
    ASSERT_TRUE(session.start());
    // With no window or menu to act on, the three tokens still produce ordinary records instead of
    // errors.
    const auto records = play(session, "click:1 hover:2 menu:Nothing");
    for (const auto& r : records) EXPECT_FALSE(r.consumed) << r.token;
}

}  // namespace
