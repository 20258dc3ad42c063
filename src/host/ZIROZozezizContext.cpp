// The host's context of a table input method: points the engine adapters at the host objects of
// each call, turns framework keys and candidate clicks into key commands for the engine context.
#include "host/ZIROZozezizContext.h"

#include "framework/MVService.h"
#include "framework/OVDictionary.h"
#include "framework/OVInputMethodContext.h"
#include "framework/VovuDezezev/OVCandidatePanel.h"
#include "framework/VovuDezezev/OVCandidateService.h"
#include "framework/VovuDezezev/OVKey.h"
#include "host/MVUtility.h"
#include "util/AVInputCommand.h"

namespace VovuDezezev {

namespace {

constexpr int kSourceList = 1;
constexpr int kSourceGrid = 2;

}  // namespace

ZIROZozezizContext::ZIROZozezizContext(OVDictionary* section, OVInputMethodContext* engineContext, MVService* service)
    : m_engineContext(engineContext), m_candidate(section), m_service(service), m_section(section)
{
}

ZIROZozezizContext::~ZIROZozezizContext() = default;

void ZIROZozezizContext::point(OVTextBuffer* readingText, OVTextBuffer* composingText,
                               OVCandidateService* candidateService, OVLoaderService* loaderService)
{
    m_buffer.composingBuffer = composingText;
    m_buffer.candidateService = candidateService;
    m_candidate.candidateService = candidateService;
    m_candidate.loaderService = loaderService;
    m_service->loaderService = loaderService;
    m_service->readingBuffer = readingText;
}

void ZIROZozezizContext::bind(OVTextBuffer* readingText, OVTextBuffer* composingText,
                              OVCandidateService* candidateService, OVLoaderService* loaderService)
{
    point(readingText, composingText, candidateService, loaderService);
    m_buffer.candidateRequested = false;
    if (!m_engineContext->isStarted()) m_engineContext->start(&m_buffer, &m_candidate, m_service);
}

void ZIROZozezizContext::startSession(OVLoaderService* loaderService)
{
    point(nullptr, nullptr, nullptr, loaderService);
}

void ZIROZozezizContext::stopSession(OVLoaderService* loaderService)
{
    point(nullptr, nullptr, nullptr, loaderService);
    m_engineContext->end();
}

bool ZIROZozezizContext::send(AVInputCommand& command)
{
    const bool handled = m_engineContext->keyEvent(&command, &m_buffer, &m_candidate, m_service);
    if (m_buffer.candidateRequested) m_engineContext->generateCandidateList(&m_candidate);
    return handled;
}

bool ZIROZozezizContext::handleKey(OVKey* key, OVTextBuffer* readingText, OVTextBuffer* composingText,
                                   OVCandidateService* candidateService, OVLoaderService* loaderService)
{
    if (key == nullptr) return false;
    bind(readingText, composingText, candidateService, loaderService);
    const bool capsLockSwitch = m_section->getIntegerWithDefault("*capslockSwitch", 1) == 1;
    AVInputCommand command(static_cast<unsigned int>(key->keyCode()),
                           MVUtility::changeOVKeyToAVKeyModifiers(*key, capsLockSwitch),
                           static_cast<AVInputCommand::CommandType>(key->commandType()));
    return send(command);
}

bool ZIROZozezizContext::candidateSelected(OVCandidateService* candidateService, OVTextBuffer* readingText,
                                           OVTextBuffer* composingText, OVLoaderService* loaderService,
                                           std::size_t index, std::size_t row)
{
    bind(readingText, composingText, candidateService, loaderService);
    OVCandidatePanel* panel = candidateService != nullptr ? candidateService->currentCandidatePanel() : nullptr;
    if (panel != nullptr && panel->isTwoDimensionalPanel()) {
        if (index < kFirstGridColumn || index > kLastGridColumn || row > kLastGridRow) return false;
        AVInputCommand command(0, 0, AVInputCommand::NormalKey);
        command.m_sourceType = kSourceGrid;
        command.m_candi2DColIndex = static_cast<int>(index);
        command.m_candi2DRowIndex = static_cast<int>(row);
        return send(command);
    }
    AVInputCommand command(static_cast<unsigned int>('1' + index), AVInputCommand::NormalKey);
    command.m_sourceType = kSourceList;
    return send(command);
}

}  // namespace VovuDezezev
