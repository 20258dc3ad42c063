// zelto10 --ibus served to an application through a private ibus-daemon: the built engine over the
// bundle of the build, a scratch home, keys sent through libibus's input-context API.
#include <gtest/gtest.h>
#include <ibus.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "IBusTypist.h"
#include "PrivateIBus.h"
#include "support/TestSupport.h"
#include "support/ToolRun.h"

namespace {

using ZeltoIBusClient::IBusTypist;
using ZeltoIBusClient::PrivateIBus;

bool contains(const std::vector<std::string>& list, const std::string& item)
{
    return std::find(list.begin(), list.end(), item) != list.end();
}

class IBusEndToEndTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Comes first, so a machine without the daemon skips the tests whether or not the engine
        // was built. A skip in SetUp also keeps the test body from running.
        if (PrivateIBus::daemonProgram().empty()) GTEST_SKIP() << "ibus-daemon is not installed";
        ASSERT_FALSE(program.empty()) << "zelto10 is not built beside the tests";
        // Called from SetUp and not from a constructor, so that a derived fixture's override is
        // reached. It must come before the session, because the engine starts there.
        prepareHome();
        startSession("first");
    }

    // What the home holds before the engine starts.
    virtual void prepareHome() {}

    // A daemon of its own in a folder of the scratch directory, the engine over the one home.
    void startSession(const std::string& name)
    {
        // The daemon's folder depends on the name, but the engine's home below does not. A second
        // session therefore gets a new daemon and still finds the data the first one left.
        const std::string folder = dir.file(name);
        std::filesystem::create_directories(folder);
        // The typist uses the old daemon's connection, so it has to go before the PrivateIBus that
        // owns that connection is replaced.
        typist.reset();
        ibus = std::make_unique<PrivateIBus>(folder);
        std::string error;
        ASSERT_TRUE(ibus->startDaemon(error)) << error;
        ASSERT_TRUE(ibus->startEngine(program, dir.file("home"), {}, error)) << error;
        typist = std::make_unique<IBusTypist>();
        ASSERT_TRUE(typist->create(ibus->connection(), error)) << error;
        typist->focusIn();
        ASSERT_TRUE(typist->setEngine(PrivateIBus::kEngineName, 20)) << ibus->engineLog();
    }

    // The key with Control held, as a keyboard sends it: Control down, the key, Control up.
    bool pressWithControl(unsigned keyval)
    {
        IBusTypist& t = *typist;
        // An IBus key event carries the modifiers as they were before the event: the press of
        // Control is sent with none, and its release with Control still set. The release mask is
        // what makes it a key going up.
        ibus_input_context_process_key_event(t.context(), IBUS_KEY_Control_L, 0, 0);
        // The answer for the key itself is what callers get; the answers for Control's own press
        // and release are ignored.
        const bool handled = t.press(keyval, IBUS_CONTROL_MASK);
        ibus_input_context_process_key_event(t.context(), IBUS_KEY_Control_L, 0, IBUS_CONTROL_MASK | IBUS_RELEASE_MASK);
        t.pump();
        return handled;
    }

    const std::string program = ZeltoTest::builtTool("zelto10");
    // Declared before the daemon and the typist, so the typist is destroyed first, then the
    // daemon, and the scratch folder last, when nothing uses it any more.
    ZeltoTest::TempDir dir;
    std::unique_ptr<PrivateIBus> ibus;
    std::unique_ptr<IBusTypist> typist;
};

TEST_F(IBusEndToEndTest, TypingShowsThePreeditAndReturnCommitsIt)
{
    // Keys of the standard Zhuyin layout: 5j/ and a blank for the first tone spell 中, and jp6
    // spells 文, the 6 being its tone.
    EXPECT_TRUE(typist->typeText("5j/ jp6"));
    EXPECT_EQ(typist->preedit(), "中文");
    EXPECT_TRUE(typist->preeditVisible());
    // The cursor counts characters: 2 is the end of 中文, which takes six bytes in UTF-8.
    EXPECT_EQ(typist->preeditCursor(), 2u);
    EXPECT_FALSE(typist->underlines().empty());
    EXPECT_EQ(typist->committed(), "");

    EXPECT_TRUE(typist->press(IBUS_KEY_Return));
    // The commit arrives as a signal of its own and may come after the answer to the key, so it is
    // waited for and not read at once.
    EXPECT_TRUE(typist->waitFor([&] { return typist->committed() == "中文"; }));
    // An engine may clear its preedit or hide it; both look the same to the user, so either will
    // do.
    EXPECT_TRUE(typist->preedit().empty() || !typist->preeditVisible());
}

TEST_F(IBusEndToEndTest, DownShowsTheHomophonesAndALabelChoosesOne)
{
    typist->typeText("5j/ jp6");
    EXPECT_TRUE(typist->press(IBUS_KEY_Down));
    ASSERT_TRUE(typist->lookupTableVisible());
    // The list offers the whole phrase as well as single characters for the last syllable.
    EXPECT_TRUE(contains(typist->candidates(), "中文"));
    EXPECT_TRUE(contains(typist->candidates(), "聞"));
    EXPECT_TRUE(contains(typist->candidates(), "紋"));
    ASSERT_GE(typist->labels().size(), 3u);
    EXPECT_EQ(typist->labels()[0], "1");
    // Index 2 carries the label 3, the key pressed below. If the dictionary's order changes, this
    // line fails before the choice does.
    EXPECT_EQ(typist->candidates()[2], "聞");

    EXPECT_TRUE(typist->press('3'));
    // The choice replaces the last syllable alone and leaves the text composed. Return is still
    // needed to commit it.
    EXPECT_EQ(typist->preedit(), "中聞");
    EXPECT_FALSE(typist->lookupTableVisible());
    typist->press(IBUS_KEY_Return);
    EXPECT_TRUE(typist->waitFor([&] { return typist->committed() == "中聞"; }));
}

TEST_F(IBusEndToEndTest, FocusOutCommitsWhatWasComposed)
{
    typist->typeText("5j/ jp6");
    ASSERT_EQ(typist->preedit(), "中文");
    typist->focusOut();
    EXPECT_TRUE(typist->waitFor([&] { return typist->committed() == "中文"; })) << ibus->engineLog();
    EXPECT_TRUE(typist->waitFor([&] { return typist->preedit().empty() || !typist->preeditVisible(); }));
    // Once: nothing else arrives.
    typist->waitFor([] { return false; }, 0.5);
    EXPECT_EQ(typist->committed(), "中文");

    // Back in the field, the composition starts afresh.
    typist->takeCommitted();
    typist->focusIn();
    typist->typeText("5j/ jp6");
    EXPECT_EQ(typist->preedit(), "中文");
}

TEST_F(IBusEndToEndTest, ResetCommitsWhatWasComposedOnce)
{
    typist->typeText("5j/ jp6");
    // Unlike the focus test, the context keeps the focus here, so typing can go on afterwards
    // without focusIn.
    typist->reset();
    EXPECT_TRUE(typist->waitFor([&] { return typist->committed() == "中文"; })) << typist->committed();
    typist->waitFor([] { return false; }, 0.5);
    EXPECT_EQ(typist->committed(), "中文");
    typist->takeCommitted();
    typist->typeText("5j/ jp6");
    EXPECT_EQ(typist->preedit(), "中文");
    EXPECT_TRUE(typist->press(IBUS_KEY_Return));
    EXPECT_TRUE(typist->waitFor([&] { return typist->committed() == "中文"; }));
    EXPECT_TRUE(typist->waitFor([&] { return typist->preedit().empty() || !typist->preeditVisible(); }));
}

TEST_F(IBusEndToEndTest, CapsLockTypesLatinLettersAndBackToChinese)
{
    // The state is the one before the key: 0 when Caps Lock goes on, and the lock mask further
    // down when it goes off.
    typist->pressModifier(IBUS_KEY_Caps_Lock, 0);
    // The keys arrive as capitals because of the lock, but the engine takes them and commits small
    // letters itself, giving ab.
    EXPECT_TRUE(typist->press('A', IBUS_LOCK_MASK));
    EXPECT_TRUE(typist->press('B', IBUS_LOCK_MASK));
    EXPECT_TRUE(typist->waitFor([&] { return typist->committed() == "ab"; })) << typist->committed();
    EXPECT_TRUE(typist->preedit().empty() || !typist->preeditVisible());

    typist->pressModifier(IBUS_KEY_Caps_Lock, IBUS_LOCK_MASK);
    typist->takeCommitted();
    typist->typeText("5j/ jp6");
    EXPECT_EQ(typist->preedit(), "中文");
}

TEST_F(IBusEndToEndTest, ControlBracketSwitchesToEnglishWhichOffersComputer)
{
    EXPECT_TRUE(pressWithControl(IBUS_KEY_bracketright));
    // The letters are not the start of the word: computer is offered for its consonants, so this
    // checks the suggestions and not a plain completion.
    typist->typeText("cmptr");
    EXPECT_TRUE(typist->lookupTableVisible());
    EXPECT_TRUE(contains(typist->candidates(), "computer"));
}

TEST_F(IBusEndToEndTest, AGridIsShownRowByRowAndItsKeysChooseInTheRow)
{
    typist->typeText("5j/ jp6");
    typist->press(IBUS_KEY_Down);
    // Left from the list opens the grid of the syllable's homophones.
    typist->press(IBUS_KEY_Left);
    ASSERT_TRUE(typist->lookupTableVisible());
    // A copy, because choosing a candidate hides the table and the row is still needed for the
    // last comparison. The table holds one row of the grid, not all of its candidates.
    const std::vector<std::string> row = typist->candidates();
    ASSERT_GE(row.size(), 2u);
    EXPECT_LE(row.size(), 8u);
    EXPECT_EQ(typist->labels().size(), row.size());
    EXPECT_EQ(typist->labels()[0], "1");
    EXPECT_TRUE(typist->auxiliaryVisible());
    EXPECT_FALSE(typist->auxiliary().empty());

    EXPECT_TRUE(typist->press('2'));
    // Compared with what the row itself showed, so the test does not depend on the order of the
    // dictionary.
    EXPECT_EQ(typist->preedit(), "中" + row[1]);
    EXPECT_FALSE(typist->lookupTableVisible());
}

// A panel of the test's own, as a desktop's panel reports a click on a candidate.
TEST_F(IBusEndToEndTest, AClickOnACandidateChoosesIt)
{
    // Uses the typist's own connection, so the test process plays both the application and the
    // desktop's panel.
    IBusPanelService* panel = ibus_panel_service_new(ibus->connection());
    // The service object alone is not enough: the daemon finds its panel by this well-known bus
    // name, which has to be requested from the bus.
    GVariant* owned = g_dbus_connection_call_sync(
        ibus->connection(), "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "RequestName",
        g_variant_new("(su)", IBUS_SERVICE_PANEL, 0u), G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, 5000, nullptr, nullptr);
    ASSERT_NE(owned, nullptr);
    // The reply belongs to the caller. Its content is not needed, as the check above is that the
    // call was answered.
    g_variant_unref(owned);
    // The daemon talks to a new panel once it has seen it take the name.
    typist->waitFor([] { return false; }, 0.5);
    typist->focusIn();

    typist->typeText("5j/ jp6");
    typist->press(IBUS_KEY_Down);
    ASSERT_TRUE(typist->lookupTableVisible());
    ASSERT_GE(typist->candidates().size(), 3u);
    ASSERT_EQ(typist->candidates()[2], "聞");
    // The arguments are the candidate's index from 0, the mouse button and the modifiers, so this
    // is a plain left click on the third candidate, 聞.
    ibus_panel_service_candidate_clicked(panel, 2, 1, 0);
    // The click comes through the panel, not as a key with an answer: wait for all it sends.
    EXPECT_TRUE(typist->waitFor([&] { return typist->preedit() == "中聞" && !typist->lookupTableVisible(); }))
        << typist->preedit();
    g_object_unref(panel);
}

// The first property whose label holds one of the texts; "" when none does.
std::string propertyLabel(const IBusTypist& typist, const std::vector<std::string>& texts)
{
    for (const std::string& label : typist.properties()) {
        for (const std::string& text : texts) {
            if (label.find(text) != std::string::npos) return label;
        }
    }
    return "";
}

TEST_F(IBusEndToEndTest, TheInputMenuIsThePropertyMenuAndChoosesAnInputMethod)
{
    // The menu is sent by the engine once it is in use, so it may not be there right after setup.
    ASSERT_TRUE(typist->waitFor([&] { return !typist->properties().empty(); }));
    const std::string standard = propertyLabel(*typist, {"Standard Zhuyin", "標準注音"});
    const std::string hsu = propertyLabel(*typist, {"Hsu Zhuyin", "許氏注音"});
    ASSERT_FALSE(standard.empty());
    ASSERT_FALSE(hsu.empty());
    EXPECT_TRUE(typist->isPropertyChecked(standard));
    EXPECT_FALSE(typist->isPropertyChecked(hsu));
    EXPECT_FALSE(propertyLabel(*typist, {"Full-Width", "全形"}).empty());

    ASSERT_TRUE(typist->activateProperty(hsu));
    EXPECT_TRUE(typist->waitFor([&] { return typist->isPropertyChecked(hsu); }));
    // The two layouts behave as a radio group: checking one clears the other.
    EXPECT_FALSE(typist->isPropertyChecked(standard));
    // The Control shortcut cycles back through the Zhuyin layouts, and the menu follows.
    pressWithControl(IBUS_KEY_equal);
    // Checks that the menu left Hsu, not which layout came next, so the order of the cycle is free
    // to change.
    EXPECT_TRUE(typist->waitFor([&] { return !typist->isPropertyChecked(hsu); }));
}

TEST_F(IBusEndToEndTest, ANoticeIsAuxiliaryTextForAsLongAsItsWindowStays)
{
    // Choosing the next Zhuyin layout shows its name in a notice, which fades on the run loop's timers.
    pressWithControl(IBUS_KEY_equal);
    // Text and visibility are tested together, because they can change in separate signals.
    EXPECT_TRUE(typist->waitFor([&] {
        const std::string& text = typist->auxiliary();
        return typist->auxiliaryVisible() &&
               (text.find("Zhuyin") != std::string::npos || text.find("注音") != std::string::npos);
    })) << typist->auxiliary();
    // Given a limit of its own, since the notice leaves by a timer and not in answer to a key.
    EXPECT_TRUE(typist->waitFor([&] { return !typist->auxiliaryVisible(); }, 10)) << typist->auxiliary();
}

// With the Caps Lock switch off, a Shift pressed and released alone toggles the Latin letters.
class IBusSoloShiftTest : public IBusEndToEndTest {
protected:
    void prepareHome() override
    {
        // The folder below the scratch home where the engine looks for its settings. Folder and
        // file have to exist before the engine starts, which is why this is done in prepareHome.
        const std::string folder = dir.file("home/Library/Application Support/ZELTO10/UserData/Zelto10");
        std::filesystem::create_directories(folder);
        ASSERT_TRUE(ZeltoTest::writeFile(folder + "/config.xml",
                                         "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<VovuDezezev>\n"
                                         "    <dict name=\"GlobalSetting\">\n"
                                         "        <key name=\"capslockSwitch\" value=\"0\" />\n"
                                         "    </dict>\n</VovuDezezev>\n"));
    }
};

TEST_F(IBusSoloShiftTest, ShiftAloneTogglesLatinLetters)
{
    typist->pressModifier(IBUS_KEY_Shift_L, 0);
    // The letter goes back to the application, which types it; nothing is composed.
    EXPECT_FALSE(typist->press('a'));
    EXPECT_TRUE(typist->preedit().empty() || !typist->preeditVisible());
    EXPECT_EQ(typist->committed(), "");

    // The same lone Shift switches back, after which the keys compose again.
    typist->pressModifier(IBUS_KEY_Shift_L, 0);
    typist->takeCommitted();
    typist->typeText("5j/ jp6");
    EXPECT_EQ(typist->preedit(), "中文");
}

struct UnhandledCase {
    const char* name;
    unsigned keyval;
};

void PrintTo(const UnhandledCase& c, std::ostream* os) { *os << c.name; }

// Joins the daemon fixture with a parameter, so each key is tried against a fresh daemon and
// engine.
class IBusUnhandledControlTest : public IBusEndToEndTest, public testing::WithParamInterface<UnhandledCase> {};

TEST_P(IBusUnhandledControlTest, ComesBackUnhandled)
{
    // An unhandled key goes back to the application, which can then use it as a shortcut of its
    // own.
    EXPECT_FALSE(pressWithControl(GetParam().keyval));
    // Reads the collected text and empties it in one call, so the typing below starts from
    // nothing.
    EXPECT_EQ(typist->takeCommitted(), "");
    // The input method still works afterwards.
    typist->typeText("5j/ jp6");
    EXPECT_EQ(typist->preedit(), "中文");
}

INSTANTIATE_TEST_SUITE_P(Keys, IBusUnhandledControlTest,
                         testing::Values(UnhandledCase{"ControlC", 'c'}, UnhandledCase{"Control7", '7'}),
                         [](const testing::TestParamInfo<UnhandledCase>& info) { return std::string(info.param.name); });

TEST_F(IBusEndToEndTest, TheEngineExitsWhenTheDaemonStopsAndKeepsWhatWasLearned)
{
    typist->typeText("5j/ jp6");
    typist->press(IBUS_KEY_Down);
    // Choosing 聞 over the first offer is what the engine is to remember; the Return then commits
    // the phrase.
    typist->press('3');
    typist->press(IBUS_KEY_Return);
    ASSERT_TRUE(typist->waitFor([&] { return typist->committed() == "中聞"; }));
    // Leaves a composition open, so the engine has to shut down in the middle of typing.
    typist->typeText("5j/ jp6");

    ibus->daemon().stop();
    // A value that differs from a normal exit, so a status that was never filled in cannot pass as
    // 0.
    int status = -1;
    ASSERT_TRUE(ibus->engine().waitForExit(30, status)) << "the engine outlived its daemon";
    EXPECT_EQ(status, 0) << ibus->engineLog();

    startSession("second");
    typist->typeText("5j/ jp6");
    // Without the earlier choice these keys give 中文, as the other tests show. 中聞 therefore means
    // that the choice was written to the home and read back by a new engine process.
    EXPECT_EQ(typist->preedit(), "中聞");
}

}  // namespace

namespace {

// No engine is started by the test: the daemon is given a component file and has to launch the
// command named in it.
TEST(IBusComponentFile, TheDaemonStartsTheEngineItNames)
{
    if (PrivateIBus::daemonProgram().empty()) GTEST_SKIP() << "ibus-daemon is not installed";
    const std::string program = ZeltoTest::builtTool("zelto10");
    ASSERT_FALSE(program.empty()) << "zelto10 is not built beside the tests";
    ZeltoTest::TempDir dir;
    std::filesystem::create_directories(dir.file("components"));
    std::string xml;
    // Error output is dropped, so that xml holds nothing but the component file printed on
    // standard output.
    ASSERT_EQ(ZeltoTest::runCommand(program + " --ibus --component 2> /dev/null", xml), 0);
    // The file names the program by its path with symbolic links resolved, so the path from the
    // build has to be resolved too before the two are compared.
    const std::string canonical = std::filesystem::canonical(program).string();
    EXPECT_NE(xml.find("<exec>" + canonical + " --ibus --bundle "), std::string::npos) << xml;
    // Written before startDaemon, which is handed this folder and needs the component in place.
    ASSERT_TRUE(ZeltoTest::writeFile(dir.file("components/zelto10.xml"), xml));

    std::filesystem::create_directories(dir.file("session"));
    PrivateIBus ibus(dir.file("session"));
    std::string error;
    ASSERT_TRUE(ibus.startDaemon(error, dir.file("components"))) << error;
    IBusTypist typist;
    ASSERT_TRUE(typist.create(ibus.connection(), error)) << error;
    typist.focusIn();
    // Allowed more time than in the fixture, because the daemon has yet to launch the engine when
    // this is called.
    ASSERT_TRUE(typist.setEngine(PrivateIBus::kEngineName, 60)) << ibus.daemonLog();
    EXPECT_TRUE(typist.typeText("5j/ jp6"));
    EXPECT_EQ(typist.preedit(), "中文");
    // It keeps its data where a user's engine would, under the daemon's HOME.
    EXPECT_TRUE(std::filesystem::exists(dir.file("session/home/.local/share/zelto10")));
}

}  // namespace
