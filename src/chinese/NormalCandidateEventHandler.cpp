// The key handler of the ordinary candidate list: the homophones of the current character.
#include "chinese/NormalCandidateEventHandler.h"

#include "chinese/ChineseModuleSettings.h"
#include "chinese/OneDListKeys.h"
#include "util/AV1DPageModel.h"

#include <utility>

NormalCandidateEventHandler::NormalCandidateEventHandler(AV1DPageModel* pageModel, OVDictionary* settings,
                                                         ErrorSink errorSink)
    : ICandidateEventhandler(std::move(errorSink)), m_pageModel(pageModel), m_settings(settings) {}

void NormalCandidateEventHandler::candidateSelect(int position) {
    OneDListKeys::selectAndEnd(selectEvent, *m_pageModel, position);
}

bool NormalCandidateEventHandler::postFunctionHandler(OVInputCommand* cmd) {
    return OneDListKeys::chooseByKeyOrRefuse(*this, selectEvent, *m_pageModel, *cmd);
}

// A shifted key or a click is judged as the key it carries, by postFunctionHandler.
bool NormalCandidateEventHandler::withShiftCommand(OVInputCommand*) { return false; }
bool NormalCandidateEventHandler::mouseCommand(OVInputCommand*) { return false; }

bool NormalCandidateEventHandler::returnCommand(OVInputCommand*) {
    candidateSelect(m_pageModel->currentPageRowIndex());
    return true;
}

bool NormalCandidateEventHandler::escapeCommand(OVInputCommand*) {
    cancelEvent.trigger(true);
    m_pageModel->end();
    return true;
}

// The list closes and the composition stays as it was: the key deletes nothing.
bool NormalCandidateEventHandler::backspaceCommand(OVInputCommand*) {
    m_pageModel->end();
    return true;
}

bool NormalCandidateEventHandler::deleteCommand(OVInputCommand*) {
    m_pageModel->end();
    return true;
}

bool NormalCandidateEventHandler::pageUpCommand(OVInputCommand*) {
    if (m_pageModel->currentPage() == 0) return leaveUpwards();
    m_pageModel->previousPage();
    return true;
}

bool NormalCandidateEventHandler::upCommand(OVInputCommand*) {
    if (onFirstCandidate()) return leaveUpwards();
    if (byLine()) {
        m_pageModel->previousLine();
    } else {
        m_pageModel->previousPage();
    }
    return true;
}

// Space takes the first candidate of the page, whatever is highlighted.
bool NormalCandidateEventHandler::spaceCommand(OVInputCommand*) {
    candidateSelect(0);
    return true;
}

bool NormalCandidateEventHandler::pageDownCommand(OVInputCommand*) {
    m_pageModel->nextPage();
    return true;
}

bool NormalCandidateEventHandler::downCommand(OVInputCommand*) {
    if (byLine()) {
        m_pageModel->nextLine();
    } else {
        m_pageModel->nextPage();
    }
    return true;
}

// A column pages sideways; a row moves its highlight.
bool NormalCandidateEventHandler::rightCommand(OVInputCommand*) {
    if (vertical()) {
        m_pageModel->nextPage();
    } else {
        m_pageModel->nextLine();
    }
    return true;
}

bool NormalCandidateEventHandler::leftCommand(OVInputCommand*) {
    if (onFirstCandidate()) return leaveUpwards();
    if (vertical()) {
        m_pageModel->previousPage();
    } else {
        m_pageModel->previousLine();
    }
    return true;
}

bool NormalCandidateEventHandler::onFirstCandidate() const {
    return m_pageModel->currentPage() == 0 && m_pageModel->currentRowIndex() == 0;
}

// The list ends before the switch, so the grid opens over a closed list.
bool NormalCandidateEventHandler::leaveUpwards() {
    m_pageModel->end();
    switchTo2DEvent.trigger(true);
    return true;
}

bool NormalCandidateEventHandler::byLine() const {
    return ChineseModuleSettings::readInteger(m_settings, ChineseSettingId::CandidateUpdownByLine) == 1;
}

bool NormalCandidateEventHandler::vertical() const {
    return ChineseModuleSettings::readInteger(m_settings, ChineseSettingId::CandidateUseVerticalMode) == 1;
}
