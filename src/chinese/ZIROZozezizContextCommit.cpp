// The Chinese context's commit with learning, and its homophone list and the list's events.
#include "chinese/IPredictor.h"
#include "chinese/SearchTypingChAdapter.h"
#include "chinese/ZIROZozeziz.h"
#include "chinese/ZIROZozezizContext.h"
#include "framework/OVService.h"
#include "search_typing/SearchTypingDLLCh.h"
#include "tables/Morphologist.h"

bool ZIROZozezizContext::keyCommit()
{
    IPredictor* p = predictor();
    ZELTO::TokenVector& tokens = p->tokenVector;
    m_typingLog.sentenceCompleted(tokens.size(), 0);
    SearchTypingDLLCh* searchTyping = SearchTypingDLLCh::getInstance();
    const std::string ime = m_module->identifier();
    SearchTypingChAdapter* adapter = SearchTypingChAdapter::getInstance();
    if (tokens.empty() && m_keySequence.isEmpty()) {
        searchTyping->appendLogToSearchTyping(adapter->flushCompleteSegmentToSearchTyping(), ime);
        clear();
        return false;
    }
    // Terms committed early by the overflow are in the committed tokens already, and the token
    // vector keeps only a few of them: the rest of the sentence joins them, so that the segments
    // and the learning see the whole sentence once.
    for (std::size_t i = static_cast<std::size_t>(std::max(0, tokens.visibleBufferBegin)); i < tokens.size(); ++i) {
        m_committedTokens.push_back(std::make_shared<ZELTO::Token>(*tokens[i]));
    }
    for (const STSegment& segment : adapter->getSearchTypingSegments(m_committedTokens)) {
        searchTyping->appendLogToSearchTyping(segment, ime);
    }
    Morphologist morphologist(m_committedTokens);
    m_module->profileManager().compose(morphologist);
    m_module->profileManager().addRecord(morphologist);
    sendBuffer(tokens.getComposedStringInBuffer());
    clear();
    return true;
}

void ZIROZozezizContext::easyPredictorSelectAndCommit(std::size_t tokenIndex, std::size_t row)
{
    if (predictor()->setSelectedCandidate(tokenIndex, row)) keyCommit();
}

bool ZIROZozezizContext::keyForCandidate1D()
{
    IPredictor* p = predictor();
    const ZELTO::TokenPtr current = p->tokenVector._currentToken();
    m_typingLog.candidateStart1D(current ? current->word : std::string());
    setCandidateAndUpdateWindow(m_module->homophoneSource().getCandidateData(p->tokenVector, ""), 0, false);
    return true;
}

void ZIROZozezizContext::onCandidateSeleted(int pageRow)
{
    m_listPages.setCurrentPageRow(pageRow);
    const CandidateInfo chosen = m_listPages.currentCandidateInfo();
    m_typingLog.candidateSelect1D(chosen.displayText);
    IPredictor* p = predictor();
    const bool specialKeys = m_specialMode && !m_keySequence.typedKeys().empty();
    if (!m_keySequence.isEmpty() || specialKeys) {
        p->insertWordsBeforeCaret(chosen.value);
        m_keySequence.clear();
        m_bufferModel.isAutoCandidateOn = -1;
        if (avu8string(chosen.value).u8distance() == 1) fireWordCompleteBeforeCaret();
        return;
    }
    if (isEnglishTyped()) {
        // A choice with nothing highlighted (Return) ends the English word as typed.
        if (pageRow < 0) {
            m_englishFront->onEnd();
            return;
        }
        m_englishFront->onCandidateSelection(m_listPages.currentRowIndex(), m_tabFlag ? 1 : 0);
        if (m_tabFlag) m_bufferModel.isAutoCandidateOn = 300;
        return;
    }
    const int index = p->tokenVector.currentTokenIndex();
    if (index < 0) return;
    const std::size_t row = static_cast<std::size_t>(std::max(0, m_listPages.currentRowIndex()));
    if (m_module->showOrCommitEasy() && p->isCustomizedPedictor()) {
        easyPredictorSelectAndCommit(static_cast<std::size_t>(index), row);
        return;
    }
    if (p->setSelectedCandidate(static_cast<std::size_t>(index), row)) {
        p->tokenVector.setPosition(p->tokenVector.caret + 1);
    }
}

void ZIROZozezizContext::onCandidateClose(bool)
{
    m_typingLog.candidateCancel1D();
}
