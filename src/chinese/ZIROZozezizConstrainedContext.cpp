// The Chinese context template: the buffer hand-over, the overflow commit, the focus event and the candidate window.
#include "chinese/ZIROZozezizConstrainedContext.h"

#include "chinese/IPredictor.h"
#include "english/EnSubSeqMode.h"
#include "english/InputBuffer.h"
#include "chinese/ZIROZozeziz.h"
#include "framework/OVBuffer.h"
#include "framework/OVCandidate.h"
#include "framework/OVService.h"

// Wraps each event in the same sequence: the input is handled, the composition is pushed to the
// engine buffer if something is dirty, then the candidate window is redrawn. The tokens belong to
// the module's predictor, not to this context, so contexts over the same predictor work on the
// same composition. The engine buffer is remembered from start and keyEvent because clear, end and
// the overflow commit receive none. A composition that grows too long loses its oldest part to the
// application during the buffer refresh.
ZIROZozezizConstrainedContext::ZIROZozezizConstrainedContext(ZIROZozeziz* module)
    : m_module(module),
      m_keySequence(this, module->table()),
      m_bufferModel(&module->predictor()->tokenVector, nullptr, &m_keySequence),
      m_keyCommitController(module->predictor()->tokenVector)
{
}

ZIROZozezizConstrainedContext::~ZIROZozezizConstrainedContext() = default;

IPredictor* ZIROZozezizConstrainedContext::predictor() const
{
    return m_module->predictor();
}

bool ZIROZozezizConstrainedContext::isSpecialMode()
{
    return m_specialMode != nullptr;
}

void ZIROZozezizConstrainedContext::leaveSpecialMode()
{
    // The buffer model holds its own pointer to the mode, so both are dropped together. Nothing is
    // redrawn here; the dirty flag leaves that to the next updateBuffer.
    m_specialMode = nullptr;
    m_bufferModel.specialMode = nullptr;
    m_bufferModel.setDirty(true);
}

void ZIROZozezizConstrainedContext::start(OVBuffer* buffer, OVCandidate* candidate, OVService* service)
{
    m_engineBuffer = buffer;
    OVInputMethodContextBase::start(buffer, candidate, service);
    updateBuffer(true);
    showCandidate(candidate);
}

bool ZIROZozezizConstrainedContext::keyEvent(OVInputCommand* command, OVBuffer* buffer, OVCandidate* candidate,
                                             OVService* service)
{
    // Stored before the key is handled, since sendBuffer writes to this pointer and does nothing
    // while it is null.
    m_engineBuffer = buffer;
    const bool handled = keyEventImpl(command, service);
    updateBuffer(handled);
    showCandidate(candidate);
    return handled;
}

void ZIROZozezizConstrainedContext::generateCandidateList(OVCandidate* candidate)
{
    generateCandidateListImpl(true);
    updateBuffer(true);
    showCandidate(candidate);
}

void ZIROZozezizConstrainedContext::clear()
{
    // Forgetting the focused word lets the next one be announced even if it equals the last in
    // text and position.
    m_focusedWord.clear();
    m_focusedPosition = 0;
    OVInputMethodContextBase::clear();
    m_committedTokens.clear();
    updateBuffer(true);
    m_customWordCandidates.clear();
}

void ZIROZozezizConstrainedContext::end()
{
    // Guards against a second end, which would otherwise send the composed text again.
    if (!isStarted()) return;
    const ZELTO::TokenVector& tokens = predictor()->tokenVector;
    // The text is taken and sent before the base class ends the session.
    sendBuffer(tokens.getComposedStringInBuffer());
    m_specialMode = nullptr;
    m_bufferModel.specialMode = nullptr;
    OVInputMethodContextBase::end();
    updateBuffer(true);
}

void ZIROZozezizConstrainedContext::sendBuffer(const std::string& text)
{
    // Empty text returns before the output buffer is touched, so no empty commit is sent.
    // Otherwise old output is cleared first, so that it does not go out with the new text.
    if (text.empty() || !m_engineBuffer) return;
    m_engineBuffer->clearOutputBuffer();
    m_engineBuffer->appendOutputBuffer(text);
    m_engineBuffer->send();
}

void ZIROZozezizConstrainedContext::updateBuffer(bool changed)
{
    const bool englishDirty = m_englishBuffer && m_englishBuffer->dirty;
    if (changed && (m_bufferModel.dirty || englishDirty)) {
        // May commit text and even call clear, which enters updateBuffer again before the flags
        // below are lowered. It precedes compose so that the model is built from the tokens that
        // remain.
        refreshBuffer();
        m_bufferModel.compose();
        m_bufferModel.clampPositions();
        if (m_engineBuffer) m_engineBuffer->updateWithModel(m_bufferModel);
    }
    // Lowered on every call, also when changed is false, so a key reported as not handled leaves
    // no redraw pending.
    m_bufferModel.dirty = false;
    if (m_englishBuffer) m_englishBuffer->dirty = false;
}

void ZIROZozezizConstrainedContext::setEnglishRelateModule(InputBuffer* buffer, EnSubSeqMode* mode)
{
    m_englishBuffer = buffer;
    m_englishSubSeqMode = mode;
    m_bufferModel.setEnglishBuffer(buffer);
}

bool ZIROZozezizConstrainedContext::isEnglishTyped() const
{
    return m_englishBuffer && !m_englishBuffer->getComposedStringInBuffer().empty();
}

void ZIROZozezizConstrainedContext::refreshBuffer()
{
    IPredictor* p = predictor();
    ZELTO::TokenVector& tokens = p->tokenVector;
    // Counts only tokens from the visible start on: 12 tokens with a start of 2 give 10. The size
    // is cast to a signed type first so that the subtraction cannot wrap.
    const long visible = static_cast<long>(tokens.size()) - tokens.visibleBufferBegin;
    if (visible > p->maxBufferLength) {
        // Commits one term per refresh, not as many as needed to get under the limit. Its tokens
        // are kept in m_committedTokens before the text is sent.
        KeyCommitResult result = m_keyCommitController.commitOneTerm();
        for (const ZELTO::TokenPtr& t : result.tokens) m_committedTokens.push_back(t);
        sendBuffer(result.text);
        if (result.reachedEnd) {
            clear();
            return;
        }
        // The remaining tokens are predicted again now that the term has been committed.
        p->predict();
    }
    const int count = static_cast<int>(tokens.size());
    // No focus event while keys are still pending or when no token is visible. The second test
    // also guarantees a token for the index below.
    if (!m_keySequence.isEmpty() || count <= tokens.visibleBufferBegin) return;
    // The caret may stand behind the last token: with 5 tokens and caret 5 the word is taken from
    // index 4, while the position still reflects caret 5.
    const int index = tokens.caret < count ? tokens.caret : count - 1;
    const std::string word = tokens[static_cast<std::size_t>(index)]->word;
    const int position = tokens.caret - tokens.visibleBufferBegin;
    // Position is compared too, so moving between two equal words still fires the event.
    if (word != m_focusedWord || position != m_focusedPosition) {
        if (m_service) m_service->fireWordFocusChangedEvent(word);
        m_focusedWord = word;
        m_focusedPosition = position;
    }
}

void ZIROZozezizConstrainedContext::showCandidate(OVCandidate* candidate)
{
    if (!candidate) return;
    // A started list takes precedence over the grid; with neither, the window is hidden.
    if (m_listPages.isStarted()) {
        std::vector<std::string> keySets = m_module->selectionKeySets();
        bool alwaysHighlight = true;
        bool indexRegion = true;
        int pageSize = keySets.empty() ? 9 : static_cast<int>(keySets.front().size());
        // The order of these tests is the priority: special mode, then custom words, then English.
        // Each replaces the module's keys and page size together, because a page must not show
        // more items than it has keys.
        if (m_specialMode) {
            keySets = {"123456789"};
            pageSize = m_specialMode->pageSize();
            indexRegion = false;
        } else if (!m_customWordCandidates.empty()) {
            // The keys begin at 2, so the first custom word is chosen with 2 and a page holds 8.
            keySets = {"23456789"};
            pageSize = 8;
            alwaysHighlight = false;
        } else if (isEnglishTyped() && m_englishSubSeqMode) {
            keySets = {"123456789"};
            pageSize = m_englishSubSeqMode->pageSize();
            indexRegion = false;
        }
        m_listPages.setNormalPageSize(pageSize);
        m_listPages.setSelectionKeySets(keySets);
        candidate->append(m_listPages.serializeCurrentPage(alwaysHighlight, indexRegion));
        candidate->update();
        candidate->show();
    } else if (!m_gridPages.wholeCandiVector().empty()) {
        m_gridPages.setSelectionKeySets(m_module->selectionKeySets());
        candidate->append(m_gridPages.serializeCurrentPage());
        candidate->update();
        candidate->show();
    } else {
        candidate->hide();
    }
}

std::vector<std::pair<std::string, std::string>> ZIROZozezizConstrainedContext::getSearchTypingInput(
    ZELTO::TokenVector& tokens)
{
    std::vector<std::pair<std::string, std::string>> out;
    for (const ZELTO::TokenPtr& t : tokens) {
        // A token without key strings still yields a pair, with an empty second part, so the
        // result matches the tokens one to one and in order.
        out.emplace_back(t->word, t->charStrVec.empty() ? std::string() : t->charStrVec.front());
    }
    return out;
}
