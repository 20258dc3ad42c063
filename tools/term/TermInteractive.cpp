// The interactive loop: terminal input decoded, client commands taken out, the rest typed into the host.
#include "term/TermInteractive.h"
#include "term/TermProgram.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <deque>
#include <iostream>
#include <functional>
#include <memory>

#include "platform/Bundle.h"
#include "platform/Button.h"
#include "platform/InputEvent.h"
#include "platform/InputMethodServer.h"
#include "platform/Modals.h"
#include "platform/PopUpButton.h"
#include "platform/RadioGroup.h"
#include "platform/RunLoop.h"
#include "platform/SessionControl.h"
#include "platform/SystemServices.h"
#include "platform/TableView.h"
#include "platform/TextControl.h"
#include "platform/Toolbar.h"
#include "platform/Window.h"
#include "platform/WindowServer.h"
#include "term/TermControls.h"
#include "term/TermGrid.h"
#include "term/TermKeyDecoder.h"
#include "term/TermPrompt.h"
#include "term/TermScreen.h"
#include "term/TermSession.h"
#include "term/TermTerminal.h"
#include "term/TermWindows.h"
#include "util/AVFolder.h"

namespace ZeltoTerm {

namespace {
// The keys that choose the items of the open menu, in order.
const char kMenuKeys[] = "123456789abcdefghijklmnopqrstuvwxyz";
}  // namespace

namespace {

// status() puts this at the end of the status line. The keys it names are handled in key(), so the
// two must change together.
const char kKeyHelp[] = "F2 Caps F3 Shift F4 commit F5 field F8 window F9 prefs F10 menu ^Q quit";
// A lone ESC is Escape when nothing follows it this soon.
const double kEscapeWait = 0.05;

// Standard output and standard error sent to a file while the screen is in use.
class OutputToLog {
public:
    // Flushing first sends text already buffered to the old destination, not into the log. The old
    // descriptors are kept as duplicates for the destructor.
    explicit OutputToLog(const std::string& path)
    {
        std::fflush(stdout);
        std::fflush(stderr);
        m_out = ::dup(STDOUT_FILENO);
        m_err = ::dup(STDERR_FILENO);
        const int log = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
        // When the log cannot be opened both streams stay as they were, and the destructor then
        // restores them to the same place without harm.
        if (log >= 0) {
            ::fchmod(log, 0600);
            ::dup2(log, STDOUT_FILENO);
            ::dup2(log, STDERR_FILENO);
            ::close(log);
        }
    }
    // Text still buffered belongs to the log, so it is flushed before the descriptors are put
    // back; otherwise it would come out on the terminal.
    ~OutputToLog()
    {
        std::fflush(stdout);
        std::fflush(stderr);
        std::cout.flush();
        if (m_out >= 0) ::dup2(m_out, STDOUT_FILENO), ::close(m_out);
        if (m_err >= 0) ::dup2(m_err, STDERR_FILENO), ::close(m_err);
    }

private:
    // Stays -1 when the duplicate could not be made, and that stream is then not restored.
    int m_out = -1, m_err = -1;
};

// Bytes go from readTerminal through the decoder into m_queued; handleInputs takes them out one at
// a time and hands them to key() or mouse(), which drive the session, the host or the window
// server. Questions read the same queue through waitKey. Three flags guard against re-entry:
// m_handling while the queue is worked, m_asking while a question is shown, and m_quitting once
// the session is being ended, after which m_session must not be used.
class Interactive {
public:
    /// quitting is called once, after the session has finished: it ends the session and the run.
    Interactive(TermTerminal& terminal, TermSession& session, TermHost& host, ZeltoPlatform::RunLoop& loop,
                std::function<void()> quitting)
        : m_terminal(terminal), m_session(session), m_host(host), m_loop(loop), m_quitting_done(std::move(quitting)),
          m_prompt([this](const std::vector<std::string>& lines) { showPrompt(lines); }, [this] { waitKey(); return m_key; }),
          m_responder(m_prompt)
    {
    }

    /// Whether the person asked for the restart an input method requested.
    bool restartRequested() const { return m_restart; }

    /// Listens to the terminal and redraws after every event of the loop.
    void begin()
    {
        // Beeps counted before this point are not sounded; redraw rings only when the count has
        // moved since.
        m_beeps = ZeltoPlatform::beepCount();
        // Modals become questions at the terminal while the loop runs.
        ZeltoPlatform::Modals::setResponder(&m_responder);
        m_source = m_loop.addFileSource(m_terminal.fd(), [this] { readTerminal(); });
        m_observer = m_loop.addEventObserver([this] { redraw(); });
        // A resize is found by looking at its flag four times a second, so the new size is drawn
        // within about a quarter of a second even when nothing is typed.
        m_resize = m_loop.scheduleRepeatingTimer(0.25, [this](ZeltoPlatform::Timer&) {
            if (TermTerminal::takeResized()) redraw();
        });
        // Draws the first screen without waiting for an event.
        redraw();
    }
    // Runs from quit() and again after the host's run returns, so it must bear being called twice:
    // the ids are set to 0 and skipped the second time. The callbacks hold a pointer to this
    // object, so they have to be removed before it goes.
    void end()
    {
        if (m_resize) m_resize->invalidate();
        if (m_escapeTimer) m_escapeTimer->invalidate();
        if (m_observer) m_loop.removeEventObserver(m_observer);
        if (m_source) m_loop.removeFileSource(m_source);
        m_observer = m_source = 0;
        ZeltoPlatform::Modals::setResponder(nullptr);
    }

private:
    void readTerminal()
    {
        // Reads what is there, up to 512 bytes; a sequence cut at the end of the buffer stays in
        // the decoder until the next read completes it.
        char buffer[512];
        const ssize_t n = ::read(m_terminal.fd(), buffer, sizeof buffer);
        // An interrupted or empty read is tried again on the next event. End of input and other
        // errors quit as ^Q does, so the session is still finished in order.
        if (n <= 0) {
            if (n < 0 && (errno == EINTR || errno == EAGAIN)) return;
            quit();  // the terminal went away
            return;
        }
        // The bytes are fed even when a key is being handled, so nothing typed meanwhile is lost;
        // the handler under way picks them up with queueDecoded.
        m_decoder.feed(std::string(buffer, static_cast<std::size_t>(n)));
        // The host may turn the loop while a key is handled; bytes read then wait their turn.
        if (m_handling || m_asking) return;
        handleInputs();
        // Something is pending when the bytes so far may be the start of a longer sequence, as a
        // lone ESC is. Each read restarts the wait, so a sequence arriving in pieces is not cut
        // short by an older timer.
        if (m_decoder.pending()) {
            if (m_escapeTimer) m_escapeTimer->invalidate();
            m_escapeTimer = m_loop.scheduleTimer(kEscapeWait, [this](ZeltoPlatform::Timer&) {
                m_decoder.flush();
                handleInputs();
            });
        }
    }

    void handleInputs()
    {
        // While this is set, readTerminal only feeds the decoder, so keys keep their order when a
        // handler turns the loop.
        m_handling = true;
        queueDecoded();
        // One at a time from the queue: a question a key raises reads the keys typed after it.
        while (!m_queued.empty() && !m_quitting) {
            // The input is copied and removed before it is handled, because a question raised by
            // it takes further keys from the front of the same queue.
            const TermInput input = m_queued.front();
            m_queued.pop_front();
            if (input.kind == TermInput::Kind::Mouse) {
                mouse(input);
            } else {
                key(input.key);
            }
            // quit() has destroyed the session by now, and takeOutsideEvents would use it.
            if (m_quitting) break;  // the session is gone
            takeOutsideEvents();
            // Picks up what was read while this input was being handled, so the loop ends only
            // when nothing decoded is left.
            queueDecoded();
        }
        m_handling = false;
    }

    void queueDecoded()
    {
        for (const TermInput& input : m_decoder.take()) m_queued.push_back(input);
    }

    // Blocks until the next key (a question waits for its answer); m_key is "" when the terminal
    // went away. Mouse reports are dropped meanwhile.
    void waitKey()
    {
        // Cleared first, so each early return below leaves the empty key that means no answer can
        // come.
        m_key.clear();
        for (;;) {
            // Keys already typed are used before the terminal is read, so an answer typed ahead of
            // its question counts.
            queueDecoded();
            while (!m_queued.empty()) {
                const TermInput input = m_queued.front();
                m_queued.pop_front();
                if (input.kind == TermInput::Kind::Key) {
                    m_key = input.key;
                    return;
                }
            }
            pollfd wanted{m_terminal.fd(), POLLIN, 0};
            // With an unfinished sequence the wait is 50 ms, after which a lone ESC is flushed as
            // a key; otherwise it has no limit. This polls the terminal directly and does not turn
            // the run loop.
            const int ready = ::poll(&wanted, 1, m_decoder.pending() ? static_cast<int>(kEscapeWait * 1000) : -1);
            if (ready < 0 && errno == EINTR) continue;
            if (ready < 0) return;
            if (ready == 0) {
                m_decoder.flush();
                continue;
            }
            char buffer[512];
            const ssize_t n = ::read(m_terminal.fd(), buffer, sizeof buffer);
            if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
            if (n <= 0) return;
            m_decoder.feed(std::string(buffer, static_cast<std::size_t>(n)));
        }
    }

    // The question's lines at the bottom of the screen; none once it is answered.
    void showPrompt(const std::vector<std::string>& lines)
    {
        // Lines present means a question is open, and readTerminal then leaves the decoded keys to
        // waitKey.
        m_asking = !lines.empty();
        m_promptLines = lines;
        redraw();
    }

    // Restart requests are put to the person; the speech settings' notice goes to the status line.
    void takeOutsideEvents()
    {
        std::vector<std::string> modals, events;
        // Both lists are taken, but only the events are looked at here; modal questions reach the
        // person through the responder set in begin().
        m_session.takeOutsideEvents(modals, events);
        for (const std::string& event : events) {
            if (event == kSpeechVoiceNotice) m_message = event;
            const std::string restart = "restart requested: ";
            // Only events that begin with the prefix are requests; the rest of the text is shown
            // in the question as what the input method said.
            if (event.compare(0, restart.size(), restart) != 0 || m_quitting) continue;
            const int answer = m_prompt.choose({"The input method asks to be restarted: " + event.substr(restart.size()),
                                                "Restart zelto10-term now?"},
                                               {"Restart now", "Later"});
            // Any other answer, a cancelled question included, leaves the client running. After
            // quit() the return is needed because the session is gone.
            if (answer == 0) {
                m_restart = true;
                quit();
                return;
            }
        }
    }

    // F8: a control of the top-most window of controls, then what to do with it.
    void actOnControl()
    {
        const std::vector<ZeltoPlatform::Window*> windows = controlWindows();
        if (windows.empty()) {
            m_message = "no window of controls is open (F9 opens the preferences)";
            return;
        }
        ZeltoPlatform::Window& window = *windows.front();
        // The entries hold plain pointers into the window, so the list is made anew for each F8
        // and not kept.
        const std::vector<ControlEntry> entries = listControls(window);
        std::vector<std::string> choices;
        for (const ControlEntry& entry : entries) choices.push_back(describeControl(entry));
        // The extra choice sits just past the entries: with 3 controls, picks 0 to 2 are controls
        // and 3 closes the window. A negative pick does nothing.
        choices.push_back("close the window");
        const int picked = m_prompt.choose({window.title() + ": which control?"}, choices);
        if (picked >= 0 && picked < static_cast<int>(entries.size())) {
            act(entries[static_cast<std::size_t>(picked)]);
        } else if (picked == static_cast<int>(entries.size())) {
            window.close();
        }
        // Lets work that the action left on the loop finish before the next queued key is handled.
        m_loop.runUntilIdle();
    }

    // Each branch asks for what it needs and leaves a reason in why when the action is refused. An
    // empty why, also the result of a cancelled question, leaves the message as it was.
    void act(const ControlEntry& entry)
    {
        using Kind = ControlEntry::Kind;
        std::string why;
        switch (entry.kind) {
        case Kind::Toolbar: {
            std::vector<std::string> items;
            for (const auto& item : entry.window->toolbar()->items()) items.push_back(item.label);
            const int index = m_prompt.choose({"toolbar: which item?"}, items);
            // The items are listed by label in toolbar order, so the index leads back to the
            // identifier that clickItem takes.
            if (index >= 0) entry.window->toolbar()->clickItem(entry.window->toolbar()->items()[static_cast<std::size_t>(index)].identifier);
            break;
        }
        case Kind::Button:
        case Kind::CheckBox:
            // Check boxes share the button's click, which here simply toggles them; no value is
            // asked for.
            if (!static_cast<ZeltoPlatform::Button*>(entry.control)->performClick()) why = entry.name + " is disabled";
            break;
        case Kind::RadioGroup: {
            auto* group = static_cast<ZeltoPlatform::RadioGroup*>(entry.control);
            std::vector<std::string> cells;
            for (const auto& cell : group->cells()) cells.push_back(cell.title);
            const int index = m_prompt.choose({entry.name + ": which one?"}, cells);
            if (index >= 0 && !group->chooseCell(index)) why = entry.name + " is disabled";
            break;
        }
        case Kind::PopUp: {
            auto* popUp = static_cast<ZeltoPlatform::PopUpButton*>(entry.control);
            std::string items;
            for (const std::string& item : popUp->itemTitles()) items += (items.empty() ? "" : " ") + item;
            std::string title = popUp->titleOfSelectedItem();
            // The question starts from the current title. The answer goes through setControlValue,
            // which refuses a title the pop-up does not have and looks the control up again by
            // name.
            if (m_prompt.readLine({entry.name + ": one of", items}, title)) why = setControlValue(entry.name, title);
            break;
        }
        case Kind::Text: {
            // Typed into as any field is, with the input method; the keys go there until it ends.
            auto* text = static_cast<ZeltoPlatform::TextControl*>(entry.control);
            why = m_session.beginEditing(*text, entry.name);
            if (why.empty())
                m_message = "typing into " + entry.name + ": " + (text->isMultiline() ? "Esc" : "Return or Esc") +
                            " ends, F8 too";
            break;
        }
        case Kind::Table:
            why = actOnTable(*static_cast<ZeltoPlatform::TableView*>(entry.control), entry.name);
            break;
        case Kind::Other:
            break;
        }
        if (!why.empty()) m_message = why;
    }

    // Rows are asked for from 1 and passed on from 0. Returns a reason, or nothing both when the
    // action is done and when the person cancels.
    std::string actOnTable(ZeltoPlatform::TableView& table, const std::string& name)
    {
        const int what = m_prompt.choose({name + ": what to do?"}, {"select a row", "open a row (double click)", "edit a cell"});
        if (what < 0) return "";
        std::string row;
        if (!m_prompt.readLine({name + ": which row (1 to " + std::to_string(table.numberOfRows()) + ")?"}, row)) return "";
        // Text that is no number gives 0, which the range test below refuses along with an empty
        // answer.
        const int number = std::atoi(row.c_str());
        if (number < 1 || number > table.numberOfRows()) return "the table has no row " + row;
        if (what == 0) return table.selectRow(number - 1) ? "" : "the table has no row " + row;
        if (what == 1) return table.doubleClickRow(number - 1) ? "" : "the table has no row " + row;
        std::vector<std::string> columns;
        for (const auto& column : table.columns()) columns.push_back(column.title);
        const int column = m_prompt.choose({name + ": which column?"}, columns);
        if (column < 0) return "";
        // The choices were built in the order of columns(), so the chosen index finds the
        // identifier even where two columns have the same title.
        const std::string& identifier = table.columns()[static_cast<std::size_t>(column)].identifier;
        if (!table.editColumn(identifier, number - 1)) return "that cell cannot be edited";
        std::string text = table.editingText();
        // The cell is already open for editing at this point, so a cancelled question has to abort
        // the edit.
        if (!m_prompt.readLine({name + ": the cell's text"}, text)) {
            table.abortEditing();
            return "";
        }
        table.setEditingText(text);
        table.commitEditing();
        return "";
    }

    void key(const std::string& key)
    {
        // An open menu takes the next key whatever it is, so even ^Q or a function key only closes
        // it.
        if (!m_menu.empty()) {
            menuChoice(key);
            return;
        }
        bool consumed = false;
        // Must stand before the plain F8 branch: while a control is being typed into, F8 ends that
        // instead of asking for another control.
        if (m_session.editingField() != nullptr && key == "F8") {
            m_message = m_session.endEditing();
        } else if (key == "C-q") {
            quit();
        } else if (key == "F2") {
            // Terminals usually send nothing for Caps Lock or Shift pressed alone, so F2 and F3
            // stand in for them.
            m_session.typeKeys("CapsLock", consumed);
        } else if (key == "F3") {
            m_session.typeKeys("Shift", consumed);
        } else if (key == "F4") {
            m_session.commit();
        } else if (key == "F5") {
            // Fields count from 1 and the step wraps: with 3 fields, 1 goes to 1 % 3 + 1 = 2 and 3
            // goes to 3 % 3 + 1 = 1.
            m_session.focus(m_session.focusedField() % m_session.fieldCount() + 1);
        } else if (key == "F6") {
            m_session.typeKeys("C-=", consumed);
        } else if (key == "F8") {
            actOnControl();
        } else if (key == "F9") {
            m_session.showPreferences();
        } else if (key == "F10") {
            openMenu();
        } else {
            // Noted before the key is typed, since the key itself may end the editing; only then
            // is the message that names the control cleared.
            const bool editing = m_session.editingField() != nullptr;
            m_session.typeKeys(key, consumed);
            if (editing && m_session.editingField() == nullptr) m_message.clear();  // Return or Esc ended it
        }
    }

    void openMenu()
    {
        const ZeltoPlatform::Menu menu = m_host.server().menuFor(m_session.activeField());
        // The menu counts as open exactly while m_menu has items. Redraws show this copy, and
        // menuChoice picks from it, so both number the same items.
        m_menu = menu.items();
        if (m_menu.empty()) m_message = "the input menu has no items";
    }

    void menuChoice(const std::string& key)
    {
        // The items are moved out and m_menu is cleared before anything is invoked: the menu
        // closes whatever the key was, and a redraw during the action no longer shows it.
        const std::vector<ZeltoPlatform::MenuItem> items = std::move(m_menu);
        m_menu.clear();
        // Named keys such as F10 are longer than one character and just close the menu.
        if (key.size() != 1) return;
        // The position in kMenuKeys is the item's number from 0: "1" is 0 and "a" is 9, the tenth
        // item. An unknown key gives npos, which no item's count reaches.
        const std::size_t choice = std::string(kMenuKeys).find(key[0]);
        std::size_t n = 0;
        for (const ZeltoPlatform::MenuItem& item : items) {
            // Separators are not counted, which must agree with the numbering in menuLine.
            if (item.separator) continue;
            if (n++ == choice) {
                m_host.server().invokeMenuItem(m_session.activeField(), item);
                return;
            }
        }
    }

    // One line of the open menu: the key that chooses the item, its check mark, title and key
    // equivalent; a separator is a rule.
    std::string menuLine(std::size_t index) const
    {
        const ZeltoPlatform::MenuItem& item = m_menu[index];
        if (item.separator) return "  ──────────";
        std::size_t n = 0;
        // Counts the real items above this one, as menuChoice does, so the key shown is the key
        // that works.
        for (std::size_t i = 0; i < index; ++i) n += m_menu[i].separator ? 0 : 1;
        // There are 35 keys, 9 digits and 26 letters; sizeof also counts the closing null, hence
        // the minus 1. Later items show a blank.
        const std::string key = n < sizeof kMenuKeys - 1 ? std::string(1, kMenuKeys[n]) : std::string(" ");
        std::string line = " " + key + (item.checked ? " ✓ " : "   ") + item.title;
        if (!item.keyEquivalent.empty()) {
            line += "  ";
            if (item.modifierMask & ZeltoPlatform::kControlModifier) line += "⌃";
            if (item.modifierMask & ZeltoPlatform::kShiftModifier) line += "⇧";
            if (item.modifierMask & ZeltoPlatform::kCommandModifier) line += "⌘";
            line += item.keyEquivalent == " " ? std::string("Space") : item.keyEquivalent;
        }
        if (!item.action) line += "  (off)";
        return line + " ";
    }

    void mouse(const TermInput& input)
    {
        auto& windows = ZeltoPlatform::WindowServer::shared();
        // The screen last drawn is asked, since that is what the person clicked on; 0 means no
        // candidate is at that cell.
        const int candidate = m_screen ? m_screen->candidateAt(input.row, input.column) : 0;
        ZeltoPlatform::Point point;
        // A click on a drawn candidate is sent to that candidate's own centre on the window
        // server. Otherwise the cell is converted: row 3, column 5 gives x = 4.5 * 8 = 36 and y =
        // 900 - 2.5 * 16 = 860.
        if (candidate == 0 || !candidateCentre(candidate, point)) point = cellCentre(input.row, input.column);
        // Motion is tested first, so a report of movement is not taken for a press. Of the buttons
        // only 0 is passed on.
        if (input.motion) {
            windows.mouseMoved(point);
        } else if (input.button == 0 && input.press) {
            windows.mouseDown(point);
        } else if (input.button == 0) {
            windows.mouseUp(point);
        }
        m_loop.runUntilIdle();
    }

    // The order matters: the flag first, so redraws and a second call during the rest do nothing;
    // then the session is finished while it still exists; then the callbacks are removed; last the
    // owner's function, which destroys the session and stops the host.
    void quit()
    {
        if (m_quitting) return;
        m_quitting = true;
        m_session.finish();
        end();
        m_quitting_done();
    }

    std::string status()
    {
        std::string line = " " + m_host.statusText() + "  field " + std::to_string(m_session.focusedField());
        const std::string& layout = m_session.activeField().keyboardLayout();
        if (!layout.empty()) line += "  " + layout;
        if (!m_message.empty()) line += "  " + m_message;
        return line + "  " + kKeyHelp;
    }

    void redraw()
    {
        // The session may already be destroyed, and drawing would reach it through m_session.
        if (m_quitting) return;
        int columns = 0, rows = 0;
        m_terminal.size(columns, rows);
        // Built anew at the current size each time and kept afterwards, so that mouse() can tell
        // what was drawn where.
        m_screen = std::make_unique<TermScreen>(columns, rows);
        m_screen->draw(m_session, status());
        // The open menu from the bottom up; without its rules when it would not fit below the status.
        std::vector<std::size_t> shown;
        for (std::size_t i = 0; i < m_menu.size(); ++i) shown.push_back(i);
        // Row 1 is the status line, so 24 rows leave 23. A menu of 20 lines with 3 rules and a
        // question of 5 make 25; without the rules they make 22 and fit.
        if (static_cast<int>(shown.size() + m_promptLines.size()) > rows - 1)
            shown.erase(std::remove_if(shown.begin(), shown.end(), [&](std::size_t i) { return m_menu[i].separator; }), shown.end());
        // Filled upwards from the last row, the question first, so it keeps its place when room is
        // short and the top of the menu is cut. Stopping at row 1 spares the status line.
        int row = rows;
        for (std::size_t i = m_promptLines.size(); i > 0 && row > 1; --i, --row)
            m_screen->write(row, 1, " " + m_promptLines[i - 1] + " ", true);
        for (std::size_t k = shown.size(); k > 0 && row > 1; --k, --row) m_screen->write(row, 1, menuLine(shown[k - 1]), true);
        std::string bytes = m_screen->paint();
        const int beeps = ZeltoPlatform::beepCount();
        // However many beeps came since the last redraw, the bell rings once.
        if (beeps != m_beeps) bytes += "\a";
        m_beeps = beeps;
        m_terminal.write(bytes);
    }

    TermTerminal& m_terminal;
    // Owned by runInteractive and destroyed inside quit(), so this reference dangles from then on.
    TermSession& m_session;
    TermHost& m_host;
    ZeltoPlatform::RunLoop& m_loop;
    std::function<void()> m_quitting_done;
    TermKeyDecoder m_decoder;
    std::shared_ptr<ZeltoPlatform::Timer> m_escapeTimer;
    std::unique_ptr<TermScreen> m_screen;
    std::vector<ZeltoPlatform::MenuItem> m_menu;
    std::string m_message;
    TermPrompt m_prompt;
    // Built from m_prompt, so it has to be declared after it.
    TerminalResponder m_responder;
    // Decoded input not yet handled, oldest first; shared by handleInputs and waitKey.
    std::deque<TermInput> m_queued;
    std::vector<std::string> m_promptLines;
    std::string m_key;
    bool m_asking = false;
    bool m_restart = false;
    ZeltoPlatform::RunLoop::SourceId m_source = 0, m_observer = 0;
    std::shared_ptr<ZeltoPlatform::Timer> m_resize;
    int m_beeps = 0;
    bool m_handling = false;
    bool m_quitting = false;
};

// Starts the program again in this process with the same arguments and home; returns only when
// that fails.
int restart(const TermOptions& options)
{
    const char* home = std::getenv("HOME");
    const std::vector<std::string> arguments = restartArguments(options, home ? home : "");
    const std::string program = ZeltoPlatform::executablePath();
    // The array only points into program and arguments, so both must stay alive and unchanged
    // until execv.
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    // A successful execv drops whatever is still in the stdio buffers, so they are written out
    // first.
    std::fflush(nullptr);
    ::execv(program.c_str(), argv.data());
    std::fprintf(stderr, "zelto10-term: cannot start %s again: %s\n", program.c_str(), std::strerror(errno));
    return 1;
}

}  // namespace

// The work is done in the callback given to host.run, which is called from the loop once the input
// methods are loaded. Everything the callback creates is declared outside it, because it has to
// last until the run ends and the clean-up below is done.
int runInteractive(const TermOptions& options, TermHost& host)
{
    TermTerminal terminal;
    std::string error;
    // Opening comes first, so without a usable terminal the host is not started at all; the screen
    // itself is only taken over by enter() later.
    if (!terminal.open(error)) {
        std::fprintf(stderr, "zelto10-term: %s\n", error.c_str());
        return 2;
    }
    int status = host.startUp();
    if (status != 0) return status;
    ZeltoPlatform::RunLoop& loop = ZeltoPlatform::RunLoop::main();
    std::unique_ptr<TermSession> session;
    std::unique_ptr<Interactive> interactive;
    std::unique_ptr<OutputToLog> log;
    std::vector<std::string> typed;
    bool badFilter = false;
    status = host.run([&] {
        if (!selectStartFilter(options, host)) {
            // A stopped run may well return 0, so the flag carries the failure to the exit status
            // below.
            badFilter = true;
            host.stop();
            return;
        }
        session = std::make_unique<TermSession>(host.server(), loop, options.fields);
        if (!session->start()) {
            std::fprintf(stderr, "zelto10-term: the input-method server made no controller for the field\n");
            // The session goes before the host is stopped, while the server it was made with still
            // exists.
            session.reset();
            host.stop();
            return;
        }
        // Only a loaded host gets the terminal: a failed start leaves it as it was.
        if (!terminal.enter(error)) {
            std::fprintf(stderr, "zelto10-term: %s\n", error.c_str());
            host.stop();
            return;
        }
        AVFolder::getInstance()->ensureUserDataFolderExist();
        const std::string logFolder = AVFolder::getInstance()->userDataDir().toU8() + "/ZeltoLog";
        ::mkdir(logFolder.c_str(), 0700);
        // Made only after the terminal is entered, so the error messages above still reach the
        // real standard error.
        log = std::make_unique<OutputToLog>(logFolder + "/term.log");
        interactive = std::make_unique<Interactive>(terminal, *session, host, loop, [&] {
            // The fields' texts are copied before the session is destroyed and printed once the
            // terminal is back to normal.
            for (int f = 1; f <= session->fieldCount(); ++f) typed.push_back(session->field(f).text());
            // The fields leave while the server is still there: the run releases it.
            session.reset();
            host.stop();
        });
        interactive->begin();
    });
    // Needed when the run ended by some way other than quit(); after quit() it finds nothing left
    // to remove.
    if (interactive) interactive->end();
    // Must come before the printing below, or the typed text would land in the log instead of on
    // standard output.
    log.reset();
    terminal.leave();
    // A bad filter also leaves interactive empty, so it is tested first to give 2; other failed
    // starts give 1. A nonzero status from the run itself is kept.
    if (status == 0 && badFilter) status = 2;
    if (status == 0 && !interactive) status = 1;
    for (const std::string& text : typed) std::printf("%s\n", text.c_str());
    std::fflush(stdout);
    // Left to the very end: by now the terminal is restored, the log is closed and the typed text
    // is printed, none of which could happen after the program has been replaced.
    if (status == 0 && interactive && interactive->restartRequested()) return restart(options);
    return status;
}

}  // namespace ZeltoTerm
