// The preferences window: defaults written on opening, controls that show and store the settings,
// the speech checks of the Other pane, pane switching and the window's size.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "framework/OVDictionary.h"
#include "host/HostLayouts.h"
#include "host/MVPConfigHandler.h"
#include "host/MVPGeneralViewController.h"
#include "host/MVPOtherViewController.h"
#include "host/MVPWindowController.h"
#include "host/MVPWindowViewController.h"
#include "host/OVAppDelegate.h"
#include "platform/Bundle.h"
#include "platform/Button.h"
#include "platform/LayoutRegistry.h"
#include "platform/PopUpButton.h"
#include "platform/PreferenceDomain.h"
#include "platform/RadioGroup.h"
#include "platform/RecordingSpeech.h"
#include "platform/ScriptedModals.h"
#include "platform/Screens.h"
#include "platform/SpeechSynthesizer.h"
#include "platform/SystemServices.h"
#include "platform/TextField.h"
#include "platform/Toolbar.h"
#include "platform/UserDefaults.h"
#include "platform/Window.h"
#include "platform/WindowTestSupport.h"
#include "support/TestSupport.h"
#include "util/AVDictionary.h"
#include "util/AVFolder.h"
#include "util/ScopedEnv.h"

namespace {

using namespace ZeltoPlatform;

// Expected texts go through the same lookup the window uses, so the tests hold in whatever
// language the bundle picks.
std::string localized(const char* key) { return Bundle::main().localizedString(key); }

// Speech that logs what it speaks where the test can see it after the synthesizer is gone.
class LoggedSpeech : public RecordingSpeech {
public:
    // The log is kept by reference and has to outlive the synthesizer. The fixture passes its own
    // spoken list.
    LoggedSpeech(const std::string& locale, std::vector<Utterance>& log) : RecordingSpeech(locale), m_log(log) {}
    bool startSpeaking(const std::string& text) override {
        // Volume and rate are taken at the moment of speaking, so later changes do not alter the
        // entry. The text is logged before the base class is called, whatever that call returns.
        m_log.push_back(Utterance{text, volume(), rate()});
        return RecordingSpeech::startSpeaking(text);
    }

private:
    std::vector<Utterance>& m_log;
};

class PreferencesWindowTest : public ZeltoPlatformTest::WindowTest {
protected:
    void SetUp() override {
        // The base class comes first and the layouts last but one, because open() can load the
        // window only once they are registered. HOME already points to the temporary folder, since
        // homeVariable is a member built before SetUp runs.
        WindowTest::SetUp();
        AVFolder::getInstance()->ensureUserDataFolderExist();
        config = AVFolder::getInstance()->userDataDir().addSubPath("config.xml").toU8();
        // Starts from an empty file, so the settings found later were written by the window or by
        // prepare().
        ZeltoTest::writeFile(config, "");
        // This setting lives in the user defaults rather than in config.xml, so emptying the file
        // does not reset it. It is removed here and again in TearDown.
        UserDefaults::standard().remove("EnableNotifyAlphanumericMode");
        Workspace::shared().reset();
        HostLayouts::registerHostLayouts();
        // An English voice is the normal state. Tests that need Chinese speech call voice("zh-TW")
        // before open().
        voice("en-US");
    }
    void TearDown() override {
        // The window's objects go first, while the modals, the speech log and the base class's
        // setup still exist. Left to the destructor they would outlast spoken, which is declared
        // after made and so destroyed before it.
        made.clear();
        // The factory holds a pointer to this fixture, so it must not stay installed after the
        // test.
        SpeechSynthesizer::setFactory(nullptr);
        UserDefaults::standard().remove("EnableNotifyAlphanumericMode");
        WindowTest::TearDown();
    }

    // Every synthesizer made has a default voice of the locale; what any of them speaks is logged.
    void voice(const std::string& locale) {
        // The locale is copied into the factory, while the log is reached through this. A second
        // call replaces the factory for synthesizers made from then on.
        SpeechSynthesizer::setFactory([this, locale] { return std::make_unique<LoggedSpeech>(locale, spoken); });
    }

    MVPWindowController& open() {
        // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a
        // value. The loaded objects are owned by made, so the returned reference is good until
        // TearDown clears it.
        EXPECT_EQ(LayoutRegistry::shared().load(OVAppDelegate::kPreferencesLayoutName, nullptr, made),
                  LayoutStatus::Loaded);
        for (auto& object : made) {
            if (auto* controller = dynamic_cast<MVPWindowController*>(object.get())) return *controller;
        }
        // There is no controller to return a reference to; the exception makes the test fail
        // instead of going on with an invalid one.
        throw std::runtime_error("the layout made no preferences window controller");
    }

    // What config.xml holds now, read by a store of its own; "(missing)" for a missing key.
    std::string stored(const std::string& key) {
        // A new reader on each call sees what is in the file, not what the open window keeps in
        // memory.
        AVDictionary reader(config);
        OVDictionary* global = reader.getGlobalDict();
        // Tells a missing key from an empty value. customCandidateKeysets is legitimately stored
        // as "", so an empty answer alone would not do.
        return global->keyExist(key) ? global->getString(key) : "(missing)";
    }
    // A change made by someone else (the module manager's store) while the window is open.
    void storeElsewhere(const std::string& key, const std::string& value) {
        AVDictionary writer(config);
        // Set before the value is written, so that it reaches the file and not just this
        // short-lived store.
        writer.setAutoFlush(true);
        writer.getGlobalDict()->setString(key, value);
    }
    // Call this before open() for values the controls are to show from the start.
    void prepare(const std::vector<std::pair<std::string, std::string>>& values) {
        for (const auto& [key, value] : values) storeElsewhere(key, value);
    }

    ZeltoTest::TempDir home;
    // Needs home.path(), so it has to stay below home.
    ZeltoTest::ScopedEnv homeVariable{"HOME", home.path()};
    ZeltoPlatformTest::ScriptedModals modals;
    std::string config;
    LayoutObjects made;
    // Receives entries from every LoggedSpeech of this test, so a test can also show that nothing
    // was spoken.
    std::vector<RecordingSpeech::Utterance> spoken;
};

// The control of any pane by its outlet name.
Control* control(MVPWindowController& window, const std::string& outlet) {
    // All three panes are searched through their controllers, because the window itself contains
    // only the active pane's view. The first match wins, and an unknown name gives null.
    MVPBaseViewController* panes[] = {window.generalViewController(), window.windowViewController(),
                                      window.otherViewController()};
    for (MVPBaseViewController* pane : panes) {
        if (Control* found = findControl(*pane->view(), outlet)) return found;
    }
    return nullptr;
}

// What a control shows: a radio group its tag, a check box its state, a pop-up its title.
std::string shown(Control* c) {
    // dynamic_cast on a null pointer gives null, so a control that was not found falls through to
    // the last line and fails the comparison with a readable text instead of crashing.
    if (auto* radio = dynamic_cast<RadioGroup*>(c)) return std::to_string(radio->selectedTag());
    if (auto* box = dynamic_cast<CheckBox*>(c)) return std::to_string(box->state());
    if (auto* popUp = dynamic_cast<PopUpButton*>(c)) return popUp->titleOfSelectedItem();
    return "(not a setting)";
}

// What the user does to make the control show the value.
bool choose(Control* c, const std::string& value) {
    if (auto* radio = dynamic_cast<RadioGroup*>(c)) return radio->chooseCellWithTag(std::atoi(value.c_str()));
    // A click toggles the box, so it is made only when the state differs; a box that already shows
    // the value counts as success. Without the first test, choosing "1" on a checked box would
    // turn it off.
    if (auto* box = dynamic_cast<CheckBox*>(c)) return box->state() == std::atoi(value.c_str()) || box->performClick();
    if (auto* popUp = dynamic_cast<PopUpButton*>(c)) return popUp->chooseItemWithTitle(value);
    return false;
}

TEST_F(PreferencesWindowTest, OpeningOverAnEmptyFileWritesTheDefaults) {
    open();
    // The empty customCandidateKeysets is a written default too: stored() would return "(missing)"
    // if the key were not there, and the comparison would fail.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"capslockSwitch", "1"},        {"spaceBehavior", "2"},
        {"isShowCandidateBeforeCurrentCursor", "0"}, {"clearSequenceOnError", "1"},
        {"warningBeep", "1"},           {"enableSubSeqMode", "1"},
        {"enableAcronymMode", "1"},     {"isAlphanumericModeUsingSearchTyping", "0"},
        {"customCandiDisplayFontSize", "16"}, {"CandidateUseVerticalMode", "1"},
        {"CandidateUpdownByLine", "1"}, {"customCandidateKeysets", ""},
        {"mapCodeType", "0"},           {"enableTypingTTS", "0"},
        {"enableSpeech", "0"},
    };
    for (const auto& [key, value] : expected) EXPECT_EQ(stored(key), value) << key;
    EXPECT_EQ(stored("EnableNotifyAlphanumericMode"), "(missing)") << "a user default, not a setting of the file";
}

struct ShownCase {
    const char* outlet;
    const char* expected;
};

TEST_F(PreferencesWindowTest, EachControlShowsTheStoredValue) {
    // Each value differs from the default that the test above expects, for example 24 instead of
    // 16 for the font size, so a control that ignored the file would be caught.
    prepare({{"capslockSwitch", "0"}, {"spaceBehavior", "1"}, {"isShowCandidateBeforeCurrentCursor", "1"},
             {"clearSequenceOnError", "0"}, {"warningBeep", "0"}, {"enableSubSeqMode", "0"},
             {"enableAcronymMode", "0"}, {"isAlphanumericModeUsingSearchTyping", "1"},
             {"customCandiDisplayFontSize", "24"}, {"CandidateUseVerticalMode", "0"}, {"CandidateUpdownByLine", "0"},
             {"customCandidateKeysets", "asdfghjk"}, {"mapCodeType", "3"}, {"enableTypingTTS", "1"},
             {"enableSpeech", "1"}});
    // Set before the window opens, since the controls are filled while the layout loads.
    UserDefaults::standard().setBool("EnableNotifyAlphanumericMode", true);
    MVPWindowController& window = open();
    // _fieldPhraseMode has no counterpart among the prepared values: it is shown checked
    // regardless of the file.
    const ShownCase cases[] = {
        {"_fieldSwitchingAlphanumericModeByCapsLock", "0"}, {"_fieldNotifyAlphanumericMode", "1"},
        {"_fieldSpaceKeyFunc", "1"},                         {"_fieldShowCandidateBeforeCurrentCursor", "1"},
        {"_fieldClearOnError", "0"},                         {"_fieldWarningBeep", "0"},
        {"_fieldSubSeqMode", "0"},                           {"_fieldAcronymMode", "0"},
        {"_fieldAlphanumericModeUsingSearchTyping", "1"},    {"_fieldPhraseMode", "1"},
        {"_fieldCandidateFontSize", "24"},                   {"_fieldCandidateMode", "0"},
        {"_fieldCandidateUpdownKey", "0"},                   {"_fieldCandidateSelectKeys", "asdfghjk"},
        {"_fieldMappingCodeType", "3"},                      {"_fieldTypeAndSpeak", "1"},
        {"_fieldSpeech", "1"},
    };
    for (const ShownCase& c : cases) EXPECT_EQ(shown(control(window, c.outlet)), c.expected) << c.outlet;
    // Speech is stored as on while the only voice is English. Showing that must not raise the
    // alert that a click by the user would.
    EXPECT_TRUE(modals.log().empty()) << "showing values asks nothing";
}

struct ChangeCase {
    const char* outlet;
    const char* value;  // a tag, a state or an item's title
    const char* key;
    const char* stored;
};

TEST_F(PreferencesWindowTest, AChangeIsStoredAtOnce) {
    // Makes the select keys start away from "123456789", so that choosing that item is a real
    // change.
    prepare({{"customCandidateKeysets", "asdfghjkl"}});
    MVPWindowController& window = open();
    // The rows run in order on one window, and rows of the same control build on each other: the
    // space key goes from its default 2 to 1 and then to 0. The first key set is stored as an
    // empty string, the others as their titles.
    const ChangeCase cases[] = {
        {"_fieldSwitchingAlphanumericModeByCapsLock", "0", "capslockSwitch", "0"},
        {"_fieldSpaceKeyFunc", "1", "spaceBehavior", "1"},
        {"_fieldSpaceKeyFunc", "0", "spaceBehavior", "0"},
        {"_fieldShowCandidateBeforeCurrentCursor", "1", "isShowCandidateBeforeCurrentCursor", "1"},
        {"_fieldClearOnError", "0", "clearSequenceOnError", "0"},
        {"_fieldWarningBeep", "0", "warningBeep", "0"},
        {"_fieldSubSeqMode", "0", "enableSubSeqMode", "0"},
        {"_fieldAcronymMode", "0", "enableAcronymMode", "0"},
        {"_fieldAlphanumericModeUsingSearchTyping", "1", "isAlphanumericModeUsingSearchTyping", "1"},
        {"_fieldCandidateFontSize", "72", "customCandiDisplayFontSize", "72"},
        {"_fieldCandidateFontSize", "12", "customCandiDisplayFontSize", "12"},
        {"_fieldCandidateMode", "0", "CandidateUseVerticalMode", "0"},
        {"_fieldCandidateUpdownKey", "0", "CandidateUpdownByLine", "0"},
        {"_fieldCandidateSelectKeys", "123456789", "customCandidateKeysets", ""},
        {"_fieldCandidateSelectKeys", "asdfghjk", "customCandidateKeysets", "asdfghjk"},
        {"_fieldCandidateSelectKeys", "12345678", "customCandidateKeysets", "12345678"},
        {"_fieldMappingCodeType", "4", "mapCodeType", "4"},
        {"_fieldMappingCodeType", "2", "mapCodeType", "2"},
    };
    for (const ChangeCase& c : cases) {
        Control* changed = control(window, c.outlet);
        // Asserted because the next line would otherwise report a missing control as a refused
        // choice.
        ASSERT_NE(changed, nullptr) << c.outlet;
        EXPECT_TRUE(choose(changed, c.value)) << c.outlet << " = " << c.value;
        EXPECT_EQ(stored(c.key), c.stored) << c.outlet << " = " << c.value;
    }
}

// Every control of every pane, in the order of its view tree.
void collectControls(View& view, std::vector<Control*>& out) {
    const auto* label = dynamic_cast<TextField*>(&view);
    // A text field that cannot be edited is only a label and is left out. The view itself is added
    // before its subviews, which gives the order of the tree.
    if (auto* c = dynamic_cast<Control*>(&view); c && !(label && !label->isEditable())) out.push_back(c);
    for (const auto& sub : view.subviews()) collectControls(*sub, out);
}

struct SavedCase {
    const char* outlet;
    const char* value;   // what the user chooses; "" for a control that stores nothing
    const char* key;     // where it is stored
    bool userDefault;    // in the application's preference domain rather than config.xml
    const char* stored;  // what a fresh store over the same file reads
};

// Each change is on disk when the control's action returns: a store of its own over the same
// files (config.xml and the preference domain's file) reads it.
TEST_F(PreferencesWindowTest, EveryControlsChangeIsOnDiskWhenTheActionReturns) {
    // With a Chinese voice the speech boxes can be switched on; with the fixture's English one the
    // clicks would be undone and nothing stored.
    voice("zh-TW");
    MVPWindowController& window = open();
    // Two rows have an empty value, the phrase box and the test button. They are listed so that
    // their controls are known, but the loop does not operate them. A new control needs a row
    // here, or the test fails.
    const SavedCase cases[] = {
        {"_fieldSwitchingAlphanumericModeByCapsLock", "0", "capslockSwitch", false, "0"},
        {"_fieldNotifyAlphanumericMode", "1", "EnableNotifyAlphanumericMode", true, "1"},
        {"_fieldSpaceKeyFunc", "0", "spaceBehavior", false, "0"},
        {"_fieldShowCandidateBeforeCurrentCursor", "1", "isShowCandidateBeforeCurrentCursor", false, "1"},
        {"_fieldClearOnError", "0", "clearSequenceOnError", false, "0"},
        {"_fieldWarningBeep", "0", "warningBeep", false, "0"},
        {"_fieldSubSeqMode", "0", "enableSubSeqMode", false, "0"},
        {"_fieldAcronymMode", "0", "enableAcronymMode", false, "0"},
        {"_fieldAlphanumericModeUsingSearchTyping", "1", "isAlphanumericModeUsingSearchTyping", false, "1"},
        {"_fieldPhraseMode", "", "", false, ""},
        {"_fieldCandidateFontSize", "30", "customCandiDisplayFontSize", false, "30"},
        {"_fieldCandidateMode", "0", "CandidateUseVerticalMode", false, "0"},
        {"_fieldCandidateUpdownKey", "0", "CandidateUpdownByLine", false, "0"},
        {"_fieldCandidateSelectKeys", "asdfghjkl", "customCandidateKeysets", false, "asdfghjkl"},
        {"_fieldMappingCodeType", "3", "mapCodeType", false, "3"},
        {"_fieldTypeAndSpeak", "1", "enableTypingTTS", false, "1"},
        {"_fieldSpeech", "1", "enableSpeech", false, "1"},
        {"_buttonTestSpeech", "", "", false, ""},
    };
    std::vector<Control*> controls;
    // The casts give all three elements one type, without which the braces could not be deduced as
    // a list.
    for (MVPBaseViewController* pane : {static_cast<MVPBaseViewController*>(window.generalViewController()),
                                        static_cast<MVPBaseViewController*>(window.windowViewController()),
                                        static_cast<MVPBaseViewController*>(window.otherViewController())})
        collectControls(*pane->view(), controls);
    for (Control* c : controls) {
        const auto it = std::find_if(std::begin(cases), std::end(cases),
                                     [c](const SavedCase& k) { return c->outletName() == k.outlet; });
        ASSERT_NE(it, std::end(cases)) << "a control the test does not know: " << c->outletName();
        if (*it->value == '\0') continue;
        // The answer has to be queued beforehand, because the sheet is opened and answered within
        // the click.
        if (std::string(it->outlet) == "_fieldSpeech") modals.responder.queueButton("OK");  // the explanation
        ASSERT_TRUE(choose(c, it->value)) << it->outlet;
        ASSERT_EQ(shown(c), it->value) << it->outlet;
        std::string onDisk;
        if (it->userDefault) {
            // A second domain object of the same name reads the file for itself, where the shared
            // defaults could answer from memory.
            PreferenceDomain fresh(UserDefaults::standard().name());
            bool found = false;
            const bool value = fresh.boolValue(it->key, &found);
            onDisk = found ? (value ? "1" : "0") : "(missing)";
        } else {
            onDisk = stored(it->key);
        }
        EXPECT_EQ(onDisk, it->stored) << it->outlet;
    }
    // Each control has found a row; equal counts then show, as long as outlet names do not repeat,
    // that no row is left without its control.
    EXPECT_EQ(controls.size(), std::size(cases)) << "every control was gone through";
}

TEST_F(PreferencesWindowTest, TheNoticeChoiceIsAUserDefaultTrueOnlyForItsFirstCell) {
    MVPWindowController& window = open();
    auto* notify = static_cast<RadioGroup*>(control(window, "_fieldNotifyAlphanumericMode"));
    ASSERT_NE(notify, nullptr);
    // SetUp removed the default, so a missing value shows as the cell with tag 0.
    EXPECT_EQ(notify->selectedTag(), 0);
    ASSERT_TRUE(notify->chooseCellWithTag(1));
    EXPECT_TRUE(UserDefaults::standard().boolValue("EnableNotifyAlphanumericMode"));
    ASSERT_TRUE(notify->chooseCellWithTag(0));
    EXPECT_FALSE(UserDefaults::standard().boolValue("EnableNotifyAlphanumericMode"));
}

TEST_F(PreferencesWindowTest, ThePhraseModeBoxIsCheckedAgainEachTimeThePanesLoad) {
    MVPWindowController& window = open();
    auto* phrase = static_cast<CheckBox*>(control(window, "_fieldPhraseMode"));
    ASSERT_NE(phrase, nullptr);
    EXPECT_EQ(phrase->state(), 1);
    // The whole file is compared, not one key, as the box has no key that could be looked up.
    const std::string before = ZeltoTest::readFile(config);
    ASSERT_TRUE(phrase->performClick());
    EXPECT_EQ(phrase->state(), 0);
    EXPECT_EQ(ZeltoTest::readFile(config), before) << "the box stores nothing";
    // Loads into the same pane again, with the box still unchecked from the click. The check mark
    // has to come back although nothing was stored.
    window.generalViewController()->loadPreferences(&window.configHandler());
    EXPECT_EQ(phrase->state(), 1);
}

TEST_F(PreferencesWindowTest, WithoutAChineseVoiceSpeechCannotBeTurnedOn) {
    MVPWindowController& window = open();
    MVPOtherViewController& other = *window.otherViewController();
    // 5 is a value that neither state of a box would write. If a refused click stored anything, 0
    // or 1 included, the 5 would be gone.
    storeElsewhere("enableSpeech", "5");
    storeElsewhere("enableTypingTTS", "5");

    // Answers are queued one per sheet and just before the click that opens it.
    modals.responder.queueButton(localized("Cancel"));
    ASSERT_TRUE(other._fieldSpeech->performClick());
    ASSERT_EQ(modals.log().size(), 1u);
    EXPECT_EQ(modals.log()[0].kind, ModalKind::AlertSheet);
    EXPECT_EQ(modals.log()[0].message, localized("TTS Tips"));
    EXPECT_EQ(modals.log()[0].buttons, (std::vector<std::string>{localized("Ok"), localized("Cancel")}));
    // The click had turned the box on; after the refusal it must show off, while the file keeps
    // its value.
    EXPECT_EQ(other._fieldSpeech->state(), 0) << "the box goes off again";
    EXPECT_EQ(stored("enableSpeech"), "5") << "nothing is stored";
    EXPECT_TRUE(Workspace::shared().openedFiles().empty()) << "Cancel opens nothing";

    // Ok opens the system's speech settings, but the box goes off all the same, as no Chinese
    // voice has been added by then.
    modals.responder.queueButton(localized("Ok"));
    ASSERT_TRUE(other._fieldTypeAndSpeak->performClick());
    EXPECT_EQ(modals.log().size(), 2u);
    EXPECT_EQ(other._fieldTypeAndSpeak->state(), 0);
    EXPECT_EQ(stored("enableTypingTTS"), "5");
    EXPECT_EQ(Workspace::shared().openedFiles(),
              (std::vector<std::string>{"/System/Library/PreferencePanes/Speech.prefPane"}));

    // The test button goes through the same voice check, so an answer is needed here too.
    modals.responder.queueButton(localized("Cancel"));
    ASSERT_TRUE(other._buttonTestSpeech->performClick());
    EXPECT_TRUE(spoken.empty()) << "the test button speaks nothing";
}

TEST_F(PreferencesWindowTest, TurningSpeechOffNeverAsks) {
    // Both boxes start on, so one click turns each off. The voice is the English one, and still no
    // sheet may appear, because the check concerns turning speech on.
    prepare({{"enableSpeech", "1"}, {"enableTypingTTS", "1"}});
    MVPWindowController& window = open();
    MVPOtherViewController& other = *window.otherViewController();
    ASSERT_TRUE(other._fieldSpeech->performClick());
    ASSERT_TRUE(other._fieldTypeAndSpeak->performClick());
    EXPECT_TRUE(modals.log().empty());
    EXPECT_EQ(stored("enableSpeech"), "0");
    EXPECT_EQ(stored("enableTypingTTS"), "0");
}

TEST_F(PreferencesWindowTest, WithAChineseVoiceSpeechIsExplainedStoredAndTested) {
    voice("zh-TW");
    MVPWindowController& window = open();
    MVPOtherViewController& other = *window.otherViewController();
    // This is the literal "OK", not the localized "Ok" of the voice alert above; the two sheets
    // have different buttons.
    modals.responder.queueButton("OK");
    ASSERT_TRUE(other._fieldSpeech->performClick());
    ASSERT_EQ(modals.log().size(), 1u);
    EXPECT_EQ(modals.log()[0].message, localized("Tips"));
    EXPECT_EQ(modals.log()[0].informativeText, localized("Text Speacking Tips"));
    EXPECT_EQ(stored("enableSpeech"), "1");
    ASSERT_TRUE(other._fieldTypeAndSpeak->performClick());
    // The count is still 1 from the speech box, so the second box opened no sheet.
    EXPECT_EQ(modals.log().size(), 1u) << "type and speak needs no explanation";
    EXPECT_EQ(stored("enableTypingTTS"), "1");
    EXPECT_TRUE(Workspace::shared().openedFiles().empty());

    ASSERT_TRUE(other._buttonTestSpeech->performClick());
    // Exactly one utterance after the button was pressed also shows that switching the two boxes
    // on spoke nothing.
    ASSERT_EQ(spoken.size(), 1u);
    EXPECT_EQ(spoken[0].text, "澤拓輸入法真好");
    EXPECT_FLOAT_EQ(spoken[0].volume, 1.0f);
    EXPECT_FLOAT_EQ(spoken[0].rate, 160);
}

struct FrameCase {
    const char* name;
    bool hasView;
    Size view;
    Rect before;
    Rect after;
};

// googletest finds this by argument-dependent lookup and prints the case's name. Without it a
// failure would show the struct as raw bytes.
void PrintTo(const FrameCase& c, std::ostream* out) { *out << c.name; }

class ActiveViewTest : public PreferencesWindowTest, public testing::WithParamInterface<FrameCase> {};

TEST_P(ActiveViewTest, TheWindowTakesTheViewsSizeBelowTheSameTopEdge) {
    const FrameCase& c = GetParam();
    MVPWindowController& window = open();
    // The starting frame is set directly, so the result depends on the case's numbers and not on
    // where the window was centred.
    window.window()->setFrame(c.before, false);
    MVPBaseViewController* pane = window.windowViewController();
    // Stays null in the case without a view, which setActiveView has to accept.
    View* view = nullptr;
    if (c.hasView) {
        view = pane->view();
        view->setFrameSize(c.view);
    }
    window.setActiveView(view, false);
    // The frame is read straight after the call, with no clock advance, since the change is
    // requested without animation.
    EXPECT_EQ(window.window()->frame(), c.after);
    EXPECT_EQ(window.window()->frame().maxY(), c.before.maxY());
    View* content = window.window()->contentView();
    if (c.hasView) {
        ASSERT_EQ(content->subviews().size(), 1u);
        EXPECT_EQ(content->subviews()[0].get(), view);
        EXPECT_EQ(view->frame(), Rect(Point{}, c.view));
    }
    // The general pane was put in by open(). It must lose its superview, not just be covered.
    EXPECT_EQ(window.generalViewController()->view()->superview(), nullptr) << "the pane shown before is taken out";
}

// The window is 75 higher than its view, and its top edge stays put. For taller_pane the top is
// 200 + 100 = 300 and the new height 300 + 75 = 375, so y becomes 300 - 375 = -75. Without a view
// the height is 75 and the width 0: the top of 500 gives y = 425.
const FrameCase kFrameCases[] = {
    {"taller_pane", true, {560, 300}, Rect(100, 200, 400, 100), Rect(100, -75, 560, 375)},
    {"shorter_pane", true, {300, 50}, Rect(10, 400, 560, 500), Rect(10, 775, 300, 125)},
    {"same_size", true, {560, 325}, Rect(0, 0, 560, 400), Rect(0, 0, 560, 400)},
    {"no_view", false, {0, 0}, Rect(40, 100, 560, 400), Rect(40, 425, 0, 75)},
};

// The name becomes part of the test's name, so it may hold only letters, digits and underscores
// and must be unique.
INSTANTIATE_TEST_SUITE_P(Frames, ActiveViewTest, testing::ValuesIn(kFrameCases),
                         [](const testing::TestParamInfo<FrameCase>& info) { return std::string(info.param.name); });

TEST_F(PreferencesWindowTest, TheToolbarSwitchesPanesWithTheirTitles) {
    MVPWindowController& window = open();
    Toolbar* toolbar = window.window()->toolbar();
    ASSERT_NE(toolbar, nullptr);
    // The controller's list and the toolbar's own list are checked separately, because the toolbar
    // could hold different items from those its controller offers.
    EXPECT_EQ(window.toolbarSelectableItemIdentifiers(), (std::vector<std::string>{"General", "Window", "Other"}));
    EXPECT_EQ(toolbar->selectableItemIdentifiers(), (std::vector<std::string>{"General", "Window", "Other"}));
    EXPECT_EQ(window.window()->title(), localized("General Settings"));
    View* content = window.window()->contentView();
    ASSERT_EQ(content->subviews().size(), 1u);
    EXPECT_EQ(content->subviews()[0].get(), window.generalViewController()->view());

    // General is already shown after opening, so it comes last; that way each click is a real
    // switch, including the one back.
    const struct {
        const char* identifier;
        MVPBaseViewController* pane;
        const char* title;
    } cases[] = {
        {"Window", window.windowViewController(), "Candidate Settings"},
        {"Other", window.otherViewController(), "Other Settings"},
        {"General", window.generalViewController(), "General Settings"},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(toolbar->clickItem(c.identifier));
        EXPECT_EQ(toolbar->selectedItemIdentifier(), c.identifier);
        EXPECT_EQ(window.window()->title(), localized(c.title)) << c.identifier;
        ASSERT_EQ(content->subviews().size(), 1u) << c.identifier;
        EXPECT_EQ(content->subviews()[0].get(), c.pane->view()) << c.identifier;
        // Switching through the toolbar resizes over time. The test clock is moved on half a
        // second and the run loop emptied before the frame is compared with the view's height plus
        // 75.
        clock.advance(0.5);
        RunLoop::main().runUntilIdle();
        EXPECT_EQ(window.window()->frame().size.height, c.pane->view()->frame().height() + 75) << c.identifier;
    }

    const Rect frame = window.window()->frame();
    // No pane has this identifier, so title, content and frame must all stay as the last switch to
    // General left them.
    window.changeView("Help");
    EXPECT_EQ(window.window()->title(), localized("General Settings"));
    EXPECT_EQ(content->subviews()[0].get(), window.generalViewController()->view());
    EXPECT_EQ(window.window()->frame(), frame);
}

TEST_F(PreferencesWindowTest, LoadingCentresTheWindowAndSelectsGeneral) {
    MVPWindowController& window = open();
    // The centre is that of the visible frame, the area left over by bars and docks, not of the
    // full screen.
    const Rect area = Screens::shared().mainScreen()->visibleFrame;
    const Rect frame = window.window()->frame();
    EXPECT_DOUBLE_EQ(frame.midX(), area.midX());
    EXPECT_DOUBLE_EQ(frame.midY(), area.midY());
    EXPECT_EQ(window.window()->toolbar()->selectedItemIdentifier(), "General");
    // Moves away from both expected results, another pane and a corner of the screen, so that the
    // second windowDidLoad has something to undo.
    window.window()->toolbar()->clickItem("Other");
    window.window()->setFrameOrigin(Point{0, 0});
    window.windowDidLoad();
    EXPECT_EQ(window.window()->toolbar()->selectedItemIdentifier(), "General");
    EXPECT_DOUBLE_EQ(window.window()->frame().midX(), area.midX());
}

}  // namespace
