// The terminal client's fields connected to an input-method server, driven token by token.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "term/TermField.h"
#include "term/TermRecord.h"
#include "term/TermScript.h"

namespace ZeltoPlatform {
class InputMethodServer;
class RunLoop;
class ScriptedResponder;
class TextControl;
}  // namespace ZeltoPlatform

namespace ZeltoTerm {

/// Plays the client applications around the server: one or two fields, the focus, the keys, the
/// clicks on candidate windows, the system's commit requests and menu choices. After each token
/// the run loop runs what became due, so the windows are up to date when the record is taken.
class TermSession {
public:
    /// The server and the loop must outlive the session. Nothing is connected yet.
    TermSession(ZeltoPlatform::InputMethodServer& server, ZeltoPlatform::RunLoop& loop, int fields);
    /// Disconnects the fields.
    ~TermSession();
    TermSession(const TermSession&) = delete;
    TermSession& operator=(const TermSession&) = delete;

    /// Connects every field and activates the first; false when the server made no controller.
    bool start();
    /// Deactivates the field in focus (its composition is committed, settings are written).
    void finish();

    /// Runs one token; the record of the state after it, numbered step. A token that cannot be
    /// carried out (a control that is not there, a modal with no answer queued) leaves its reason
    /// in failure().
    StepRecord run(const TermToken& token, int step);
    /// Why the last token failed; empty when it did not.
    const std::string& failure() const { return m_failure; }
    /// Where answer:, open:, save: and cancel queue their answers (not owned; the process's modal
    /// responder while the script runs). Without one those tokens fail.
    void setAnswers(ZeltoPlatform::ScriptedResponder* answers) { m_answers = answers; }
    /// The state now, as a record of the token (the starting state: step 0, no token).
    StepRecord record(int step, const std::string& token, bool consumed);

    /// Types a key script (the platform's key names) into the field in focus, or into the window's
    /// text control being edited; true when the input method consumed any of its keys. False,
    /// typing nothing, for a script that does not parse.
    bool typeKeys(const std::string& script, bool& consumed);

    /// Starts typing into a text control of a window as a person does: a field of its own, holding
    /// the control's text, takes the focus, and keys go through the input method (straight into it
    /// when the control does not use the input method). A Return the input method passes on ends a
    /// one-line control's typing, an Escape it passes on ends any. "" when begun, else why not.
    std::string beginEditing(ZeltoPlatform::TextControl& control, const std::string& name);
    /// Ends the typing: the composition is committed, the text becomes the control's (its action
    /// runs) and the client's field has the focus again. "" when stored, else why not.
    std::string endEditing();
    /// The field being typed into, null when none; its control's name.
    TermField* editingField() { return m_editing ? m_editing->field.get() : nullptr; }
    const std::string& editingName() const { return m_editingName; }
    /// Moves the focus to the field (from 1): the one in focus is deactivated, then it is activated.
    void focus(int field);
    /// Asks the server to commit the composition of the field in focus.
    bool commit();
    /// The system's preferences command for the field in focus.
    bool showPreferences();
    /// What happened outside the fields since the last call: the modals shown (described), restart
    /// requests and the workspace's openings, with the notice the speech settings need.
    void takeOutsideEvents(std::vector<std::string>& modals, std::vector<std::string>& events);

    int fieldCount() const { return static_cast<int>(m_fields.size()); }
    int focusedField() const { return m_focus + 1; }
    TermField& field(int number) { return *m_fields[static_cast<std::size_t>(number - 1)]; }
    TermField& activeField() { return *m_fields[m_focus]; }

    /// Writes, after each step that changed what a window shows, one PNG a visible window:
    /// folder/NNNN-KIND.png. Empty: none.
    void setPngFolder(const std::string& folder) { m_pngFolder = folder; }
    /// Problems met writing the PNG files (each once).
    const std::vector<std::string>& pngErrors() const { return m_pngErrors; }
    /// Microseconds from each key down to the updated field, one line per Return (the keys before it).
    const std::vector<std::string>& timeLines() const { return m_timeLines; }

private:
    void settle();  // runs what became due, then draws
    void writePngs(const StepRecord& record);
    std::string queueAnswer(const TermToken& token);
    bool typeIntoEditor(const ZeltoPlatform::Event& event);

    struct Editing {
        ZeltoPlatform::TextControl* control;
        std::unique_ptr<TermField> field;
        bool inputMethod;
    };

    ZeltoPlatform::InputMethodServer& m_server;
    ZeltoPlatform::RunLoop& m_loop;
    std::vector<std::unique_ptr<TermField>> m_fields;
    std::size_t m_focus = 0;
    bool m_started = false;
    int m_beeps = 0;
    std::string m_pngFolder;
    std::string m_lastWindows;
    std::vector<std::string> m_pngErrors;
    std::string m_times;
    std::vector<std::string> m_timeLines;
    ZeltoPlatform::ScriptedResponder* m_answers = nullptr;
    std::string m_failure;
    std::unique_ptr<Editing> m_editing;
    std::string m_editingName;
    std::size_t m_modalsSeen = 0, m_restartsSeen = 0, m_openedSeen = 0, m_answerFailuresSeen = 0;
};

/// The notice shown when the preferences open the speech settings: the voice espeak-ng needs.
extern const char kSpeechVoiceNotice[];

}  // namespace ZeltoTerm
