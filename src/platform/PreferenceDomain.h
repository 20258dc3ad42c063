// Preferences of one domain (an application's or an input method's), kept in one XML file.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "platform/PropertyList.h"

namespace ZeltoPlatform {

/// The values of one preference domain: preferencesFolder() + "/" + name + ".xml", a property
/// list written atomically. Reads see this object's own changes at once; other objects over the
/// same domain see them after both have called synchronize(). A damaged file is moved aside
/// (moveAside) when first read and the domain starts empty. A name that is not a safe file name
/// is refused: the domain reads empty and every write fails.
class PreferenceDomain {
public:
    explicit PreferenceDomain(std::string name);

    const std::string& name() const { return m_name; }
    /// False for a refused name.
    bool isValid() const { return m_valid; }
    /// The domain's file; "" for a refused name.
    std::string filePath() const;

    /// True when any value is stored under key.
    bool hasKey(const std::string& key);
    /// The value under key, of whatever type; none when missing.
    std::optional<PropertyValue> value(const std::string& key);
    /// The string under key; none when missing or not a string (a number is not read as text).
    std::optional<std::string> stringValue(const std::string& key);
    /// The value under key as a 32-bit integer: an integer as it is, a boolean as 1 or 0, a string
    /// holding a decimal number in range as that number. 0, with found false, otherwise.
    std::int32_t integerValue(const std::string& key, bool* found = nullptr);
    /// The value under key as a boolean: a boolean as it is, an integer as not 0, a string
    /// "true"/"yes" or "false"/"no" (any case) or a decimal number. false, with found false,
    /// otherwise.
    bool boolValue(const std::string& key, bool* found = nullptr);

    /// Sets a value; it reaches the file at the next synchronize(). False for a refused name.
    bool setString(const std::string& key, const std::string& value);
    bool setInteger(const std::string& key, std::int32_t value);
    bool setBool(const std::string& key, bool value);
    /// Removes the key; false for a refused name.
    bool remove(const std::string& key);

    /// Writes the pending changes over what the file holds now (the file is re-read first, so other
    /// writers' keys survive), then takes the file's values as this object's. False, keeping the
    /// pending changes for the next call, when the file cannot be written; a refused name is false.
    bool synchronize();

private:
    void loadIfNeeded();
    bool set(const std::string& key, PropertyValue value);
    PropertyMap readFile() const;  // the file's values; a damaged file is moved aside

    std::string m_name;
    bool m_valid;
    bool m_loaded = false;
    PropertyMap m_values;                                    // as last read, with pending applied
    std::map<std::string, std::optional<PropertyValue>> m_pending;  // none: removed
};

}  // namespace ZeltoPlatform
