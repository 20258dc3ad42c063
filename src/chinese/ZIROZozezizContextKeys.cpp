// The Chinese context's key dispatch: who takes a key, in the fixed order.
#include <cctype>
#include <ctime>

#include "chinese/IPredictor.h"
#include "chinese/ZIROZozeziz.h"
#include "chinese/ZIROZozezizContext.h"
#include "framework/KeyCodes.h"
#include "framework/OVService.h"
#include "tables/IMTable.h"
#include "util/AVDateTime.h"

namespace {

using namespace KeyCodes;

// Space behaviour under which Space rotates the top candidates.
constexpr int kSpaceRotates = 2;
// Space behaviour under which Space is typed into the composition as a character.
constexpr int kSpaceIsCharacter = 1;

const char* const kWrongKey = "按鍵錯誤";

bool isPrintable(int code)
{
    return code >= 32 && code < 127;
}

}  // namespace

// Offers the key to each taker in turn, and the first match ends the search: open lists and grid,
// special mode, alphanumeric mode, then the Chinese keys. Moving a step changes which meaning wins
// for a key that several of them accept.
bool ZIROZozezizContext::keyEventImpl(OVInputCommand* key, OVService* service)
{
    AVDateTime now(static_cast<double>(std::time(nullptr)));
    m_typingLog.addKeystroke(now);
    m_currentCommand = dynamic_cast<AVInputCommand*>(key);
    m_service = service;
    // Set afresh for each key; handlers further down override it when they want the list requested
    // or suppressed.
    m_bufferModel.isAutoCandidateOn = m_module->getChineseSearchTypingIITime();
    m_module->idiomSource().setOVService(service);
    // The other key methods use m_currentCommand without a null check and rely on this return.
    if (!m_currentCommand) return false;
    AVInputCommand& cmd = *m_currentCommand;

    // A mode switch ends whatever was half done, including pending keys and English typing, but
    // doesn't itself clear the composed tokens.
    if (cmd.m_commandType == AVInputCommand::AlphanumericModeSwitch) {
        m_listPages.end();
        m_customWordCandidates.clear();
        m_keySequence.clear();
        leaveSpecialMode();
        m_englishFront->onEnd();
        return true;
    }
    if (!m_specialMode) {
        // The custom words live only as long as their list, however the list was ended.
        if (!m_listPages.isStarted()) m_customWordCandidates.clear();
        if (!m_customWordCandidates.empty()) return customWordKeyEvent();
        // An open list takes all keys, so none reaches the composition except through the list's
        // handlers.
        if (m_listPages.isStarted()) {
            m_tabFlag = cmd.code() == kTab;
            return candidateEvent();
        }
        if (isGridOpen()) return gridKeyEvent();
    }
    if (triggerSpecialMode()) return true;
    // Special mode consumes the key whatever its handler makes of it.
    if (m_specialMode) {
        specialModeKeyEvent(m_currentCommand, service);
        return true;
    }
    if (cmd.isAlphanumericMode()) return keyAlphanumericMode();
    if (cmd.m_commandType != AVInputCommand::NormalKey) return NonKeyCommand();

    DAOIMTable* table = m_module->table();
    // Must precede the modifier and Space branches, because the table may choose a Ctrl
    // combination or Space for rotation.
    if (m_keySequence.isEmpty() && isComposed() &&
        table->isKeyForRotatingTopCandidates(cmd, m_module->doSpaceBehavior() == kSpaceRotates)) {
        return rotateTopCandidates(m_module->frequentCharTopN());
    }
    if (cmd.withCtrl() || cmd.withAlt()) {
        if (cmd.withCtrl() && cmd.withAlt() && !cmd.withShift() && isPrintable(cmd.code())) return punctuationKey();
        if (cmd.withCtrl()) return keyWithCtrl();
        // Alt alone belongs to the client.
        return false;
    }
    if (cmd.withOption() || cmd.withCommand()) return false;

    const int code = cmd.code();
    if (code == kSpace) {
        if (!m_keySequence.isEmpty()) {
            if (table->isSpaceKeyCompose()) return keyCompose();
        } else if (isComposed()) {
            const ZELTO::TokenPtr current = predictor()->tokenVector._currentToken();
            // After Latin text, a symbol or another space, Space most likely continues the text,
            // so it is typed; after a Chinese word it falls to keyFunctional, which opens the
            // candidates.
            const bool literalHere = current && (current->isAlphanumeric || current->isSymbol || current->word == " ");
            if (m_module->doSpaceBehavior() == kSpaceIsCharacter || literalHere) return insertSpace();
        } else {
            // With nothing composed, the space passes through the tokens and is committed at once,
            // so it doesn't start a composition.
            insertSpace();
            keyCommit();
            return true;
        }
        return keyFunctional();
    }
    if (isPrintable(code)) {
        // Digits pass even when they are no syllable keys, since keyPrintable has its own rules
        // for them; other characters must be valid keys or are refused with a message.
        if (cmd.isAlphanumericMode() || cmd.isDigit() || m_keySequence.isKeyValid(cmd)) return keyPrintable();
        notifyMessage(kWrongKey);
        return true;
    }
    return keyFunctional();
}

bool ZIROZozezizContext::insertSpace()
{
    return updateAlphanumeticTokenVector(predictor()->tokenVector, *m_currentCommand);
}

// Picks the handler by what the list was opened for. A wildcard still pending in the key sequence
// marks a partial match list and is tested before English typing.
bool ZIROZozezizContext::candidateEvent()
{
    ICandidateEventhandler* handler = &m_normalHandler;
    if (IMTable::isPartialMatching(m_keySequence.sequence())) {
        handler = &m_partialMatchHandler;
    } else if (isEnglishTyped()) {
        handler = &m_englishListHandler;
        m_bufferModel.isAutoCandidateOn = -1;
    }
    return handler->functionkeyHandler(m_currentCommand) || handler->postFunctionHandler(m_currentCommand);
}

bool ZIROZozezizContext::customWordKeyEvent()
{
    return m_customWordHandler.functionkeyHandler(m_currentCommand) ||
           m_customWordHandler.postFunctionHandler(m_currentCommand);
}

bool ZIROZozezizContext::punctuationKey()
{
    // Lower case is used for the lookup, so the letter's case makes no difference: 'A' and 'a'
    // both look up "_ctrl_opt_a".
    const char c = static_cast<char>(std::tolower(m_currentCommand->code()));
    const std::string value = m_module->table()->getOneValueByKey(std::string("_ctrl_opt_") + c);
    if (value.empty()) return false;
    insertPunctuation(value);
    return true;
}

void ZIROZozezizContext::insertPunctuation(const std::string& value)
{
    // The table's value is typed input: it joins the composition, or leaves at once on an empty one.
    IPredictor* p = predictor();
    if (p->tokenVector.empty()) {
        sendBuffer(value);
        return;
    }
    auto token = std::make_shared<ZELTO::Token>();
    token->word = value;
    token->charStrVec.push_back(value);
    // The flags steer later keys: as alphanumeric, the token makes a following Space literal; as
    // punctuation, it sends Up to the symbol grid and bars custom words.
    token->isAlphanumeric = true;
    token->isPunctuation = true;
    token->isFixed = true;
    ZELTO::TokenVector& tokens = p->tokenVector;
    // A caret at or past the end, or a negative one, means there is no token to insert before, so
    // the value is appended.
    if (tokens.caret >= 0 && static_cast<std::size_t>(tokens.caret) < tokens.size())
        tokens.insertBeforeCaret(token);
    else
        tokens.push_back(token);
    p->predict();
}

// Handles keys in alphanumeric mode, with or without English completion. Without it, half-width
// keys are mostly left to the client until something is composed.
bool ZIROZozezizContext::keyAlphanumericMode()
{
    AVInputCommand& cmd = *m_currentCommand;
    const int code = cmd.code();
    if ((cmd.withCtrl() && code == '7') || cmd.m_commandType == AVInputCommand::SymbolGridCommand) {
        // English typing is ended first, so that the grid works on the tokens and not beside
        // unfinished text.
        m_englishFront->onEnd();
        return openSymbolGrid();
    }
    if (!cmd.isFullWidthMode() && m_module->isAlphanumericModeUsingSearchTyping())
        return keyAlphanumericModeUsingSearchTyping(m_currentCommand);
    if (!isComposed() && !cmd.isFullWidthMode()) {
        // When Caps Lock switches the language, letters and digits are sent from here as they are;
        // otherwise the client gets the key.
        if (!m_module->switchEnChWithCapslock()) return false;
        if (code >= 0 && code < 128 && std::isalnum(code)) {
            sendBuffer(std::string(1, static_cast<char>(code)));
            return true;
        }
        return false;
    }
    if (code == kBackspace || code == kDelete) return keyRemove();
    // Codes below 32 are control keys and must not be typed into the composition as text.
    if (code >= 0 && code < 32) {
        if (code == kReturn && m_keySequence.isEmpty()) return keyCommit();
        return keyFunctional();
    }
    return updateAlphanumeticTokenVector(predictor()->tokenVector, cmd);
}

// Builds the English list from what has been typed. With no English typed, it instead carries out
// a refusal that keyCompose put off.
void ZIROZozezizContext::generateCandidateListImpl(bool fromHost)
{
    openAcronymModeByItself();
    if (!isEnglishTyped()) {
        if (!m_refusalPending) return;
        // Cleared before acting, so one failed syllable is refused at most once, even if special
        // mode suppresses the beep.
        m_refusalPending = false;
        if (!m_specialMode) refuseSyllable();
        return;
    }
    std::vector<ZtCandidateInfo> found;
    m_englishFront->generateCandidate(found, fromHost);
    // An old list is closed when the new text has no matches, or it would go on offering words for
    // the earlier text.
    if (found.empty()) {
        m_listPages.end();
        return;
    }
    std::vector<CandidateInfo> shown;
    m_englishSubSeqMode->ConvertCandidate(shown, found);
    m_listPages.setCandidatesAndStart(shown);
    m_listPages.setForceVertical(true);
    m_listPages.setFirstPageSize(m_englishSubSeqMode->firstPageSize());
    m_listPages.setCurrentPageRow(-1);
    m_englishBuffer->isForceUnderline = true;
    m_englishBuffer->dirty = true;
    // The list is now showing, so the host needn't ask for it again.
    m_bufferModel.isAutoCandidateOn = -1;
}

// Beeping and clearing are separate settings. If clearing is off, the keys stay pending and can be
// corrected with Backspace.
void ZIROZozezizContext::refuseSyllable()
{
    if (m_module->doBeep() && m_service) m_service->beep();
    if (m_module->doClearSequenceOnError()) m_keySequence.clear();
}
