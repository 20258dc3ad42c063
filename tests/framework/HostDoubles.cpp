// Small stand-ins for the host's services, panels and settings maps.
#include "HostDoubles.h"

#include "framework/VovuDezezev/OVConcreteKeyImpl.h"

#include <cstdlib>

namespace FrameworkTest {

using VovuDezezev::OVConcreteKeyImpl;
using VovuDezezev::OVKey;
using VovuDezezev::OVKeyInterface;

// Builds a key from a command type alone, with no key code, text or modifiers. The other two
// overloads take those and mark the key Ordinary.
OVKey RecordingLoaderService::makeOVKey(OVKeyInterface::CommandType type)
{
    return OVKey(new OVConcreteKeyImpl(type));
}

OVKey RecordingLoaderService::makeOVKey(int keyCode, bool alt, bool opt, bool ctrl, bool shift,
                                        bool command, bool capsLock, bool numLock, bool fullWidth,
                                        bool alphanumeric)
{
    // The modifiers are neighbouring bool arguments passed on by position, so two swapped ones
    // would still compile. The order here has to match the constructor.
    return OVKey(new OVConcreteKeyImpl(keyCode, alt, opt, ctrl, shift, command, capsLock, numLock,
                                       fullWidth, alphanumeric, OVKeyInterface::Ordinary));
}

OVKey RecordingLoaderService::makeOVKey(const std::string& receivedString, bool alt, bool opt,
                                        bool ctrl, bool shift, bool command, bool capsLock,
                                        bool numLock, bool fullWidth, bool alphanumeric)
{
    // Same as the key code form, but the key carries received text in place of a code.
    return OVKey(new OVConcreteKeyImpl(receivedString, alt, opt, ctrl, shift, command, capsLock,
                                       numLock, fullWidth, alphanumeric,
                                       OVKeyInterface::Ordinary));
}

// Hides all three panels, not just the current one. It changes what is wanted, not what the window
// shows: a panel that was on screen keeps isAnyNeedToUpdate() true until updateAllVisibility()
// runs.
void RecordingCandidateService::hideAllCandidate()
{
    horizontal.hide();
    vertical.hide();
    grid.hide();
}

void RecordingCandidateService::updateAllVisibility()
{
    horizontal.updateVisibility();
    vertical.updateVisibility();
    grid.updateVisibility();
}

bool RecordingCandidateService::isAnyNeedToUpdate()
{
    return horizontal.isNeedToUpdate() || vertical.isNeedToUpdate() || grid.isNeedToUpdate();
}

// A reset clears both the wanted and the shown state, so no update is pending afterwards. The
// choice of current panel is left as it was.
void RecordingCandidateService::resetAll()
{
    horizontal.reset();
    vertical.reset();
    grid.reset();
}

MemoryKeyValueMapImpl::~MemoryKeyValueMapImpl()
{
    if (m_destroyed) {
        ++*m_destroyed;
    }
}

bool MemoryKeyValueMapImpl::setKeyStringValue(const std::string& key, const std::string& value)
{
    values[key] = value;
    // Counts calls, not changes, so storing the same value again also adds one. The int and bool
    // setters come through here and count once each.
    ++writes;
    return true;
}

std::string MemoryKeyValueMapImpl::stringValueForKey(const std::string& key)
{
    // Uses find() and not the index operator, which would add the missing key and make hasKey()
    // true after a mere read.
    auto found = values.find(key);
    return found == values.end() ? std::string() : found->second;
}

bool MemoryKeyValueMapImpl::setKeyIntValue(const std::string& key, int value)
{
    return setKeyStringValue(key, std::to_string(value));
}

bool MemoryKeyValueMapImpl::setKeyBoolValue(const std::string& key, bool value)
{
    // Flags are stored as words, so reading one back with intValueForKey() gives 0 even for
    // "true".
    return setKeyStringValue(key, value ? "true" : "false");
}

int MemoryKeyValueMapImpl::intValueForKey(const std::string& key)
{
    return std::atoi(stringValueForKey(key).c_str());
}

bool MemoryKeyValueMapImpl::isKeyTrue(const std::string& key)
{
    const std::string value = stringValueForKey(key);
    // Accepts the exact word "true" or text that starts with a nonzero number. "true" and "2" are
    // true, while "false", "0" and a missing key are false.
    return value == "true" || (!value.empty() && std::atoi(value.c_str()) != 0);
}

VovuDezezev::OVKeyValueMapImpl* MemoryKeyValueMapImpl::copy()
{
    // The copy has its own values and starts with zero writes, but shares the ownership answer and
    // the destruction counter. A test therefore sees the original and the copy counted together.
    auto* copied = new MemoryKeyValueMapImpl(m_deleteWithHandle, m_destroyed);
    copied->values = values;
    return copied;
}

}  // namespace FrameworkTest
