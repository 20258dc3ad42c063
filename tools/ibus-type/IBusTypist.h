// An application's input context on an IBus daemon, driven through libibus, with what the engine sent it.
#pragma once

#include <string>
#include <vector>

typedef struct _GDBusConnection GDBusConnection;
typedef struct _IBusInputContext IBusInputContext;

namespace ZeltoIBusClient {

/// Sleeps 10 ms (between the polls of a wait).
void pause10ms();

/// Types into one input context as an application does: creates it, focuses it, sets the
/// engine, sends key events, and keeps the commits, preedit, lookup table and auxiliary text.
class IBusTypist {
public:
    IBusTypist() = default;
    ~IBusTypist();
    IBusTypist(const IBusTypist&) = delete;
    IBusTypist& operator=(const IBusTypist&) = delete;

    /// Creates the context on the connection with the capabilities of a text field that shows
    /// the preedit, the lookup table, the auxiliary text and the properties; false with the reason.
    bool create(GDBusConnection* connection, std::string& error);
    void focusIn();
    void focusOut();
    void reset();
    /// Sets the engine and waits until the context reports it; false after the seconds.
    bool setEngine(const std::string& name, double seconds);
    /// Presses and releases the key (keycode 0) with the modifier state; true when the press was
    /// handled. Whatever the engine sent before its answer has been received afterwards.
    bool press(unsigned keyval, unsigned state = 0);
    /// A modifier key pressed then released, with the state before the press.
    void pressModifier(unsigned keyval, unsigned state = 0);
    /// Each ASCII character as its key (keyval = the character); true when every one was handled.
    bool typeText(const std::string& text, unsigned state = 0);
    /// Receives what the daemon has sent.
    void pump();
    /// Waits until the predicate holds or the seconds pass; its last answer.
    template <typename Predicate>
    bool waitFor(Predicate predicate, double seconds = 5);

    /// Committed text since the last take.
    std::string takeCommitted();
    const std::string& committed() const { return m_committed; }
    const std::string& preedit() const { return m_preedit; }
    unsigned preeditCursor() const { return m_preeditCursor; }
    bool preeditVisible() const { return m_preeditVisible; }
    /// The character ranges [start, end) of the preedit's underlined clauses and of its highlight.
    const std::vector<std::pair<unsigned, unsigned>>& underlines() const { return m_underlines; }
    const std::vector<std::pair<unsigned, unsigned>>& highlights() const { return m_highlights; }
    bool everShowedPreedit() const { return m_everShowedPreedit; }
    const std::vector<std::string>& candidates() const { return m_candidates; }
    const std::vector<std::string>& labels() const { return m_labels; }
    int candidateCursor() const { return m_candidateCursor; }
    bool lookupTableVisible() const { return m_lookupVisible; }
    const std::string& auxiliary() const { return m_auxiliary; }
    bool auxiliaryVisible() const { return m_auxiliaryVisible; }
    /// The labels of the properties last registered, in order.
    const std::vector<std::string>& properties() const { return m_properties; }
    /// Whether the property of that label (the first one) is checked.
    bool isPropertyChecked(const std::string& label) const;
    /// Chooses the property of that label (the first one); false when there is none.
    bool activateProperty(const std::string& label);
    IBusInputContext* context() const { return m_context; }

    // What the signals record.
    void commitText(const std::string& text) { m_committed += text; }
    void updatePreedit(void* text, unsigned cursor, bool visible);
    void updateLookupTable(void* table, bool visible);
    void setLookupTableVisible(bool visible) { m_lookupVisible = visible; }
    void updateAuxiliary(const std::string& text, bool visible);
    void setAuxiliaryVisible(bool visible) { m_auxiliaryVisible = visible; }
    void setPreeditVisible(bool visible);
    void registerProperties(void* list);

private:
    IBusInputContext* m_context = nullptr;
    std::string m_committed;
    std::string m_preedit;
    unsigned m_preeditCursor = 0;
    bool m_preeditVisible = false;
    bool m_everShowedPreedit = false;
    std::vector<std::pair<unsigned, unsigned>> m_underlines, m_highlights;
    std::vector<std::string> m_candidates, m_labels;
    int m_candidateCursor = -1;
    bool m_lookupVisible = false;
    std::string m_auxiliary;
    bool m_auxiliaryVisible = false;
    std::vector<std::string> m_properties, m_propertyKeys;
    std::vector<bool> m_propertyChecked;
};

template <typename Predicate>
bool IBusTypist::waitFor(Predicate predicate, double seconds)
{
    for (int i = 0; i < static_cast<int>(seconds * 100); ++i) {
        pump();
        if (predicate()) return true;
        pause10ms();
    }
    pump();
    return predicate();
}

}  // namespace ZeltoIBusClient
