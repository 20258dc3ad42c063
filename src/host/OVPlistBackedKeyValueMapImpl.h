// A module's key-value map kept in the preference domain named by the input method's identifier.
#pragma once

#include <string>

#include "framework/VovuDezezev/OVKeyValueMapImpl.h"
#include "platform/PreferenceDomain.h"

namespace VovuDezezev {

/// Keys and texts are UTF-8. Every write reaches the domain's file at once; string and key
/// queries read the file first, number and flag queries answer from what was last read. Whoever
/// makes the map destroys it: a handle over it neither copies nor deletes it.
class OVPlistBackedKeyValueMapImpl : public OVKeyValueMapImpl {
public:
    /// Over the domain of that name (for example "ZIROZozeziz-bpmf_punctuation").
    explicit OVPlistBackedKeyValueMapImpl(const std::string& domainName);

    bool isReadOnly() override { return false; }
    /// Stores the text and writes the domain; false when the domain cannot be written.
    bool setKeyStringValue(const std::string& key, const std::string& value) override;
    /// Whether any value is stored under the key, after reading the file.
    bool hasKey(const std::string& key) override;
    /// The text under the key, after reading the file; "" when missing or not a text.
    std::string stringValueForKey(const std::string& key) override;
    /// Stores a 32-bit number and writes the domain; false when it cannot be written.
    bool setKeyIntValue(const std::string& key, int value) override;
    /// Stores a flag and writes the domain; false when it cannot be written.
    bool setKeyBoolValue(const std::string& key, bool value) override;
    /// The value read as a number; 0 when missing or not convertible.
    int intValueForKey(const std::string& key) override;
    /// The value read as a flag; false when missing.
    bool isKeyTrue(const std::string& key) override;
    bool shouldDelete() override { return false; }
    /// This map itself: every handle over it shares it.
    OVKeyValueMapImpl* copy() override { return this; }

    const std::string& domainName() const { return m_domain.name(); }

private:
    ZeltoPlatform::PreferenceDomain m_domain;
};

}  // namespace VovuDezezev
