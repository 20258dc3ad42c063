// The key handler of the English completion list shown while English is typed in a Chinese context.
#pragma once

#include <string>

#include "chinese/ICandidateEventhandler.h"
#include "util/Event.h"

class AV1DPageModel;

/// Moves the page model and reports typing, choices, deletions and closing; keys it does not
/// take (letters, digits typed on the keyboard, Backspace, Space after closing) go back to the
/// context as typing through postFunctionHandler.
class SearchTypingEnCandidateEventHandler : public ICandidateEventhandler {
public:
    /// The page model is not owned.
    SearchTypingEnCandidateEventHandler(AV1DPageModel* pageModel, ErrorSink errorSink);

    /// Raised with a key the list does not take: the context types it into the English word.
    Event<OVInputCommand*> typingEvent;
    /// Raised with a row of the current page (-1: nothing chosen), before the list ends.
    Event<int> selectEvent;
    /// Raised with the text of the highlighted candidate (not raised with none); the list stays open.
    Event<const std::string&> deleteEvent;
    /// Raised with true when the list is closed without a choice, before it ends.
    Event<bool> closeEvent;

    /// Raises selectEvent with the page row, then ends the list.
    void candidateSelect(int row);

    bool postFunctionHandler(OVInputCommand* cmd) override;
    bool mouseCommand(OVInputCommand* cmd) override;
    bool returnCommand(OVInputCommand* cmd) override;
    bool escapeCommand(OVInputCommand* cmd) override;
    bool backspaceCommand(OVInputCommand* cmd) override;
    bool deleteCommand(OVInputCommand* cmd) override;
    bool pageUpCommand(OVInputCommand* cmd) override;
    bool upCommand(OVInputCommand* cmd) override;
    bool spaceCommand(OVInputCommand* cmd) override;
    bool pageDownCommand(OVInputCommand* cmd) override;
    bool downCommand(OVInputCommand* cmd) override;
    bool rightCommand(OVInputCommand* cmd) override;
    bool leftCommand(OVInputCommand* cmd) override;
    bool tabCommand(OVInputCommand* cmd) override;

private:
    void closeList();

    AV1DPageModel* m_pageModel;
};
