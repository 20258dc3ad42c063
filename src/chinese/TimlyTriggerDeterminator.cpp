// The two-key timed trigger.
#include "chinese/TimlyTriggerDeterminator.h"

#include <algorithm>

#include "chinese/ChineseModuleSettings.h"
#include "framework/OVDictionary.h"
#include "model/TokenVector.h"

// Fires on one command type at once, or on two keys typed in order within a time limit. The first
// key is not held back, so its token may already be in the sentence when the second fires. Hence
// the order of calls: isTrigger for a key, keyPassedOn with the tokens as they stand before a
// declined key is typed, and clearUpBeforeTriggering once the pair has fired.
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
    // Read once by hand, so the current setting counts before any change is reported.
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
    if (settings) m_enabled = ChineseModuleSettings::readInteger(settings, ChineseModuleSettings::idOf(m_enableKey)) != 0;
}

bool TimlyTriggerDeterminator::isTrigger(OVInputCommand* command)
{
    if (!command || !m_enabled || command->isAlphanumericMode()) return false;
    const auto* av = dynamic_cast<AVInputCommand*>(command);
    if (av && av->m_commandType == m_commandType) {
        // Drops a half-typed pair and its token note, so a later clean-up removes nothing.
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
    // Whatever the second key is, the wait ends here. With keys a and b, typing a, a, b does not
    // fire: the second a ends the wait without starting a new one.
    m_waiting = false;
    if (code != static_cast<unsigned char>(m_secondKey)) return false;
    m_stopwatch->stop();
    return m_stopwatch->sec() <= m_timeLimit;
}

void TimlyTriggerDeterminator::reset()
{
    m_stopwatch->stop();
    m_waiting = false;
    m_tokensBeforeFirstKey.reset();
}

void TimlyTriggerDeterminator::keyPassedOn(const ZELTO::TokenVector& tokens)
{
    // No note differs from a note of an empty sentence: the latter still lets the clean-up remove
    // the first key's token.
    m_tokensBeforeFirstKey.reset();
    // Waiting after a key that did not fire means this key was the first one.
    if (m_waiting) m_tokensBeforeFirstKey.emplace(tokens.begin(), tokens.end());
}

void TimlyTriggerDeterminator::clearUpBeforeTriggering(ZELTO::TokenVector* tokens)
{
    const std::optional<std::vector<std::weak_ptr<ZELTO::Token>>> noted = std::move(m_tokensBeforeFirstKey);
    // A moved-from optional still holds a value, so it must be emptied explicitly.
    m_tokensBeforeFirstKey.reset();
    if (!tokens || !noted) return;
    const std::vector<std::weak_ptr<ZELTO::Token>>& before = *noted;
    // The first key's token is one that was not there before it, with that key as its keys; a
    // pending key made none.
    for (std::size_t i = 0; i < tokens->size(); ++i) {
        const ZELTO::TokenPtr& token = (*tokens)[i];
        if (token->legalKeystrokes != std::string(1, m_firstKey)) continue;
        // Compared by identity, so an older token with the same keys stays.
        const bool old = std::any_of(before.begin(), before.end(),
                                     [&token](const std::weak_ptr<ZELTO::Token>& t) { return t.lock() == token; });
        if (old) continue;
        // Keeps the caret at the same gap: removing token 2 with the caret at 3 sets it to 2.
        if (static_cast<int>(i) < tokens->caret) tokens->setPosition(tokens->caret - 1);
        tokens->removeToken(i);
        return;
    }
}
