// Class operations over the registry of text input sources: look-up, state, enabling, registering.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/InputSourceRegistry.h"

class OVInputSourceHelper {
public:
    OVInputSourceHelper() = delete;

    /// Every installed source, enabled or not.
    static std::vector<ZeltoPlatform::InputSource> allInstalledInputSources(const ZeltoPlatform::InputSourceRegistry& registry);
    /// The first source whose property is a string equal to value; none when nothing matches, the
    /// property is missing or not a string, or value is null.
    static std::optional<ZeltoPlatform::InputSource> inputSourceForProperty(const ZeltoPlatform::InputSourceRegistry& registry,
                                                                           const std::string& property,
                                                                           const std::string* value);
    static std::optional<ZeltoPlatform::InputSource> inputSourceForInputSourceID(
        const ZeltoPlatform::InputSourceRegistry& registry, const std::string& identifier);
    /// The source's is-enabled property; false when it has none.
    static bool inputSourceEnabled(const ZeltoPlatform::InputSource& source);
    /// True when the registry took the change.
    static bool enableInputSource(ZeltoPlatform::InputSourceRegistry& registry, const ZeltoPlatform::InputSource& source);
    static bool disableInputSource(ZeltoPlatform::InputSourceRegistry& registry, const ZeltoPlatform::InputSource& source);
    /// Registers the bundle at location (the folder holding Contents).
    static bool registerInputSource(ZeltoPlatform::InputSourceRegistry& registry, const std::string& location);
};
