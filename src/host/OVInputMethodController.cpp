// The input controller's life cycle: activation, deactivation, commits, the marked text at the
// caret, the change of input method and candidate clicks.
#include "host/OVInputMethodController.h"

#include "framework/VovuDezezev/OVCandidatePanel.h"
#include "framework/VovuDezezev/OVCandidateService.h"
#include "framework/VovuDezezev/OVEventHandlingContext.h"
#include "framework/VovuDezezev/OVInputMethod.h"
#include "framework/VovuDezezev/OVLoaderService.h"
#include "framework/VovuDezezev/OVTextBufferCombinator.h"
#include "host/OVCandidatePanelImplDelegate.h"
#include "host/OVModuleManager.h"
#include "platform/NotificationCenter.h"
#include "platform/RunLoop.h"
#include "platform/SystemServices.h"

using ZeltoPlatform::Client;
using ZeltoPlatform::NotificationCenter;
using ZeltoPlatform::TextRange;

// Runs one client's composition: clicks and keys change the composing and reading buffers,
// updateClientComposingBuffer shows them as marked text, and commitComposition inserts what has
// been committed. Activation provides a client to address and, if needed, a context; deactivation
// commits the shown text and forgets the client but keeps the context. A change of active input
// method, observed from construction on, replaces the context even while no client is active.
OVInputMethodController::OVInputMethodController(Client& client, OVModuleManager& manager) : m_manager(manager)
{
    NotificationCenter::defaultCenter().addObserver(this, OVModuleManagerDidUpdateActiveInputMethodNotification,
                                                    &m_manager,
                                                    [this](const ZeltoPlatform::Notification&) { handleInputMethodChange(); });
}

OVInputMethodController::~OVInputMethodController()
{
    *m_alive = false;
    NotificationCenter::defaultCenter().removeObserver(this);
    // The clicks were registered under the address of this member and not under the controller, so
    // they need a removal of their own.
    NotificationCenter::defaultCenter().removeObserver(&m_candidateObserver);
}

std::uint64_t OVInputMethodController::recognizedEvents(Client&) { return ZeltoPlatform::kInputMethodEventMask; }

void OVInputMethodController::setEmptyMarkedText(Client& client)
{
    client.setMarkedText(ZeltoPlatform::AttributedString(), TextRange{0, 0}, TextRange::notFound());
}

void OVInputMethodController::hideToolTip() { m_manager.hideToolTip(); }

bool OVInputMethodController::activeIsChinese() const
{
    VovuDezezev::OVInputMethod* active = m_manager.activeInputMethod();
    return active && active->isChineseInputMethod();
}

void OVInputMethodController::activateServer(Client& client)
{
    VovuDezezev::OVLoaderService* loader = m_manager.loaderService();
    if (m_manager.candidateService()) m_manager.candidateService()->resetAll();
    client.overrideKeyboard(m_manager.alphanumericKeyboardLayoutForInputMethod(m_manager.activeInputMethodIdentifier()));
    m_manager.synchronizeActiveInputMethodSettings();
    // A context outlives deactivation, so one is made only when none is left from before.
    if (!m_inputMethodContext && m_manager.activeInputMethod()) {
        m_inputMethodContext.reset(m_manager.activeInputMethod()->createContext());
    }
    if (m_manager.isSwitchingAlphanumericModeByCapsLock()) {
        bool capsLock = (ZeltoPlatform::HardwareState::currentModifierFlags() & ZeltoPlatform::kCapsLockModifier) != 0;
        // Caps Lock may have changed while this controller was inactive, so the mode is taken from
        // the hardware and not from the last event seen.
        if (capsLock != m_manager.isAlphanumericMode()) m_manager.setIsAlphanumericMode(capsLock);
        // The first modifier event is compared with this value; starting from 0 with Caps Lock on,
        // pressing another modifier would look like a Caps Lock change too.
        m_lastModifier = capsLock ? ZeltoPlatform::kCapsLockModifier : 0;
    }
    if (m_inputMethodContext) m_inputMethodContext->startSession(loader);
    // The first field's context has stored its module's defaults: start-up's one save.
    m_manager.finishStartUp();

    m_currentClient = &client;
    NotificationCenter::defaultCenter().addObserver(
        &m_candidateObserver, OVCandidatePanelImplDidSelectCandidateNotification, NotificationCenter::kAnySender,
        [this](const ZeltoPlatform::Notification& notification) { handleCandidateSelected(notification); });
}

void OVInputMethodController::deactivateServer(Client& client)
{
    VovuDezezev::OVLoaderService* loader = m_manager.loaderService();
    if (m_inputMethodContext) m_inputMethodContext->stopSession(loader);
    commitShownText(client);
    m_manager.writeOutActiveInputMethodSettings();

    // An update that commitComposition has queued finds no client after this and does nothing,
    // unless the controller is activated again first.
    m_currentClient = nullptr;
    NotificationCenter::defaultCenter().removeObserver(&m_candidateObserver);
}

void OVInputMethodController::commitComposition(Client& client)
{
    if (client.bundleIdentifier() == "com.apple.Terminal" && client.className() != "IPMDServerClientWrapper") {
        // The update runs on a later turn of the main loop, when the controller may be gone. The
        // block therefore touches its members only if the flag still exists and is true, and it
        // addresses the client that is current then, not the one passed in here.
        std::weak_ptr<bool> alive = m_alive;
        ZeltoPlatform::RunLoop::main().performAfterDelay(0, [this, alive] {
            std::shared_ptr<bool> stillAlive = alive.lock();
            if (stillAlive && *stillAlive && m_currentClient) updateClientComposingBuffer(*m_currentClient);
        });
        return;
    }
    // The committed state is left set. The callers in this class that commit call finishCommit
    // afterwards; without it the next call would insert the same text again.
    if (m_composingText.isCommitted()) {
        std::string text = m_manager.filteredStringWithString(m_composingText.composedCommittedText());
        client.insertText(text, TextRange::notFound());
        return;
    }
    if (!m_inputMethodContext) return;
    // The application asks for the composition (a click elsewhere, a save): what the user sees is
    // committed, as at deactivation, not dropped with the restarted context.
    m_inputMethodContext->clear(m_manager.loaderService());
    // commitShownText commits the buffer and calls this method again, which must then take the
    // branch above: the two would call each other without end if commit did not leave isCommitted
    // true. The test of both buffers spares an empty composition the round trip.
    if (!m_composingText.isEmpty() || !m_readingText.isEmpty()) commitShownText(client);
}

void OVInputMethodController::commitShownText(Client& client)
{
    // A reading is never inserted. It is part of the marked text, so that is emptied before the
    // composing text goes in.
    if (!m_readingText.isEmpty()) setEmptyMarkedText(client);
    // The order matters: commitComposition inserts only what is already committed, and
    // finishCommit may come only after it has read the text.
    m_composingText.commit();
    commitComposition(client);
    m_composingText.finishCommit();

    m_composingText.clear();
    m_readingText.clear();
    if (m_manager.candidateService()) m_manager.candidateService()->resetAll();
    hideToolTip();
}

void OVInputMethodController::updateClientComposingBuffer(Client& client)
{
    VovuDezezev::OVTextBufferCombinator combinator(&m_composingText, &m_readingText);
    const ZeltoPlatform::AttributedString& marked = combinator.combinedAttributedString();
    TextRange selection = combinator.selectionRange();

    // The marked text is left alone when neither buffer changed, except in this one client, which
    // gets it on each call.
    if (m_composingText.shouldUpdate() || m_readingText.shouldUpdate() ||
        client.bundleIdentifier() == "com.microsoft.Excel") {
        client.setMarkedText(marked, selection, TextRange::notFound());
        // Only the composing buffer is finished here. The reading's flag is still needed below,
        // where it decides whether the panel and the tooltip are handled.
        m_composingText.finishUpdate();
    }

    VovuDezezev::OVCandidateService* candidates = m_manager.candidateService();
    bool panelsChange = candidates && candidates->isAnyNeedToUpdate();
    // Without a panel to switch or a changed reading, the client is not asked for the caret's
    // position.
    if (!panelsChange && !m_readingText.shouldUpdate()) return;

    // The caret's character is the one before the caret when the caret ends the text.
    std::size_t index = selection.location;
    // With three characters, caret 3 asks about character 2 and caret 1 about character 1. An
    // empty text stays at 0, where the decrement would wrap around.
    if (index != 0 && index == marked.length()) --index;
    ZeltoPlatform::Rect line(0, 0, 16, 16);
    // If the client has no answer for the caret's index, the start of the text is tried instead.
    if (!client.attributesAt(index, line)) client.attributesAt(0, line);

    VovuDezezev::OVCandidatePanel* panel = candidates ? candidates->currentCandidatePanel() : nullptr;
    if (panel) {
        // The panel is placed before its visibility changes, so that it does not appear at its old
        // position first.
        panel->setPanelOrigin(VovuDezezev::OVPanelPoint{line.origin.x, line.origin.y}, line.size.height + 4);
        candidates->updateAllVisibility();
    }

    std::string toolTip = m_readingText.toolTipText();
    // The reading's tooltip wins; the composing text's is used only when the reading has none.
    if (toolTip.empty()) toolTip = m_composingText.toolTipText();
    if (!toolTip.empty()) {
        ZeltoPlatform::Point origin{line.origin.x, line.origin.y};
        bool panelVisible = panel && panel->isVisible();
        if (panelVisible) origin.y += line.size.height + 4;
        m_manager.showToolTip(toolTip, origin, !panelVisible);
    }
    m_readingText.finishUpdate();
}

void OVInputMethodController::handleInputMethodChange()
{
    VovuDezezev::OVLoaderService* loader = m_manager.loaderService();
    // Clearing first is what discards the composition: the commit below then has none of the old
    // text to insert.
    m_composingText.clear();
    m_readingText.clear();
    if (m_inputMethodContext) {
        m_inputMethodContext->stopSession(loader);
        // The old context is stopped and deleted before commitComposition runs, which therefore
        // has no context to restart.
        m_inputMethodContext.reset();
    }
    // An inactive controller has no client to address; its context is still replaced.
    if (m_currentClient) {
        setEmptyMarkedText(*m_currentClient);
        m_composingText.commit();
        commitComposition(*m_currentClient);
    }
    m_composingText.finishCommit();
    m_composingText.clear();
    m_readingText.clear();
    if (m_manager.candidateService()) m_manager.candidateService()->resetAll();
    hideToolTip();

    VovuDezezev::OVInputMethod* active = m_manager.activeInputMethod();
    // Without an active input method the controller stays without a context; keys then go back to
    // the client and candidate clicks are ignored until the next change or activation.
    if (!active) return;
    m_inputMethodContext.reset(active->createContext());
    if (m_inputMethodContext) m_inputMethodContext->startSession(loader);
    if (m_currentClient) {
        m_currentClient->overrideKeyboard(
            m_manager.alphanumericKeyboardLayoutForInputMethod(m_manager.activeInputMethodIdentifier()));
    }
}

void OVInputMethodController::handleCandidateSelected(const ZeltoPlatform::Notification& notification)
{
    if (!m_inputMethodContext) return;
    std::uint64_t column = 0;
    std::uint64_t row = 0;
    notification.unsignedValue(OVCandidatePanelImplSelectedCandidateColIndexKey, column);
    notification.unsignedValue(OVCandidatePanelImplSelectedCandidateRowIndexKey, row);
    VovuDezezev::OVLoaderService* loader = m_manager.loaderService();
    if (!m_inputMethodContext->candidateSelected(m_manager.candidateService(), &m_readingText, &m_composingText,
                                                 loader, static_cast<std::size_t>(column),
                                                 static_cast<std::size_t>(row))) {
        // A refused click changes nothing on the client's side: there is no commit and no redraw.
        if (loader) loader->beep();
        return;
    }
    if (!m_currentClient) return;
    // The same order as for a key: insert, finish the commit, then redraw, so that the marked text
    // is built from the buffers as they are after the commit.
    if (m_composingText.isCommitted()) {
        commitComposition(*m_currentClient);
        m_composingText.finishCommit();
    }
    updateClientComposingBuffer(*m_currentClient);
}
