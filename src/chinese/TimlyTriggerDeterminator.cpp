// The two-key timed trigger.
#include "chinese/TimlyTriggerDeterminator.h"

#include "framework/OVDictionary.h"
#include "model/TokenVector.h"

TimlyTriggerDeterminator::TimlyTriggerDeterminator(char firstKey, char secondKey,
                                                   AVInputCommand::CommandType commandType, double timeLimit,
                                                   OVDictionary* settings, const std::string& enableKey,
                                                   ZTTimer* stopwatch)
    : m_firstKey(firstKey),
      m_secondKey(secondKey),
      m_timeLimit(timeLimit),
      m_enableKey(enableKey),
      m_stopwatch(stopwatch),
      m_commandType(commandType),
      m_settings(settings)
{
    if (!m_settings) return;
    onEnableConfigChanged(m_settings);
    m_settings->addConfigurationListener(m_enableKey,
                                         createMemberFun(this, &TimlyTriggerDeterminator::onEnableConfigChanged));
}

TimlyTriggerDeterminator::~TimlyTriggerDeterminator()
{
    // Contexts die at every change of input method while the settings section lives on.
    if (m_settings)
        m_settings->removeConfigurationListener(
            m_enableKey, createMemberFun(this, &TimlyTriggerDeterminator::onEnableConfigChanged));
}

void TimlyTriggerDeterminator::onEnableConfigChanged(OVDictionary* settings)
{
    if (settings) m_enabled = settings->getIntegerWithDefault(m_enableKey, 1) != 0;
}

bool TimlyTriggerDeterminator::isTrigger(OVInputCommand* command)
{
    if (!command || !m_enabled || command->isAlphanumericMode()) return false;
    const auto* av = dynamic_cast<AVInputCommand*>(command);
    if (av && av->m_commandType == m_commandType) {
        reset();
        return true;
    }
    const int code = command->code();
    if (!m_waiting) {
        if (code != static_cast<unsigned char>(m_firstKey)) return false;
        m_waiting = true;
        m_stopwatch->start();
        return false;
    }
    m_waiting = false;
    if (code != static_cast<unsigned char>(m_secondKey)) return false;
    m_stopwatch->stop();
    return m_stopwatch->sec() <= m_timeLimit;
}

void TimlyTriggerDeterminator::reset()
{
    m_stopwatch->stop();
    m_waiting = false;
}

void TimlyTriggerDeterminator::clearUpBeforeTriggering(ZELTO::TokenVector* tokens)
{
    if (!tokens) return;
    const ZELTO::TokenPtr current = tokens->_currentToken();
    if (current && current->legalKeystrokes == std::string(1, m_firstKey)) tokens->backspaceCaret();
}
