// The key handler of a special mode's candidate list (phrase templates, acronym, sub-sequence).
#include "chinese/SpecialModeCandidateEventHandler.h"

#include "chinese/OneDListKeys.h"
#include "util/AV1DPageModel.h"

#include <utility>

// Turns keys and clicks on a special mode's list into page model moves and two events. Return,
// Tab, Space and a click on a selection key all end in candidateSelect, which raises selectEvent
// and ends the list; Escape raises cancelEvent instead. The result tells whether the key was
// taken: false leaves it to the special mode.
SpecialModeCandidateEventHandler::SpecialModeCandidateEventHandler(AV1DPageModel* pageModel, ErrorSink errorSink)
    : ICandidateEventhandler(std::move(errorSink)), m_pageModel(pageModel) {}

void SpecialModeCandidateEventHandler::candidateSelect(int position) {
    OneDListKeys::selectAndEnd(selectEvent, *m_pageModel, position);
}

// A click on no selection key is declined, so it reaches the special mode.
bool SpecialModeCandidateEventHandler::mouseCommand(OVInputCommand* cmd) {
    const int row = OneDListKeys::pageRowOfKey(*m_pageModel, *cmd);
    if (row < 0) return false;
    candidateSelect(row);
    return true;
}

bool SpecialModeCandidateEventHandler::returnCommand(OVInputCommand*) { return chooseHighlighted(); }
bool SpecialModeCandidateEventHandler::tabCommand(OVInputCommand*) { return chooseHighlighted(); }
bool SpecialModeCandidateEventHandler::spaceCommand(OVInputCommand*) { return chooseHighlighted(); }

bool SpecialModeCandidateEventHandler::escapeCommand(OVInputCommand*) {
    // The cancel is raised while the page model has not yet been ended, so the order matters to a
    // listener that still reads the list.
    cancelEvent.trigger(true);
    m_pageModel->end();
    return true;
}

bool SpecialModeCandidateEventHandler::pageUpCommand(OVInputCommand*) {
    m_pageModel->previousPage();
    return true;
}

bool SpecialModeCandidateEventHandler::upCommand(OVInputCommand*) {
    m_pageModel->previousLine();
    return true;
}

bool SpecialModeCandidateEventHandler::pageDownCommand(OVInputCommand*) {
    m_pageModel->nextPage();
    return true;
}

bool SpecialModeCandidateEventHandler::downCommand(OVInputCommand*) {
    m_pageModel->nextLine();
    return true;
}

bool SpecialModeCandidateEventHandler::rightCommand(OVInputCommand*) {
    m_pageModel->nextLine();
    return true;
}

bool SpecialModeCandidateEventHandler::leftCommand(OVInputCommand*) {
    m_pageModel->previousLine();
    return true;
}

bool SpecialModeCandidateEventHandler::chooseHighlighted() {
    // Before the list is started these keys are declined and go on to the special mode; once it is
    // started they are taken here.
    if (!m_pageModel->isStarted()) return false;
    candidateSelect(m_pageModel->currentPageRowIndex());
    return true;
}
