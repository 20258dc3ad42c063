// An IBus input context's client: key events in, preedit, commits, lookup table, auxiliary text
// and properties out, each sent only when it changed.
#include "platform/IBusEngineContext.h"

#include <ibus.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>

#include "platform/IBusPreedit.h"
#include "platform/IBusServer.h"
#include "platform/InputMethodServer.h"
#include "platform/RunLoop.h"
#include "platform/Screens.h"
#include "platform/SystemServices.h"

namespace ZeltoPlatform {

namespace {

// IBus shows at most this many candidates on one page of its table.
const std::size_t kMaximumPageSize = 16;
const char kPropertyPrefix[] = "menu.";
// Keys held down at once; more means releases that never came.
const std::size_t kMaximumPressesHeld = 16;

std::string propertyKey(const MenuItem& item)
{
    if (item.separator) return "-";
    return item.title + (item.checked ? "\x01" : "\x02") + (item.action ? "a" : "");
}

}  // namespace

IBusEngineContext::IBusEngineContext(IBusEngine* engine, IBusServer& owner) : m_engine(engine), m_owner(owner)
{
    m_attached = owner.server().connect(*this) != nullptr;
}

IBusEngineContext::~IBusEngineContext()
{
    if (m_flushSource != 0) g_source_remove(m_flushSource);
    detach();
    m_owner.forget(this);
}

void IBusEngineContext::detach()
{
    if (!m_attached) return;
    deactivate();
    m_owner.server().disconnect(*this);
    m_attached = false;
}

bool IBusEngineContext::isFocused() const { return m_attached && m_owner.server().activeClient() == this; }

bool IBusEngineContext::processKeyEvent(unsigned keyval, unsigned keycode, unsigned state)
{
    const auto began = std::chrono::steady_clock::now();
    if (!m_attached) return false;
    const bool released = (state & IBUS_RELEASE_MASK) != 0;
    const std::optional<Event> event = m_keys.translate(keyval, keycode, state);
    if (!event) {
        if (!released) return false;
        // A release goes as its press went.
        auto same = std::find_if(m_consumedPresses.begin(), m_consumedPresses.end(), [&](const Press& p) {
            return p.keyval == keyval || (keycode != 0 && p.keycode == keycode);
        });
        if (same == m_consumedPresses.end()) return false;
        m_consumedPresses.erase(same);
        return true;
    }
    // Some clients send keys without a focus-in first.
    if (!isFocused()) focusIn();
    HardwareState::setCurrentModifierFlags(m_keys.modifierFlags());
    const bool consumed = m_owner.server().sendEvent(*this, *event);
    RunLoop::main().runUntilIdle();
    // A key taken gets its answer first and its preedit and candidates right after, in the next
    // turn of GLib's loop, before any other event; commits always went out already. A key given
    // back has them before its answer, so the application acts on the state they show.
    if (consumed && event->type == EventType::KeyDown) flushAfterReply();
    else flush();
    if (event->type != EventType::KeyDown) return false;  // modifier changes always reach the application
    if (event->modifierFlags & kControlModifier) updateProperties(false);  // the Control shortcuts switch input methods
    if (consumed) {
        // A client that sends no releases must not make the list grow without end.
        m_consumedPresses.erase(std::remove_if(m_consumedPresses.begin(), m_consumedPresses.end(),
                                               [&](const Press& p) { return p.keyval == keyval; }),
                                m_consumedPresses.end());
        if (m_consumedPresses.size() >= kMaximumPressesHeld) m_consumedPresses.erase(m_consumedPresses.begin());
        m_consumedPresses.push_back(Press{keyval, keycode});
    }
    m_owner.recordTime(static_cast<long>(
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - began).count()));
    return consumed;
}

void IBusEngineContext::settle()
{
    RunLoop::main().runUntilIdle();
    flush();
}

void IBusEngineContext::focusIn()
{
    if (!m_attached) return;
    m_owner.server().activate(*this);
    updateProperties(true);
    m_panelSent = false;
    settle();
}

void IBusEngineContext::deactivate()
{
    if (!isFocused()) return;
    m_owner.server().deactivate(*this);
    RunLoop::main().runUntilIdle();
    flushPreedit();
    ibus_engine_hide_lookup_table(m_engine);
    ibus_engine_hide_auxiliary_text(m_engine);
    m_panel = IBusPanelState();
    m_panelSent = true;
}

void IBusEngineContext::focusOut()
{
    // What deactivation commits is the preedit IBus has just committed.
    m_preeditCommittedByIBus = true;
    deactivate();
    m_preeditCommittedByIBus = false;
}

void IBusEngineContext::reset()
{
    if (!isFocused()) return;
    focusOut();
    focusIn();
}

void IBusEngineContext::setCursorLocation(int x, int y, int width, int height)
{
    // IBus measures from the top of the screen, the platform from its bottom.
    const Screen* screen = Screens::shared().mainScreen();
    const double screenHeight = screen ? screen->frame.height() : 0;
    m_caret = Rect(x, screenHeight - (y + height), std::max(width, 1), std::max(height, 1));
}

void IBusEngineContext::pressKey(unsigned keyval)
{
    processKeyEvent(keyval, 0, 0);
    processKeyEvent(keyval, 0, IBUS_RELEASE_MASK);
}

void IBusEngineContext::activateProperty(const std::string& name)
{
    if (!m_attached || name.compare(0, sizeof kPropertyPrefix - 1, kPropertyPrefix) != 0) return;
    const std::size_t index = std::strtoul(name.c_str() + sizeof kPropertyPrefix - 1, nullptr, 10);
    const Menu menu = m_owner.server().menuFor(*this);
    // The menu is built anew: the item must still be the one the user saw.
    if (index >= menu.items().size() || index >= m_propertyKeys.size() ||
        propertyKey(menu.items()[index]) != m_propertyKeys[index])
        return;
    m_owner.server().invokeMenuItem(*this, menu.items()[index]);
    settle();
    updateProperties(false);
}

void IBusEngineContext::clickCandidate(unsigned index)
{
    if (!isFocused()) return;
    m_owner.panel().clickCandidate(index);
    settle();
}

void IBusEngineContext::setMarkedText(const AttributedString& text, TextRange selection, TextRange replacement)
{
    m_marked = text;
    m_selection = selection;
    m_preeditDirty = true;
}

void IBusEngineContext::insertText(const std::string& text, TextRange replacement)
{
    // The marked text is gone once text is inserted; it goes first, so no application shows both.
    m_marked = AttributedString();
    m_selection = TextRange{0, 0};
    m_preeditDirty = true;
    if (m_preeditCommittedByIBus) {
        m_preeditShown = false;
        m_preeditDirty = false;
        return;
    }
    flushPreedit();
    ibus_engine_commit_text(m_engine, ibus_text_new_from_string(text.c_str()));
}

bool IBusEngineContext::attributesAt(std::size_t index, Rect& lineRect)
{
    if (index > m_marked.length()) return false;
    lineRect = m_caret;
    return true;
}

void IBusEngineContext::flush()
{
    if (!m_attached) return;
    flushPreedit();
    if (isFocused()) flushPanel();
}

void IBusEngineContext::flushAfterReply()
{
    if (m_flushSource != 0) return;
    m_flushSource = g_idle_add_full(
        G_PRIORITY_HIGH,
        [](gpointer data) -> gboolean {
            auto* self = static_cast<IBusEngineContext*>(data);
            self->m_flushSource = 0;
            self->flush();
            return G_SOURCE_REMOVE;
        },
        this, nullptr);
}

void IBusEngineContext::flushPreedit()
{
    if (!m_preeditDirty) return;
    m_preeditDirty = false;
    if (m_marked.length() == 0) {
        if (!m_preeditShown) return;
        m_preeditShown = false;
        ibus_engine_update_preedit_text(m_engine, ibus_text_new_from_string(""), 0, FALSE);
        return;
    }
    unsigned cursor = 0;
    IBusText* text = newIBusPreeditText(m_marked, m_selection, cursor);
    m_preeditShown = true;
    // IBus commits the preedit itself when the context loses the focus or is reset: an engine's
    // own commit then comes too late (focus out) or twice (reset).
    ibus_engine_update_preedit_text_with_mode(m_engine, text, cursor, TRUE, IBUS_ENGINE_PREEDIT_COMMIT);
}

void IBusEngineContext::flushPanel()
{
    const IBusPanelState state = m_owner.panel().read();
    if (m_panelSent && state == m_panel) return;
    const bool hadCandidates = !m_panelSent || !m_panel.candidates.empty();
    const bool hadAuxiliary = !m_panelSent || !m_panel.auxiliary.empty();
    if (!state.candidates.empty()) {
        const std::size_t pageSize = std::min(state.candidates.size(), kMaximumPageSize);
        const bool highlighted = state.cursor >= 0 && static_cast<std::size_t>(state.cursor) < pageSize;
        IBusLookupTable* table = ibus_lookup_table_new(static_cast<guint>(pageSize), highlighted ? state.cursor : 0,
                                                       highlighted, FALSE);
        ibus_lookup_table_set_orientation(table, state.vertical ? IBUS_ORIENTATION_VERTICAL : IBUS_ORIENTATION_HORIZONTAL);
        for (std::size_t i = 0; i < pageSize; ++i) {
            ibus_lookup_table_append_candidate(table, ibus_text_new_from_string(state.candidates[i].c_str()));
            const std::string label = i < state.labels.size() ? state.labels[i] : "";
            ibus_lookup_table_set_label(table, static_cast<guint>(i), ibus_text_new_from_string(label.c_str()));
        }
        ibus_engine_update_lookup_table(m_engine, table, TRUE);
    } else if (hadCandidates) {
        ibus_engine_hide_lookup_table(m_engine);
    }
    if (!state.auxiliary.empty()) {
        ibus_engine_update_auxiliary_text(m_engine, ibus_text_new_from_string(state.auxiliary.c_str()), TRUE);
    } else if (hadAuxiliary) {
        ibus_engine_hide_auxiliary_text(m_engine);
    }
    m_panel = state;
    m_panelSent = true;
}

void IBusEngineContext::updateProperties(bool force)
{
    const Menu menu = m_owner.server().menuFor(*this);
    std::vector<std::string> keys;
    for (const MenuItem& item : menu.items()) keys.push_back(propertyKey(item));
    if (!force && keys == m_propertyKeys) return;
    m_propertyKeys = keys;
    IBusPropList* list = ibus_prop_list_new();
    for (std::size_t i = 0; i < menu.items().size(); ++i) {
        const MenuItem& item = menu.items()[i];
        const std::string key = kPropertyPrefix + std::to_string(i);
        const IBusPropType type = item.separator ? PROP_TYPE_SEPARATOR : item.checked ? PROP_TYPE_TOGGLE : PROP_TYPE_NORMAL;
        IBusProperty* property = ibus_property_new(
            key.c_str(), type, ibus_text_new_from_string(item.separator ? "" : item.title.c_str()), nullptr, nullptr,
            static_cast<bool>(item.action), TRUE, item.checked ? PROP_STATE_CHECKED : PROP_STATE_UNCHECKED, nullptr);
        ibus_prop_list_append(list, property);
    }
    ibus_engine_register_properties(m_engine, list);
}

}  // namespace ZeltoPlatform
