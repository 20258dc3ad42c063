// The terminal client's session: tokens become the events, clicks and requests a system would send.
#include "term/TermSession.h"

#include <chrono>
#include <cstdio>

#include "host/MVPOtherViewController.h"
#include "platform/InputMethodServer.h"
#include "platform/KeyScript.h"
#include "platform/Modals.h"
#include "platform/RunLoop.h"
#include "platform/ScriptedResponder.h"
#include "platform/SessionControl.h"
#include "platform/SystemServices.h"
#include "platform/TextControl.h"
#include "platform/Window.h"
#include "platform/WindowServer.h"
#include "term/TermControls.h"
#include "term/TermGrid.h"
#include "term/TermWindows.h"

namespace ZeltoTerm {

// The extern declaration in the header gives this constant external linkage; a const at namespace
// scope would otherwise be local to this source.
const char kSpeechVoiceNotice[] =
    "Speech needs a Chinese default voice: install espeak-ng's Mandarin voice (cmn) and make it the default.";

using ZeltoPlatform::Event;
using ZeltoPlatform::EventType;

namespace {

const std::uint16_t kReturnKeyCode = 36, kKeypadEnterKeyCode = 76, kEscapeKeyCode = 53;

// Turns the windows alone into text that can be compared. The step number, token and other values
// keep their defaults, so equal windows give equal keys at different steps.
std::string windowsKey(const std::vector<WindowRecord>& windows)
{
    StepRecord only;
    only.windows = windows;
    return formatJsonRecord(only);
}

}  // namespace

TermSession::TermSession(ZeltoPlatform::InputMethodServer& server, ZeltoPlatform::RunLoop& loop, int fields)
    : m_server(server), m_loop(loop)
{
    // A count other than 2 makes one field, so m_fields is never empty and m_fields[m_focus] is
    // valid from the start.
    for (int i = 0; i < (fields == 2 ? 2 : 1); ++i) {
        auto field = std::make_unique<TermField>();
        field->setWindowOrigin(fieldOrigin(i));
        field->setCellSize(ZeltoPlatform::Size{kCellWidth, kCellHeight});
        m_fields.push_back(std::move(field));
    }
    // beepCount() is a running total; record() reports the difference from this mark and then
    // moves it.
    m_beeps = ZeltoPlatform::beepCount();
    // Only what happens while the session runs goes into its records.
    m_modalsSeen = ZeltoPlatform::Modals::log().size();
    m_restartsSeen = ZeltoPlatform::SessionControl::requests().size();
    m_openedSeen = ZeltoPlatform::Workspace::shared().openedFiles().size();
}

TermSession::~TermSession()
{
    // The editor's field was connected only if its control uses the input method, so only then is
    // it disconnected.
    if (m_editing && m_editing->inputMethod) m_server.disconnect(*m_editing->field);
    for (auto& field : m_fields) m_server.disconnect(*field);
}

bool TermSession::start()
{
    for (auto& field : m_fields) {
        // Every field is connected before one is activated. On a failure here m_started stays
        // false, and the destructor disconnects the fields.
        if (m_server.connect(*field) == nullptr) return false;
    }
    m_started = m_server.activate(*m_fields[0]);
    settle();
    for (auto& field : m_fields) {
        // Whatever activation put into the fields is taken and dropped, so it does not appear as
        // inserted text in the first record.
        field->takeInserted();
        field->takeChanged();
    }
    return m_started;
}

void TermSession::finish()
{
    // Editing ends while m_started is still true, so endEditing can activate the client's field
    // again; the deactivate below then acts on the active field. A second call finds m_started
    // false and returns.
    if (m_editing) endEditing();
    if (!m_started) return;
    m_server.deactivate(*m_fields[m_focus]);
    m_started = false;
    settle();
}

void TermSession::settle()
{
    // Due work runs before drawing, so the windows show its results.
    m_loop.runUntilIdle();
    ZeltoPlatform::WindowServer::shared().displayIfNeeded();
}

bool TermSession::typeKeys(const std::string& script, bool& consumed)
{
    std::vector<Event> events;
    std::string error;
    // Caps Lock is read from the state that earlier FlagsChanged events left behind, so it carries
    // over from one key script to the next.
    const bool capsLockOn = (ZeltoPlatform::HardwareState::currentModifierFlags() & ZeltoPlatform::kCapsLockModifier) != 0;
    if (!ZeltoPlatform::KeyScript::parse(script, capsLockOn, events, error)) return false;
    TermField& field = *m_fields[m_focus];
    consumed = false;
    for (const Event& event : events) {
        // The flags are set before the event is delivered, so code that asks for the current
        // modifiers while handling it sees the right ones.
        if (event.type == EventType::FlagsChanged) ZeltoPlatform::HardwareState::setCurrentModifierFlags(event.modifierFlags);
        const auto began = std::chrono::steady_clock::now();
        // m_editing is tested for each event because a Return or Escape can end the editing
        // halfway through a script; the remaining keys then go to the client's field.
        const bool handled = m_editing ? typeIntoEditor(event) : field.type(m_server, event);
        if (event.type != EventType::KeyDown) continue;
        consumed = consumed || handled;
        // The loop runs inside the timed span, so the figure includes work the key put off.
        // Drawing waits for the settle() after the last event.
        m_loop.runUntilIdle();
        // A Return ends the line of figures; its own time is not one of the line's keys.
        if (event.keyCode == kReturnKeyCode || event.keyCode == kKeypadEnterKeyCode) {
            m_timeLines.push_back(m_times);
            m_times.clear();
            continue;
        }
        const auto micros =
            std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - began).count();
        // Two keys taking 120 and 95 microseconds and then a Return give the line "120 95".
        // Figures with no Return after them stay in m_times until one comes.
        m_times += (m_times.empty() ? "" : " ") + std::to_string(micros);
    }
    settle();
    return true;
}

bool TermSession::typeIntoEditor(const Event& event)
{
    TermField& field = *m_editing->field;
    // Keys for a control without the input method skip the server and go on as not consumed.
    const bool consumed = m_editing->inputMethod && m_server.sendEvent(field, event);
    if (consumed || event.type != EventType::KeyDown) return consumed;
    const bool enter = event.keyCode == kReturnKeyCode || event.keyCode == kKeypadEnterKeyCode;
    // Only keys the input method passed on get here, so an Escape or Return it consumes leaves the
    // editing open. In a multiline control a Return goes on to applyKey.
    if (event.keyCode == kEscapeKeyCode || (enter && !m_editing->control->isMultiline())) {
        // This destroys the object that field refers to, so nothing may use field afterwards.
        endEditing();
        return false;
    }
    field.applyKey(event);
    return false;
}

std::string TermSession::beginEditing(ZeltoPlatform::TextControl& control, const std::string& name)
{
    // The earlier editing is ended and its text stored before the new control is checked, so it is
    // over even when the new one is refused.
    if (m_editing) endEditing();
    if (!control.acceptsTyping()) return name + " cannot be edited";
    // The new editing stays local until its field is connected; an early return leaves the
    // client's field in focus as before.
    auto editing = std::make_unique<Editing>(Editing{&control, std::make_unique<TermField>(), control.usesInputMethod()});
    // Laid out below the client's fields, where the screen shows it.
    editing->field->setWindowOrigin(fieldOrigin(fieldCount()));
    editing->field->setCellSize(ZeltoPlatform::Size{kCellWidth, kCellHeight});
    editing->field->setText(control.text());
    if (editing->inputMethod) {
        if (m_server.connect(*editing->field) == nullptr) return "the input-method server made no controller for " + name;
        // The client's field is deactivated before the editor's is activated, and endEditing does
        // the reverse. A control without the input method leaves the client's field active.
        if (m_started) m_server.deactivate(*m_fields[m_focus]);
        m_server.activate(*editing->field);
    }
    control.takeFocus();
    m_editing = std::move(editing);
    m_editingName = name;
    settle();
    m_editing->field->takeInserted();
    m_editing->field->takeChanged();
    return "";
}

std::string TermSession::endEditing()
{
    if (!m_editing) return "";
    // m_editing is emptied first, so a nested call made while the loop or the control's action
    // runs returns at once. The local pointer keeps the field alive until the end.
    const std::unique_ptr<Editing> editing = std::move(m_editing);
    if (editing->inputMethod) {
        // Leaving the field commits what is composed in it, as leaving any field does.
        m_server.deactivate(*editing->field);
        // Work the deactivation left in the loop finishes while the field is still connected, so
        // the text read below includes what was committed.
        settle();
        m_server.disconnect(*editing->field);
        if (m_started) m_server.activate(*m_fields[m_focus]);
    }
    const std::string name = m_editingName;
    m_editingName.clear();
    const bool stored = editing->control->replaceWithUserText(editing->field->text());
    settle();
    return stored ? "" : name + " cannot be edited";
}

void TermSession::focus(int number)
{
    // A number of 0 becomes a huge unsigned value and fails the range check along with numbers
    // that are too high. Focusing the field already in focus does nothing.
    const std::size_t to = static_cast<std::size_t>(number - 1);
    if (to >= m_fields.size() || to == m_focus) return;
    m_server.deactivate(*m_fields[m_focus]);
    // The field being left finishes its pending work, with m_focus still naming it, before the
    // other one is activated.
    settle();
    m_focus = to;
    m_server.activate(*m_fields[m_focus]);
    settle();
}

bool TermSession::commit()
{
    const bool done = m_server.requestCommit(*m_fields[m_focus]);
    settle();
    return done;
}

bool TermSession::showPreferences()
{
    const bool done = m_server.showPreferences(*m_fields[m_focus]);
    settle();
    return done;
}

void TermSession::takeOutsideEvents(std::vector<std::string>& modals, std::vector<std::string>& events)
{
    const auto& log = ZeltoPlatform::Modals::log();
    // Each mark moves up to the end of its log, so an entry is reported once: with the mark at 3
    // and five entries, entries 3 and 4 are added.
    for (; m_modalsSeen < log.size(); ++m_modalsSeen) modals.push_back(log[m_modalsSeen].describe());
    const auto& restarts = ZeltoPlatform::SessionControl::requests();
    for (; m_restartsSeen < restarts.size(); ++m_restartsSeen)
        events.push_back("restart requested: " + restarts[m_restartsSeen]);
    const auto& opened = ZeltoPlatform::Workspace::shared().openedFiles();
    for (; m_openedSeen < opened.size(); ++m_openedSeen) {
        events.push_back("opened " + opened[m_openedSeen]);
        // The notice is pushed right after the opening it belongs to, so the two stay together in
        // the events.
        if (opened[m_openedSeen] == MVPOtherViewController::kSpeechPreferencePane) events.push_back(kSpeechVoiceNotice);
    }
}

std::string TermSession::queueAnswer(const TermToken& token)
{
    if (m_answers == nullptr) return "no modal answers are taken here";
    switch (token.kind) {
    case TermToken::Kind::Answer:
        m_answers->queueButton(token.title);
        break;
    case TermToken::Kind::OpenPath:
    case TermToken::Kind::SavePath:
        m_answers->queuePath(token.title);
        break;
    // run() sends only the four answer kinds here, so this case is Cancel.
    default:
        m_answers->queueCancel();
        break;
    }
    return "";
}

StepRecord TermSession::run(const TermToken& token, int step)
{
    bool consumed = false;
    m_failure.clear();
    ZeltoPlatform::Point point;
    auto& windows = ZeltoPlatform::WindowServer::shared();
    switch (token.kind) {
    case TermToken::Kind::Keys:
        typeKeys(token.text, consumed);
        break;
    case TermToken::Kind::Click:
        // A candidate that is not there leaves consumed false and sets no failure; the step is
        // recorded as not consumed.
        if (candidateCentre(token.number, point)) consumed = windows.click(point);
        settle();
        break;
    case TermToken::Kind::ClickCell:
        if (gridCellCentre(token.number, token.row, point)) consumed = windows.click(point);
        settle();
        break;
    case TermToken::Kind::Hover:
        if (candidateCentre(token.number, point)) consumed = windows.mouseMoved(point);
        settle();
        break;
    case TermToken::Kind::Focus:
        // Worked out before focus() moves m_focus; afterwards the token's number would equal the
        // focused field and a real change would look like none.
        consumed = token.number <= fieldCount() && token.number != focusedField();
        focus(token.number);
        break;
    case TermToken::Kind::Commit:
        consumed = commit();
        break;
    case TermToken::Kind::Wait:
        m_loop.runFor(token.seconds);
        settle();
        consumed = true;
        break;
    case TermToken::Kind::Preferences:
        consumed = showPreferences();
        break;
    case TermToken::Kind::UiSet:
        // The control functions return "" on success or a reason, so one string gives both
        // failure() and consumed.
        m_failure = setControlValue(token.title, token.value);
        consumed = m_failure.empty();
        settle();
        break;
    case TermToken::Kind::UiPress:
        m_failure = pressControl(token.title);
        consumed = m_failure.empty();
        settle();
        break;
    case TermToken::Kind::UiRow:
        m_failure = selectTableRow(token.row);
        consumed = m_failure.empty();
        settle();
        break;
    case TermToken::Kind::Answer:
    case TermToken::Kind::OpenPath:
    case TermToken::Kind::SavePath:
    case TermToken::Kind::Cancel:
        m_failure = queueAnswer(token);
        consumed = m_failure.empty();
        break;
    case TermToken::Kind::Menu: {
        const ZeltoPlatform::Menu menu = m_server.menuFor(*m_fields[m_focus]);
        bool found = false;
        for (const auto& item : menu.items()) {
            // The first item with the title is invoked. A missing title is a failure, while an
            // item whose invocation returns false is only not consumed.
            if (item.title == token.title) {
                found = true;
                consumed = m_server.invokeMenuItem(*m_fields[m_focus], item);
                break;
            }
        }
        if (!found) m_failure = "no menu item " + token.title;
        settle();
        break;
    }
    }
    // A modal that found no answer queued fails the token that showed it.
    if (m_answers != nullptr && m_failure.empty() && m_answers->failures().size() > m_answerFailuresSeen)
        m_failure = m_answers->failures()[m_answerFailuresSeen];
    // The mark moves past all failures so far, even when the token kept an earlier reason of its
    // own, so none is blamed on the next token.
    if (m_answers != nullptr) m_answerFailuresSeen = m_answers->failures().size();
    StepRecord r = record(step, token.text, consumed);
    // record() leaves modals and events empty; they are filled in here.
    takeOutsideEvents(r.modals, r.events);
    writePngs(r);
    return r;
}

StepRecord TermSession::record(int step, const std::string& token, bool consumed)
{
    // Taking a record uses up part of what it reports: the inserted text is taken from the fields
    // and the beep mark moves. A second record of the same state would show neither.
    StepRecord r;
    r.step = step;
    r.token = token;
    r.consumed = consumed;
    r.field = focusedField();
    TermField& field = *m_fields[m_focus];
    r.committed = field.text();
    r.marked = field.markedText().utf8String();
    r.selectionLocation = field.markedSelection().location;
    r.selectionLength = field.markedSelection().length;
    // Without marked text the selection is reported as 0, 0, whatever the field still holds.
    if (r.marked.empty()) r.selectionLocation = r.selectionLength = 0;
    for (const auto& clause : field.markedText().clauses()) r.clauses.push_back({clause.range.location, clause.range.length});
    // What a step inserted into any field (a change of focus commits into the field it leaves).
    for (auto& f : m_fields) r.inserted += f->takeInserted();
    r.windows = visibleWindowRecords();
    const int beeps = ZeltoPlatform::beepCount();
    r.beeps = beeps - m_beeps;
    m_beeps = beeps;
    r.keyboardLayout = field.keyboardLayout();
    return r;
}

void TermSession::writePngs(const StepRecord& record)
{
    const std::string key = windowsKey(record.windows);
    // With no folder set, m_lastWindows is not updated, so the first step after a folder is set
    // still writes its images.
    if (m_pngFolder.empty() || key == m_lastWindows) return;
    m_lastWindows = key;
    const auto visible = ZeltoPlatform::WindowServer::shared().visibleWindows();
    // Windows and records are paired by index, which relies on both lists having the same order;
    // the shorter one ends the loop.
    for (std::size_t i = 0; i < visible.size() && i < record.windows.size(); ++i) {
        char name[32];
        // Step 7 gives "0007-", followed by the window's kind and ".png". The buffer holds any
        // 32-bit step with its sign and dash.
        std::snprintf(name, sizeof name, "%04d-", record.step);
        const std::string path = m_pngFolder + "/" + name + record.windows[i].kind + ".png";
        std::string error;
        if (!visible[i]->renderToPng(path, &error)) {
            const std::string message = path + ": " + error;
            bool seen = false;
            for (const std::string& e : m_pngErrors) seen = seen || e == message;
            if (!seen) m_pngErrors.push_back(message);
        }
    }
}

}  // namespace ZeltoTerm
