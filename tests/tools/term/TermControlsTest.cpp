// Windows of controls in the terminal client: ui: tokens act as a user would, failures name the
// control, modals take the answers queued before them, and the records list controls and requests.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "host/MVPOtherViewController.h"
#include "platform/Alert.h"
#include "platform/Button.h"
#include "platform/InputMethodServer.h"
#include "platform/Modals.h"
#include "platform/PopUpButton.h"
#include "platform/RadioGroup.h"
#include "platform/RunLoop.h"
#include "platform/ScriptedResponder.h"
#include "platform/SessionControl.h"
#include "platform/SystemServices.h"
#include "platform/TableView.h"
#include "platform/TextField.h"
#include "platform/TextView.h"
#include "platform/Toolbar.h"
#include "platform/Window.h"
#include "term/TermScript.h"
#include "term/TermSession.h"
#include "tools/term/ComposingController.h"

using namespace ZeltoPlatform;
using ZeltoTerm::StepRecord;
using ZeltoTerm::TermSession;

namespace {

// Two columns, "word" editable and "code" not.
class Words : public TableDataSource, public TableDelegate {
public:
    int numberOfRows(const TableView&) override { return static_cast<int>(rows.size()); }
    // Any column identifier other than "word" reads the second member of the pair. The row is used
    // as a zero-based index without a check, so it must be below numberOfRows; the script's
    // ui:row:2 is rows[1] here.
    std::string valueFor(const TableView&, const std::string& column, int row) override {
        return column == "word" ? rows[static_cast<std::size_t>(row)].first : rows[static_cast<std::size_t>(row)].second;
    }
    // A value for any other column is dropped, so the code column stays as built even if an edit
    // got past shouldEdit.
    void setValue(TableView&, const std::string& value, const std::string& column, int row) override {
        if (column == "word") rows[static_cast<std::size_t>(row)].first = value;
    }
    bool shouldEdit(const TableView&, const std::string& column, int) override { return column == "word"; }
    std::vector<std::pair<std::string, std::string>> rows{{"中文", "5j/ jp6"}, {"注音", "5j4 u/4"}};
};

// Each test gets its own server, window and session, wired together in the constructor; tests
// drive them through play() and then look at the records, at the failures and at the controls
// themselves.
class TermControlsTest : public testing::Test {
protected:
    TermControlsTest() : loop(clock) {
        server = InputMethodServer::create("TermControlsTest_Connection", "org.example.test");
        server->setControllerFactory(
            [](InputMethodServer&, Client& client) { return std::make_unique<ZeltoTermTest::ComposingController>(client); });
        // The modal log, the responder, the session control and the workspace are reached through
        // static calls and outlive a test, so they are reset here before the session starts;
        // otherwise requests left by one test could show up in the records of the next.
        Modals::clearLog();
        Modals::setResponder(&answers);
        SessionControl::reset();
        Workspace::shared().reset();
        buildWindow();
        session = std::make_unique<TermSession>(*server, loop, 1);
        session->setAnswers(&answers);
        EXPECT_TRUE(session->start());
    }
    ~TermControlsTest() override {
        // The session goes first, while the window, the server and the answers it was given still
        // exist. The responder is then unset because it points at the member answers, which is
        // destroyed right after this body.
        session.reset();
        Modals::setResponder(nullptr);
    }

    // Hands the control to the window's content view and returns a plain pointer to it, valid only
    // as long as the window. The cast relies on addSubview returning the view it was given. An
    // empty outlet name leaves the control to be found by its title.
    template <class T>
    T* add(std::unique_ptr<T> control, const std::string& outlet) {
        control->setOutletName(outlet);
        return static_cast<T*>(window->contentView()->addSubview(std::move(control)));
    }

    // The order of the add() calls is the order in which a record lists the controls, so inserting
    // a control here shifts the expected lists and the indexes the tests use.
    void buildWindow() {
        window = std::make_unique<Window>(Rect(100, 100, 400, 300));
        window->setTitle("Settings");
        box = add(std::make_unique<CheckBox>(Rect(), "Beep"), "_box");
        mode = add(std::make_unique<RadioGroup>(), "_mode");
        // Each cell has a title and a tag, and a token may name either: ui:_mode=Cangjie and
        // ui:_mode=0 both find a cell.
        mode->addCell("Off", 0);
        mode->addCell("Cangjie", 1);
        size = add(std::make_unique<PopUpButton>(), "_size");
        size->addItemsWithTitles({"12", "24"});
        notes = add(std::make_unique<TextView>(), "_notes");
        // A text field that cannot be edited serves as a label. It is left out of the record's
        // control list, and ui:Name=x does not find it, which the failure cases check.
        auto label = std::make_unique<TextField>();
        label->setStringValue("Name");
        label->setEditable(false);
        add(std::move(label), "");
        name = add(std::make_unique<TextField>(), "_name");
        table = add(std::make_unique<TableView>(), "_table");
        table->addTableColumn({"word", "Word", 100});
        table->addTableColumn({"code", "Code", 100});
        // The table gets a bare pointer to words. That member is declared before window, so it is
        // destroyed after the table that uses it.
        table->setDataSource(&words);
        table->setDelegate(&words);
        auto* ask = add(std::make_unique<Button>(Rect(), "Ask"), "");
        // The modal's return value is kept even when no answer could be given, so a test can tell
        // a pressed button from a modal that ended without one.
        ask->setAction([this](Control&) {
            Alert alert;
            alert.setMessageText("Replace the tables?");
            alert.addButtonWithTitle("Replace");
            alert.addButtonWithTitle("Keep");
            asked.push_back(alert.runModal());
        });
        // This button has both an outlet name and a different title, while Ask and Voices have a
        // title only, so the tests press buttons by either.
        auto* restart = add(std::make_unique<Button>(Rect(), "Install"), "_install");
        restart->setAction([](Control&) { SessionControl::requestRestart("the tables were replaced"); });
        auto* speech = add(std::make_unique<Button>(Rect(), "Voices"), "");
        speech->setAction([](Control&) { Workspace::shared().openFile(MVPOtherViewController::kSpeechPreferencePane); });
        auto toolbar = std::make_unique<Toolbar>();
        // The identifier doubles as the label. Clicks are collected in clicked; selecting
        // "General" below must not count as one, since the first test expects "Other" alone.
        for (const char* id : {"General", "Other"}) toolbar->addItem(id, id, [this](const std::string& item) { clicked.push_back(item); });
        toolbar->setSelectableItemIdentifiers({"General", "Other"});
        toolbar->setSelectedItemIdentifier("General");
        window->setToolbar(std::move(toolbar));
        window->makeKeyAndOrderFront();
    }

    // Parses the whole script, then runs its tokens one by one. A failing token does not end the
    // loop, so a test can look at the steps after it. Records and failures grow together and share
    // an index as long as a test calls this once, because failures is never cleared.
    std::vector<StepRecord> play(const std::string& script) {
        std::vector<ZeltoTerm::TermToken> tokens;
        std::string error;
        EXPECT_TRUE(ZeltoTerm::parseTermScript(script, tokens, error)) << error;
        std::vector<StepRecord> records;
        for (const auto& token : tokens) {
            // Steps are numbered from one: the first token runs with no records yet and gets 0 +
            // 1.
            records.push_back(session->run(token, static_cast<int>(records.size()) + 1));
            failures.push_back(session->failure());
        }
        return records;
    }

    // The order of these members matters: loop is constructed from clock, and members are
    // destroyed in reverse, so the window goes before the words and the answers that it or its
    // modals use.
    ManualClock clock;
    RunLoop loop;
    std::unique_ptr<InputMethodServer> server;
    ScriptedResponder answers;
    Words words;
    std::unique_ptr<Window> window;
    // These pointers are borrowed from the window's view tree, filled in by buildWindow() and not
    // to be deleted here.
    CheckBox* box = nullptr;
    RadioGroup* mode = nullptr;
    PopUpButton* size = nullptr;
    TextView* notes = nullptr;
    TextField* name = nullptr;
    TableView* table = nullptr;
    std::vector<int> asked;
    std::vector<std::string> clicked;
    std::unique_ptr<TermSession> session;
    // One entry for each token played, empty when the token succeeded.
    std::vector<std::string> failures;
};

// The order of the tokens carries the meaning: ui:row:2 selects the row that ui:Word then edits,
// and the second ui:_box=1 shows that a token sets a state rather than toggling it. The doubled
// backslash leaves \n for the script parser to turn into a line break.
TEST_F(TermControlsTest, UiTokensActAsTheUserWould) {
    const auto records = play("ui:_box=1 ui:_mode=Cangjie ui:_size=24 ui:_notes=\"two\\nlines\" ui:_name=王小明 ui:row:2 "
                              "ui:Word=漢字 ui:press:Other ui:_box=1 ui:Beep=0 ui:_mode=0");
    for (std::size_t i = 0; i < records.size(); ++i) {
        EXPECT_TRUE(records[i].consumed) << records[i].token;
        EXPECT_EQ(failures[i], "") << records[i].token;
    }
    EXPECT_EQ(box->state(), 0) << "set to 1, left at 1, then found by its title and cleared";
    EXPECT_EQ(mode->selectedTag(), 0);
    // The last token sets the mode back to Off, so only the record of the second step still shows
    // Cangjie chosen. Index 2 is the third entry, after the toolbar and _box; the test for empty
    // guards the indexing.
    EXPECT_EQ(records[1].windows.empty() ? "" : records[1].windows[0].controls[2], "_mode = 0 Off; *1 Cangjie");
    EXPECT_EQ(size->titleOfSelectedItem(), "24");
    EXPECT_EQ(notes->string(), "two\nlines");
    EXPECT_EQ(name->stringValue(), "王小明");
    EXPECT_EQ(table->selectedRow(), 1);
    EXPECT_EQ(words.rows[1].first, "漢字") << "the selected row's cell, committed";
    EXPECT_EQ(clicked, (std::vector<std::string>{"Other"}));
    EXPECT_EQ(window->toolbar()->selectedItemIdentifier(), "Other");
}

// An asterisk marks the current choice in the toolbar, the radio group and the table. Rows count
// from one, and the pop-up shows its selected title only, although it has two items.
TEST_F(TermControlsTest, TheRecordListsTheWindowsControlsWithTheirValues) {
    const auto records = play("ui:row:1");
    ASSERT_EQ(records.size(), 1u);
    ASSERT_FALSE(records[0].windows.empty());
    const ZeltoTerm::WindowRecord& shown = records[0].windows[0];
    EXPECT_EQ(shown.kind, "Window");
    EXPECT_EQ(shown.title, "Settings");
    const std::vector<std::string> expected = {
        "toolbar = *General; Other",
        "_box = 0",
        "_mode = *0 Off; 1 Cangjie",
        "_size = 12",
        "_notes = ",
        "_name = ",
        "_table = Word | Code; *1: 中文 | 5j/ jp6; 2: 注音 | 5j4 u/4",
        "Ask = Ask",
        "_install = Install",
        "Voices = Voices",
    };
    EXPECT_EQ(shown.controls, expected);
}

// One token that must fail. The name becomes part of the test's name, so it may hold only letters,
// digits and underscores; the failure is compared as a whole, not searched for.
struct FailingToken {
    const char* name;
    const char* script;
    const char* failure;
};

class TermControlsFailureTest : public TermControlsTest, public testing::WithParamInterface<FailingToken> {};

TEST_P(TermControlsFailureTest, AControlThatIsNotThereOrAValueItRefusesFailsTheToken) {
    // Only the disabled_box case turns the check box off, before a token runs. Wrapping the
    // literal in std::string compares the characters rather than two pointers.
    box->setEnabled(GetParam().name != std::string("disabled_box"));
    // Selecting a row first makes the cell_not_editable case fail because of its column and not
    // for want of a selected row. The token under test is the last one, hence back() below.
    const auto records = play(std::string("ui:row:1 ") + GetParam().script);
    EXPECT_EQ(failures.back(), GetParam().failure);
    EXPECT_FALSE(records.back().consumed);
    // A refused token must leave everything as buildWindow() made it: box clear, tag 0, the first
    // size, and the code cell untouched.
    EXPECT_EQ(box->state(), 0);
    EXPECT_EQ(mode->selectedTag(), 0);
    EXPECT_EQ(size->titleOfSelectedItem(), "12");
    EXPECT_EQ(words.rows[0].second, "5j/ jp6");
}

const FailingToken kFailingTokens[] = {
    {"missing_control", "ui:_missing=1", "no control _missing"},
    {"box_takes_0_or_1", "ui:_box=2", "_box takes 0 or 1, not 2"},
    {"disabled_box", "ui:_box=1", "_box is disabled"},
    {"missing_cell", "ui:_mode=9", "_mode has no cell tagged or titled 9"},
    {"missing_item", "ui:_size=13", "_size has no item 13"},
    {"missing_row", "ui:row:3", "the table has no row 3"},
    {"cell_not_editable", "ui:Code=x", "the cell Code cannot be edited"},
    {"missing_button", "ui:press:Nothing", "no button Nothing"},
    {"not_a_button", "ui:press:_mode", "_mode is not a button"},
    {"label_is_not_a_control", "ui:Name=x", "no control Name"},
};

INSTANTIATE_TEST_SUITE_P(Tokens, TermControlsFailureTest, testing::ValuesIn(kFailingTokens),
                         [](const testing::TestParamInfo<FailingToken>& info) { return std::string(info.param.name); });

// Tokens 0 and 2 queue an answer and tokens 1, 3 and 4 press Ask. "Keep" is the second button, so
// the first alert returns kAlertSecondButtonReturn. The cancel is used up by the second alert
// although it fits no button, so the third finds the queue empty.
TEST_F(TermControlsTest, ModalsTakeTheAnswersQueuedBeforeThem) {
    const auto records = play("answer:Keep ui:press:Ask cancel ui:press:Ask ui:press:Ask");
    ASSERT_EQ(records.size(), 5u);
    EXPECT_EQ(failures[1], "");
    ASSERT_EQ(records[1].modals.size(), 1u);
    EXPECT_EQ(records[1].modals[0], "alert \"Replace the tables?\" [Replace|Keep]");
    EXPECT_EQ(failures[3], "cancel for a modal without a \"Cancel\" button: alert \"Replace the tables?\" [Replace|Keep]");
    EXPECT_EQ(failures[4], "no answer queued: alert \"Replace the tables?\" [Replace|Keep]");
    // Neither answer that failed pressed a button: the alert has no "Cancel" to fall back on.
    EXPECT_EQ(asked, (std::vector<int>{kAlertSecondButtonReturn, kAlertNoButtonReturn, kAlertNoButtonReturn}));
}

// The closing ui:row:1 causes no event of its own, so its record shows whether events of earlier
// steps are carried over. The two formatters are then checked on the same record.
TEST_F(TermControlsTest, RestartRequestsAndTheSpeechSettingsGoIntoTheRecords) {
    const auto records = play("ui:press:_install ui:press:Voices ui:row:1");
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].events, (std::vector<std::string>{"restart requested: the tables were replaced"}));
    EXPECT_EQ(records[1].events, (std::vector<std::string>{"opened /System/Library/PreferencePanes/Speech.prefPane",
                                                           ZeltoTerm::kSpeechVoiceNotice}));
    EXPECT_TRUE(records[2].events.empty()) << "each is recorded once";
    const std::string line = ZeltoTerm::formatTextRecord(records[0]);
    EXPECT_NE(line.find(" | restart requested: the tables were replaced"), std::string::npos) << line;
    const std::string json = ZeltoTerm::formatJsonRecord(records[0]);
    EXPECT_NE(json.find("\"events\":[\"restart requested: the tables were replaced\"]"), std::string::npos) << json;
}

}  // namespace
