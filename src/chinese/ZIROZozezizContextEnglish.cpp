// The Chinese context's alphanumeric mode with English completion: the English road and the English list's events.
#include <cctype>

#include "framework/KeyCodes.h"
#include "chinese/IPredictor.h"
#include "chinese/ZIROZozeziz.h"
#include "chinese/ZIROZozezizContext.h"
#include "english/EnSubSeqMode.h"
#include "english/InputBuffer.h"
#include "util/AVStringToolKit.h"

namespace {

using namespace KeyCodes;

// The buffer value that makes the host ask for the list after the key.
constexpr int kAutoCandidates = 300;
constexpr int kNoAutoCandidates = -1;

// Callers depend on this range when they pass a code to std::ispunct or narrow it to char.
bool isAsciiPrintable(int code)
{
    return code >= 32 && code < 127;
}

}  // namespace

// Each key closes the list and asks the host to request a new one, which generateCandidateListImpl
// then builds from the text typed so far. Plain characters go to the English front end; the
// remaining keys are sorted by kind below.
bool ZIROZozezizContext::keyAlphanumericModeUsingSearchTyping(OVInputCommand* command)
{
    m_bufferModel.isAutoCandidateOn = kAutoCandidates;
    const int code = command->code();
    // Escape is taken before anything else, and keyEscape turns the automatic list request off
    // again.
    if (code == kEscape) {
        m_englishFront->onCancel();
        return keyEscape();
    }
    m_listPages.end();
    // With nothing composed, a space or punctuation mark has no word to belong to and is left
    // unhandled.
    if (!isComposed() && (code == kSpace || (isAsciiPrintable(code) && std::ispunct(code)))) return false;
    const auto* typed = dynamic_cast<const AVInputCommand*>(command);
    if (typed && typed->m_commandType == AVInputCommand::EndEnglishTyping) {
        m_englishFront->onEnd();
        m_englishFront->flashLearningPhrase();
        end();
        return true;
    }
    // A character held with Ctrl or Alt is a command, not text, and falls through to the key
    // cases.
    if (!command->withCtrl() && !command->withAlt() && isAsciiPrintable(code))
        return m_englishFront->onKey(static_cast<char>(code));

    ++m_typingLog.controlKeyCount;
    if (command->withCtrl() && code == '5') return switchSpeedModeOfEnglishSubSequenceMode();
    switch (code) {
        case kReturn: return keyAlphanumericModeReturn(command);
        case kTab:
            // Tab is swallowed during a composition; without one it ends below as an unhandled
            // key.
            if (isComposed()) return true;
            break;
        case kUp:
        case kDown: return keyAlphanumericModeVerticalMotion(command);
        case kLeft:
        case kRight: return keyAlphanumericModeHorizontalMotion(command);
        case kDelete:
        case kBackspace: return keyAlphanumericModeRemoval(command);
        case kPageUp:
        case kPageDown:
        case kHome:
        case kEnd: return keyAlphanumericModeHyperMotion(command);
        default: break;
    }
    if (!isEnglishTyped()) m_englishFront->flashLearningPhrase();
    return false;
}

// The English front end gets the first chance at Return. If it declines, the learning phrase is
// flushed and the composition is committed, unless syllable keys are pending.
bool ZIROZozezizContext::keyAlphanumericModeReturn(OVInputCommand*)
{
    if (isEnglishTyped() && m_englishFront->onKey(EnglishSearchTypingBase::kReturn)) return true;
    m_englishFront->flashLearningPhrase();
    if (m_keySequence.isEmpty()) return keyCommit();
    return true;
}

// Down opens the English list at once instead of waiting for the host. With no list and no tokens,
// the key acts like Return; with tokens, the Chinese candidate list opens.
bool ZIROZozezizContext::keyAlphanumericModeVerticalMotion(OVInputCommand* command)
{
    if (command->code() == kDown && isEnglishTyped()) {
        generateCandidateListImpl(false);
        return true;
    }
    const bool noTokens = predictor()->tokenVector.empty();
    if (!m_listPages.isStarted() && noTokens) return keyAlphanumericModeReturn(command);
    if (!noTokens) keyForCandidate1D();
    return true;
}

// Moves inside the English text first. A negative result from its caret means the edge was
// reached, and the text is then merged into the tokens so that the move can go on there.
bool ZIROZozezizContext::keyAlphanumericModeHorizontalMotion(OVInputCommand* command)
{
    ZELTO::TokenVector& tokens = predictor()->tokenVector;
    if (m_englishBuffer->isOnlyInputSeq() && tokens.empty()) {
        keyAlphanumericModeReturn(command);
        return true;
    }
    if (!isEnglishTyped()) return keyMove();
    const bool left = command->code() == kLeft;
    if ((left ? m_englishBuffer->backwardCaret() : m_englishBuffer->forwardCaret()) >= 0) {
        m_bufferModel.setDirty(true);
        return true;
    }
    if (tokens.empty()) return keyAlphanumericModeReturn(command);
    // The length is taken before onEnd, which moves the text out of the English buffer.
    const std::size_t n = m_englishBuffer->getComposedStringInBuffer().size();
    m_englishFront->onEnd();
    m_bufferModel.setDirty(true);
    // Inserted before the caret, the text leaves the caret after it, which is where Right wants it.
    if (!left) return true;
    // Steps back over the merged text, then moves once more. With two tokens and "cat" typed after
    // them, the caret goes from 5 to 2, and keyMove takes it to 1.
    for (std::size_t i = 0; i < n; ++i) backwardTokenVectorCaret();
    return keyMove();
}

bool ZIROZozezizContext::keyAlphanumericModeHyperMotion(OVInputCommand* command)
{
    if (!isComposed() && !isEnglishTyped()) return false;
    // While an input sequence is pending, these keys are swallowed so that the caret can't leave
    // it.
    if (!m_englishBuffer->isInputSeqEmpty()) return true;
    switch (command->code()) {
        case kHome:
            m_englishBuffer->headCaret();
            m_bufferModel.setDirty(true);
            return true;
        case kEnd:
            m_englishBuffer->tailCaret();
            m_bufferModel.setDirty(true);
            return true;
        // Page Up and Page Down have no meaning of their own here and behave like a vertical key
        // other than Down.
        default: return keyAlphanumericModeVerticalMotion(command);
    }
}

// Backspace goes through the English front end as a typed key, whereas Delete edits the buffer
// directly and asks for a redraw only if something was removed.
bool ZIROZozezizContext::keyAlphanumericModeRemoval(OVInputCommand* command)
{
    if (!isEnglishTyped()) return keyRemove();
    if (command->code() == kBackspace) {
        m_englishFront->onKey(EnglishSearchTypingBase::kBackspace);
    } else if (m_englishBuffer->deleteCaret()) {
        m_bufferModel.setDirty(true);
    }
    return true;
}

// Typing while the English list is open takes the same road as typing without it, so the list
// closes and is requested again.
void ZIROZozezizContext::onAlphanumericCandidateTyping(OVInputCommand* command)
{
    keyAlphanumericModeUsingSearchTyping(command);
}

void ZIROZozezizContext::onCandidateDelete(const std::string& word)
{
    // Only a word that could be removed from the database leads to a new list, which then no
    // longer offers it.
    if (m_englishSubSeqMode->deleteWordFromDB(word)) {
        notifyMessage("\"" + word + "\" deleted.");
        generateCandidateListImpl(false);
    } else {
        notifyMessage("Sorry, \"" + word + "\" is a system phrase. Can't be deleted.");
    }
}

// Closing the list ends English typing too; without the reset value the host would ask for the
// list again.
void ZIROZozezizContext::onCandidateEscape(bool)
{
    m_bufferModel.isAutoCandidateOn = kNoAutoCandidates;
    m_englishFront->onEnd();
}

void ZIROZozezizContext::englishFlashLearnAcronym()
{
    m_englishFront->flashLearningPhrase();
}

bool ZIROZozezizContext::switchSpeedModeOfEnglishSubSequenceMode()
{
    return m_englishSubSeqMode->switchSpeedMode(m_service);
}

// Sends the converted character straight out, past the composition. An empty conversion means the
// key has no such form, and it is left unhandled.
bool ZIROZozezizContext::keyFullEnglish()
{
    const std::string full =
        AVStringToolKit::convertKeyToFullEnglish(m_currentCommand->withShift(), m_currentCommand->code());
    if (full.empty()) return false;
    sendBuffer(full);
    return true;
}
