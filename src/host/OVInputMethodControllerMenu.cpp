// The input menu: input methods, output filters, full width, speech, and the host's windows.
#include "host/OVInputMethodController.h"

#include "host/MVPConfigHandler.h"
#include "host/OVModuleManager.h"
#include "host/ZTCINManagerWindowController.h"
#include "host/ZTUserDictEditorWindowController.h"
#include "platform/Application.h"
#include "platform/Bundle.h"
#include "platform/InputEvent.h"
#include "platform/RunLoop.h"
#include "platform/SpeechSynthesizer.h"
#include "platform/SystemServices.h"

using ZeltoPlatform::Menu;
using ZeltoPlatform::MenuActionInfo;

namespace {

// Builds the input menu from the module manager's present state and carries out the commands
// behind it. Each call of menu() asks the manager afresh for identifiers and selections, and
// stores an identifier in the method and filter items; the change actions get the clicked item
// back in their info and pass that identifier to the manager. Speech works through m_speech, which
// the first start makes and a stop drops. The window commands show their window first and then
// bring the application to the front.
std::string localized(const std::string& key) { return ZeltoPlatform::Bundle::main().localizedString(key); }

constexpr std::uint64_t kControlCommand = ZeltoPlatform::kControlModifier | ZeltoPlatform::kCommandModifier;
const char* const kEnglishMethod = "ZODOVerezud";
const char* const kSpokenWhenEmpty = "澤拓輸入法真好";
const char* const kUserGuideKey = "ZTUserGuideURL";

// The pointer looks into the caller's info map, so it must not be kept after the action returns.
// It is null when the info carries no menu item, and both change actions then do nothing.
const ZeltoPlatform::MenuItem* chosenItem(const MenuActionInfo& info) {
    const auto found = info.find(ZeltoPlatform::kMenuItemKey);
    return found == info.end() ? nullptr : &found->second;
}

void activateApplication() { ZeltoPlatform::Application::shared().activateIgnoringOtherApps(true); }

}  // namespace

// The prefix is added when the locale does not contain "zh", and underscores are replaced after
// joining, so they vanish from prefix and name alike. With locale "en", a name "A_B" and the
// prefix left untranslated, the title is "Method - A B". An identifier the manager does not know
// adds no name.
std::string OVInputMethodController::inputMethodMenuTitle(const std::string& identifier) const {
    std::string title;
    if (m_manager.currentLocale().find("zh") == std::string::npos) title = localized("Method - ");
    title += m_manager.localizedInputMethodName(identifier).value_or("");
    for (char& c : title)
        if (c == '_') c = ' ';
    return title;
}

// The handlers capture this, so the returned menu must not be used after the controller is gone.
Menu OVInputMethodController::menu() {
    Menu menu;
    const auto activeMethod = m_manager.activeInputMethodIdentifier();
    for (const std::string& identifier : m_manager.inputMethodIdentifiers()) {
        // Left out of the menu only: the manager still holds this method, and while it is active
        // no method item is checked.
        if (identifier == kEnglishMethod) continue;
        auto& item = menu.addItem(inputMethodMenuTitle(identifier),
                                  [this](const MenuActionInfo& info) { changeInputMethodAction(info); });
        item.representedObject = identifier;
        // An empty optional equals no string, so with no active method every item stays unchecked.
        item.checked = activeMethod == identifier;
    }
    menu.addSeparator();
    const auto activeFilter = m_manager.activeOutputfiliterIdentifier();
    for (const std::string& identifier : m_manager.outputfiliterIdentifiers()) {
        // One filter has a shortcut, Control-Command-G; the others get an empty key and no
        // modifiers.
        const bool simplified = identifier == "OVOFConvTC2SC";
        auto& item = menu.addItem(localized(identifier), [this](const MenuActionInfo& info) { changeOutputfiliterAction(info); },
                                  simplified ? "g" : "", simplified ? kControlCommand : 0);
        item.representedObject = identifier;
        item.checked = activeFilter == identifier;
    }
    menu.addSeparator();
    menu.addItem(localized("Use Full-Width Characters"), [this](const MenuActionInfo&) { toggleFullWidthModeAction(); }, " ",
                 ZeltoPlatform::kShiftModifier)
        .checked = m_manager.fullWidthModeEnabled();
    menu.addSeparator();
    // Read from the file each time: the preferences window may have changed it.
    const bool speech = MVPConfigHandler().isSpeech() != 0;
    // With speech off both speech items stay in the menu but carry an empty action.
    menu.addItem(localized("Start Speaking"),
                 speech ? ZeltoPlatform::MenuAction([this](const MenuActionInfo&) { startSpeakWord(); }) : ZeltoPlatform::MenuAction(),
                 "v", kControlCommand);
    menu.addItem(localized("Stop Speaking"),
                 speech ? ZeltoPlatform::MenuAction([this](const MenuActionInfo&) { stopSpeakWord(); }) : ZeltoPlatform::MenuAction(),
                 "s", kControlCommand);
    menu.addSeparator();
    menu.addItem(localized("User Dictionary Editor"), [this](const MenuActionInfo&) { showUserDictEditorAction(); });
    menu.addItem(localized("Customized Input Method"), [this](const MenuActionInfo&) { showCustomizedInputMethodAction(); });
    menu.addSeparator();
    menu.addItem(localized("ZELTO10 Preferences…"), [this](const MenuActionInfo&) { showPreferences(); });
    menu.addItem(localized("About ZELTO10"), [this](const MenuActionInfo&) { showAboutAction(); });
    return menu;
}

void OVInputMethodController::changeInputMethodAction(const MenuActionInfo& info) {
    // Choosing the method already active is not idle: the manager makes it load its settings
    // again.
    if (const auto* item = chosenItem(info)) m_manager.selectInputMethod(item->representedObject);
}

void OVInputMethodController::changeOutputfiliterAction(const MenuActionInfo& info) {
    // Choosing the checked filter switches it off, because the manager treats a repeated selection
    // as a toggle.
    if (const auto* item = chosenItem(info)) m_manager.selectOutputfiliter(item->representedObject);
}

void OVInputMethodController::toggleFullWidthModeAction() { m_manager.setFullWidthModeEnabled(!m_manager.fullWidthModeEnabled()); }

void OVInputMethodController::startSpeakWord() {
    if (!m_speech) m_speech = ZeltoPlatform::SpeechSynthesizer::makeDefault();
    // The pasteboard is read at the click and copied into the closure, so a later copy does not
    // change what is spoken.
    const std::string text = ZeltoPlatform::Pasteboard::general().string().value_or("");
    // Started from the main loop, never a thread: a Stop Speaking in between drops the synthesizer
    // and the start then finds nothing to speak with.
    std::weak_ptr<ZeltoPlatform::SpeechSynthesizer> speech = m_speech;
    ZeltoPlatform::RunLoop::main().performAfterDelay(0, [speech, text] {
        const auto synthesizer = speech.lock();
        if (!synthesizer) return;
        synthesizer->setVolume(1.0f);
        synthesizer->setRate(160);
        // An empty pasteboard and one without text both arrive here as "", and the fixed phrase is
        // spoken instead.
        synthesizer->startSpeaking(text.empty() ? kSpokenWhenEmpty : text);
    });
}

void OVInputMethodController::stopSpeakWord() {
    if (!m_speech) return;
    m_speech->stopSpeaking();
    // Dropping the last strong reference makes a pending start's lock() fail; the next start makes
    // a new synthesizer.
    m_speech.reset();
}

void OVInputMethodController::showUserDictEditorAction() {
    if (ZTUserDictEditorWindowController* editor = m_manager.userDictEditorWindowController()) editor->show();
    activateApplication();
}

void OVInputMethodController::showCustomizedInputMethodAction() {
    m_manager.customizedInputMethodController().showManagerWindow();
    activateApplication();
}

void OVInputMethodController::showAboutAction() {
    ZeltoPlatform::Application::shared().orderFrontStandardAboutPanel();
    activateApplication();
}

void OVInputMethodController::openUserGuideAction() {
    // An address of the bundle handed to the workspace as it stands: no shell is involved.
    const auto url = ZeltoPlatform::Bundle::main().infoString(kUserGuideKey);
    if (url && url->rfind("https://", 0) == 0) ZeltoPlatform::Workspace::shared().openURL(*url);
}
