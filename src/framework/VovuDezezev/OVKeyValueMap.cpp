// The settings-map handle.
#include "framework/VovuDezezev/OVKeyValueMap.h"

namespace VovuDezezev {

// Passes settings calls on to the held implementation. Without one the handle behaves like an
// empty, read-only map: the setters answer false, and lookups give empty text, 0 or false. Callers
// can therefore use a handle without first checking what it holds.
OVKeyValueMap::OVKeyValueMap(OVKeyValueMapImpl* impl) : m_impl(impl) {}

OVKeyValueMap::OVKeyValueMap(const OVKeyValueMap& other) = default;

OVKeyValueMap& OVKeyValueMap::operator=(const OVKeyValueMap& other) = default;

OVKeyValueMap::~OVKeyValueMap() = default;

bool OVKeyValueMap::isReadOnly()
{
    // Answering true here agrees with the setters, which refuse every write when nothing is held.
    return m_impl ? m_impl->isReadOnly() : true;
}

bool OVKeyValueMap::setKeyStringValue(const std::string& key, const std::string& value)
{
    // A false result can mean either no implementation or a store that the implementation refused.
    return m_impl && m_impl->setKeyStringValue(key, value);
}

bool OVKeyValueMap::hasKey(const std::string& key)
{
    return m_impl && m_impl->hasKey(key);
}

std::string OVKeyValueMap::stringValueForKey(const std::string& key)
{
    return m_impl ? m_impl->stringValueForKey(key) : std::string();
}

bool OVKeyValueMap::setKeyIntValue(const std::string& key, int value)
{
    return m_impl && m_impl->setKeyIntValue(key, value);
}

bool OVKeyValueMap::setKeyBoolValue(const std::string& key, bool value)
{
    return m_impl && m_impl->setKeyBoolValue(key, value);
}

int OVKeyValueMap::intValueForKey(const std::string& key)
{
    return m_impl ? m_impl->intValueForKey(key) : 0;
}

std::string OVKeyValueMap::stringValueForKeyWithDefault(const std::string& key,
                                                        const std::string& defaultValue,
                                                        bool storeWhenMissing)
{
    // The call is virtual, so an implementation that overrides the default lookup applies its own
    // rule for missing keys.
    return m_impl ? m_impl->stringValueForKeyWithDefault(key, defaultValue, storeWhenMissing)
                  : std::string();
}

std::string OVKeyValueMap::operator[](const std::string& key)
{
    return m_impl ? (*m_impl)[key] : std::string();
}

bool OVKeyValueMap::isKeyTrue(const std::string& key)
{
    return m_impl && m_impl->isKeyTrue(key);
}

}  // namespace VovuDezezev
