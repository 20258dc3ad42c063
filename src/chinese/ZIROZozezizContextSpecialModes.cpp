// The Chinese context's special modes: the triggers, the key road inside a mode, its list and the automatic acronym mode.
#include <algorithm>
#include <ctime>

#include "framework/KeyCodes.h"
#include "chinese/IPredictor.h"
#include "chinese/ZIROZozeziz.h"
#include "chinese/ZIROZozezizContext.h"
#include "search_typing/SearchTypingDLLCh.h"
#include "tables/DAOIMTable.h"

namespace {

using namespace KeyCodes;

// Fewer typed keys than this never open acronym mode by themselves.
constexpr std::size_t kAutomaticAcronymKeys = 2;
// Raw keys shorter than this may still become a syllable, unless the table already refused one.
constexpr std::size_t kSyllableKeys = 3;

const char* const kStoreFull = "超過詞庫上限";

}  // namespace

bool ZIROZozezizContext::FailureNotices::countFailure()
{
    // The notice on failures 1, 101, 201 ...: the user hears of a full store without being flooded.
    return m_failures++ % 100 == 0;
}

ZIROZozezizContext::FailureNotices& ZIROZozezizContext::storeFullNotices()
{
    static FailureNotices notices;
    return notices;
}

bool ZIROZozezizContext::triggerSpecialMode()
{
    for (const auto& entry : m_triggers) {
        if (!entry.first->isTrigger(m_currentCommand)) {
            entry.first->keyPassedOn(predictor()->tokenVector);
            continue;
        }
        entry.first->clearUpBeforeTriggering(&predictor()->tokenVector);
        m_keySequence.clear();
        // A mode replacing another must not show the other's results.
        m_listPages.end();
        enterSpecialMode(entry.second);
        for (const auto& other : m_triggers) other.first->reset();
        if (!entry.second->isReady()) leaveSpecialMode();
        return true;
    }
    return false;
}

void ZIROZozezizContext::enterSpecialMode(SpecialMode* mode)
{
    m_specialMode = mode;
    m_bufferModel.specialMode = mode;
    m_bufferModel.setDirty(true);
}

bool ZIROZozezizContext::specialModeKeyEvent(OVInputCommand* key, OVService*)
{
    if (m_specialModeHandler.functionkeyHandler(key) || m_specialModeHandler.postFunctionHandler(key)) return true;
    switch (key->code()) {
        case kEscape:
            m_keySequence.clear();
            m_listPages.end();
            leaveSpecialMode();
            break;
        case kBackspace:
        case kDelete:
            if (m_keySequence.typedKeys().empty()) break;
            m_keySequence.removeTheLastKey();
            updateSpecialMode();
            break;
        case kLeft:
        case kRight:
        case kHome:
        case kEnd:
        case kUp:
        case kDown:
        case kReturn:
            break;
        default:
            m_keySequence.append(*key);
            updateSpecialMode();
            break;
    }
    return true;
}

void ZIROZozezizContext::updateSpecialMode()
{
    if (!m_specialMode) return;
    const std::vector<CandidateInfo> candidates = m_specialMode->updateSpecialMode(m_keySequence.typedKeys());
    if (candidates.empty()) {
        m_listPages.end();
        return;
    }
    m_listPages.setForceVertical(true);
    m_listPages.setCandidatesAndStart(candidates);
    m_listPages.setFirstPageSize(m_specialMode->firstPageSize());
}

void ZIROZozezizContext::onSpecialModeCandidateSeleted(int pageRow)
{
    onCandidateSeleted(pageRow);
    if (!m_specialMode) return;
    m_listPages.setCurrentPageRow(pageRow);
    const CandidateInfo chosen = m_listPages.currentCandidateInfo();
    const int row = m_listPages.pageRowIndexToRowIndex(pageRow);
    m_candidateSelectedEvent.trigger(CandidateSelectedEventArgs(chosen.keystroke, row, m_listPages.getAllCandidateString(),
                                                                static_cast<double>(std::time(nullptr))));
    m_typingLog.sentenceCompleted(0, avu8string(chosen.value).u8distance());
    if (m_specialMode->selectCandidate(chosen.value, chosen.keystroke) == -1 && storeFullNotices().countFailure()) {
        notifyMessage(kStoreFull);
    }
    if (m_specialMode->commitBufferAfterSelectingCandidate()) keyCommit();
    leaveSpecialMode();
}

void ZIROZozezizContext::speicalModeCandidateEscape(bool)
{
    ++m_typingLog.cancelSpecialModeCount;
    m_keySequence.clear();
    leaveSpecialMode();
}

bool ZIROZozezizContext::openAcronymModeByItself()
{
    const std::string& keys = m_keySequence.typedKeys();
    if (!m_module->enableChineseSearchTypingII() || m_specialMode || keys.size() < kAutomaticAcronymKeys) return false;
    if (!isReadyToTriggerAcronymMode(m_module->table(), m_keySequence.sequencePackage(), m_refusalPending)) return false;
    if (SearchTypingDLLCh::getInstance()->acronymQuerySequencesChinese(keys, m_module->identifier()).empty()) {
        leaveSpecialMode();
        return false;
    }
    enterSpecialMode(&m_acronymMode);
    updateSpecialMode();
    return true;
}

bool ZIROZozezizContext::isReadyToTriggerAcronymMode(DAOIMTable* table, const SequencePackage& package,
                                                     bool refusalPending)
{
    const std::string& raw = package.keystrokes;
    if (raw.empty()) return false;
    if (!isKeystrokeLike(raw, package.legalKeystrokes)) return true;
    if (raw.size() < kSyllableKeys && !refusalPending) return false;
    return !table->isLegalBoPoMoFo(package.code);
}

bool ZIROZozezizContext::isKeystrokeLike(const std::string& a, const std::string& b)
{
    if (a == b || a.empty()) return true;
    return std::all_of(a.begin(), a.end(), [&](char c) {
        return std::count(b.begin(), b.end(), c) >= std::count(a.begin(), a.end(), c);
    });
}
