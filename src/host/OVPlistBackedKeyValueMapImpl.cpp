// A module's key-value map kept in the preference domain named by the input method's identifier.
#include "host/OVPlistBackedKeyValueMapImpl.h"

namespace VovuDezezev {

// Stores one module's settings in a preference domain, which the constructor opens by name and the
// object owns. Setters change the value and then synchronize, reporting success only when both
// steps succeed; a failed set skips the synchronize.
OVPlistBackedKeyValueMapImpl::OVPlistBackedKeyValueMapImpl(const std::string& domainName) : m_domain(domainName) {}

bool OVPlistBackedKeyValueMapImpl::setKeyStringValue(const std::string& key, const std::string& value)
{
    return m_domain.setString(key, value) && m_domain.synchronize();
}

bool OVPlistBackedKeyValueMapImpl::hasKey(const std::string& key)
{
    m_domain.synchronize();
    return m_domain.hasKey(key);
}

std::string OVPlistBackedKeyValueMapImpl::stringValueForKey(const std::string& key)
{
    m_domain.synchronize();
    // A missing key and a stored empty text both come back as "", so a caller that must tell them
    // apart has to ask hasKey.
    return m_domain.stringValue(key).value_or(std::string());
}

bool OVPlistBackedKeyValueMapImpl::setKeyIntValue(const std::string& key, int value)
{
    return m_domain.setInteger(key, value) && m_domain.synchronize();
}

bool OVPlistBackedKeyValueMapImpl::setKeyBoolValue(const std::string& key, bool value)
{
    return m_domain.setBool(key, value) && m_domain.synchronize();
}

int OVPlistBackedKeyValueMapImpl::intValueForKey(const std::string& key)
{
    return m_domain.integerValue(key);
}

bool OVPlistBackedKeyValueMapImpl::isKeyTrue(const std::string& key)
{
    return m_domain.boolValue(key);
}

}  // namespace VovuDezezev
