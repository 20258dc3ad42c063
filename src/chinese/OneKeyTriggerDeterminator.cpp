// The trigger fired by one key or one command type.
#include "chinese/OneKeyTriggerDeterminator.h"

// Judges each key alone, first by command type and then by code, and keeps no state between keys.
OneKeyTriggerDeterminator::OneKeyTriggerDeterminator(std::int8_t key, AVInputCommand::CommandType commandType)
    : m_key(key), m_commandType(commandType)
{
}

bool OneKeyTriggerDeterminator::isTrigger(OVInputCommand* command)
{
    if (!command || command->isAlphanumericMode()) return false;
    // Null for a command of another class, which is then judged by its code alone.
    const auto* av = dynamic_cast<AVInputCommand*>(command);
    if (av && av->m_commandType == m_commandType) return true;
    return command->code() == static_cast<int>(m_key);
}

void OneKeyTriggerDeterminator::reset() {}
