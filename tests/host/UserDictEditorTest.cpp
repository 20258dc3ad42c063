// The dictionary editor through the toolkit with scripted answers: its panes, entry sheets and
// messages, the new word's reading, the window's toolbar and buttons, and the personal pack's panels.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "UserDictTestSupport.h"
#include "filters/ZTVOC.h"
#include "host/EditorMessages.h"
#include "host/EnglishSeqEditorViewController.h"
#include "host/HostLayouts.h"
#include "host/ImportExportHelper.h"
#include "host/OVModuleManager.h"
#include "host/PackPassword.h"
#include "host/PhraseEditorViewController.h"
#include "host/ProfileEditorViewController.h"
#include "host/SymbolEditorViewController.h"
#include "host/ZTUserDictEditorWindowController.h"
#include "platform/Button.h"
#include "platform/PangoMetrics.h"
#include "platform/TextMeasurer.h"
#include "platform/ScriptedModals.h"
#include "platform/TextField.h"
#include "platform/TextView.h"
#include "platform/Toolbar.h"
#include "platform/Window.h"
#include "support/TestSupport.h"
#include "util/AVFolder.h"
#include "util/ScopedEnv.h"

namespace fs = std::filesystem;
using EditorMessages::localized;
using UserDictTest::rows;
using UserDictTest::run;
using ZeltoPlatform::AlertStyle;
using ZeltoPlatform::ModalKind;
using ZeltoPlatform::ModalRequest;

namespace {

// A user-data folder with the engines' stores, the editor window loaded over it, and scripted answers.
class UserDictEditorTest : public testing::Test {
protected:
    // The two variables are set in the initializer list, before the body asks for the user-data
    // folder, so the stores land in the temporary home. Stores and layouts must be in place before
    // open(), which loads the window over them.
    UserDictEditorTest() : homeVariable("HOME", home.path()), runtimeVariable("XDG_RUNTIME_DIR", runtime.path()) {
        AVFolder::getInstance()->ensureUserDataFolderExist();
        UserDictTest::makeProfileStore(userFile("profile.db"));
        UserDictTest::makeEnglishStore(userFile("SearchTypingDataENG2.db"));
        UserDictTest::makeChineseStore(userFile("SearchTypingDataZH.db"));
        // One category a line: the name, a tab, then each symbol followed by a space. CRLF stands
        // between lines but not after the last, and later tests compare these bytes exactly.
        ZeltoTest::writeFile(userFile("Zt9symbol.tbl"), "常用\t， 。 \r\n括號\t（ ） ");
        HostLayouts::registerHostLayouts();
    }
    // The destructor body runs before the members are destroyed, so the window can still be asked.
    // A test that leaves a sheet up has to call cancel() before it ends.
    ~UserDictEditorTest() override {
        EXPECT_EQ(ZeltoPlatform::Sheets::attachedSheet(editor.window()), nullptr) << "a sheet was left open";
    }
    std::string userFile(const std::string& name) const {
        return AVFolder::getInstance()->userDataDir().addSubPath(name).toU8();
    }
    // A failed ASSERT_TRUE leaves this helper only, not the test that called it. Tests call it
    // before they reach for a pane through o().
    void open() {
        ASSERT_TRUE(editor.loadIfNeeded());
        editor.show();
    }
    const ZTUserDictEditorWindowController::Outlets& o() const { return editor.outlets(); }
    // The modals shown since the last call, as "kind:message|informative|style".
    std::vector<std::string> shown() {
        // Parts that do not apply are left out: a plain alert gives "alert:message", and a
        // critical one without further text gives "alert:message|critical". Only alerts get the
        // style suffix.
        std::vector<std::string> out;
        for (const ModalRequest& r : modals.log()) {
            std::string line = std::string(ZeltoPlatform::modalKindName(r.kind)) + ":" + r.message;
            if (!r.informativeText.empty()) line += "|" + r.informativeText;
            if (r.kind == ModalKind::Alert && r.style == AlertStyle::Critical) line += "|critical";
            out.push_back(line);
        }
        // Emptying the log is what makes the next call start afresh. Some tests call shown() and
        // drop the result just to discard earlier modals.
        ZeltoPlatform::Modals::clearLog();
        return out;
    }
    // Goes through the same lookup as the editor's messages, so expectations hold whatever
    // language the texts come in.
    static std::string alert(const std::string& key) { return "alert:" + localized(key); }
    void profileRow(const std::string& keys, const std::string& word, const std::string& hits,
                    const std::string& isCustom, const std::string& time) {
        // The values are bound in list order, ?1 to ?5. A row with isCustom "1" appears in the
        // profile pane; one with "0" is a learned word and stays out of it.
        run(userFile("profile.db"),
            "INSERT INTO profile (keystrokes, pattern, hits, isCustom, timestamp) VALUES (?1, ?2, ?3, ?4, ?5)"_sql,
            {keys, word, hits, isCustom, time});
    }
    // ?1 is used twice, so the word is its own keystroke. Of the types used here, "10" is listed
    // in the English pane and "1" is not.
    void englishRow(const std::string& word, const std::string& type) {
        run(userFile("SearchTypingDataENG2.db"),
            "INSERT INTO ZeltoDict (word, keystroke, type, freq, timestamp) VALUES (?1, ?1, ?2, 1, 100)"_sql, {word, type});
    }
    // Values come in row order, so comparing the result checks the sorting as well as the content.
    static std::vector<std::string> column(const ZeltoPlatform::TableView& table, const std::string& identifier) {
        std::vector<std::string> values;
        for (int r = 0; r < table.numberOfRows(); ++r) values.push_back(table.valueAt(identifier, r));
        return values;
    }

    // The order of these members matters: the folders come before the variables that take their
    // paths, and the editor comes last, so it is destroyed first, while both variables are still
    // set.
    ZeltoTest::TempDir home;
    ZeltoTest::TempDir runtime;
    ZeltoTest::ScopedEnv homeVariable;
    ZeltoTest::ScopedEnv runtimeVariable;
    ZeltoPlatformTest::ScriptedModals modals;
    ZTUserDictEditorWindowController editor;
};

TEST(NewWordReadingTest, ConvertFillsTheReadingAndLeavesTheFiltersHold) {
    // The table path has to be set before the install. This test has no fixture and makes its own
    // hold on the tables, standing in for the filter's.
    ZTVOC_setPath(AVFolder::getInstance()->getInstalledFolder().addSubPath(std::string("Phtab")).toU8().c_str());
    ZTVOC_install();
    ASSERT_GT(ZTVOC_installCount(), 0) << "the installed engine tables";
    // readingOf() may take a hold of its own but has to give it back. The count is compared with
    // this value after the call to show that the hold made above is untouched.
    const int filtersHold = ZTVOC_installCount();
    EXPECT_EQ(NewDictEditorWindowController::readingOf("中文"), "ㄓㄨㄥ-ㄨㄣˊ");
    EXPECT_EQ(ZTVOC_installCount(), filtersHold);
    std::string word;
    // 150 rounds of two characters make 300 syllables, joined by 299 hyphens. The length shows
    // that a long reading is not cut short, and check() then accepts the pair.
    for (int i = 0; i < 150; ++i) word += "中文";
    const std::string reading = NewDictEditorWindowController::readingOf(word);
    EXPECT_EQ(std::count(reading.begin(), reading.end(), '-'), 299) << "one syllable for each of 300 characters";
    EXPECT_EQ(NewDictEditorWindowController::check(word, reading), "");
    // Gives back the hold taken at the start. Another test in this program asserts that the
    // install count is zero.
    ZTVOC_release();
}

// The name becomes the suffix of the test's name, so it must be unique and made of letters, digits
// or underscores. An empty message means the word is accepted.
struct WordCase {
    const char* name;
    const char* word;
    const char* reading;
    const char* message;
};

class NewWordCheckTest : public testing::TestWithParam<WordCase> {};

// check() returns the message's key, not its translated text, so the expectations are the raw
// keys.
TEST_P(NewWordCheckTest, FirstFailedCheck) {
    EXPECT_EQ(NewDictEditorWindowController::check(GetParam().word, GetParam().reading), GetParam().message);
}

// The faulty characters come in words with matching counts, so nothing else can refuse them: "中a"
// has two characters and two syllables and fails on the letter alone. The block's edges are U+4E00
// and U+9FFF, both accepted, while the full-width comma lies outside.
INSTANTIATE_TEST_SUITE_P(
    Words, NewWordCheckTest,
    testing::Values(WordCase{"TwoCharacters", "中文", "ㄓㄨㄥ-ㄨㄣˊ", ""},
                    WordCase{"OneCharacter", "中", "ㄓㄨㄥ", "Wrong Word Length"},
                    WordCase{"Empty", "", "", "Wrong Word Length"},
                    WordCase{"LatinLetter", "中a", "ㄓㄨㄥ-ㄚ", "Wrong Word Fromt"},
                    WordCase{"FullWidthPunctuation", "中，", "ㄓㄨㄥ-ㄉㄡˋ", "Wrong Word Fromt"},
                    WordCase{"EdgesOfTheBlock", "\xE4\xB8\x80\xE9\xBF\xBF", "ㄧ-ㄧ", ""},
                    WordCase{"FewerSyllables", "中文", "ㄓㄨㄥ", "Wrong Word Not Equal Length"},
                    WordCase{"EmptyReading", "中文", "", "Wrong Word Not Equal Length"},
                    WordCase{"MoreSyllables", "中文", "ㄓㄨㄥ-ㄨㄣˊ-ㄗ˙", "Wrong Word Not Equal Length"}),
    [](const testing::TestParamInfo<WordCase>& info) { return std::string(info.param.name); });

TEST_F(UserDictEditorTest, WithoutTheEngineConvertLeavesTheReadingEmpty) {
    ZeltoTest::TempDir emptyBundle;
    ZeltoTest::ScopedEnv bundle("ZELTO10_BUNDLE", emptyBundle.path());
    // The empty bundle proves something only if no earlier test still holds the tables, since
    // installed tables could still give a reading.
    ASSERT_EQ(ZTVOC_installCount(), 0);
    open();
    editor.addAction();
    NewDictEditorWindowController& sheet = o().profileEditor->sheet();
    sheet.wordField()->setStringValue("中文");
    sheet.convertButtonAction();
    EXPECT_EQ(sheet.readingField()->stringValue(), "");
    EXPECT_EQ(ZTVOC_installCount(), 0);
    // The answer is queued before the call that raises the alert, because the alert is answered
    // from the script while confirm() is still running. The other tests follow the same order.
    modals.responder.queueButton(localized("Confirmed"));
    sheet.confirm();
    // The first entry is the sheet opened by addAction(). The alert follows because two characters
    // meet a reading with no syllables.
    EXPECT_EQ(shown(), std::vector<std::string>({"sheet:" + sheet.window()->title(), alert("Wrong Word Not Equal Length")}));
    EXPECT_NE(ZeltoPlatform::Sheets::attachedSheet(editor.window()), nullptr) << "a failed check keeps the sheet up";
    // The sheet is still attached after the failed check, so it has to be closed for the fixture's
    // destructor.
    sheet.cancel();
    EXPECT_TRUE(rows(userFile("profile.db"), "SELECT * FROM profile"_sql).empty());
}

TEST_F(UserDictEditorTest, AddingALearnedWordMakesItTheUsersOwn) {
    // A learned word, with isCustom 0 and two hits, so the pane starts out empty although the
    // store has a row.
    profileRow("ㄓㄨㄥ-ㄨㄣˊ", "中文", "2", "0", "100");
    open();
    EXPECT_TRUE(o().profileEditor->records().empty());
    editor.addAction();
    NewDictEditorWindowController& sheet = o().profileEditor->sheet();
    EXPECT_EQ(sheet.wordField()->stringValue(), "");
    sheet.wordField()->setStringValue("中文");
    sheet.readingField()->setStringValue("ㄓㄨㄥ-ㄨㄣˊ");
    sheet.confirm();
    // A single row comes back, so the learned entry was replaced and not joined by a second. Its
    // hits went from 2 to 1 and isCustom from 0 to 1.
    EXPECT_EQ(rows(userFile("profile.db"), "SELECT pattern, hits, isCustom FROM profile"_sql),
              std::vector<std::string>({"中文|1|1"}));
    EXPECT_EQ(column(*o().profileEditor->tableView(), "pattern"), std::vector<std::string>({"中文"}));
    shown();

    // The same word and reading again, now that the row is the user's own: this time it counts as
    // a duplicate and the table keeps its one row.
    editor.addAction();
    sheet.wordField()->setStringValue("中文");
    sheet.readingField()->setStringValue("ㄓㄨㄥ-ㄨㄣˊ");
    modals.responder.queueButton(localized("Confirmed"));
    sheet.confirm();
    // No cancel() follows, so the destructor's check also requires that a refused duplicate leave
    // no sheet attached.
    EXPECT_EQ(shown().back(), alert("Data already Exists"));
    EXPECT_EQ(rows(userFile("profile.db"), "SELECT COUNT(*) FROM profile"_sql), std::vector<std::string>({"1"}));
}

TEST_F(UserDictEditorTest, ChangingAWordKeepsItsHits) {
    profileRow("ㄓㄨㄥ-ㄨㄣˊ", "中文", "5", "1", "100");
    open();
    EXPECT_EQ(column(*o().profileEditor->tableView(), "hits"), std::vector<std::string>({"5"}));
    modals.responder.queueButton(localized("Confirmed"));
    // Nothing is selected yet, so the alert is the only modal and no sheet opens.
    editor.modifyAction();
    EXPECT_EQ(shown(), std::vector<std::string>({alert("Please Select First")}));
    // A double click opens the entry sheet filled from the row. Confirming then rewrites that row:
    // word and reading change while the 5 hits stay.
    o().profileEditor->tableView()->doubleClickRow(0);
    NewDictEditorWindowController& sheet = o().profileEditor->sheet();
    EXPECT_EQ(sheet.wordField()->stringValue(), "中文");
    sheet.wordField()->setStringValue("中間");
    sheet.readingField()->setStringValue("ㄓㄨㄥ-ㄐㄧㄢ");
    sheet.confirm();
    EXPECT_EQ(rows(userFile("profile.db"), "SELECT keystrokes, pattern, hits FROM profile"_sql),
              std::vector<std::string>({"ㄓㄨㄥ-ㄐㄧㄢ|中間|5"}));
}

TEST_F(UserDictEditorTest, DeletingAsksWithTheEntryAndGoesAheadOnConfirmed) {
    profileRow("ㄓㄨㄥ-ㄨㄣˊ", "中文", "5", "1", "100");
    open();
    o().profileEditor->tableView()->selectRow(0);
    shown();
    // The first try is cancelled and the row survives. The second is confirmed and removes it, so
    // the log holds the same question twice.
    modals.responder.queueCancel();
    editor.deleteAction();
    EXPECT_EQ(rows(userFile("profile.db"), "SELECT COUNT(*) FROM profile"_sql), std::vector<std::string>({"1"}));
    modals.responder.queueButton(localized("Confirmed"));
    o().profileEditor->tableView()->selectRow(0);
    editor.deleteAction();
    const std::string asked = alert("Confirm Remove Title") + "|" + EditorMessages::removeConfirmation("中文") + "|critical";
    EXPECT_EQ(shown(), std::vector<std::string>({asked, asked}));
    // The expected question was built by the very function under test, so this line separately
    // makes sure that the word is really named in it.
    EXPECT_NE(EditorMessages::removeConfirmation("中文").find("中文"), std::string::npos);
    EXPECT_TRUE(rows(userFile("profile.db"), "SELECT * FROM profile"_sql).empty());
    EXPECT_EQ(o().profileEditor->tableView()->numberOfRows(), 0);
}

TEST_F(UserDictEditorTest, PhrasesAreStoredLowerCasedWithCarriageReturns) {
    open();
    editor.changeView("PhraseEditor");
    editor.addAction();
    NewPhraseEditorWindowController& sheet = o().phraseEditor->sheet();
    sheet.keyField()->setStringValue("ADDR");
    // Spaces and tabs go from both ends and each CRLF becomes a single CR. The last line break
    // stays, since it is neither a space nor a tab: the stored text is 台北市, CR, 信義區, CR.
    ASSERT_TRUE(sheet.textView()->replaceWithUserText(" \t台北市\r\n信義區\r\n\t "));
    sheet.confirm();
    EXPECT_EQ(rows(userFile("phrase.db"), "SELECT uddkey, uddtext FROM uddTable"_sql),
              std::vector<std::string>({"addr|台北市\r信義區\r"}));

    // Changing it without altering it meets the stored row.
    o().phraseEditor->tableView()->doubleClickRow(0);
    EXPECT_EQ(sheet.keyField()->stringValue(), "addr");
    modals.responder.queueButton(localized("Confirmed"));
    sheet.confirm();
    EXPECT_EQ(shown().back(), alert("Data already Exists"));

    editor.addAction();
    sheet.keyField()->setStringValue("sig");
    // Two spaces are trimmed down to nothing, so the text counts as missing even though the key is
    // filled in.
    sheet.textView()->setString("  ");
    modals.responder.queueButton(localized("Confirmed"));
    sheet.confirm();
    EXPECT_EQ(shown().back(), alert("Some Column Missing"));
    // Still one row, so neither the unchanged entry nor the one without text was written.
    EXPECT_EQ(rows(userFile("phrase.db"), "SELECT COUNT(*) FROM uddTable"_sql), std::vector<std::string>({"1"}));

    o().phraseEditor->tableView()->selectRow(0);
    modals.responder.queueButton(localized("Confirmed"));
    editor.deleteAction();
    // The call to shown() above emptied the log, so the deletion's question stands alone here. It
    // has no "|critical" ending, unlike the question in the profile and English panes.
    EXPECT_EQ(shown(), std::vector<std::string>({alert("Confirm Remove Title") + "|" +
                                                 EditorMessages::removeConfirmation("addr")}))
        << "normal style in the phrase pane";
    EXPECT_TRUE(rows(userFile("phrase.db"), "SELECT * FROM uddTable"_sql).empty());
}

TEST_F(UserDictEditorTest, ACancelledSheetChangesNothing) {
    open();
    editor.changeView("PhraseEditor");
    editor.addAction();
    // Both fields are filled, so a missing column cannot be the reason that nothing is stored;
    // only the cancel can.
    o().phraseEditor->sheet().keyField()->setStringValue("k");
    o().phraseEditor->sheet().textView()->setString("t");
    o().phraseEditor->sheet().cancel();
    EXPECT_TRUE(rows(userFile("phrase.db"), "SELECT * FROM uddTable"_sql).empty());
}

TEST_F(UserDictEditorTest, TheDefaultPunctuationRowIsNeverChanged) {
    open();
    editor.changeView("SymbolEditor");
    SymbolEditorViewController& pane = *o().symbolEditor;
    // The whole file is kept for comparison, so even a rewrite that changed only spacing or line
    // ends would be noticed.
    const std::string before = ZeltoTest::readFile(userFile("Zt9symbol.tbl"));
    // Three tries, each with one answer queued: a deletion with no row selected, then a change and
    // a deletion of row 0, the default category. The last two must give the same critical warning.
    modals.responder.queueButton(localized("Confirmed"));
    editor.deleteAction();
    pane.tableView()->selectRow(0);
    modals.responder.queueButton(localized("Confirmed"));
    editor.modifyAction();
    modals.responder.queueButton(localized("Confirmed"));
    editor.deleteAction();
    const std::string warning = alert("Warning") + "|" + localized("Cant Edit Default Punctuation") + "|critical";
    EXPECT_EQ(shown(), std::vector<std::string>({alert("Please Select First"), warning, warning}));
    EXPECT_EQ(ZeltoTest::readFile(userFile("Zt9symbol.tbl")), before);
}

TEST_F(UserDictEditorTest, ANewCategoryEndsUpLastInTheFile) {
    open();
    editor.changeView("SymbolEditor");
    const ZeltoPlatform::TableView& table = *o().symbolEditor->tableView();
    // One category column and 48 symbol cells. The entry sheet's table below has the 48 cells
    // only, since the category is typed in a field of its own.
    ASSERT_EQ(table.columns().size(), 49u);
    EXPECT_EQ(table.columns()[0].identifier, "category");
    for (std::size_t i = 1; i <= 48; ++i) {
        EXPECT_EQ(table.columns()[i].identifier, symbolCellKey(i));
        EXPECT_EQ(table.columns()[i].title, symbolCellKey(i));
        EXPECT_EQ(table.columns()[i].width, 25);
    }
    editor.addAction();
    NewSymbolEditorWindowController& sheet = o().symbolEditor->sheet();
    EXPECT_EQ(sheet.categoryField()->stringValue(), localized("New Category"));
    ASSERT_EQ(sheet.table()->columns().size(), 48u);
    sheet.categoryField()->setStringValue("單位");
    // Cells 01 and 03 are filled and 02 is left out on purpose. The edit in 03 is not committed
    // here, so confirm() has to do that or ℉ would be missing from the file.
    ASSERT_TRUE(sheet.table()->editColumn("01", 0));
    sheet.table()->setEditingText("℃");
    sheet.table()->commitEditing();
    ASSERT_TRUE(sheet.table()->editColumn("03", 0));
    sheet.table()->setEditingText("℉");
    sheet.confirm();  // the edit under way is stored first
    // The new line is joined on with a CRLF and ends without one, in the form the file had before.
    // The gap at 02 is closed up.
    EXPECT_EQ(ZeltoTest::readFile(userFile("Zt9symbol.tbl")), "常用\t， 。 \r\n括號\t（ ） \r\n單位\t℃ ℉ ");
    EXPECT_EQ(column(table, "category"), std::vector<std::string>({"常用", "括號", "單位"}));

    o().symbolEditor->tableView()->doubleClickRow(2);
    EXPECT_EQ(sheet.table()->valueAt("02", 0), "℉") << "the file keeps no empty cells";
    // A category without a name is refused. The file check after the deletion shows that 單位 kept
    // its name and symbols.
    sheet.categoryField()->setStringValue("");
    modals.responder.queueButton(localized("Confirmed"));
    sheet.confirm();
    EXPECT_EQ(shown().back(), alert("Please Add Category Name"));

    // Takes out the middle category, 括號, to show that the lines around it keep their order and are
    // joined by a single CRLF.
    o().symbolEditor->tableView()->selectRow(1);
    modals.responder.queueButton(localized("Confirmed"));
    editor.deleteAction();
    EXPECT_EQ(ZeltoTest::readFile(userFile("Zt9symbol.tbl")), "常用\t， 。 \r\n單位\t℃ ℉ ");
}

TEST_F(UserDictEditorTest, OpeningShowsThePermanentWordsOfTheProfilePane) {
    profileRow("ㄓㄨㄥ-ㄨㄣˊ", "中文", "5", "1", "200");
    profileRow("ㄐㄧㄢ-ㄉㄢ", "簡單", "9", "1", "100");
    // The newest row of the three, but isCustom is 0, so it must not be listed.
    profileRow("ㄒㄩㄝ-ㄒㄧ", "學習", "2", "0", "300");
    open();
    EXPECT_EQ(o().toolbar->selectedItemIdentifier(), "ProfileEditor");
    EXPECT_EQ(o().toolbar->selectableItemIdentifiers(),
              std::vector<std::string>({"ProfileEditor", "PhraseEditor", "EnglishSeqEditor", "SymbolEditor"}));
    EXPECT_EQ(editor.paneOnShow(), o().profileEditor);
    // 中文 comes before 簡單 although it has 5 hits against 9, so the order does not follow the hits.
    EXPECT_EQ(column(*o().profileEditor->tableView(), "pattern"), std::vector<std::string>({"中文", "簡單"}));
    EXPECT_EQ(column(*o().profileEditor->tableView(), "keystrokes"),
              std::vector<std::string>({"ㄓㄨㄥ-ㄨㄣˊ", "ㄐㄧㄢ-ㄉㄢ"}));
}

TEST_F(UserDictEditorTest, TheEnglishPaneOnlyDeletes) {
    englishRow("apple", "10");
    englishRow("pear", "1");
    open();
    ASSERT_TRUE(o().toolbar->clickItem("EnglishSeqEditor"));
    EXPECT_EQ(editor.paneOnShow(), o().englishSeqEditor);
    // A single subview means that the earlier pane was taken out when this one went in, and not
    // merely covered.
    EXPECT_EQ(o().currentEditorView->subviews().size(), 1u);
    EXPECT_FALSE(o().addButton->isEnabled());
    EXPECT_FALSE(o().modifyButton->isEnabled());
    EXPECT_FALSE(o().restoreButton->isEnabled());
    // The button is made fully transparent as well as disabled; going to the symbol pane below
    // brings both back.
    EXPECT_EQ(o().restoreButton->alphaValue(), 0.0);
    EXPECT_EQ(column(*o().englishSeqEditor->tableView(), "word"), std::vector<std::string>({"apple"}));
    // Called directly, past the disabled buttons, to show that the actions themselves do nothing
    // in this pane, not even raise a message.
    editor.addAction();
    editor.modifyAction();
    EXPECT_TRUE(shown().empty());
    o().englishSeqEditor->tableView()->selectRow(0);
    modals.responder.queueButton(localized("Confirmed"));
    // Goes through the button and not deleteAction(), so the wiring between the two is covered as
    // well.
    o().deleteButton->performClick();
    EXPECT_EQ(shown(), std::vector<std::string>({alert("Confirm Remove Title") + "|" +
                                                 EditorMessages::removeConfirmation("apple") + "|critical"}));
    EXPECT_TRUE(o().englishSeqEditor->records().empty());
    ASSERT_TRUE(o().toolbar->clickItem("SymbolEditor"));
    EXPECT_TRUE(o().addButton->isEnabled());
    EXPECT_TRUE(o().restoreButton->isEnabled());
    EXPECT_EQ(o().restoreButton->alphaValue(), 1.0);
}

TEST_F(UserDictEditorTest, RestoreActsOnTheSymbolPaneOnly) {
    // The installed copy is what a restore should bring back. It is asserted not to be empty,
    // since a file that could not be read would make the comparison meaningless.
    const std::string seed = ZeltoTest::readFile(AVFolder::getInstance()->getInstalledFolder().addSubPath(std::string("Zt9symbol.tbl")).toU8());
    ASSERT_FALSE(seed.empty());
    open();
    const std::string mine = ZeltoTest::readFile(userFile("Zt9symbol.tbl"));
    // With any of the other three panes on show, the user's symbol file has to stay byte for byte
    // as it was.
    for (const char* item : {"ProfileEditor", "PhraseEditor", "EnglishSeqEditor"}) {
        editor.changeView(item);
        editor.restoreAction();
        EXPECT_EQ(ZeltoTest::readFile(userFile("Zt9symbol.tbl")), mine) << item;
    }
    editor.changeView("SymbolEditor");
    editor.restoreAction();
    EXPECT_EQ(ZeltoTest::readFile(userFile("Zt9symbol.tbl")), seed);
    // The fixture's file has two categories, so more than two rows means that the table was loaded
    // again and not only the file replaced.
    EXPECT_GT(o().symbolEditor->tableView()->numberOfRows(), 2);
}

TEST_F(UserDictEditorTest, BecomingTheMainWindowReloadsEveryPane) {
    open();
    // These rows are written straight to the stores behind the open editor, one kind for each
    // pane.
    profileRow("ㄓㄨㄥ-ㄨㄣˊ", "中文", "5", "1", "200");
    englishRow("apple", "10");
    // The fixture's constructor makes no phrase store, so the table is created here if it is not
    // there yet.
    run(userFile("phrase.db"), "CREATE TABLE IF NOT EXISTS uddTable (uddkey TEXT, uddtext TEXT, timestamp INTEGER)"_sql);
    run(userFile("phrase.db"), "INSERT INTO uddTable VALUES ('k', 't', 1)"_sql);
    ZeltoTest::writeFile(userFile("Zt9symbol.tbl"), "常用\t， ");
    // Another window takes the front first, so that bringing the editor back is a real change of
    // main window. The profile pane is still empty in between: losing the front reloads nothing
    // there.
    ZeltoPlatform::Window other(ZeltoPlatform::Rect(0, 0, 100, 100));
    other.makeKeyAndOrderFront();
    EXPECT_TRUE(o().profileEditor->records().empty());
    editor.window()->makeKeyAndOrderFront();
    EXPECT_EQ(o().profileEditor->records().size(), 1u);
    EXPECT_EQ(o().phraseEditor->records().size(), 1u);
    EXPECT_EQ(o().englishSeqEditor->records().size(), 1u);
    // The file now has one category where the fixture had written two, so a count of one proves a
    // fresh read.
    EXPECT_EQ(o().symbolEditor->records().size(), 1u);
}

TEST_F(UserDictEditorTest, ImportShowsWhatCameOfItAndTheMergedContent) {
    open();
    // A pack made elsewhere: one permanent word.
    ZeltoTest::TempDir elsewhere;
    UserDictTest::makeProfileStore(elsewhere.file("profile.db"));
    // Values follow the table's column order: reading, word, 3 hits, isCustom 1, timestamp 100.
    // With isCustom 1, the word can show up in the profile pane after the import.
    run(elsewhere.file("profile.db"), "INSERT INTO profile VALUES ('ㄐㄧㄢ-ㄉㄢ', '簡單', 3, 1, 100)"_sql);
    ZeltoTest::TempDir packs;
    ASSERT_TRUE(ImportExportHelper(elsewhere.path()).Export(packs.file("pack.ztx")));
    ZeltoTest::writeFile(packs.file("bad.zt9"), "not a pack");

    // Each import takes two answers in this order: a path for the open panel, then a button for
    // the alert that reports the outcome.
    modals.responder.queuePath(packs.file("bad.zt9"));
    modals.responder.queueButton(localized("Confirmed"));
    editor.ImportAction();
    modals.responder.queuePath(packs.file("pack.ztx"));
    modals.responder.queueButton(localized("Confirmed"));
    editor.ImportAction();
    const std::vector<std::string> asked = shown();
    // Two imports with a panel and an alert each. The panels are entries 0 and 2, the alerts 1 and
    // 3.
    ASSERT_EQ(asked.size(), 4u);
    EXPECT_EQ(asked[0], "open panel:");
    EXPECT_EQ(asked[1], alert("Wrong File Format"));
    EXPECT_EQ(asked[3], alert("Import Done"));
    // The user's own profile store was empty, so this row can only come from the pack. The test
    // asks for no reload, so the import itself refreshed the pane.
    EXPECT_EQ(column(*o().profileEditor->tableView(), "pattern"), std::vector<std::string>({"簡單"}));
}

TEST_F(UserDictEditorTest, CancelledPanelsTouchNoFile) {
    open();
    const std::vector<std::string> before = {ZeltoTest::readFile(userFile("profile.db")),
                                             ZeltoTest::readFile(userFile("Zt9symbol.tbl"))};
    modals.responder.queueCancel();
    editor.ImportAction();
    modals.responder.queueCancel();
    editor.ExportAction();
    const std::vector<ModalRequest> log = modals.log();
    // Two panels and nothing more: a cancelled panel is not followed by an alert about the
    // outcome.
    ASSERT_EQ(log.size(), 2u);
    // Importing takes one file type more than exporting: zt9 can be read but is not offered for
    // writing.
    EXPECT_EQ(log[0].allowedFileTypes, std::vector<std::string>({"ztx", "zt10", "zt9"}));
    EXPECT_EQ(log[1].allowedFileTypes, std::vector<std::string>({"ztx", "zt10"}));
    EXPECT_EQ(log[1].proposedName, "PersonalPack.ztx");
    EXPECT_EQ((std::vector<std::string>{ZeltoTest::readFile(userFile("profile.db")),
                                        ZeltoTest::readFile(userFile("Zt9symbol.tbl"))}),
              before);
    // The runtime folder is checked too, so a cancelled import or export leaves no working files
    // there.
    EXPECT_TRUE(fs::is_empty(runtime.path()));
}

TEST_F(UserDictEditorTest, ExportSaysWhetherItWorked) {
    open();
    ZeltoTest::TempDir packs;
    // The name is given without an extension, and the file is expected as mine.ztx.
    modals.responder.queuePath(packs.file("mine"));
    modals.responder.queueButton(localized("Confirmed"));
    editor.ExportAction();
    EXPECT_TRUE(fs::exists(packs.file("mine.ztx")));
    // The folder in this path does not exist, so the pack cannot be written and the second alert
    // has to report the failure.
    modals.responder.queuePath(packs.file("missing-folder/mine.ztx"));
    modals.responder.queueButton(localized("Confirmed"));
    editor.ExportAction();
    const std::vector<std::string> asked = shown();
    ASSERT_EQ(asked.size(), 4u);
    EXPECT_EQ(asked[1], alert("Export Done"));
    EXPECT_EQ(asked[3], alert("Export Failed"));
}

TEST_F(UserDictEditorTest, ThePackPasswordIsNeverShownNorWrittenOut) {
    open();
    const std::string secret = PackPassword(userFile("config.xml")).text();
    // Searching for an empty string succeeds at position 0 of any text, so the searches below need
    // a real password to mean anything.
    ASSERT_FALSE(secret.empty());
    ZeltoTest::TempDir packs;
    // Both streams are captured across the export and the import together, so a message from
    // either step is searched.
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    modals.responder.queuePath(packs.file("mine.ztx"));
    modals.responder.queueButton(localized("Confirmed"));
    editor.ExportAction();
    modals.responder.queuePath(packs.file("mine.ztx"));
    modals.responder.queueButton(localized("Confirmed"));
    editor.ImportAction();
    const std::string written = testing::internal::GetCapturedStderr() + testing::internal::GetCapturedStdout();
    EXPECT_EQ(written.find(secret), std::string::npos) << written;
    // A panel and an alert for each of the two steps. The count makes sure that the loop below
    // does not pass over an empty or shortened log.
    ASSERT_EQ(modals.log().size(), 4u);
    for (const ModalRequest& request : modals.log()) EXPECT_EQ(request.describe().find(secret), std::string::npos);
    EXPECT_EQ(ZeltoTest::readFile(packs.file("mine.ztx")).find(secret), std::string::npos);
    // The password was read through config.xml's path at the start, yet neither that nor the two
    // pack steps created the file.
    EXPECT_FALSE(fs::exists(userFile("config.xml"))) << "the default is not stored";
}

TEST_F(UserDictEditorTest, TheCloudControlsAskAndDoNothingElse) {
    open();
    const std::string profile = ZeltoTest::readFile(userFile("profile.db"));
    // One question is confirmed and the other cancelled. Either way a single alert is shown, the
    // profile store keeps its bytes and the same pane stays on show.
    modals.responder.queueButton(localized("Confirmed"));
    editor.DownloadAction();
    modals.responder.queueButton(localized("Cancel"));
    editor.UploadAction();
    EXPECT_EQ(shown(), std::vector<std::string>({alert("Restore to Local"), alert("Backup to Cloud")}));
    EXPECT_EQ(ZeltoTest::readFile(userFile("profile.db")), profile);
    EXPECT_EQ(editor.paneOnShow(), o().profileEditor);
}

TEST(UserDictEditorManagerTest, TheManagerMakesTheEditorWhoseWindowLoadsOnFirstUse) {
    ZeltoTest::TempDir home;
    ZeltoTest::ScopedEnv homeVariable("HOME", home.path());
    // The services are left empty, since making the editor and loading its window need none of
    // them.
    OVModuleManager manager{OVModuleManager::Services{}};
    ZTUserDictEditorWindowController* editor = manager.userDictEditorWindowController();
    ASSERT_NE(editor, nullptr);
    // The controller exists before its window does. The layouts are registered only after this
    // check, and they must be there before loadIfNeeded() builds the window.
    EXPECT_EQ(editor->window(), nullptr);
    HostLayouts::registerHostLayouts();
    ASSERT_TRUE(editor->loadIfNeeded());
    EXPECT_EQ(editor->paneOnShow(), editor->outlets().profileEditor);
}

// The window with each pane on show, drawn to PNG files in the test's output folder to be looked at.
TEST_F(UserDictEditorTest, ThePanesAreDrawn) {
    // Text is measured through Pango, so the drawn panes are laid out with real font metrics.
    ZeltoPlatform::TextMeasurer::setShared(std::make_shared<ZeltoPlatform::PangoMetrics>());
    // A relative path, so the pictures land under the directory the test is run from.
    fs::create_directories("user-dict-editor");
    profileRow("ㄓㄨㄥ-ㄨㄣˊ", "中文", "5", "1", "200");
    profileRow("ㄐㄧㄢ-ㄉㄢ", "簡單", "9", "1", "100");
    englishRow("apple", "10");
    open();
    for (const char* item : {"ProfileEditor", "PhraseEditor", "EnglishSeqEditor", "SymbolEditor"}) {
        ASSERT_TRUE(o().toolbar->clickItem(item));
        std::string error;
        EXPECT_TRUE(editor.window()->renderToPng(std::string("user-dict-editor/") + item + ".png", &error)) << error;
    }
    // The loop ended on the symbol pane, so this opens the new category sheet. It is drawn from
    // its own window and then cancelled, as the fixture's destructor expects no sheet to be left.
    editor.addAction();
    std::string error;
    EXPECT_TRUE(o().symbolEditor->sheet().window()->renderToPng("user-dict-editor/NewSymbolEditor.png", &error)) << error;
    o().symbolEditor->sheet().cancel();
}

}  // namespace
