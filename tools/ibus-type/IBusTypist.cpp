// The input context's signals recorded as the application would show them.
#include "IBusTypist.h"

#include <ibus.h>

#include <chrono>
#include <thread>

namespace ZeltoIBusClient {

// Wraps one IBus input context and keeps the last state its signals reported. create() asks the
// daemon for a context and connects the free functions below, which pass their arguments to the
// IBusTypist given as user data. GLib runs those handlers when the main context is iterated, which
// pump() does, so the methods that send focus, reset, keys or a property activation pump before
// they return. create() must succeed first, since those methods use m_context without a check.
// Preedit, candidates and properties are replaced on each update, while commits add up until
// takeCommitted().
void pause10ms() { std::this_thread::sleep_for(std::chrono::milliseconds(10)); }

namespace {

// The data is the `this` that create() gave to g_signal_connect, so the object must stay at its
// address while the handlers are connected.
IBusTypist& typist(gpointer data) { return *static_cast<IBusTypist*>(data); }

// A null text, or one without a string, becomes "", so the recorders never build a std::string
// from null.
std::string textOf(IBusText* text) { return text && ibus_text_get_text(text) ? ibus_text_get_text(text) : ""; }

void onCommit(IBusInputContext*, IBusText* text, gpointer data) { typist(data).commitText(textOf(text)); }
void onUpdatePreedit(IBusInputContext*, IBusText* text, guint cursor, gboolean visible, gpointer data)
{
    typist(data).updatePreedit(text, cursor, visible);
}
void onShowPreedit(IBusInputContext*, gpointer data) { typist(data).setPreeditVisible(true); }
void onHidePreedit(IBusInputContext*, gpointer data) { typist(data).setPreeditVisible(false); }
void onUpdateLookupTable(IBusInputContext*, IBusLookupTable* table, gboolean visible, gpointer data)
{
    typist(data).updateLookupTable(table, visible);
}
void onShowLookupTable(IBusInputContext*, gpointer data) { typist(data).setLookupTableVisible(true); }
void onHideLookupTable(IBusInputContext*, gpointer data) { typist(data).setLookupTableVisible(false); }
void onUpdateAuxiliary(IBusInputContext*, IBusText* text, gboolean visible, gpointer data)
{
    typist(data).updateAuxiliary(textOf(text), visible);
}
void onShowAuxiliary(IBusInputContext*, gpointer data) { typist(data).setAuxiliaryVisible(true); }
void onHideAuxiliary(IBusInputContext*, gpointer data) { typist(data).setAuxiliaryVisible(false); }
void onRegisterProperties(IBusInputContext*, IBusPropList* list, gpointer data) { typist(data).registerProperties(list); }

}  // namespace

IBusTypist::~IBusTypist()
{
    if (m_context) {
        // The handlers hold a raw pointer to this object. They are disconnected before the unref
        // because the context lives on if someone else still holds a reference.
        g_signal_handlers_disconnect_by_data(m_context, this);
        g_object_unref(m_context);
    }
}

bool IBusTypist::create(GDBusConnection* connection, std::string& error)
{
    GError* failure = nullptr;
    // The call blocks for at most 5000 ms. A reply of another type than "(o)" is reported as an
    // error too, so the unpacking below can rely on an object path.
    GVariant* reply = g_dbus_connection_call_sync(connection, IBUS_SERVICE_IBUS, IBUS_PATH_IBUS, IBUS_INTERFACE_IBUS,
                                                  "CreateInputContext", g_variant_new("(s)", "zelto10-ibus-type"),
                                                  G_VARIANT_TYPE("(o)"), G_DBUS_CALL_FLAGS_NONE, 5000, nullptr, &failure);
    if (reply == nullptr) {
        error = std::string("CreateInputContext: ") + failure->message;
        g_error_free(failure);
        return false;
    }
    const gchar* path = nullptr;
    // "&o" borrows the string from the reply instead of copying it, so the reply may be released
    // only after the context has been built from the path.
    g_variant_get(reply, "(&o)", &path);
    m_context = ibus_input_context_new(path, connection, nullptr, &failure);
    g_variant_unref(reply);
    if (m_context == nullptr) {
        error = std::string("input context: ") + failure->message;
        g_error_free(failure);
        return false;
    }
    g_signal_connect(m_context, "commit-text", G_CALLBACK(onCommit), this);
    g_signal_connect(m_context, "update-preedit-text", G_CALLBACK(onUpdatePreedit), this);
    g_signal_connect(m_context, "show-preedit-text", G_CALLBACK(onShowPreedit), this);
    g_signal_connect(m_context, "hide-preedit-text", G_CALLBACK(onHidePreedit), this);
    g_signal_connect(m_context, "update-lookup-table", G_CALLBACK(onUpdateLookupTable), this);
    g_signal_connect(m_context, "show-lookup-table", G_CALLBACK(onShowLookupTable), this);
    g_signal_connect(m_context, "hide-lookup-table", G_CALLBACK(onHideLookupTable), this);
    g_signal_connect(m_context, "update-auxiliary-text", G_CALLBACK(onUpdateAuxiliary), this);
    g_signal_connect(m_context, "show-auxiliary-text", G_CALLBACK(onShowAuxiliary), this);
    g_signal_connect(m_context, "hide-auxiliary-text", G_CALLBACK(onHideAuxiliary), this);
    g_signal_connect(m_context, "register-properties", G_CALLBACK(onRegisterProperties), this);
    // The daemon learns here that this client shows these parts itself, so they come as signals to
    // the handlers connected above and not to a panel.
    ibus_input_context_set_capabilities(m_context, IBUS_CAP_PREEDIT_TEXT | IBUS_CAP_AUXILIARY_TEXT |
                                                       IBUS_CAP_LOOKUP_TABLE | IBUS_CAP_FOCUS | IBUS_CAP_PROPERTY);
    return true;
}

void IBusTypist::focusIn()
{
    ibus_input_context_focus_in(m_context);
    pump();
}

void IBusTypist::focusOut()
{
    ibus_input_context_focus_out(m_context);
    pump();
}

void IBusTypist::reset()
{
    ibus_input_context_reset(m_context);
    pump();
}

bool IBusTypist::setEngine(const std::string& name, double seconds)
{
    // This call gives no result, so the engine is polled by name until the context reports it.
    // Each poll asks the daemon, so the real wait can run longer than the seconds given.
    ibus_input_context_set_engine(m_context, name.c_str());
    return waitFor(
        [&] {
            // There may be no description while no engine is set, which counts as not yet.
            IBusEngineDesc* desc = ibus_input_context_get_engine(m_context);
            return desc && name == ibus_engine_desc_get_name(desc);
        },
        seconds);
}

bool IBusTypist::press(unsigned keyval, unsigned state)
{
    const bool handled = ibus_input_context_process_key_event(m_context, keyval, 0, state);
    // The release carries the same modifiers plus IBUS_RELEASE_MASK, and its answer is dropped: an
    // engine that handles only the press still yields true.
    ibus_input_context_process_key_event(m_context, keyval, 0, state | IBUS_RELEASE_MASK);
    pump();
    return handled;
}

void IBusTypist::pressModifier(unsigned keyval, unsigned state)
{
    // A key event carries the modifiers as they were before it. Left Shift from state 0 is
    // therefore pressed with 0 and released with IBUS_SHIFT_MASK | IBUS_RELEASE_MASK. Keys not
    // listed add no bit of their own.
    unsigned bit = 0;
    switch (keyval) {
    case IBUS_KEY_Shift_L:
    case IBUS_KEY_Shift_R: bit = IBUS_SHIFT_MASK; break;
    case IBUS_KEY_Control_L:
    case IBUS_KEY_Control_R: bit = IBUS_CONTROL_MASK; break;
    case IBUS_KEY_Caps_Lock: bit = (state & IBUS_LOCK_MASK) ? 0 : IBUS_LOCK_MASK; break;
    default: break;
    }
    ibus_input_context_process_key_event(m_context, keyval, 0, state);
    // Caps Lock keeps its new state on the release, as the system reports it.
    const unsigned after = keyval == IBUS_KEY_Caps_Lock ? state | IBUS_LOCK_MASK : state | bit;
    ibus_input_context_process_key_event(m_context, keyval, 0, after | IBUS_RELEASE_MASK);
    pump();
}

bool IBusTypist::typeText(const std::string& text, unsigned state)
{
    bool all = true;
    // press() stands left of && so that the remaining characters are still sent after one was not
    // handled. The unsigned char keeps bytes above 127 from turning into huge key values.
    for (unsigned char c : text) all = press(c, state) && all;
    return all;
}

void IBusTypist::pump()
{
    // FALSE makes each iteration non-blocking: the loop ends once nothing is ready and does not
    // wait for messages still on their way. Use waitFor() for those.
    while (g_main_context_iteration(nullptr, FALSE)) {
    }
}

std::string IBusTypist::takeCommitted()
{
    // Pumping first brings in commits that have arrived but are not yet dispatched; otherwise they
    // would show up in the next take.
    pump();
    std::string text;
    // The swap hands over the text and leaves m_committed empty in one step.
    text.swap(m_committed);
    return text;
}

void IBusTypist::updatePreedit(void* text, unsigned cursor, bool visible)
{
    auto* preedit = static_cast<IBusText*>(text);
    m_preedit = textOf(preedit);
    m_preeditCursor = cursor;
    m_preeditVisible = visible;
    // Once true this stays true, so a preedit that appeared briefly and was cleared again can
    // still be detected. An empty preedit marked visible does not count.
    m_everShowedPreedit = m_everShowedPreedit || (visible && !m_preedit.empty());
    // Ranges belong to one preedit text, so the old ones go even when the new text has no
    // attributes.
    m_underlines.clear();
    m_highlights.clear();
    IBusAttrList* attributes = preedit ? preedit->attrs : nullptr;
    // The list is read until the getter returns null. Ranges count characters, whereas m_preedit
    // holds UTF-8 bytes: for two three-byte characters, an underline over both is (0, 2), not (0,
    // 6).
    for (guint i = 0; attributes; ++i) {
        IBusAttribute* attribute = ibus_attr_list_get(attributes, i);
        if (attribute == nullptr) break;
        const auto range = std::make_pair(ibus_attribute_get_start_index(attribute), ibus_attribute_get_end_index(attribute));
        if (ibus_attribute_get_attr_type(attribute) == IBUS_ATTR_TYPE_UNDERLINE) m_underlines.push_back(range);
        if (ibus_attribute_get_attr_type(attribute) == IBUS_ATTR_TYPE_BACKGROUND) m_highlights.push_back(range);
    }
}

void IBusTypist::setPreeditVisible(bool visible)
{
    m_preeditVisible = visible;
    // The show signal carries no text, so the test uses the text stored by the last update. Hiding
    // leaves that text in place.
    m_everShowedPreedit = m_everShowedPreedit || (visible && !m_preedit.empty());
}

void IBusTypist::updateLookupTable(void* table, bool visible)
{
    auto* lookup = static_cast<IBusLookupTable*>(table);
    m_candidates.clear();
    m_labels.clear();
    // This counts the candidates of the whole table, not just those of the visible page, and the
    // cursor position below is an index into the same list.
    const guint count = ibus_lookup_table_get_number_of_candidates(lookup);
    for (guint i = 0; i < count; ++i) {
        m_candidates.push_back(textOf(ibus_lookup_table_get_candidate(lookup, i)));
        // A null label is stored as "", which keeps m_labels and m_candidates the same length and
        // index.
        m_labels.push_back(textOf(ibus_lookup_table_get_label(lookup, i)));
    }
    // -1 means that the table shows no cursor, as distinct from 0, the first candidate.
    m_candidateCursor = ibus_lookup_table_is_cursor_visible(lookup) ? static_cast<int>(ibus_lookup_table_get_cursor_pos(lookup)) : -1;
    m_lookupVisible = visible;
}

void IBusTypist::updateAuxiliary(const std::string& text, bool visible)
{
    m_auxiliary = text;
    m_auxiliaryVisible = visible;
}

void IBusTypist::registerProperties(void* list)
{
    auto* properties = static_cast<IBusPropList*>(list);
    // The three property lists are parallel: index i means the same property in each, so they must
    // be cleared and filled together.
    m_properties.clear();
    m_propertyKeys.clear();
    m_propertyChecked.clear();
    for (guint i = 0;; ++i) {
        IBusProperty* property = ibus_prop_list_get(properties, i);
        if (property == nullptr) break;
        m_properties.push_back(textOf(ibus_property_get_label(property)));
        // The label is what callers search by; the key is what activateProperty() sends back to
        // identify the property.
        m_propertyKeys.push_back(ibus_property_get_key(property));
        // Any state other than checked, including an inconsistent one, is stored as false.
        m_propertyChecked.push_back(ibus_property_get_state(property) == PROP_STATE_CHECKED);
    }
}

bool IBusTypist::isPropertyChecked(const std::string& label) const
{
    for (std::size_t i = 0; i < m_properties.size(); ++i) {
        // The answer is the state at the last registration. An unknown label gives false as well,
        // so check properties() where the difference matters.
        if (m_properties[i] == label) return m_propertyChecked[i];
    }
    return false;
}

bool IBusTypist::activateProperty(const std::string& label)
{
    for (std::size_t i = 0; i < m_properties.size(); ++i) {
        if (m_properties[i] != label) continue;
        ibus_input_context_property_activate(m_context, m_propertyKeys[i].c_str(), PROP_STATE_CHECKED);
        // Pumping may run registerProperties() and replace the lists being searched, so the loop
        // must return here and not go on with i.
        pump();
        return true;
    }
    return false;
}

}  // namespace ZeltoIBusClient
