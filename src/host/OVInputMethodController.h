// One client connection's controller: its composing and reading texts, its context of the active
// input method, the marked text, commits through the output filter and the key events.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "framework/VovuDezezev/OVTextBufferImpl.h"
#include "platform/InputController.h"

class OVModuleManager;

namespace ZeltoPlatform {
struct Notification;
class SpeechSynthesizer;
}

namespace VovuDezezev {
class OVEventHandlingContext;
class OVKey;
}  // namespace VovuDezezev

class OVInputMethodController : public ZeltoPlatform::InputController {
public:
    /// Both text buffers, no context; observes the manager's change of input method for its whole
    /// life. The manager must outlive the controller.
    OVInputMethodController(ZeltoPlatform::Client& client, OVModuleManager& manager);
    /// Removes every observation; deletes the context without stopping it.
    ~OVInputMethodController() override;
    OVInputMethodController(const OVInputMethodController&) = delete;
    OVInputMethodController& operator=(const OVInputMethodController&) = delete;

    /// Key down, modifier flags changed and left mouse down (0x1402).
    std::uint64_t recognizedEvents(ZeltoPlatform::Client& client) override;
    void activateServer(ZeltoPlatform::Client& client) override;
    void deactivateServer(ZeltoPlatform::Client& client) override;
    /// Inserts the committed text through the output filter; with nothing committed the context
    /// is restarted. In a Terminal client it only schedules a marked-text update.
    void commitComposition(ZeltoPlatform::Client& client) override;
    /// Sets the marked text when either buffer changed, then places the candidate panel and the
    /// tooltip at the caret.
    void updateClientComposingBuffer(ZeltoPlatform::Client& client);
    /// The active input method changed: the composition is discarded and the context replaced.
    void handleInputMethodChange();
    /// A candidate was clicked at (column, row).
    void handleCandidateSelected(const ZeltoPlatform::Notification& notification);
    /// Asks the application delegate for the preferences window, then activates the application.
    void showPreferences();
    /// The system's preferences command: the same.
    void showPreferences(ZeltoPlatform::Client&) override { showPreferences(); }

    // The input menu.

    /// The input methods (all but "ZODOVerezud"), the output filters, full width, the two speech
    /// items (without action unless "enableSpeech" is on), the editor, the custom tables, the
    /// preferences and the about panel, with separators between the groups.
    ZeltoPlatform::Menu menu() override;
    /// "Method - " and the English name outside a "zh" locale, else the Chinese name; "_" as " ".
    std::string inputMethodMenuTitle(const std::string& identifier) const;
    /// Selects the represented object of the chosen item; nothing without an item.
    void changeInputMethodAction(const ZeltoPlatform::MenuActionInfo& info);
    /// The same for output filters; the active filter again turns filtering off.
    void changeOutputfiliterAction(const ZeltoPlatform::MenuActionInfo& info);
    void toggleFullWidthModeAction();
    /// Speaks the pasteboard's text (or "澤拓輸入法真好") at volume 1.0 and 160 words a minute,
    /// started on the main loop with the controller's synthesizer (made when it has none).
    void startSpeakWord();
    /// Stops speaking at a word boundary and drops the synthesizer.
    void stopSpeakWord();
    /// The user-dictionary editor's window, then the application activated.
    void showUserDictEditorAction();
    /// The custom-table manager's window, then the application activated.
    void showCustomizedInputMethodAction();
    /// The standard about panel, then the application activated.
    void showAboutAction();
    /// Opens the bundle's https user-guide address ("ZTUserGuideURL") in the browser.
    void openUserGuideAction();
    /// The synthesizer of the speech commands; null until Start Speaking.
    ZeltoPlatform::SpeechSynthesizer* speechSynthesizer() const { return m_speech.get(); }

    /// Turns a platform event into a framework key for the context; true when consumed.
    bool handleEvent(const ZeltoPlatform::Event& event, ZeltoPlatform::Client& client) override;
    /// The common road of a framework key: the Control shortcuts, Command keys to the client, then
    /// the context and the client's update.
    bool handleOVKey(VovuDezezev::OVKey& key, ZeltoPlatform::Client& client);
    /// With Control held, onKeyCtrl.
    bool onControlEvent(const VovuDezezev::OVKey& key);
    /// The Control shortcut of the key's code ('-', '=', '\', ']'); false for any other code.
    bool onKeyCtrl(const VovuDezezev::OVKey& key);
    /// Control + '7' goes to the client.
    bool forZeltoMacNotHandled(const VovuDezezev::OVKey& key) const;

    VovuDezezev::OVTextBufferImpl& composingText() { return m_composingText; }
    VovuDezezev::OVTextBufferImpl& readingText() { return m_readingText; }
    VovuDezezev::OVEventHandlingContext* inputMethodContext() const { return m_inputMethodContext.get(); }
    ZeltoPlatform::Client* currentClient() const { return m_currentClient; }

private:
    void setEmptyMarkedText(ZeltoPlatform::Client& client);
    // The composing text the user sees goes to the client (through commitComposition), the reading
    // leaves the marked text, and both buffers, the panels and the tooltip are cleared.
    void commitShownText(ZeltoPlatform::Client& client);
    void hideToolTip();
    bool activeIsChinese() const;

    OVModuleManager& m_manager;
    VovuDezezev::OVTextBufferImpl m_composingText;
    VovuDezezev::OVTextBufferImpl m_readingText;
    std::unique_ptr<VovuDezezev::OVEventHandlingContext> m_inputMethodContext;
    std::uint64_t m_lastModifier = 0;
    bool m_isSoloShift = false;
    ZeltoPlatform::Client* m_currentClient = nullptr;
    std::uint64_t m_soloShiftHeldFrom = 0;
    // Scheduled updates check it: the controller may be gone when they run.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    // Candidate clicks are observed under this owner, apart from the change of input method.
    const char m_candidateObserver = 0;
    // Shared with the start a Start Speaking schedules, which finds it gone after a stop.
    std::shared_ptr<ZeltoPlatform::SpeechSynthesizer> m_speech;
};
