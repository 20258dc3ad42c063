// The framework's pending keys of one syllable.
#include "tables/OVKeySequence.h"

// Keeps the typed keys of one syllable as a byte string and reports changes to its owner. Each
// change is made before the handler is called, so a handler that reads the sequence sees the new
// keys.
bool OVKeySequence::append(const OVInputCommand& key)
{
    m_keystrokes.push_back(static_cast<char>(key.code()));
    notifyDirty();
    return true;
}

void OVKeySequence::clear()
{
    m_keystrokes.clear();
    // Notifies even when there was nothing to clear, unlike removeTheLastKey.
    notifyDirty();
}

bool OVKeySequence::isEmpty() const
{
    return m_keystrokes.empty();
}

std::size_t OVKeySequence::length() const
{
    return m_keystrokes.size();
}

bool OVKeySequence::appendValidKey(const OVInputCommand& key)
{
    return append(key);
}

void OVKeySequence::removeTheLastKey()
{
    if (m_keystrokes.empty()) return;
    m_keystrokes.pop_back();
    notifyDirty();
}

std::string OVKeySequence::sequence() const
{
    return m_keystrokes;
}

std::string OVKeySequence::specialModeRepresentation() const
{
    return std::string();
}

std::string OVKeySequence::representation() const
{
    return std::string();
}

void OVKeySequence::notifyDirty()
{
    if (dirtyHandler) (*dirtyHandler)(true);
}
