// One IBus input context as a client of the platform's input-method server.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/AttributedString.h"
#include "platform/IBusKeyTranslator.h"
#include "platform/IBusPanel.h"
#include "platform/InputMethodClient.h"
#include "platform/Menu.h"

typedef struct _IBusEngine IBusEngine;

namespace ZeltoPlatform {

class IBusServer;

/// The client of one IBus engine instance (IBus makes one per input context): connected to the
/// server while it lives, so it has its own input controller. Key events become platform events;
/// the marked text, the commits, the candidate and notice windows and the input menu go back to
/// IBus as the preedit, committed text, the lookup table, the auxiliary text and the properties.
/// Main thread only.
class IBusEngineContext : public Client {
public:
    /// Connects to the owner's server; the engine must outlive the context.
    IBusEngineContext(IBusEngine* engine, IBusServer& owner);
    /// Ends the composition as a focus out does and disconnects.
    ~IBusEngineContext() override;
    IBusEngineContext(const IBusEngineContext&) = delete;
    IBusEngineContext& operator=(const IBusEngineContext&) = delete;

    /// One key event; true when the input method took it (a release answers as its press did).
    bool processKeyEvent(unsigned keyval, unsigned keycode, unsigned state);
    /// The context got the focus: the client is activated.
    void focusIn();
    /// The context lost the focus, was reset or disabled: the client is deactivated, which ends
    /// the composition; IBus commits it from the preedit (shown in its commit mode), so the
    /// deactivation's own commit is not sent again. After a reset a focused client is activated
    /// again.
    void focusOut();
    void reset();
    /// The caret's rectangle in screen coordinates (y downward), for the candidate window's place.
    void setCursorLocation(int x, int y, int width, int height);
    /// The lookup table's buttons: the keys that page and move the candidate list.
    void pressKey(unsigned keyval);
    /// A property of the input menu was chosen.
    void activateProperty(const std::string& name);
    /// A candidate of the lookup table was clicked (index on the page shown).
    void clickCandidate(unsigned index);
    /// Sends IBus what changed since the last flush: the preedit, and for the focused client the
    /// lookup table and the auxiliary text.
    void flush();
    /// Deactivates and disconnects for good (the server goes away first); later calls do nothing.
    void detach();

    // Client
    void setMarkedText(const AttributedString& text, TextRange selection, TextRange replacement) override;
    void insertText(const std::string& text, TextRange replacement) override;
    bool attributesAt(std::size_t index, Rect& lineRect) override;
    void overrideKeyboard(const std::string& layout) override { m_layout = layout; }
    std::string bundleIdentifier() const override { return "org.freedesktop.IBus"; }
    std::string className() const override { return "IBusInputContext"; }

private:
    bool isFocused() const;
    void settle();  // runs what the event left to the run loop, then flushes
    void flushAfterReply();  // flush once the key's answer has gone
    void flushPreedit();
    void flushPanel();
    void updateProperties(bool force);
    void deactivate();

    IBusEngine* m_engine;
    IBusServer& m_owner;
    bool m_attached = false;
    IBusKeyTranslator m_keys;
    struct Press {
        unsigned keyval;
        unsigned keycode;
    };
    std::vector<Press> m_consumedPresses;  // answered true: their releases are taken too

    AttributedString m_marked;
    TextRange m_selection;
    bool m_preeditDirty = false;
    bool m_preeditShown = false;
    bool m_preeditCommittedByIBus = false;  // while the focus goes: commits are IBus's own
    unsigned m_flushSource = 0;              // the pending flushAfterReply, 0 when none

    IBusPanelState m_panel;  // as last sent
    bool m_panelSent = false;
    std::vector<std::string> m_propertyKeys;  // title and state of each menu item, as last registered
    Rect m_caret{0, 0, 1, 16};
    std::string m_layout;
};

}  // namespace ZeltoPlatform
