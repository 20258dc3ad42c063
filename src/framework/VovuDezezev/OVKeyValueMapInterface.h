// A string-keyed settings map of one module (texts are UTF-8).
#pragma once

#include "framework/VovuDezezev/OVBase.h"

#include <string>

namespace VovuDezezev {

class OVKeyValueMapInterface : public OVBase {
public:
    virtual bool isReadOnly() = 0;
    /// false when the value could not be stored.
    virtual bool setKeyStringValue(const std::string& key, const std::string& value) = 0;
    virtual bool hasKey(const std::string& key) = 0;
    virtual std::string stringValueForKey(const std::string& key) = 0;
    virtual bool setKeyIntValue(const std::string& key, int value) = 0;
    virtual bool setKeyBoolValue(const std::string& key, bool value) = 0;
    virtual int intValueForKey(const std::string& key) = 0;
    /// The stored value; when missing, the default (stored first when storeWhenMissing).
    virtual std::string stringValueForKeyWithDefault(const std::string& key,
                                                     const std::string& defaultValue,
                                                     bool storeWhenMissing);
    virtual std::string operator[](const std::string& key);
    virtual bool isKeyTrue(const std::string& key) = 0;
};

}  // namespace VovuDezezev
