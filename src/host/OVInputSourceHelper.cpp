// The input-source helper over the platform's registry.
#include "host/OVInputSourceHelper.h"

using ZeltoPlatform::InputSource;
using ZeltoPlatform::InputSourceRegistry;
using ZeltoPlatform::InputSourceStatus;

// Forwards each operation to the registry the caller passes in and keeps no state of its own.
// Look-up by identifier is a property look-up with the ID property, while the changing calls
// reduce the registry's status to a bool.
std::vector<InputSource> OVInputSourceHelper::allInstalledInputSources(const InputSourceRegistry& registry)
{
    return registry.allInstalled();
}

std::optional<InputSource> OVInputSourceHelper::inputSourceForProperty(const InputSourceRegistry& registry,
                                                                       const std::string& property,
                                                                       const std::string* value)
{
    return registry.sourceForProperty(property, value);
}

std::optional<InputSource> OVInputSourceHelper::inputSourceForInputSourceID(const InputSourceRegistry& registry,
                                                                            const std::string& identifier)
{
    // The address of a reference is never null, so the null-value case of the property look-up
    // cannot arise here.
    return inputSourceForProperty(registry, ZeltoPlatform::kInputSourcePropertyID, &identifier);
}

bool OVInputSourceHelper::inputSourceEnabled(const InputSource& source)
{
    std::optional<ZeltoPlatform::PropertyValue> enabled = source.property(ZeltoPlatform::kInputSourcePropertyIsEnabled);
    if (!enabled) return false;
    // The property is a variant: get_if gives null for a value that is not a bool, and such a
    // source counts as disabled.
    const bool* flag = std::get_if<bool>(&*enabled);
    return flag && *flag;
}

bool OVInputSourceHelper::enableInputSource(InputSourceRegistry& registry, const InputSource& source)
{
    // Anything but Ok becomes false, so the caller cannot tell one failure from another.
    return registry.enable(source.identifier) == InputSourceStatus::Ok;
}

bool OVInputSourceHelper::disableInputSource(InputSourceRegistry& registry, const InputSource& source)
{
    return registry.disable(source.identifier) == InputSourceStatus::Ok;
}

bool OVInputSourceHelper::registerInputSource(InputSourceRegistry& registry, const std::string& location)
{
    return registry.registerBundle(location) == InputSourceStatus::Ok;
}
