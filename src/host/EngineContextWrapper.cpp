// What the host's context wrappers share: adapters bound per call, keys and clicks as key commands.
#include "host/EngineContextWrapper.h"

#include "framework/MVService.h"
#include "framework/OVDictionary.h"
#include "framework/OVInputMethodContext.h"
#include "framework/VovuDezezev/OVKey.h"
#include "host/MVUtility.h"
#include "util/AVInputCommand.h"

namespace VovuDezezev {

namespace {

// Carries the host's keys and list clicks to one engine context. Each event first points the
// long-lived adapters at the buffers and services passed with that call, starts the context if it
// is not running, then reaches the engine as a command. When the engine flags a candidate request
// in the buffer adapter, the candidate list is generated right after the key event. Session calls
// clear those pointers, except the loader service when the wrapper was built to keep it.
constexpr int kSourceList = 1;

}  // namespace

// The context is declared before the adapters, so default member destruction would delete it after
// them; the destructor resets it explicitly for that reason.
EngineContextWrapper::EngineContextWrapper(OVDictionary* section, OVInputMethodContext* engineContext,
                                           MVService* service, bool keepLoaderBetweenSessions)
    : m_engineContext(engineContext),
      m_candidate(section),
      m_service(service),
      m_section(section),
      m_keepLoaderBetweenSessions(keepLoaderBetweenSessions)
{
}

// The engine context goes before the adapters it was started with.
EngineContextWrapper::~EngineContextWrapper() { m_engineContext.reset(); }

void EngineContextWrapper::point(OVTextBuffer* readingText, OVTextBuffer* composingText,
                                 OVCandidateService* candidateService, OVLoaderService* loaderService)
{
    m_buffer.composingBuffer = composingText;
    m_buffer.candidateService = candidateService;
    m_candidate.candidateService = candidateService;
    m_candidate.loaderService = loaderService;
    m_service->loaderService = loaderService;
    m_service->readingBuffer = readingText;
}

void EngineContextWrapper::bind(OVTextBuffer* readingText, OVTextBuffer* composingText,
                                OVCandidateService* candidateService, OVLoaderService* loaderService)
{
    point(readingText, composingText, candidateService, loaderService);
    // Cleared for each event, since a request left from the previous one would make send generate
    // candidates again.
    m_buffer.candidateRequested = false;
    if (!m_engineContext->isStarted()) m_engineContext->start(&m_buffer, &m_candidate, m_service);
}

void EngineContextWrapper::startSession(OVLoaderService* loaderService)
{
    point(nullptr, nullptr, nullptr, m_keepLoaderBetweenSessions ? loaderService : nullptr);
}

void EngineContextWrapper::stopSession(OVLoaderService* loaderService)
{
    // The pointers go first, so the adapters no longer lead to the host's text buffers while the
    // context ends.
    point(nullptr, nullptr, nullptr, m_keepLoaderBetweenSessions ? loaderService : nullptr);
    m_engineContext->end();
}

bool EngineContextWrapper::send(AVInputCommand& command)
{
    const bool handled = m_engineContext->keyEvent(&command, &m_buffer, &m_candidate, m_service);
    // Runs whether or not the key was handled; only the flag decides.
    if (m_buffer.candidateRequested) m_engineContext->generateCandidateList(&m_candidate);
    return handled;
}

bool EngineContextWrapper::handleKey(OVKey* key, OVTextBuffer* readingText, OVTextBuffer* composingText,
                                     OVCandidateService* candidateService, OVLoaderService* loaderService)
{
    // Returns before bind, so a null key leaves the adapters as they were.
    if (key == nullptr) return false;
    bind(readingText, composingText, candidateService, loaderService);
    // Read from the section for each key, so a changed setting applies from the next one.
    const bool capsLockSwitch = m_section->getIntegerWithDefault("*capslockSwitch", 1) == 1;
    AVInputCommand command(static_cast<unsigned int>(key->keyCode()),
                           MVUtility::changeOVKeyToAVKeyModifiers(*key, capsLockSwitch),
                           static_cast<AVInputCommand::CommandType>(key->commandType()));
    return send(command);
}

bool EngineContextWrapper::clickCommand(OVCandidateService*, std::size_t index, std::size_t, AVInputCommand& command)
{
    // Index 0 gives '1' and index 2 gives '3', as if that digit had been typed.
    command = AVInputCommand(static_cast<unsigned int>('1' + index), AVInputCommand::NormalKey);
    command.m_sourceType = kSourceList;
    return true;
}

bool EngineContextWrapper::candidateSelected(OVCandidateService* candidateService, OVTextBuffer* readingText,
                                             OVTextBuffer* composingText, OVLoaderService* loaderService,
                                             std::size_t index, std::size_t row)
{
    bind(readingText, composingText, candidateService, loaderService);
    AVInputCommand command(0, 0, AVInputCommand::NormalKey);
    // bind has already run, so even a refused click leaves the adapters pointing at this call's
    // objects.
    if (!clickCommand(candidateService, index, row, command)) return false;
    return send(command);
}

}  // namespace VovuDezezev
