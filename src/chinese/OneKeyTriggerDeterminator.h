// The trigger fired by one key or one command type (phrase mode's grave accent).
#pragma once

#include <cstdint>

#include "chinese/ITriggerDeterminator.h"
#include "util/AVInputCommand.h"

/// No state: every key is judged alone. Its key is consumed, never typed, so nothing has to be
/// taken back before the mode opens.
class OneKeyTriggerDeterminator : public ITriggerDeterminator {
public:
    OneKeyTriggerDeterminator(std::int8_t key, AVInputCommand::CommandType commandType);
    ~OneKeyTriggerDeterminator() = default;

    /// False in alphanumeric mode; true for the command type, whatever the code; else true exactly
    /// for the key.
    bool isTrigger(OVInputCommand* command) override;
    void reset() override;

private:
    std::int8_t m_key;
    std::int32_t m_commandType;
};
