// The input menu over a manager of recording input methods and filters: the items in order with
// their marks and key equivalents, the titles per locale, and every action.
#include <gtest/gtest.h>

#include "ManagerTestSupport.h"
#include "framework/InputMethodNames.h"
#include "host/HostLayouts.h"
#include "host/OVAppDelegate.h"
#include "host/OVInputMethodController.h"
#include "host/ZTCINManagerWindowController.h"
#include "host/ZTUserDictEditorWindowController.h"
#include "platform/Application.h"
#include "platform/InputEvent.h"
#include "platform/Locale.h"
#include "platform/RecordingSpeech.h"
#include "platform/RunLoop.h"
#include "platform/SystemServices.h"
#include "platform/TextFieldClient.h"
#include "platform/Window.h"
#include "platform/WindowController.h"

namespace HostTest {
namespace {

namespace Names = InputMethodNames;
using ZeltoPlatform::MenuItem;

// Keeps what it spoke in the test's log, which outlives the synthesizers the controller drops.
class LoggingSpeech : public ZeltoPlatform::RecordingSpeech {
public:
    explicit LoggingSpeech(std::vector<Utterance>& log) : m_log(log) {}
    // Volume and rate are logged as they stand when speaking starts, so the controller has to set
    // them before this call for the test to see them.
    bool startSpeaking(const std::string& text) override {
        m_log.push_back({text, volume(), rate()});
        return RecordingSpeech::startSpeaking(text);
    }

private:
    // A reference, not a copy: what is logged here lands directly in the fixture's vector.
    std::vector<Utterance>& m_log;
};

// Compared for equality with an item's whole mask, so an item with a further modifier would not
// pass as Control-Command.
constexpr std::uint64_t kControlCommand = ZeltoPlatform::kControlModifier | ZeltoPlatform::kCommandModifier;

class InputMenuTest : public ManagerFixture {
protected:
    void SetUp() override {
        // The factory holds this fixture's pointer and counts each synthesizer it makes, which
        // lets tests tell a reused one from a new one. TearDown has to remove it before the
        // fixture goes away.
        ZeltoPlatform::SpeechSynthesizer::setFactory([this]() -> std::unique_ptr<ZeltoPlatform::SpeechSynthesizer> {
            ++synthesizers;
            return std::make_unique<LoggingSpeech>(utterances);
        });
        // Pasteboard, application and languages are shared by the whole process. They are set to a
        // known state here: the speech test counts on an empty pasteboard, the window test on
        // counters starting at 0, and the title checks on English.
        ZeltoPlatform::Pasteboard::general().clear();
        ZeltoPlatform::Application::shared().reset();
        ZeltoPlatform::Locale::setPreferredLanguages({"en"});
        HostLayouts::registerHostLayouts();
    }
    void TearDown() override {
        ZeltoPlatform::SpeechSynthesizer::setFactory(nullptr);
        ZeltoPlatform::Locale::resetPreferredLanguages();
    }

    // Called by each test instead of SetUp, because the speech setting has to be stored before the
    // manager and controller are made. The default "0" leaves speech off.
    void build(const std::string& speech = "0") {
        storeSetting("enableSpeech", speech);
        makeManager({Names::Bpmf_punctuation, "ZODOVerezud", Names::Hsu},
                    {"OVOFConvTC2SC", "OVOFBpmfCode", "OVOFBrailleCode", "OVOFTC2SCBpmfCode", "OVOFTCBpmfCode"});
        manager->reload();
        controller = std::make_unique<OVInputMethodController>(client, *manager);
    }
    // Returns a reference into the given menu, so the menu must live as long as the result is
    // used. A temporary menu will do only within a single expression, as in
    // item(controller->menu(), ...).checked. With equal titles the first one wins.
    const MenuItem& item(const ZeltoPlatform::Menu& menu, const std::string& title) {
        for (const MenuItem& i : menu.items())
            if (i.title == title) return i;
        ADD_FAILURE() << "no item " << title;
        // Static, so that the reference returned after a failed search stays valid once the
        // function has returned.
        static const MenuItem none;
        return none;
    }
    void choose(const std::string& title) {
        // A new menu is fetched for each choice, so the item reflects the current state. The local
        // also keeps alive the menu that the chosen item refers into.
        const ZeltoPlatform::Menu menu = controller->menu();
        const MenuItem& chosen = item(menu, title);
        // An item without an action is passed over silently, which is what happens to the speech
        // items when speech is off. The handler receives the item itself in the dictionary, under
        // the key where it looks for it.
        if (chosen.action) chosen.action({{ZeltoPlatform::kMenuItemKey, chosen}});
    }
    std::vector<std::string> spoken() const {
        std::vector<std::string> out;
        for (const auto& u : utterances) out.push_back(u.text);
        return out;
    }

    ZeltoPlatform::TextFieldClient client;
    std::unique_ptr<OVInputMethodController> controller;
    int synthesizers = 0;
    std::vector<ZeltoPlatform::RecordingSpeech::Utterance> utterances;
};

TEST_F(InputMenuTest, ItemsInOrderWithMarksAndKeyEquivalents) {
    build();
    manager->selectOutputfiliter("OVOFBpmfCode");
    const ZeltoPlatform::Menu menu = controller->menu();
    std::vector<std::string> rows;
    // Each item becomes one line of text, so a single comparison covers order, marks, shortcuts
    // and missing actions. The full-width item, for example, has Shift and a space as its shortcut
    // and becomes "Use Full-Width Characters <⇧ >".
    for (const MenuItem& i : menu.items()) {
        if (i.separator) {
            rows.push_back("-");
            continue;
        }
        std::string row = i.title;
        if (i.checked) row += " [x]";
        if (!i.keyEquivalent.empty())
            row += " <" + std::string(i.modifierMask == kControlCommand ? "^⌘" : i.modifierMask == ZeltoPlatform::kShiftModifier ? "⇧" : "?") +
                   i.keyEquivalent + ">";
        // Speech is off in this build, so the two speech items are still listed but carry no
        // action.
        if (!i.action) row += " (no action)";
        rows.push_back(row);
    }
    const std::vector<std::string> expected = {
        "Method - ZIROZozeziz-bpmf punctuation@en [x]",
        "Method - ZIROZozeziz-hsu@en",
        "-",
        "Traditional Chinese to Simplified Chinese <^⌘g>",
        "BoPoMoFo Code [x]",
        "Braille Code",
        "TC2SCBpmf Code",
        "SC2TCBpmf Code",
        "-",
        "Use Full-Width Characters <⇧ >",
        "-",
        "Start Speaking <^⌘v> (no action)",
        "Stop Speaking <^⌘s> (no action)",
        "-",
        "User Dictionary Editor",
        "Customized Input Method",
        "-",
        "ZELTO10 Preferences…",
        "About ZELTO10",
    };
    // ZODOVerezud is loaded as well but has no row: only two of the three methods are listed.
    EXPECT_EQ(rows, expected);
    EXPECT_EQ(menu.items()[0].representedObject, Names::Bpmf_punctuation);
    // Index 3 is the first filter: two methods take 0 and 1, and the separator takes 2.
    EXPECT_EQ(menu.items()[3].representedObject, "OVOFConvTC2SC");
}

TEST_F(InputMenuTest, TitlesFollowTheLocale) {
    build();
    EXPECT_EQ(controller->inputMethodMenuTitle(Names::Hsu), "Method - ZIROZozeziz-hsu@en");
    // The same controller is asked again after the change, so the title must be worked out at each
    // call. Besides the suffix, the "Method - " in front is gone in this locale.
    manager->setCurrentLocale("zh_TW");
    // Every "_" of the title, the locale's own included.
    EXPECT_EQ(controller->inputMethodMenuTitle(Names::Bpmf_punctuation), "ZIROZozeziz-bpmf punctuation@zh TW");
}

TEST_F(InputMenuTest, ChoicesSwitchMethodFilterAndFullWidth) {
    build();
    choose("Method - ZIROZozeziz-hsu@en");
    EXPECT_EQ(manager->activeInputMethodIdentifier().value_or(""), Names::Hsu);
    choose("Braille Code");
    EXPECT_EQ(manager->activeOutputfiliterIdentifier().value_or(""), "OVOFBrailleCode");
    EXPECT_TRUE(item(controller->menu(), "Braille Code").checked);
    choose("Braille Code");  // the checked filter again: filtering off
    EXPECT_FALSE(manager->activeOutputfiliterIdentifier());
    // The starting mode is read rather than assumed, so the test holds whichever way the setting
    // begins.
    const bool wide = manager->fullWidthModeEnabled();
    choose("Use Full-Width Characters");
    EXPECT_EQ(manager->fullWidthModeEnabled(), !wide);
    EXPECT_EQ(item(controller->menu(), "Use Full-Width Characters").checked, !wide);
    // Without an item in its dictionary an action does nothing.
    controller->changeInputMethodAction({});
    controller->changeOutputfiliterAction({});
    // Both selections are still what the earlier choices left: the Hsu method, and no filter.
    EXPECT_EQ(manager->activeInputMethodIdentifier().value_or(""), Names::Hsu);
    EXPECT_FALSE(manager->activeOutputfiliterIdentifier());
}

TEST_F(InputMenuTest, SpeechSpeaksThePasteboardFromTheMainLoop) {
    build("1");
    auto& loop = ZeltoPlatform::RunLoop::main();
    choose("Start Speaking");
    EXPECT_TRUE(spoken().empty());  // started on the loop's next turn
    loop.runUntilIdle();
    // Nothing was on the pasteboard, so a built-in sentence is spoken instead of nothing.
    EXPECT_EQ(spoken(), std::vector<std::string>{"澤拓輸入法真好"});
    EXPECT_EQ(synthesizers, 1);
    EXPECT_FLOAT_EQ(utterances[0].volume, 1.0f);
    EXPECT_FLOAT_EQ(utterances[0].rate, 160.0f);

    ZeltoPlatform::Pasteboard::general().setString("中文");
    choose("Start Speaking");
    loop.runUntilIdle();
    EXPECT_EQ(synthesizers, 1);  // the same synthesizer
    EXPECT_EQ(spoken().back(), "中文");

    // Stop drops the synthesizer; a start scheduled before it speaks nothing.
    choose("Start Speaking");
    // Chosen before the loop gets a turn, so the start is still waiting when the synthesizer is
    // dropped. The count of spoken texts then has to stay at 2.
    choose("Stop Speaking");
    EXPECT_EQ(controller->speechSynthesizer(), nullptr);
    loop.runUntilIdle();
    EXPECT_EQ(spoken().size(), 2u);
    choose("Start Speaking");
    loop.runUntilIdle();
    // The pasteboard still holds "中文", so the text is as before while the count of synthesizers
    // goes from 1 to 2.
    EXPECT_EQ(synthesizers, 2);  // a new one
    EXPECT_EQ(spoken().back(), "中文");
}

TEST_F(InputMenuTest, WithSpeechOffTheSpeechItemsDoNothing) {
    build("0");
    choose("Start Speaking");
    // Gives anything that was scheduled its chance to run, so the zero below also rules out a
    // delayed start.
    ZeltoPlatform::RunLoop::main().runUntilIdle();
    EXPECT_EQ(synthesizers, 0);
}

TEST_F(InputMenuTest, WindowItemsShowTheirWindowsAndActivateTheApplication) {
    build();
    auto& application = ZeltoPlatform::Application::shared();
    choose("Customized Input Method");
    ZeltoPlatform::Window* window = manager->customizedInputMethodController().window();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    // The counter began at 0 in SetUp and each window choice adds one, so the numbers below depend
    // on the order of the choices.
    EXPECT_EQ(application.activationCount(), 1);
    choose("About ZELTO10");
    EXPECT_EQ(application.aboutPanelCount(), 1);
    EXPECT_EQ(application.activationCount(), 2);
    choose("User Dictionary Editor");
    ASSERT_NE(manager->userDictEditorWindowController(), nullptr);
    ZeltoPlatform::Window* editor = manager->userDictEditorWindowController()->window();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(application.activationCount(), 3);
    // The preferences window is reached through the application's delegate, so one has to be set
    // before that item is chosen. It is a local object and is taken out again below, before it
    // leaves scope.
    OVAppDelegate delegate;
    application.setDelegate(&delegate);
    choose("ZELTO10 Preferences…");
    ASSERT_NE(delegate.preferencesWindowController(), nullptr);
    ASSERT_NE(delegate.preferencesWindowController()->window(), nullptr);
    EXPECT_TRUE(delegate.preferencesWindowController()->window()->isVisible());
    EXPECT_EQ(application.activationCount(), 4);
    application.setDelegate(nullptr);
    controller->openUserGuideAction();
    EXPECT_EQ(ZeltoPlatform::Workspace::shared().openedURLs().back().rfind("https://", 0), 0u);
}

}  // namespace
}  // namespace HostTest
