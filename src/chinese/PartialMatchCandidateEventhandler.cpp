// The key handler of the wildcard list: the characters that match keys holding "*" or "?".
#include "chinese/PartialMatchCandidateEventhandler.h"

#include "chinese/OneDListKeys.h"
#include "util/AV1DPageModel.h"

#include <utility>

PartialMatchCandidateEventhandler::PartialMatchCandidateEventhandler(AV1DPageModel* pageModel, ErrorSink errorSink)
    : ICandidateEventhandler(std::move(errorSink)), m_pageModel(pageModel) {}

void PartialMatchCandidateEventhandler::candidateSelect(int position) {
    OneDListKeys::selectAndEnd(selectEvent, *m_pageModel, position);
}

bool PartialMatchCandidateEventhandler::postFunctionHandler(OVInputCommand* cmd) {
    return OneDListKeys::chooseByKeyOrRefuse(*this, selectEvent, *m_pageModel, *cmd);
}

// Declining after a choice would send the key on to postFunctionHandler, which finds the list
// ended and shows a wrong-key notice right after the choice succeeded; so the key is consumed.
bool PartialMatchCandidateEventhandler::withShiftCommand(OVInputCommand*) { return chooseFirstOfPage(); }

bool PartialMatchCandidateEventhandler::mouseCommand(OVInputCommand* cmd) {
    const int row = OneDListKeys::pageRowOfKey(*m_pageModel, *cmd);
    if (row < 0) return false;
    candidateSelect(row);
    return true;
}

bool PartialMatchCandidateEventhandler::returnCommand(OVInputCommand*) { return chooseFirstOfPage(); }

// The list closes without telling the context; the typed wildcard keys stay.
bool PartialMatchCandidateEventhandler::escapeCommand(OVInputCommand*) {
    m_pageModel->end();
    return true;
}

bool PartialMatchCandidateEventhandler::backspaceCommand(OVInputCommand*) {
    m_pageModel->end();
    return true;
}

bool PartialMatchCandidateEventhandler::deleteCommand(OVInputCommand*) {
    m_pageModel->end();
    return true;
}

bool PartialMatchCandidateEventhandler::pageUpCommand(OVInputCommand*) {
    m_pageModel->previousPage();
    return true;
}

bool PartialMatchCandidateEventhandler::upCommand(OVInputCommand*) {
    m_pageModel->previousPage();
    return true;
}

bool PartialMatchCandidateEventhandler::spaceCommand(OVInputCommand*) {
    m_pageModel->nextPage();
    return true;
}

bool PartialMatchCandidateEventhandler::pageDownCommand(OVInputCommand*) {
    m_pageModel->nextPage();
    return true;
}

bool PartialMatchCandidateEventhandler::downCommand(OVInputCommand*) {
    m_pageModel->nextPage();
    return true;
}

bool PartialMatchCandidateEventhandler::chooseFirstOfPage() {
    if (!m_pageModel->isStarted()) return false;
    candidateSelect(0);
    return true;
}
