// The English context: construction and clean-up, key dispatch, the open list's keys and the page shown.
#include "english/ZODOVerezudContext.h"

#include "english/SearchTypingDLLEng.h"
#include "english/ZODOVerezud.h"
#include "framework/KeyCodes.h"
#include "framework/OVBuffer.h"
#include "framework/OVCandidate.h"
#include "framework/OVService.h"
#include "util/AVConverter.h"
#include "util/AVInputCommand.h"
#include "util/AVStringToolKit.h"
#include "util/CandidateInfo.h"
#include "util/Function.h"

namespace {

using namespace KeyCodes;

// Turns a client's key events into edits of the typing buffer, moves in the candidate list or
// committed text. After the command type is checked, keyEventImpl tries Escape, then the open
// list, then the typing front, and last the caret and page keys. A key that the open list declines
// closes the list and goes on to the front. Candidates flow from the front through the
// sub-sequence mode into the page model, which showcandi draws. The handlers share the front and
// the page model, so closing the list in one changes what the next key means.
const char* const kAdditionDict = "additionDict";

bool isPrintable(int code) { return code >= 32 && code <= 126; }

}  // namespace

ZODOVerezudContext::ZODOVerezudContext(ZODOVerezud* module, const SpecialModeConfig& config)
    : m_module(module), m_front(config, this), m_settings(module ? module->settings() : nullptr) {
    m_bufferModel = &m_front.inputBuffer();
    if (m_settings) {
        m_additionListener = createMemberFun(this, &ZODOVerezudContext::onAdditionConfigChanged);
        m_settings->addConfigurationListener(kAdditionDict, m_additionListener);
        // The direct call applies the present value at once; the listener covers later changes.
        onAdditionConfigChanged(m_settings);
    }
    SearchTypingDLLEng::getInstance()->SetCallBack(this);
}

ZODOVerezudContext::~ZODOVerezudContext() {
    // The settings section and the engine outlive every context: neither may keep a way back to this one.
    if (m_settings && m_additionListener) m_settings->removeConfigurationListener(kAdditionDict, m_additionListener);
    SearchTypingDLLEng::clearCallBack(this);
}

void ZODOVerezudContext::onAdditionConfigChanged(OVDictionary* settings) {
    if (!settings) return;
    m_front.subSeqMode().setSystemDictEn(AVStringToolKit::splitString(settings->getString(kAdditionDict), ';'));
}

void ZODOVerezudContext::dumpUnitTestInfo(std::vector<std::pair<std::wstring, std::wstring>>& info) {
    info.emplace_back(L"specialModeName", B5ToU16(m_front.subSeqMode().name()));
}

void ZODOVerezudContext::startImpl(OVBuffer*, OVCandidate*, OVService*) { clearImpl(nullptr); }

void ZODOVerezudContext::clearImpl(OVConstrainedBuffer*) {}

void ZODOVerezudContext::endImpl(OVConstrainedBuffer*) {
    m_front.onEnd();
    m_pageModel.end();
}

bool ZODOVerezudContext::keyEventImpl(OVInputCommand* command, OVCandidate* candidate, OVService* service) {
    if (!command) return false;
    if (const auto* key = dynamic_cast<const AVInputCommand*>(command)) {
        // Of the special command types only EndEnglishTyping is handled, by ending the session. A
        // command that is not an AVInputCommand skips this test and is treated as an ordinary key.
        if (key->m_commandType != AVInputCommand::NormalKey) {
            if (key->m_commandType != AVInputCommand::EndEnglishTyping) return false;
            end();
            return true;
        }
    }
    InputBuffer& buffer = m_front.inputBuffer();
    // Written on every ordinary key, so the "no list" value that Escape leaves lasts only until
    // the next one.
    buffer.isAutoCandidateOn = kAutoCandidates;
    const int code = command->originalCode();
    if (code == kEscape) return onEsc();
    if (m_pageModel.isStarted() && candidateEvent(command, candidate, service)) return true;
    // Reached when the list is closed or has declined the key. The list must be closed here,
    // because the motion handlers below treat an open list as one they have just opened.
    m_pageModel.end();

    const bool modified = command->withCtrl() || command->withAlt() || command->isCombinedFunctionKey();
    // Keys with Ctrl, Alt or a function-key combination bypass the front. A key that the front
    // declines falls through to the motion keys below.
    if (!modified && (isPrintable(code) || code == kBackspace || code == kTab || code == kReturn)) {
        if (m_front.onKey(static_cast<char>(code))) return true;
    }
    if (command->withCtrl() && command->code() == '5') return m_front.subSeqMode().switchSpeedMode(service);

    if (buffer.isStarted()) {
        switch (code) {
        case kUp:
        case kDown:
            return onVerticalMotion(command);
        case kLeft:
        case kRight:
            return onHorizontalMotion(command);
        case kPageUp:
        case kPageDown:
        case kHome:
        case kEnd:
            return onHyperMotion(command);
        default:
            return false;
        }
    }
    // Only a key that arrives with no typing under way gets here; it is left to the client after
    // the front has flashed its learning phrase.
    m_front.flashLearningPhrase();
    return false;
}

// Escape works in two stages: with a list open it closes just the list and keeps the typed text,
// and with no list it cancels through the front.
bool ZODOVerezudContext::onEsc() {
    if (m_pageModel.isStarted()) {
        InputBuffer& buffer = m_front.inputBuffer();
        buffer.isAutoCandidateOn = kNoAutoCandidates;
        // Sent even though the text is unchanged, so that the host sees no list is wanted.
        buffer.dirty = true;
        m_pageModel.end();
        return true;
    }
    return m_front.onCancel();
}

// Down tries to open the list. If there are no candidates the list stays closed and the buffer is
// committed, which is also what Up does, since keyEventImpl has closed any list before this runs.
bool ZODOVerezudContext::onVerticalMotion(OVInputCommand* command) {
    if (command->originalCode() == kDown && m_front.inputBuffer().isStarted())
        generateCandidateListImpl(&m_pageModel, false);
    if (!m_pageModel.isStarted()) m_front.sendAndLearnBuffer();
    return true;
}

bool ZODOVerezudContext::onHorizontalMotion(OVInputCommand* command) {
    InputBuffer& buffer = m_front.inputBuffer();
    if (buffer.isOnlyInputSeq()) {
        m_front.sendAndLearnBuffer();
        return true;
    }
    if (!buffer.isStarted()) return false;
    const int moved = command->originalCode() == kLeft ? buffer.backwardCaret() : buffer.forwardCaret();
    // A negative result means that the caret could not make the move, and the buffer is then
    // committed instead.
    if (moved < 0) m_front.sendAndLearnBuffer();
    return true;
}

bool ZODOVerezudContext::onHyperMotion(OVInputCommand* command) {
    InputBuffer& buffer = m_front.inputBuffer();
    // While an input sequence is pending these keys are swallowed without effect, so the caret
    // cannot leave it.
    if (!buffer.isInputSeqEmpty()) return true;
    switch (command->originalCode()) {
    case kHome:
        buffer.headCaret();
        break;
    case kEnd:
        buffer.tailCaret();
        break;
    default:
        // Page keys find no list here, so the buffer is committed.
        m_front.sendAndLearnBuffer();
        break;
    }
    return true;
}

void ZODOVerezudContext::generateCandidateListImpl(AV1DPageModel* pageModel, bool automatic) {
    std::vector<ZtCandidateInfo> found;
    m_front.generateCandidate(found, automatic);
    if (found.empty()) {
        m_pageModel.end();
        return;
    }
    std::vector<CandidateInfo> shown;
    m_front.subSeqMode().ConvertCandidate(shown, found);
    pageModel->setCandidatesAndStart(shown);
    pageModel->setFirstPageSize(m_front.subSeqMode().firstPageSize());
    // Row -1 means that nothing is highlighted. Return then goes to the front as a typed key, Tab
    // takes the first row and Delete does nothing.
    pageModel->setCurrentPageRow(-1);
}

void ZODOVerezudContext::showcandi(OVCandidate* candidate) {
    if (!candidate) return;
    if (!m_pageModel.isStarted()) {
        candidate->hide();
        return;
    }
    // The page size is read from the mode at each draw, so a change of mode shows the next time
    // the list is drawn. The first page has its own size, set when the list is filled.
    m_pageModel.setNormalPageSize(m_front.subSeqMode().pageSize());
    candidate->append(m_pageModel.serializeCurrentPage(true, false));
    candidate->update();
    candidate->show();
}

// Returning false hands the key back to keyEventImpl, which closes the list and offers the key to
// the front. Return true for a key that must leave the list open.
bool ZODOVerezudContext::candidateEvent(OVInputCommand* command, OVCandidate*, OVService* service) {
    const int code = command->originalCode();
    switch (code) {
    case kHome:
    case kEnd:
        return true;
    case kPageUp:
        m_pageModel.previousPage();
        return true;
    case kPageDown:
        m_pageModel.nextPage();
        return true;
    case kUp:
        m_pageModel.previousLine();
        return true;
    case kDown:
        m_pageModel.nextLine();
        return true;
    case kDelete:
        return onDelete(service);
    default:
        break;
    }
    // A digit that names no row is declined, so it closes the list and can still be typed as text.
    if (command->sourceType() == 1) return onNumberSelection(command);
    if (!m_front.inputBuffer().isStarted()) return false;
    // Space never picks a candidate: it closes the list and is typed.
    if (code == kSpace) {
        m_pageModel.end();
        return m_front.onKey(' ');
    }
    const bool nothingHighlighted = m_pageModel.currentPageRowIndex() == -1;
    if (code == kReturn && nothingHighlighted) {
        m_pageModel.end();
        return m_front.onKey(static_cast<char>(kReturn));
    }
    // Tab without a highlight selects the first row of the current page, so the row is set before
    // the common selection step below.
    if (code == kTab && nothingHighlighted) m_pageModel.setCurrentPageRow(0);
    if (code == kReturn || code == kTab) return onCandidateSelection(command);
    return false;
}

bool ZODOVerezudContext::onDelete(OVService* service) {
    // The list opens with nothing highlighted: there is then no word to delete.
    if (m_pageModel.currentPageRowIndex() < 0) return true;
    const std::string word = m_pageModel.currentCandidate();
    if (m_front.subSeqMode().deleteWordFromDB(word)) {
        if (service) service->notify("\"" + word + "\" deleted.");
        // Candidates are fetched again so that the deleted word leaves the list. This also clears
        // the highlight, and closes the list if nothing is found.
        generateCandidateListImpl(&m_pageModel, true);
    } else if (service) {
        service->notify("Sorry, \"" + word + "\" is a system phrase. Can't be deleted.");
    }
    return true;
}

bool ZODOVerezudContext::onNumberSelection(OVInputCommand* command) {
    const int code = command->originalCode();
    if (code < '0' || code > '9' || m_front.getDisplayText().empty() || !m_pageModel.isStarted()) return false;
    // Digits count from 1: '3' gives row 2, while '0' gives -1 and is refused by the range test
    // below, as is a digit beyond the rows of the current page.
    const int row = code - '1';
    if (row < 0 || row >= m_pageModel.currentPageSize()) return false;
    m_pageModel.setCurrentPageRow(row);
    return onCandidateSelection(command);
}

bool ZODOVerezudContext::onCandidateSelection(OVInputCommand* command) {
    // The index must be read before the page model ends. The second argument tells the front
    // whether Tab (1) or another key (0) made the choice.
    m_front.onCandidateSelection(m_pageModel.currentRowIndex(), command->originalCode() == kTab ? 1 : 0);
    m_pageModel.end();
    return true;
}

bool ZODOVerezudContext::onMouseClick(OVInputCommand* command) { return command && onNumberSelection(command); }

void ZODOVerezudContext::setSpeedMode(bool on) { m_front.setSpeedMode(on); }

bool ZODOVerezudContext::pushText(const std::string& text) {
    OVBuffer* buffer = startedBuffer();
    // Before the first start there is no client to take the text.
    if (!buffer) return false;
    // Clearing first makes sure that the client receives this text alone, without anything left in
    // its buffer.
    buffer->clear();
    buffer->appendOutputBuffer(text);
    buffer->send();
    return true;
}

void ZODOVerezudContext::HandleSearchTypingEvent(int, const std::string&, void*) {}
