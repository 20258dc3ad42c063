// The Chinese context's composing, editing and cursor keys.
#include <cctype>

#include "framework/KeyCodes.h"
#include "chinese/AlphanumericHandler.h"
#include "chinese/IPredictor.h"
#include "chinese/ZIROZozeziz.h"
#include "chinese/ZIROZozezizContext.h"
#include "framework/OVService.h"

namespace {

using namespace KeyCodes;

// What Up does on a composition ("upKeyFunc"); any other value leaves Up unhandled.
constexpr std::size_t kUpOpensNearSounds = 0;
constexpr std::size_t kUpOpensRadicals = 1;

const char* const kWrongKey = "按鍵錯誤";
const char* const kNoCandidates = "沒有候選字";

bool isLetter(int code)
{
    // The range test must come first, because std::isalpha is undefined for a negative code or one
    // beyond unsigned char.
    return code >= 0 && code < 128 && std::isalpha(code);
}

}  // namespace

// Hands the key to an AlphanumericHandler to update the tokens, then predicts again. Keys still
// pending in m_keySequence are dropped, so a half-typed syllable doesn't survive this call.
bool ZIROZozezizContext::updateAlphanumeticTokenVector(ZELTO::TokenVector& tokens, OVInputCommand& command)
{
    AlphanumericHandler handler;
    handler.fullWidth = command.isFullWidthMode();
    handler.updateTokenVector(tokens, command);
    predictor()->predict();
    m_keySequence.clear();
    return true;
}

bool ZIROZozezizContext::keyPrintable()
{
    AVInputCommand& cmd = *m_currentCommand;
    DAOIMTable* table = m_module->table();
    ZELTO::TokenVector& tokens = predictor()->tokenVector;
    const int code = cmd.code();

    if (cmd.withShift() && isLetter(code)) {
        // On an empty composition a half-width capital is left unhandled, while a full-width one
        // has to become a token to be converted.
        if (!isComposed() && m_keySequence.isEmpty()) {
            if (!cmd.isFullWidthMode()) return false;
            return updateAlphanumeticTokenVector(tokens, cmd);
        }
        if (m_keySequence.isKeyValid(cmd)) return updateAlphanumeticTokenVector(tokens, cmd);
        if (m_service) m_service->notify(kWrongKey, m_module->doBeep());
        return true;
    }
    const int maxKeys = m_module->maxSeqLen();
    // A limit of 0 means no limit. With a limit of 4, the fifth key is swallowed and the four
    // pending keys stay as they are.
    if (maxKeys != 0 && m_keySequence.length() >= static_cast<std::size_t>(maxKeys)) {
        if (m_module->doBeep() && m_service) m_service->beep();
        return true;
    }
    // The flag lasts for one key: it says the previous key was no syllable key. With number typing
    // on and a composition open, "3" sets it, so the "." that follows is typed literally instead
    // of being read as a syllable key, and "3.5" can be entered.
    if (m_invalidKey) {
        m_invalidKey = false;
        if (table->allowTypingNumbers() && (code == '-' || code == '.')) {
            if (tokens.empty()) return false;
            return updateAlphanumeticTokenVector(tokens, cmd);
        }
    }
    bool syllableKey = false;
    // When the table allows typing numbers, plain digits skip the key sequence altogether; numeric
    // pad keys skip it in every case. The order of the && matters, since appendValidKey changes
    // the sequence as well as testing the key.
    if (!(cmd.isPureDigit() && table->allowTypingNumbers())) {
        syllableKey = !cmd.isNumPadKey() && m_keySequence.appendValidKey(cmd);
    }
    if (!syllableKey) {
        m_invalidKey = true;
        if (!cmd.isNumPadKey() && !cmd.isPureDigit()) {
            if (!isComposed()) return keyNonRadical();
            if (m_module->doBeep() && m_service) m_service->beep();
        } else {
            // A digit or numeric pad key joins an open composition as text; with nothing composed
            // it is left unhandled.
            if (cmd.isAlphanumericMode() || isComposed()) return updateAlphanumeticTokenVector(tokens, cmd);
            return false;
        }
    }
    const SequencePackage& package = m_keySequence.sequencePackage();
    if (package.legalKeystrokes != package.keystrokes) ++m_typingLog.illegalKeystrokesCount;
    if (table->isEndKeyTriggered(package)) {
        keyCompose();
    } else {
        // A lone wildcard has no end key to finish it, so it is composed at once and keyCompose
        // can list its matches.
        const std::vector<std::string> raw = m_keySequence.keystrokes();
        if (raw.size() == 1 && (raw.front() == "*" || raw.front() == "?")) keyCompose();
    }
    return true;
}

// Reports the token just left of the caret, so it must run after the insertion: with the caret at
// 3 it reads tokens[2]. A token without reading strings is reported with an empty one.
void ZIROZozezizContext::fireWordCompleteBeforeCaret()
{
    const ZELTO::TokenVector& tokens = predictor()->tokenVector;
    if (!m_service || tokens.empty() || tokens.caret < 1) return;
    const ZELTO::Token& t = *tokens[static_cast<std::size_t>(tokens.caret - 1)];
    m_service->fireWordCompleteEvent(t.word, t.charStrVec.empty() ? std::string() : t.charStrVec.front());
}

// Tries to turn the pending keys into a token. On failure, a sequence with a wildcard opens a list
// of partial matches, and anything else is refused now or later. The key counts as handled
// whatever the outcome.
bool ZIROZozezizContext::keyCompose()
{
    IPredictor* p = predictor();
    if (p->insertBeforeCaret(m_keySequence.sequencePackage())) {
        fireWordCompleteBeforeCaret();
        m_keySequence.clear();
    } else {
        const std::string sequence = m_keySequence.sequence();
        if (sequence.find_first_of("*?") != std::string::npos) {
            // The key sequence is kept here on purpose: candidateEvent looks at it to choose the
            // partial match handler while this list is open.
            const std::vector<CandidateInfo> candidates =
                m_module->partialHomophoneSource().getCandidateData(p->tokenVector, sequence);
            if (candidates.empty()) notifyMessage(kNoCandidates);
            setCandidateAndUpdateWindow(candidates, 0, false);
            return true;
        }
        if (m_module->enableChineseSearchTypingII()) {
            // The refusal is put off until generateCandidateListImpl runs, which drops it without
            // a beep if a special mode is on by then.
            m_refusalPending = true;
        } else {
            refuseSyllable();
        }
    }
    if (m_module->showOrCommitEasy() && p->isCustomizedPedictor()) easyPredictorShowCandidate();
    return true;
}

void ZIROZozezizContext::easyPredictorShowCandidate()
{
    IPredictor* p = predictor();
    if (p->tokenVector.empty()) return;
    const std::size_t index = static_cast<std::size_t>(p->tokenVector.currentTokenIndex());
    // A single candidate leaves nothing to choose, so it is committed straight away; otherwise the
    // ordinary list opens.
    if (p->getCandidateStrings(index).size() == 1) {
        easyPredictorSelectAndCommit(index, 0);
    } else {
        keyForCandidate1D();
    }
}

// Looks the key up under a prefixed name, for example "_punctuation_," for a comma, and falls back
// to the character itself when the table has no value.
bool ZIROZozezizContext::keyNonRadical()
{
    const char c = static_cast<char>(m_currentCommand->code());
    const std::string value = m_module->table()->getOneValueByKey(std::string("_punctuation_") + c);
    // A key the table gives a value commits that value; nothing is composed here, so it leaves at once.
    sendBuffer(value.empty() ? std::string(1, c) : value);
    return true;
}

// Tries the editing keys in a fixed order. Those that open a list or grid need a composition with
// no pending keys, so that a half-typed syllable is finished or removed first.
bool ZIROZozezizContext::keyFunctional()
{
    const int code = m_currentCommand->code();
    IPredictor* p = predictor();
    if (code == kTab && isComposed()) {
        // The caret is clamped to 0 before the cast, since a negative value would turn into a huge
        // index.
        p->markWordBoundary(static_cast<std::size_t>(std::max(0, p->tokenVector.caret)));
        return true;
    }
    if (code == kEscape) return keyEscape();
    if (code == kBackspace || code == kDelete) return keyRemove();
    // With keys pending, Return is swallowed rather than committing a composition that lacks the
    // unfinished syllable.
    if (code == kReturn) return m_keySequence.isEmpty() ? keyCommit() : true;
    if (isComposed() && m_keySequence.isEmpty()) {
        if (code == kSpace || code == kDown) return keyForCandidate1D();
        if (code == kUp && m_module->upKeyFunc() == kUpOpensNearSounds) {
            const ZELTO::TokenPtr current = p->tokenVector._currentToken();
            m_typingLog.candidateStart2D(current ? current->word : std::string());
            onSwitchToAmbiPhoneticCandidate(true);
            return true;
        }
        if (code == kUp && m_module->upKeyFunc() == kUpOpensRadicals) {
            return tryToSwitchCandidate2DData(&m_module->radStrokeSource());
        }
    }
    if (code == kLeft || code == kRight || code == kHome || code == kEnd) return keyMove();
    return false;
}

bool ZIROZozezizContext::keyReturn()
{
    return m_keySequence.isEmpty() ? keyCommit() : true;
}

// Works in two steps: the first Escape drops only the pending keys, and the next one clears the
// composition. With neither present the key is left unhandled.
bool ZIROZozezizContext::keyEscape()
{
    m_bufferModel.isAutoCandidateOn = -1;
    if (!m_keySequence.isEmpty()) {
        m_keySequence.clear();
        return true;
    }
    if (!isComposed()) return false;
    clear();
    return true;
}

// Removes from the innermost state outwards: first a pending key, then a token beside the caret.
// The result tells whether the key was used, so on an empty composition it is false.
bool ZIROZozezizContext::keyRemove()
{
    const int code = m_currentCommand->code();
    IPredictor* p = predictor();
    ZELTO::TokenVector& tokens = p->tokenVector;
    // Tokens left over without a composition are cleared, so that they can't turn up in the next
    // one.
    if (!isComposed()) {
        if (!tokens.empty()) p->clearAll();
        m_typingLog.addDeleteWordsNotInBuffer();
        return false;
    }
    if (!m_keySequence.isEmpty()) {
        m_keySequence.removeTheLastKey();
        if (m_keySequence.isEmpty()) m_bufferModel.setDirty(true);
        return true;
    }
    m_bufferModel.setDirty(true);
    ++m_typingLog.deleteWordsInBufferCount;
    if (code == kDelete) {
        // At the end there is nothing to the right to delete, yet the key is still consumed while
        // text is being composed.
        if (tokens.caret >= static_cast<int>(tokens.size())) return true;
        tokens.deleteCaret();
        p->predict();
        return true;
    }
    // Backspace stops at visibleBufferBegin, not at 0, so tokens before the visible part can't be
    // removed from here.
    if (tokens.caret > tokens.visibleBufferBegin) {
        tokens.backspaceCaret();
        p->predict();
        return true;
    }
    if (!tokens.empty()) return true;
    if (m_bufferModel.isStarted()) {
        m_bufferModel.clear();
        m_bufferModel.setDirty(true);
    }
    return false;
}

bool ZIROZozezizContext::keyMove()
{
    // The caret is frozen while keys are pending, because the finished syllable is inserted at the
    // caret.
    if (!m_keySequence.isEmpty()) return true;
    if (!isComposed()) return false;
    ZELTO::TokenVector& tokens = predictor()->tokenVector;
    switch (m_currentCommand->code()) {
        // Home goes to the start of the visible part, which need not be token 0.
        case kHome: tokens.setPosition(tokens.visibleBufferBegin); return true;
        case kEnd: tokens.setPosition(static_cast<int>(tokens.size())); return true;
        case kLeft: tokens.setPosition(tokens.caret - 1); return true;
        case kRight: tokens.setPosition(tokens.caret + 1); return true;
        default: return false;
    }
}

void ZIROZozezizContext::backwardTokenVectorCaret()
{
    ZELTO::TokenVector& tokens = predictor()->tokenVector;
    tokens.setPosition(tokens.caret - 1);
}

// Asks the predictor to rotate among the top n candidates of the current token; when it reports
// false, the full homophone list opens instead.
bool ZIROZozezizContext::rotateTopCandidates(std::size_t n)
{
    IPredictor* p = predictor();
    if (p->tokenVector.empty()) return true;
    const std::size_t index = static_cast<std::size_t>(p->tokenVector.currentTokenIndex());
    if (!p->rotateTopCandidates(index, n)) {
        setCandidateAndUpdateWindow(m_module->homophoneSource().getCandidateData(p->tokenVector, ""), 0, false);
    }
    return true;
}
