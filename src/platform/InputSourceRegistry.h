// The registry of text input sources: which input-method bundles are registered, and enabled.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/PropertyList.h"

namespace ZeltoPlatform {

/// Property names of an input source.
extern const char* const kInputSourcePropertyID;         // "TISPropertyInputSourceID", a string
extern const char* const kInputSourcePropertyIsEnabled;  // "TISPropertyInputSourceIsEnabled", a bool
extern const char* const kInputSourcePropertyBundleLocation;  // "TISPropertyBundleLocation", a string

/// One registered source.
struct InputSource {
    std::string identifier;  ///< the bundle identifier
    std::string location;    ///< the bundle's folder (the one holding Contents)
    bool enabled = false;

    /// The value of a property; none for a property the source does not have.
    std::optional<PropertyValue> property(const std::string& name) const;
};

/// Result codes of the registry's changes; 0 is success.
enum class InputSourceStatus {
    Ok = 0,
    NoInfoList = -1,     ///< the location holds no readable Contents/Info.xml
    NoIdentifier = -2,   ///< the information list names no CFBundleIdentifier
    NotRegistered = -3,  ///< no source has the identifier
    WriteFailed = -4     ///< the registry file could not be written; it is unchanged
};

/// The registry in inputSourcesFolder() + "/registry.xml" (or a given file), read afresh by every
/// call:
///
///     <InputSources>
///       <source identifier="org.nurv.inputmethod.ZELTO10" location="/…/ZELTO10.app" enabled="true"/>
///     </InputSources>
///
/// A damaged file is moved aside (moveAside) when read, and the registry reads empty.
class InputSourceRegistry {
public:
    /// The registry of the user's library.
    InputSourceRegistry();
    /// The registry in the given file (tests).
    explicit InputSourceRegistry(std::string filePath);

    const std::string& filePath() const { return m_path; }

    /// Every registered source, enabled or not, in registration order.
    std::vector<InputSource> allInstalled() const;
    /// The first source whose property is a string equal to value; none when no source matches,
    /// when the property is missing or not a string, or when value is null.
    std::optional<InputSource> sourceForProperty(const std::string& property, const std::string* value) const;
    /// sourceForProperty with the input-source identifier.
    std::optional<InputSource> sourceForID(const std::string& identifier) const;

    /// Registers the bundle at location (disabled), or moves an already registered identifier to
    /// the new location keeping its state.
    InputSourceStatus registerBundle(const std::string& location);
    InputSourceStatus enable(const std::string& identifier);
    InputSourceStatus disable(const std::string& identifier);

private:
    InputSourceStatus setEnabled(const std::string& identifier, bool enabled);
    bool write(const std::vector<InputSource>& sources) const;

    std::string m_path;
};

}  // namespace ZeltoPlatform
