// The trigger fired by two keys typed one after the other within a time limit (the recall modes).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "chinese/ITriggerDeterminator.h"
#include "util/AVInputCommand.h"
#include "util/ZTTimer.h"

class OVDictionary;

namespace ZELTO {
class Token;
}

/// Idle until its first key, then waiting for the next key: the second key in time fires, any
/// other key (the first one too) returns it to idle. The first key is never held back: the
/// context types it as usual, and clearUpBeforeTriggering takes back the token it made, if any,
/// when the second fires. Switched by an integer setting of the Chinese module's settings table
/// (0 off), followed for the trigger's whole life.
class TimlyTriggerDeterminator : public ITriggerDeterminator {
public:
    /// With settings (not owned), enabled follows the setting enableKey (an integer row of the
    /// settings table, whose default applies) and a listener keeps it current until the trigger is
    /// destroyed; the settings must outlive the trigger. Without settings it stays enabled. Owns
    /// the stopwatch (never null).
    TimlyTriggerDeterminator(char firstKey, char secondKey, AVInputCommand::CommandType commandType,
                             double timeLimit, OVDictionary* settings, const std::string& enableKey,
                             ZTTimer* stopwatch);
    ~TimlyTriggerDeterminator();
    TimlyTriggerDeterminator(const TimlyTriggerDeterminator&) = delete;
    TimlyTriggerDeterminator& operator=(const TimlyTriggerDeterminator&) = delete;

    /// Never when disabled or in alphanumeric mode (nothing changes then); at once for a command of
    /// the trigger's type; else on the second key within the time limit (seconds, inclusive).
    bool isTrigger(OVInputCommand* command) override;
    /// Back to idle.
    void reset() override;
    /// Removes the token the first key put into the sentence, wherever it stands, when its legal
    /// keys are the first key; nothing when that key made no token (it stayed pending).
    void clearUpBeforeTriggering(ZELTO::TokenVector* tokens) override;
    /// When this key armed the trigger, remembers the tokens it finds, so that the one the key
    /// adds can be told apart later.
    void keyPassedOn(const ZELTO::TokenVector& tokens) override;

    /// Re-reads the enable key.
    void onEnableConfigChanged(OVDictionary* settings);
    bool isEnabled() const { return m_enabled; }
    bool isWaiting() const { return m_waiting; }

private:
    char m_firstKey;
    char m_secondKey;
    double m_timeLimit;
    bool m_waiting = false;
    bool m_enabled = true;
    std::string m_enableKey;
    std::unique_ptr<ZTTimer> m_stopwatch;
    AVInputCommand::CommandType m_commandType;
    OVDictionary* m_settings;
    /// The tokens there before the first key was handled; none while no first key was seen.
    std::optional<std::vector<std::weak_ptr<ZELTO::Token>>> m_tokensBeforeFirstKey;
};
