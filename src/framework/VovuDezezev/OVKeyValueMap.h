// The settings-map handle given to modules: forwards to its implementation, if any.
#pragma once

#include "framework/VovuDezezev/OVKeyValueMapImpl.h"
#include "framework/VovuDezezev/OVOwnedImpl.h"

namespace VovuDezezev {

class OVKeyValueMap : public OVKeyValueMapInterface {
public:
    /// Holds impl (may be null); deletes it at the end when its shouldDelete() says so.
    explicit OVKeyValueMap(OVKeyValueMapImpl* impl = nullptr);
    /// Holds the other handle's copy() (nothing when it holds none).
    OVKeyValueMap(const OVKeyValueMap& other);
    OVKeyValueMap& operator=(const OVKeyValueMap& other);
    ~OVKeyValueMap() override;

    /// true without an implementation.
    bool isReadOnly() override;
    bool setKeyStringValue(const std::string& key, const std::string& value) override;
    bool hasKey(const std::string& key) override;
    std::string stringValueForKey(const std::string& key) override;
    bool setKeyIntValue(const std::string& key, int value) override;
    bool setKeyBoolValue(const std::string& key, bool value) override;
    int intValueForKey(const std::string& key) override;
    /// The implementation's answer; "" (not the default) without one.
    std::string stringValueForKeyWithDefault(const std::string& key,
                                             const std::string& defaultValue,
                                             bool storeWhenMissing) override;
    std::string operator[](const std::string& key) override;
    bool isKeyTrue(const std::string& key) override;

private:
    OVOwnedImpl<OVKeyValueMapImpl> m_impl;
};

}  // namespace VovuDezezev
