// Default answers of the settings-map interface.
#include "framework/VovuDezezev/OVKeyValueMapInterface.h"

namespace VovuDezezev {

// Builds the lookup with a default and the index operator from hasKey(), stringValueForKey() and
// setKeyStringValue(), which a concrete map must supply.
std::string OVKeyValueMapInterface::stringValueForKeyWithDefault(const std::string& key,
                                                                 const std::string& defaultValue,
                                                                 bool storeWhenMissing)
{
    if (hasKey(key)) {
        return stringValueForKey(key);
    }
    if (storeWhenMissing) {
        // The result is ignored, so the caller gets the default even when the map could not store
        // it.
        setKeyStringValue(key, defaultValue);
    }
    return defaultValue;
}

std::string OVKeyValueMapInterface::operator[](const std::string& key)
{
    return stringValueForKey(key);
}

}  // namespace VovuDezezev
