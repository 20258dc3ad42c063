// The application bundle: where its "Contents" folder lies, its information list and its
// localized strings.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/PropertyList.h"

namespace ZeltoPlatform {

/// Name of the environment variable that, when set and non-empty, names the bundle's
/// "Contents" folder directly (tests point it at a fixture folder).
extern const char* const kBundleEnvironmentVariable;  // "ZELTO10_BUNDLE"
/// The system-wide bundle folder, the last resort.
extern const char* const kSystemBundleFolder;  // "/usr/share/zelto10/Contents"

/// The bundle's "Contents" folder (UTF-8, no trailing "/"):
/// 1. the value of ZELTO10_BUNDLE when set and non-empty, taken as it is, read at every call;
/// 2. else, from the running executable's folder and then each of its three nearest parent
///    folders, the first "bundle/Contents" below it that is a folder (the build lays the data
///    out in <build folder>/bundle/Contents, and programs live in the build folder or one or
///    two levels below it), then "share/zelto10/Contents" in the parent of the executable's
///    folder (an installed program in <prefix>/bin finds <prefix>/share/zelto10/Contents);
/// 3. else kSystemBundleFolder, whether or not it exists.
/// Steps 2 and 3 search the disk at the first call that needs them; later calls give that answer.
/// Never fails; the folder found may still lack some files.
std::string bundleContentsFolder();

/// Steps 2 and 3 of bundleContentsFolder for a given executable path (absolute, UTF-8);
/// an empty path skips step 2.
std::string findBundleContentsFolder(const std::string& executablePath);

/// Absolute path of the running executable (UTF-8); "" when the system does not tell.
std::string executablePath();

/// The application bundle: a folder holding "Contents", with the information list
/// Contents/Info.xml (a property list) and the string tables
/// Contents/Resources/<language>.lproj/Localizable.strings.
class Bundle {
public:
    /// The program's own bundle: the folder holding bundleContentsFolder(). Made anew when that
    /// folder changes (tests point ZELTO10_BUNDLE at fixtures); the reference stays valid until then.
    static const Bundle& main();

    /// A bundle at location, the folder holding "Contents" (UTF-8). The information list is read
    /// here; a missing or damaged one leaves the bundle without information values (logged).
    explicit Bundle(std::string location);

    /// The folder holding Contents.
    const std::string& location() const { return m_location; }
    /// location() + "/Contents"; for the main bundle the folder bundleContentsFolder() named, even
    /// when an override calls it otherwise.
    const std::string& contentsFolder() const { return m_contents; }
    std::string resourcesFolder() const { return contentsFolder() + "/Resources"; }
    /// True when Contents/Info.xml was read.
    bool hasInfo() const { return m_hasInfo; }
    /// The information value under key when it is a string; none when missing or of another type.
    std::optional<std::string> infoString(const std::string& key) const;
    /// infoString("CFBundleIdentifier"), or "" when missing.
    std::string identifier() const;

    /// The text of key in the string table of the first preferred language that the bundle has
    /// (Locale::preferredLanguages(); "zh-TW" looks for zh_TW.lproj, zh-TW.lproj, then zh.lproj),
    /// else in the English table. A key the table lacks answers defaultValue when it is not empty,
    /// else the key itself (the English text is the key).
    std::string localizedString(const std::string& key, const std::string& defaultValue = std::string()) const;

    /// The table of one .lproj folder name ("zh_TW"); empty when the folder or file is missing.
    /// A malformed line is skipped and logged with the file and line number.
    const std::map<std::string, std::string>& stringTable(const std::string& localization) const;

private:
    Bundle(std::string location, std::string contents);
    std::string chooseLocalization() const;

    std::string m_location;
    std::string m_contents;
    bool m_hasInfo = false;
    PropertyMap m_info;
    mutable std::map<std::string, std::map<std::string, std::string>> m_tables;
};

/// Reads a strings file's text: UTF-8 lines `"key" = "value";` with \", \\, \n and \t escapes;
/// blank lines and lines beginning with "//" are skipped. A malformed line is skipped and reported
/// through the shared system log as "<file>:<line>: ...".
std::map<std::string, std::string> parseStringsFile(const std::string& text, const std::string& fileName);

}  // namespace ZeltoPlatform
