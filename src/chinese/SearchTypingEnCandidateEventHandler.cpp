// The key handler of the English completion list.
#include "chinese/SearchTypingEnCandidateEventHandler.h"

#include <utility>

#include "chinese/OneDListKeys.h"
#include "framework/OVInputCommand.h"
#include "util/AV1DPageModel.h"

SearchTypingEnCandidateEventHandler::SearchTypingEnCandidateEventHandler(AV1DPageModel* pageModel,
                                                                         ErrorSink errorSink)
    : ICandidateEventhandler(std::move(errorSink)), m_pageModel(pageModel)
{
}

void SearchTypingEnCandidateEventHandler::candidateSelect(int row)
{
    OneDListKeys::selectAndEnd(selectEvent, *m_pageModel, row);
}

void SearchTypingEnCandidateEventHandler::closeList()
{
    closeEvent.trigger(true);
    m_pageModel->end();
}

bool SearchTypingEnCandidateEventHandler::postFunctionHandler(OVInputCommand* cmd)
{
    typingEvent.trigger(cmd);
    return true;
}

// A click arrives as the digit of its row counted from 1.
bool SearchTypingEnCandidateEventHandler::mouseCommand(OVInputCommand* cmd)
{
    const int code = cmd->originalCode();
    if (code < '0' || code > '9') return false;
    const int row = code - '1';
    if (row >= m_pageModel->currentPageSize()) return false;
    candidateSelect(row);
    return true;
}

// With nothing highlighted this raises -1: the word ends as typed.
bool SearchTypingEnCandidateEventHandler::returnCommand(OVInputCommand*)
{
    candidateSelect(m_pageModel->currentPageRowIndex());
    return true;
}

bool SearchTypingEnCandidateEventHandler::escapeCommand(OVInputCommand*)
{
    closeList();
    return true;
}

// Backspace edits the English word.
bool SearchTypingEnCandidateEventHandler::backspaceCommand(OVInputCommand*) { return false; }

// With no row highlighted there is no word to delete: a deletion of "" would only earn a false
// "system phrase" notice.
bool SearchTypingEnCandidateEventHandler::deleteCommand(OVInputCommand*)
{
    if (m_pageModel->currentPageRowIndex() >= 0) deleteEvent.trigger(m_pageModel->currentCandidate());
    return true;
}

bool SearchTypingEnCandidateEventHandler::pageUpCommand(OVInputCommand*)
{
    m_pageModel->previousPage();
    return true;
}

bool SearchTypingEnCandidateEventHandler::upCommand(OVInputCommand*)
{
    m_pageModel->previousLine();
    return true;
}

// Space closes the list and is then typed, so it ends or continues the English text.
bool SearchTypingEnCandidateEventHandler::spaceCommand(OVInputCommand*)
{
    m_pageModel->end();
    return false;
}

bool SearchTypingEnCandidateEventHandler::pageDownCommand(OVInputCommand*)
{
    m_pageModel->nextPage();
    return true;
}

bool SearchTypingEnCandidateEventHandler::downCommand(OVInputCommand*)
{
    m_pageModel->nextLine();
    return true;
}

bool SearchTypingEnCandidateEventHandler::rightCommand(OVInputCommand*)
{
    if (m_pageModel->currentPageRowIndex() >= 0) {
        m_pageModel->nextLine();
        return true;
    }
    closeList();
    return false;
}

bool SearchTypingEnCandidateEventHandler::leftCommand(OVInputCommand*)
{
    m_pageModel->previousLine();
    return true;
}

bool SearchTypingEnCandidateEventHandler::tabCommand(OVInputCommand*)
{
    const int row = m_pageModel->currentPageRowIndex();
    candidateSelect(row < 0 ? 0 : row);
    return true;
}
