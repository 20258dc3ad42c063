// The Chinese context's candidate grid: opening a source, walking to the next one, a chosen cell and closing.
#include <set>

#include "chinese/IPredictor.h"
#include "chinese/ZIROZozeziz.h"
#include "chinese/ZIROZozezizContext.h"

// There is no separate flag: the grid counts as open while its pages hold candidates, so a source
// that yields none never takes over the keys.
bool ZIROZozezizContext::isGridOpen() const
{
    return !m_gridPages.wholeCandiVector().empty();
}

bool ZIROZozezizContext::gridKeyEvent()
{
    // The second handler sees the key only if the first one declined it.
    return m_gridHandler.functionkeyHandler(m_currentCommand) || m_gridHandler.postFunctionHandler(m_currentCommand);
}

// Replace mode is reset first, because the symbol source is shared and may still be set from a
// visit through a punctuation token.
bool ZIROZozezizContext::openSymbolGrid()
{
    m_module->symbolSource().m_isReplaceMode = false;
    return tryToSwitchCandidate2DData(&m_module->symbolSource());
}

bool ZIROZozezizContext::tryToSwitchSymbolCandidate2DData()
{
    return openSymbolGrid();
}

bool ZIROZozezizContext::NonKeyCommand()
{
    if (!m_currentCommand || m_currentCommand->m_commandType != AVInputCommand::SymbolGridCommand) return false;
    return openSymbolGrid();
}

// Returns true even when nothing opens, so the key is consumed with a null source or in metro mode
// as well.
bool ZIROZozezizContext::tryToSwitchCandidate2DData(TwoDCandidateSource* source)
{
    if (!source || (m_currentCommand && m_currentCommand->isMetroMode())) return true;
    reloadCandidate2DData(source);
    m_currentGridSource = source;
    return true;
}

void ZIROZozezizContext::reloadCandidate2DData(TwoDCandidateSource* source)
{
    m_gridPages.end();
    const AVTwoDCandidateData data = source->getCandidateData(predictor()->tokenVector);
    m_gridPages.setCandidates(source->identifier(), source->title(), data, 0);
    // Remembered past the closing of the grid, so that Ctrl with Up can reopen it.
    if (source == &m_module->symbolSource()) m_lastSymbolSource = source;
}

// Follows the switch map from the current source to the next one that has something to show. With
// A, B, C in a ring and B empty, it goes from A to C; if C is empty too, it meets A again and
// leaves the open grid alone.
void ZIROZozezizContext::tryToSwitchNextCandidate2DData(TwoDCandidateSource* source)
{
    if (!source) return;
    // A symbol grid reached by walking inserts, whatever way an earlier one was opened.
    m_module->symbolSource().m_isReplaceMode = false;
    // A map whose ring misses the start would walk for ever; any source seen twice ends the walk.
    std::set<TwoDCandidateSource*> visited{source};
    for (TwoDCandidateSource* from = source;;) {
        const auto next = m_gridSwitchMap.find(from->identifier());
        if (next == m_gridSwitchMap.end() || !next->second || !visited.insert(next->second).second) return;
        // Sources without titles for the present tokens are skipped, not shown as an empty grid.
        if (!next->second->getCandidateData(predictor()->tokenVector).titles.empty()) {
            reloadCandidate2DData(next->second);
            m_currentGridSource = next->second;
            return;
        }
        from = next->second;
    }
}

void ZIROZozezizContext::onSwitchToAmbiPhoneticCandidate(bool)
{
    const ZELTO::TokenPtr current = predictor()->tokenVector._currentToken();
    if (current && current->isPunctuation) {
        // Here the chosen symbol is meant to take the place of the punctuation token, so replace
        // mode must be on before the grid opens.
        m_module->symbolSource().m_isReplaceMode = true;
        tryToSwitchCandidate2DData(&m_module->symbolSource());
        return;
    }
    tryToSwitchCandidate2DData(&m_module->nearHomophoneSource());
}

void ZIROZozezizContext::onSwitchNext2DCandidate(bool)
{
    if (isGridOpen()) tryToSwitchNextCandidate2DData(m_currentGridSource);
}

void ZIROZozezizContext::on2DCandidateSelected(const TwoDCandidateSelectArgs& cell)
{
    // Row and column are checked while still signed, ahead of the casts below.
    if (!m_gridPages.isValidCandidate(cell.row, cell.col) || !m_currentGridSource) return;
    ZELTO::TokenVector& tokens = predictor()->tokenVector;
    m_currentGridSource->updateTokenVector(*predictor(), tokens, static_cast<std::size_t>(cell.row),
                                           static_cast<std::size_t>(cell.col));
    m_bufferModel.setDirty(true);
    // Some sources stay open so that several cells can be picked in a row; the redraw has been
    // requested by then.
    if (!m_currentGridSource->isCloseAfterSelection()) return;
    // Read after the update, so the log gets the word as chosen; there may be no current token at
    // all.
    const ZELTO::TokenPtr current = tokens._currentToken();
    if (current) m_typingLog.candidateSelect2D(current->word);
    closeCandidate2D(true);
}

// Lets the source decide what becomes of the composition before the pages and the source pointer
// are reset. A second call finds the grid closed and does nothing.
void ZIROZozezizContext::closeCandidate2D(bool)
{
    if (!isGridOpen()) return;
    m_typingLog.candidateCancel2D();
    if (m_currentGridSource) {
        IPredictor* p = predictor();
        if (m_currentGridSource->isCommitBufAfterClose()) {
            // The text must be sent before clearAll, which would leave nothing to commit. If a
            // source asks for both commit and cleanup, commit wins.
            sendBuffer(p->tokenVector.getComposedStringInBuffer());
            p->clearAll();
            m_keySequence.clear();
        } else if (m_currentGridSource->isCleanupBufAfterClose()) {
            p->clearAll();
            m_keySequence.clear();
        }
    }
    m_gridPages.end();
    m_currentGridSource = nullptr;
    m_bufferModel.setDirty(true);
}
