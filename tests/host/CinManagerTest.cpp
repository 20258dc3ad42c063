// The custom-table manager over a bundle made in a temporary folder: small installed databases,
// .cin files written by the test, and every question answered by a scripted responder.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "TableDbFixture.h"
#include "host/CinController.h"
#include "host/HostLayouts.h"
#include "host/IMTableController.h"
#include "host/OVCandidateServiceImpl.h"
#include "host/OVInputMethodController.h"
#include "host/OVModuleManager.h"
#include "host/ZTCINManagerWindowController.h"
#include "platform/InputMethodServer.h"
#include "platform/KeyScript.h"
#include "platform/Locale.h"
#include "platform/TextFieldClient.h"
#include "platform/Modals.h"
#include "platform/PopUpButton.h"
#include "platform/PrivilegedFiles.h"
#include "platform/ScriptedResponder.h"
#include "platform/SessionControl.h"
#include "platform/Sheets.h"
#include "platform/TextField.h"
#include "tables/DAOFactory.h"
#include "tables/DAOIMTable.h"
#include "util/AVSystemUtility.h"
#include "util/ScopedEnv.h"

namespace {

using namespace ZeltoPlatform;

// Code a has two values and ab has one, so two codes make three rows. The row numbers, stored keys
// and typed characters checked further down all follow from this content.
const char kMyTable[] =
    "%ename MyTable\n%cname 我的表\n%selkey 1234567890\n%endkey ;\n"
    "%keyname begin\na 日\nb 月\n%keyname end\n"
    "%chardef begin\na 日\na 曰\nab 明\n%chardef end\n";

// Nothing but the ename varies, so a refusal must come from that name. The name is pasted in as it
// stands, which lets a case carry spaces, quotes or SQL text.
std::string cinNamed(const std::string& ename) { return "%ename " + ename + "\n%cname 表\n%chardef begin\na 日\n%chardef end\n"; }

// Gives a test its own bundle, home and temporary folder and drives the window controller as a
// user would. Answers are queued first, then an action runs and takes them in order. The outcome
// is read from three places: the alert log, the bytes of the two installed databases and the
// number of entries in the scratch folder. A missing or left-over answer fails the test in
// TearDown, so the queue has to match the questions exactly.
class CinManagerTest : public ::testing::Test {
protected:
    // The members, the manager included, are already built when this runs, but no action has been
    // called yet, so the bundle can still be filled here.
    void SetUp() override {
        // The installed pair: a Cangjie table with its phrase table, and the phonetic phrase group.
        fixture.addLayoutTable("cj", "radical", {{'a', "日"}}, "", {{"a", "日", 0}});
        // Puts a cj_char2word_table into tsi.db; the removal test later checks that it is still
        // there.
        fixture.addPhraseTable("cj");
        std::filesystem::create_directories(tableFolder());
        for (const char* name : {"imtables.db", "tsi.db"})
            ASSERT_TRUE(AVSystemUtility::copyFile(AVPath(fixture.file(name)), AVPath(tableFolder() + "/" + name)));
        // TMPDIR names this folder, and the directory iterator in scratchEntries throws if it does
        // not exist.
        std::filesystem::create_directories(scratch());
        // The tests compare alert texts word for word in English, so the language must not depend
        // on the machine.
        Locale::setPreferredLanguages({"en"});
        HostLayouts::registerHostLayouts();
        // The responder, the modal log and the session requests belong to the whole process, so
        // whatever an earlier test left there has to go before this one starts counting.
        Modals::setResponder(&responder);
        Modals::clearLog();
        SessionControl::reset();
    }
    // Modals holds a pointer to the responder, which is a member of the fixture, so it is unhooked
    // before the members are destroyed. The front() calls are reached only for a non-empty list,
    // because gtest evaluates the streamed message only when the check fails.
    void TearDown() override {
        Modals::setResponder(nullptr);
        // A test that stops at a failed ASSERT skips its own reset, and its rename function would
        // otherwise carry over into the next test.
        PrivilegedFiles::setRenameFunction(nullptr);
        EXPECT_TRUE(responder.failures().empty()) << responder.failures().front();
        EXPECT_TRUE(responder.unusedAnswers().empty()) << responder.unusedAnswers().front();
        // The next test has its bundle in another folder and must not be served from this one's
        // databases.
        DAOFactory::lostInstance();
    }

    std::string tableFolder() const { return dir.path() + "/Contents/Modules/ZIROZozeziz"; }
    std::string installed(const char* name) const { return tableFolder() + "/" + name; }
    std::string scratch() const { return dir.path() + "/tmp"; }
    // Joins the raw bytes of both files, so equal snapshots mean that neither file changed at all,
    // not merely that their rows are the same.
    std::string snapshot() const { return ZeltoTest::readFile(installed("imtables.db")) + "|" + ZeltoTest::readFile(installed("tsi.db")); }
    // Counts direct entries of the folder, so a private folder with two copies in it counts as
    // one. The empty braces make the end iterator.
    std::size_t scratchEntries() const {
        return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(scratch()), {}));
    }

    /// Loads the text as a .cin file through the manager's open panel.
    void load(const std::string& text, bool refused = false) {
        // A second call writes over the same file, so data from the first can survive only in the
        // manager itself.
        const std::string path = dir.file("table.cin");
        ASSERT_TRUE(ZeltoTest::writeFile(path, text));
        responder.queuePath(path);
        // A refused file raises one alert that needs a button press. A good file raises none, and
        // an answer queued for it would be left over.
        if (refused) responder.queueButton("Confirmed");
        manager.loadAction();
    }
    /// The messages of the alerts shown since the last call.
    std::vector<std::string> alerts() {
        std::vector<std::string> out;
        // Requests of other kinds, such as the open panel, are skipped. The log is then emptied,
        // so a second call straight after this one returns nothing.
        for (const ModalRequest& r : Modals::log())
            if (r.kind == ModalKind::Alert) out.push_back(r.message);
        Modals::clearLog();
        return out;
    }
    // The path where everything is agreed to: the first answer gives consent to replace the files,
    // the second accepts the restart. Swapping them would give the consent question an answer that
    // is not one of its buttons.
    void install(const std::string& text) {
        load(text);
        responder.queueButton(PrivilegedFiles::kReplaceButton);
        responder.queueButton("Confirmed");
        manager.installAction();
    }
    // Leaves the remove sheet open with the name selected; the caller queues the answers and
    // presses the button. A name the pop-up does not offer is added first, so a test can ask for
    // the removal of a table the manager does not list.
    void chooseForRemoval(const std::string& name) {
        manager.removeAction();
        PopUpButton* popUp = manager.removeSheet().buttonCustomIM();
        ASSERT_TRUE(popUp);
        const auto& titles = popUp->itemTitles();
        if (std::find(titles.begin(), titles.end(), name) == titles.end()) popUp->addItemWithTitle(name);
        ASSERT_TRUE(popUp->selectItemWithTitle(name));
    }

    TablesTest::TableDbFixture fixture;
    // Declaration order matters from here on. The three environment values are built from this
    // folder's path, and the manager comes last, so it is constructed with them in place and
    // destroyed while the folder and the responder still exist.
    ZeltoTest::TempDir dir;
    ZeltoTest::ScopedEnv bundle{"ZELTO10_BUNDLE", dir.path() + "/Contents"};
    ZeltoTest::ScopedEnv home{"HOME", dir.path()};
    ZeltoTest::ScopedEnv temporary{"TMPDIR", dir.path() + "/tmp"};
    ScriptedResponder responder;
    ZTCINManagerWindowController manager;
};

// The name is judged at install, not at load, so each round loads successfully and then gets one
// alert. CJ is answered like cj, so a change of letter case does not make a new name, while
// cj_index_KEY counts as invalid rather than as existing.
TEST_F(CinManagerTest, NamesThatWouldCollideAreRefusedBeforeAnythingIsCopied) {
    const std::pair<std::string, std::string> cases[] = {
        {"cj", "Input method already exists"},
        {"CJ", "Input method already exists"},
        {"my table", "Invalid table name"},
        {"tablelist", "Invalid table name"},
        {"BoPoMoFo", "Invalid table name"},
        {"cj_index_KEY", "Invalid table name"},
        {"Simplex", "Invalid table name"},
        {"sqlite_stat1", "Invalid table name"},
        {"9lives", "Invalid table name"},
        {std::string(65, 'a'), "Invalid table name"},
        {"x\"; DROP TABLE tablelist; --", "Invalid table name"},
    };
    const std::string before = snapshot();
    for (const auto& [ename, message] : cases) {
        load(cinNamed(ename));
        ASSERT_TRUE(manager.isLoaded());
        // Closes the refusal alert. No consent is queued, so a name that slipped through would
        // show up as an unanswered question.
        responder.queueButton("Confirmed");
        manager.installAction();
        EXPECT_EQ(alerts(), std::vector<std::string>{message}) << ename;
        EXPECT_EQ(scratchEntries(), 0u) << ename;
    }
    EXPECT_EQ(snapshot(), before);
    EXPECT_TRUE(SessionControl::requests().empty());
}

TEST_F(CinManagerTest, LoadingShowsTheFileAndABadFileKeepsWhatWasShown) {
    // Nothing has been loaded yet, so the install ends in a single alert asking for a file, and
    // this answer closes it.
    responder.queueButton("Confirmed");
    manager.installAction();
    EXPECT_EQ(alerts(), std::vector<std::string>{"Select the file"});
    load(kMyTable);
    const auto& o = manager.outlets();
    ASSERT_TRUE(o.fieldEName && o.tableViewCharDef && o.tableViewKeyName);
    EXPECT_EQ(o.fieldEName->stringValue(), "MyTable");
    EXPECT_EQ(o.fieldEndKey->stringValue(), ";");
    // The list holds one row for each value, not for each code: a fills rows 0 and 1 and ab fills
    // row 2. That is why row 1 of the table view shows 曰.
    EXPECT_EQ(manager.charDefList(), (std::vector<KeyValuePair>{{"a", "日"}, {"a", "曰"}, {"ab", "明"}}));
    ASSERT_EQ(o.tableViewCharDef->numberOfRows(), 3);
    EXPECT_EQ(o.tableViewCharDef->valueAt("value", 1), "曰");
    EXPECT_EQ(o.tableViewKeyName->valueAt("key", 1), "b");
    EXPECT_FALSE(o.tableViewKeyName->editColumn("value", 0));  // read-only
    // The byte A4 cannot begin a UTF-8 character, so the text is refused as a whole, its readable
    // first line included, and the three rows of the earlier file stay.
    load("%ename Big5\n\xA4\xA4 x\n", true);
    EXPECT_EQ(alerts(), std::vector<std::string>{"Wrong file format"});
    EXPECT_EQ(manager.charDefList().size(), 3u);
}

// Follows a table from the .cin text to typed characters: the install, the rows written to both
// databases, a fresh module manager in place of a restart, and keys played into a text field.
TEST_F(CinManagerTest, InstallThenRestartGivesTheNewInputMethod) {
    install(kMyTable);
    EXPECT_EQ(alerts(), (std::vector<std::string>{"Replace these files?", "Success. Restart ZELTO10 now?"}));
    EXPECT_EQ(SessionControl::requests().size(), 1u);
    EXPECT_EQ(scratchEntries(), 0u);  // the private copies went with their controller
    {
        TablesTest::SqlFile tables(installed("imtables.db"));
        EXPECT_EQ(tables.rows("SELECT imTableName FROM CustomIMTable"), std::vector<std::string>{"MyTable"});
        // The two bars side by side are an empty subtype. In SQLite a NULL operand makes the whole
        // joined value NULL, so this also shows that none of the four columns is NULL.
        EXPECT_EQ(tables.value("SELECT cname || '|' || ename || '|' || subtype || '|' || rankid FROM tablelist WHERE name='MyTable'"),
                  "我的表|MyTable||100");
        // Key names and properties share the table with the codes; ord -1 and the two prefixes set
        // them apart. The key a is stored as _key_a, for example.
        EXPECT_EQ(tables.rows("SELECT key || '=' || value FROM MyTable WHERE ord = -1 ORDER BY key"),
                  (std::vector<std::string>{"_key_a=日", "_key_b=月", "_property_cname=我的表",
                                            "_property_ename=MyTable", "_property_endkey=;", "_property_selkey=1234567890"}));
        TablesTest::SqlFile phrases(installed("tsi.db"));
        // A .cin file brings no phrases, yet the phrase table and its index are made all the same,
        // with no rows in the table.
        EXPECT_EQ(phrases.rows("SELECT name FROM sqlite_master WHERE name LIKE 'MyTable%' ORDER BY name"),
                  (std::vector<std::string>{"MyTable_char2word_table", "MyTable_char2word_table_index"}));
        EXPECT_EQ(phrases.value("SELECT count(*) FROM MyTable_char2word_table"), "0");
    }
    // The next start reads the new pair.
    DAOFactory::lostInstance();
    OVModuleManager restarted(OVModuleManager::hostServices());
    restarted.reload();
    const auto& identifiers = restarted.inputMethodIdentifiers();
    // The identifier is the module name, a hyphen and the table's ename, which is why the ename
    // has to be unique among the tables.
    EXPECT_NE(std::find(identifiers.begin(), identifiers.end(), "ZIROZozeziz-MyTable"), identifiers.end());
    restarted.selectInputMethod("ZIROZozeziz-MyTable");
    ASSERT_EQ(restarted.activeInputMethodIdentifier().value_or(""), "ZIROZozeziz-MyTable");
    auto server = InputMethodServer::create("CinManagerTest", "org.nurv.inputmethod.ZELTO10");
    ASSERT_TRUE(server);
    // The controllers keep using the module manager by reference, so it must outlive the
    // connection made here.
    server->setControllerFactory([&restarted](InputMethodServer&, Client& client) {
        return std::make_unique<OVInputMethodController>(client, restarted);
    });
    TextFieldClient field;
    ASSERT_TRUE(server->connect(field));
    ASSERT_TRUE(server->activate(field));
    std::string error;
    // An ASSERT inside a lambda returns from the lambda alone: a key that cannot be played is
    // reported, but the test goes on to its next check.
    auto type = [&](const std::string& keys) {
        ASSERT_TRUE(KeyScript::play(keys, *server, field, error)) << error;
    };
    // a offers 日 first, then 曰; ab gives 明.
    type("a");
    EXPECT_EQ(field.markedText().utf8String(), "日");
    // Space ends a code; the list of a holds 曰 second.
    type("Space Down 2 Return");
    // The table's selection keys are 1234567890, so 2 took the second value of a, and Return put
    // it into the field.
    EXPECT_EQ(field.text(), "曰");
    type("a b Space");
    EXPECT_EQ(field.markedText().utf8String(), "明");
    // 明 is marked text up to here; Return adds it after the 曰 already in the field.
    type("Return");
    EXPECT_EQ(field.text(), "曰明");
    server->disconnect(field);
}

TEST_F(CinManagerTest, RemovalTakesOnlyWhatTheManagerInstalled) {
    const std::string before = snapshot();
    install(kMyTable);
    // The result is dropped on purpose: the call empties the log, so the next check sees the
    // removal's alerts alone.
    alerts();
    // A table the manager did not install: nothing changes.
    const std::string installedState = snapshot();
    chooseForRemoval("cj");
    responder.queueButton("Confirmed");
    manager.removeSheet().removeButtonAction();
    // CustomIMTable lists MyTable alone, so cj is refused before any consent question, and one
    // answer is enough.
    EXPECT_EQ(alerts(), std::vector<std::string>{"Remove failed"});
    EXPECT_EQ(snapshot(), installedState);

    chooseForRemoval("MyTable");
    responder.queueButton(PrivilegedFiles::kReplaceButton);
    responder.queueCancel();  // no restart now
    manager.removeSheet().removeButtonAction();
    // A removal asks the same two questions as an install. Cancelling the second declines the
    // restart but does not undo the removal, as the queries below show.
    EXPECT_EQ(alerts(), (std::vector<std::string>{"Replace these files?", "Success. Restart ZELTO10 now?"}));
    EXPECT_EQ(SessionControl::requests().size(), 1u);  // the install's only
    TablesTest::SqlFile tables(installed("imtables.db"));
    // sqlite_master lists indexes as well as tables, so the pattern would also catch an index left
    // behind.
    EXPECT_EQ(tables.value("SELECT count(*) FROM sqlite_master WHERE name LIKE 'MyTable%'"), "0");
    EXPECT_EQ(tables.value("SELECT count(*) FROM tablelist WHERE name='MyTable'"), "0");
    EXPECT_EQ(tables.value("SELECT count(*) FROM CustomIMTable"), "0");
    TablesTest::SqlFile phrases(installed("tsi.db"));
    EXPECT_EQ(phrases.value("SELECT count(*) FROM sqlite_master WHERE name LIKE 'MyTable%'"), "0");
    EXPECT_NE(snapshot(), before);  // CustomIMTable's pages changed, but only it
    EXPECT_EQ(phrases.value("SELECT count(*) FROM sqlite_master WHERE name='cj_char2word_table'"), "1");
}

TEST_F(CinManagerTest, RemoveWithNothingSelectedEndsAsCancelled) {
    manager.removeAction();
    Window* sheet = manager.removeSheet().window();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(Sheets::parentOf(sheet), manager.window());
    // The bundle does hold cj, but the manager did not install it, so it is not offered.
    EXPECT_TRUE(manager.removeSheet().buttonCustomIM()->itemTitles().empty());
    const std::string before = snapshot();
    // Without a selected item there is no name to act on. The sheet closes without an alert, so no
    // answer is queued.
    manager.removeSheet().removeButtonAction();
    EXPECT_EQ(Sheets::parentOf(sheet), nullptr);
    EXPECT_FALSE(sheet->isVisible());
    EXPECT_EQ(alerts(), std::vector<std::string>());
    EXPECT_EQ(snapshot(), before);
}

// Three failures at successively different stages, all with the same manager: at the consent
// question, between the two file replacements and inside the import.
TEST_F(CinManagerTest, AFailedStepLeavesBothInstalledFilesAsTheyWere) {
    const std::string before = snapshot();
    // Consent refused.
    load(kMyTable);
    responder.queueButton(PrivilegedFiles::kCancelButton);
    // This answer closes the failure message; after a refusal there is no restart question.
    responder.queueButton("Confirmed");
    manager.installAction();
    EXPECT_EQ(alerts(), (std::vector<std::string>{"Replace these files?", "Install failed"}));
    EXPECT_EQ(snapshot(), before);

    // The second replacement fails: the first is put back.
    PrivilegedFiles::setRenameFunction([](const std::string& from, const std::string& to) {
        const std::string tsi = "/tsi.db";
        // True for a new file moving onto tsi.db, but not for a backup moving back, since the
        // roll-back must be able to succeed. Renames onto imtables.db pass, so there is a finished
        // replacement to undo. The length check comes first because the subtraction would wrap
        // around for a shorter path.
        const bool newTsi = to.size() > tsi.size() && to.compare(to.size() - tsi.size(), tsi.size(), tsi) == 0 &&
                            from.find(".backup-") == std::string::npos;
        if (newTsi) return -1;
        return ::rename(from.c_str(), to.c_str());
    });
    responder.queueButton(PrivilegedFiles::kReplaceButton);
    responder.queueButton("Confirmed");
    // There is no new load: the manager still holds the table after the failed first attempt.
    manager.installAction();
    EXPECT_EQ(alerts(), (std::vector<std::string>{"Replace these files?", "Install failed"}));
    EXPECT_EQ(snapshot(), before);
    PrivilegedFiles::setRenameFunction(nullptr);

    // A failure in the middle of the import: no question, no replacement.
    {
        // The trigger goes into the installed file and so into the copy the import works on, where
        // the insert into CustomIMTable is aborted.
        TablesTest::SqlFile tables(installed("imtables.db"));
        tables.exec("CREATE TRIGGER refuse BEFORE INSERT ON CustomIMTable BEGIN SELECT RAISE(ABORT, 'injected'); END;");
    }
    // Taken anew because adding the trigger changed imtables.db, so the first snapshot no longer
    // fits.
    const std::string withTrigger = snapshot();
    responder.queueButton("Confirmed");
    manager.installAction();
    EXPECT_EQ(alerts(), std::vector<std::string>{"Install failed"});
    EXPECT_EQ(snapshot(), withTrigger);
    EXPECT_TRUE(SessionControl::requests().empty());
    EXPECT_EQ(scratchEntries(), 0u);
}

// Consent nobody gave: nothing queued, or an answer that is no button; the Cancel button is pressed, so neither file changes and no restart is asked for.
TEST_F(CinManagerTest, AnUnansweredOrUnmatchedQuestionReplacesNothing) {
    struct Case {
        const char* name;
        std::vector<std::string> answers;
        const char* firstFailure;
    };
    // In the first two cases the consent question itself gets no usable answer. In the cancel case
    // it is answered, and the failure comes from the message after it.
    const Case cases[] = {
        {"nothing queued", {}, "no answer queued: alert \"Replace these files?\""},
        {"not a button", {"Allow"}, "no button for answer \"Allow\""},
        {"cancel", {"Cancel"}, ""},
    };
    const std::string before = snapshot();
    for (const Case& c : cases) {
        load(kMyTable);
        for (const std::string& answer : c.answers) responder.queueButton(answer);
        manager.installAction();
        ASSERT_FALSE(responder.failures().empty()) << c.name;  // the message after it has no answer
        EXPECT_NE(responder.failures()[0].find(c.firstFailure), std::string::npos) << c.name << ": " << responder.failures()[0];
        EXPECT_EQ(alerts().at(0), "Replace these files?") << c.name;
        EXPECT_EQ(snapshot(), before) << c.name;
        EXPECT_TRUE(SessionControl::requests().empty()) << c.name;
        EXPECT_EQ(scratchEntries(), 0u) << c.name;
        // Drops the failures this round provoked. Otherwise TearDown would report them, and the
        // next round would find this round's failure at index 0.
        responder.reset();
    }
}

TEST_F(CinManagerTest, AMissingInstalledFileFailsTheInstallAndIsNotMade) {
    // SQLite normally creates a database file that is missing when it is opened, so the test also
    // checks that no empty tsi.db appears in its place.
    ASSERT_TRUE(AVSystemUtility::removeFile(AVPath(installed("tsi.db"))));
    load(kMyTable);
    responder.queueButton("Confirmed");
    manager.installAction();
    EXPECT_EQ(alerts(), std::vector<std::string>{"Install failed"});
    EXPECT_FALSE(std::filesystem::exists(installed("tsi.db")));
    EXPECT_EQ(scratchEntries(), 0u);
}

TEST_F(CinManagerTest, CopiesNeverReuseWhatAnEarlierRunLeft) {
    // A folder an earlier run left, with a damaged copy in it.
    const std::string stale = scratch() + "/zelto10-cin-AAAAAA";
    std::filesystem::create_directories(stale);
    ASSERT_TRUE(ZeltoTest::writeFile(stale + "/imtables.db", "not a database"));
    {
        // The controller is used without the window here. Its private copies exist once it is
        // constructed and go when the block ends.
        CinController controller;
        ASSERT_TRUE(controller.isReady());
        EXPECT_NE(controller.tmpIMTablePath(), stale + "/imtables.db");
        EXPECT_EQ(ZeltoTest::readFile(controller.tmpIMTablePath()), ZeltoTest::readFile(installed("imtables.db")));
        // The folder must have exactly the owner's read, write and search bits, 0700. The mask
        // leaves out special bits such as set-group-ID, which a folder can inherit from its
        // parent.
        const auto mode = std::filesystem::status(std::filesystem::path(controller.tmpIMTablePath()).parent_path()).permissions();
        EXPECT_EQ(mode & std::filesystem::perms::all, std::filesystem::perms::owner_all);
    }
    EXPECT_EQ(scratchEntries(), 1u);  // only the stale folder, untouched
    EXPECT_EQ(ZeltoTest::readFile(stale + "/imtables.db"), "not a database");
}

}  // namespace
