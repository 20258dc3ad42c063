// Typed key-value lists in our small XML format: the bundle's information list and preference files.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <variant>

namespace ZeltoPlatform {

/// One value: a UTF-8 string, a 32-bit integer or a boolean, kept apart.
using PropertyValue = std::variant<std::string, std::int32_t, bool>;
/// Keys (UTF-8) to values, in byte order of the key.
using PropertyMap = std::map<std::string, PropertyValue>;

/// The format, one element per value under the root "properties":
///
///     <?xml version="1.0" encoding="UTF-8"?>
///     <properties>
///       <string key="CFBundleIdentifier">org.nurv.inputmethod.ZELTO10</string>
///       <integer key="count">-12</integer>
///       <bool key="enabled">true</bool>
///     </properties>
///
/// Integers are decimal within 32 bits, booleans "true" or "false"; string text keeps its blanks.
/// Keys and strings are UTF-8: a malformed sequence is read and written as U+FFFD.
class PropertyList {
public:
    PropertyList() = delete;

    /// Reads the text into out. False, with a reason in error and out untouched, when the text is
    /// not well-formed XML, the root is not "properties", or an element is of another name, lacks
    /// its key, repeats a key or holds a value its type cannot take.
    static bool parse(const std::string& text, PropertyMap& out, std::string& error);
    /// The values as the format's text; parse reads it back unchanged.
    static std::string write(const PropertyMap& values);
};

}  // namespace ZeltoPlatform
