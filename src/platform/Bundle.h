// Where the program's installed data (the bundle's "Contents" folder) lies on this platform.
#pragma once

#include <string>

namespace ZeltoPlatform {

/// Name of the environment variable that, when set and non-empty, names the bundle's
/// "Contents" folder directly (tests point it at a fixture folder).
extern const char* const kBundleEnvironmentVariable;  // "ZELTO10_BUNDLE"
/// The system-wide bundle folder, the last resort.
extern const char* const kSystemBundleFolder;  // "/usr/share/zelto10/Contents"

/// The bundle's "Contents" folder (UTF-8, no trailing "/"), found afresh on every call:
/// 1. the value of ZELTO10_BUNDLE when set and non-empty, taken as it is;
/// 2. else, from the running executable's folder and then each of its three nearest parent
///    folders, the first "bundle/Contents" below it that is a folder (the build lays the data
///    out in <build folder>/bundle/Contents, and programs live in the build folder or one or
///    two levels below it), then "share/zelto10/Contents" in the parent of the executable's
///    folder (an installed program in <prefix>/bin finds <prefix>/share/zelto10/Contents);
/// 3. else kSystemBundleFolder, whether or not it exists.
/// Never fails; the folder found may still lack some files.
std::string bundleContentsFolder();

/// Steps 2 and 3 of bundleContentsFolder for a given executable path (absolute, UTF-8);
/// an empty path skips step 2.
std::string findBundleContentsFolder(const std::string& executablePath);

/// Absolute path of the running executable (UTF-8); "" when the system does not tell.
std::string executablePath();

}  // namespace ZeltoPlatform
