// The recording modules, contexts and filters, and the manager fixture over them.
#include "ManagerTestSupport.h"

#include <algorithm>

#include "framework/VovuDezezev/OVKey.h"
#include "framework/VovuDezezev/OVKeyValueMapImpl.h"
#include "platform/Locale.h"
#include "platform/NotificationCenter.h"
#include "platform/UserDefaults.h"
#include "util/AVDictionary.h"
#include "util/AVFolder.h"

namespace HostTest {

// Supplies the recording side of the module manager tests and the fixture that wires it up. The
// fixture passes the manager a set of factories and callbacks; the modules, contexts and filters
// they make write into the fixture's journal, counters and lists, which the tests read afterwards.
// This context notes each key before deciding on it, so refused keys are recorded too. Settings go
// through short-lived stores over config.xml, apart from the manager's own, so they show what is
// really on disk.
bool RecordingContext::handleKey(VovuDezezev::OVKey* key, VovuDezezev::OVTextBuffer* readingText,
                                 VovuDezezev::OVTextBuffer* composingText, VovuDezezev::OVCandidateService*,
                                 VovuDezezev::OVLoaderService*)
{
    ReceivedKey received;
    received.code = key->keyCode();
    received.text = key->receivedString();
    received.ctrl = key->isCtrlPressed();
    received.shift = key->isShiftPressed();
    received.alt = key->isAltPressed();
    received.command = key->isCommandPressed();
    received.capsLock = key->isCapsLockOn();
    received.numLock = key->isNumLockOn();
    received.fullWidth = key->isFullWidthMode();
    received.alphanumeric = key->isAlphanumericMode();
    received.commandType = key->commandType();
    m_journal.keys.push_back(received);
    // A command key, such as the mode switch, counts as handled and leaves both texts alone.
    if (key->commandType() != VovuDezezev::OVKeyInterface::Ordinary) return true;
    // Return with nothing composed drops through to the final false, so the caller sees it as not
    // handled.
    if (key->keyCode() == 13 && !composingText->isEmpty()) {
        composingText->commit();
        readingText->clear();
        return true;
    }
    if (key->keyCode() == '!') {
        // A notice as the engines show one: the reading text's tooltip.
        readingText->showToolTip("notice");
        return true;
    }
    // A letter with Ctrl held is refused, like the digits and capitals outside this range.
    if (key->keyCode() >= 'a' && key->keyCode() <= 'z' && !key->isCtrlPressed()) {
        composingText->appendText(key->receivedString(), true);
        composingText->updateDisplay();
        return true;
    }
    return false;
}

bool RecordingContext::candidateSelected(VovuDezezev::OVCandidateService*, VovuDezezev::OVTextBuffer*,
                                         VovuDezezev::OVTextBuffer* composingText, VovuDezezev::OVLoaderService*,
                                         std::size_t index, std::size_t row)
{
    // The click is recorded before it is judged, so a refused one can still be seen in the events.
    m_journal.events.push_back(m_name + ":click " + std::to_string(index) + "," + std::to_string(row));
    // Nine columns of the first row are taken: index 8 commits "#8", while index 9 or row 1 is
    // refused and commits nothing.
    if (row != 0 || index > 8) return false;
    composingText->commit("#" + std::to_string(index));
    return true;
}

VovuDezezev::OVEventHandlingContext* RecordingInputMethod::createContext()
{
    ++m_journal.contextsMade;
    log("createContext");
    // The count was raised above, so the first context made is named with "#1" and each later one
    // gets a name of its own in the events.
    return new RecordingContext(m_journal, m_identifier + "#" + std::to_string(m_journal.contextsMade));
}

ManagerFixture::ManagerFixture() : homeVariable("HOME", home.path()), languages("LANGUAGE", "zh_TW")
{
    // A test may have replaced the preferred languages, so that choice is dropped and LANGUAGE set
    // above decides again.
    ZeltoPlatform::Locale::resetPreferredLanguages();
    ZeltoPlatform::UserDefaults::standard().synchronize();
    // Listening to any sender lets the fixture subscribe before a manager exists and count for
    // each one it makes.
    ZeltoPlatform::NotificationCenter::defaultCenter().addObserver(
        this, OVModuleManagerDidUpdateActiveInputMethodNotification, ZeltoPlatform::NotificationCenter::kAnySender,
        [this](const ZeltoPlatform::Notification&) { ++m_changeNotices; });
}

ManagerFixture::~ManagerFixture()
{
    // The callback holds this fixture, so it is taken away before anything else is torn down.
    ZeltoPlatform::NotificationCenter::defaultCenter().removeObserver(this);
    // Contexts count themselves out in the journal when destroyed, so the manager goes while the
    // journal still exists.
    manager.reset();
    // The process keeps one user-defaults object: leave it as a fresh home would read it.
    ZeltoPlatform::PreferenceDomain& defaults = ZeltoPlatform::UserDefaults::standard();
    for (const char* key : {OVNotifyAlphanumericMode, OVFullWidthModeEnabledKey, OVAlphanumericKeyboardLayoutKey,
                            OVCandidateTextFontNameKey}) {
        defaults.remove(key);
    }
    // HOME still names the temporary folder here, as the members are destroyed after this body.
    defaults.synchronize();
}

OVModuleManager& ManagerFixture::makeManager(const std::vector<std::string>& methodIdentifiers,
                                             const std::vector<std::string>& filterIdentifiers)
{
    OVModuleManager::Services services;
    services.loaderService = [this](OVModuleManager&) {
        auto made = std::make_unique<FrameworkTest::RecordingLoaderService>();
        // The manager takes ownership and the fixture keeps a plain pointer, which is valid only
        // while that manager lives.
        loader = made.get();
        return made;
    };
    services.candidateService = [this](VovuDezezev::OVLoaderService*) {
        auto made = std::make_unique<FrameworkTest::RecordingCandidateService>();
        candidates = made.get();
        return made;
    };
    // The identifiers are copied into the lambda because it may run after this function has
    // returned and its arguments are gone.
    services.inputMethods = [this, methodIdentifiers](AVDictionary&, VovuDezezev::OVLoaderService&) {
        std::vector<std::unique_ptr<VovuDezezev::OVInputMethod>> made;
        for (const std::string& identifier : methodIdentifiers) {
            // The lists english and unusable are looked up when the factory runs, so a test must
            // fill them before the modules are loaded.
            bool chinese = std::find(english.begin(), english.end(), identifier) == english.end();
            bool usable = std::find(unusable.begin(), unusable.end(), identifier) == unusable.end();
            made.push_back(std::make_unique<RecordingInputMethod>(journal, identifier, chinese, usable));
        }
        return made;
    };
    services.outputFilters = [this, filterIdentifiers] {
        std::vector<std::unique_ptr<OVOutputFilter>> made;
        // Every filter counts into the same filterCalls, so a test sees whether any filter ran,
        // not which.
        for (const std::string& identifier : filterIdentifiers) made.push_back(std::make_unique<BracketFilter>(identifier, filterCalls));
        return made;
    };
    services.keyValueMap = [](const std::string&) {
        // The identifier is ignored and each request gets a new map, so a saved configuration does
        // not carry over to the next one.
        return std::make_unique<FrameworkTest::MemoryKeyValueMapImpl>(true);
    };
    services.notify = [this](const std::string& text) { notices.push_back(text); };
    services.showToolTip = [this](const std::string& text, ZeltoPlatform::Point origin, bool fromTopLeft) {
        // Coordinates lose their fraction: a text at 10.7, 20.2 from the top left is kept as
        // "text@10,20 top".
        toolTips.push_back(text + "@" + std::to_string(static_cast<int>(origin.x)) + "," +
                           std::to_string(static_cast<int>(origin.y)) + (fromTopLeft ? " top" : " bottom"));
    };
    services.hideToolTip = [this] { ++toolTipHides; };
    // A second call builds the new manager first and then destroys the old one, so references to
    // the old one end here.
    manager = std::make_unique<OVModuleManager>(std::move(services));
    return *manager;
}

namespace {

std::string configPath()
{
    // The folder has to exist before a store can write config.xml into it.
    AVFolder::getInstance()->ensureUserDataFolderExist();
    return AVFolder::getInstance()->userDataDir().addSubPath(std::string("config.xml")).toU8();
}

}  // namespace

void ManagerFixture::storeSetting(const std::string& key, const std::string& value)
{
    AVDictionary store(configPath());
    // Without automatic flushing the value would stay in this local store. A manager that has
    // already read the file sees the change when it synchronizes its settings.
    store.setAutoFlush(true);
    store.getGlobalDict()->setString(key, value);
}

std::string ManagerFixture::globalSetting(const std::string& key)
{
    // A new store for each question reads the file as it is now, so a change the manager has not
    // yet written stays invisible.
    AVDictionary store(configPath());
    return store.getGlobalDict()->getString(key);
}

void ManagerFixture::setUserDefault(const std::string& key, bool value)
{
    ZeltoPlatform::PreferenceDomain& defaults = ZeltoPlatform::UserDefaults::standard();
    defaults.setBool(key, value);
    defaults.synchronize();
}

}  // namespace HostTest
