// Operating-system services of the portable code: environment, files and folders.
#pragma once

#include <cstdint>
#include <string>

#include "util/AVPath.h"

/// A registry root; this platform keeps one store for all roots.
enum AVHKEY : int { AVHKEY_CURRENT_USER = 1 };

/// Static operations only. File names reach the system as UTF-8.
class AVSystemUtility {
public:
    AVSystemUtility() = delete;

    /// The variable's value (read as UTF-8); "" when unset or set to the empty text.
    static std::wstring getenv(const std::wstring& name);
    /// Sets the variable, replacing an earlier value; an empty value removes it.
    /// A name the system refuses (empty, or holding "=") changes nothing.
    static void putenv(const std::wstring& name, const std::wstring& value);
    /// getenv with UTF-8 name and result.
    static std::string getenvU8(const std::string& name);
    /// putenv with UTF-8 name and value.
    static void putenvU8(const std::string& name, const std::string& value);

    /// True when the path exists (a folder counts).
    static bool fileExists(const AVPath& path);
    /// Size in bytes; 0 when the path does not exist.
    static std::uint64_t fileSize(const AVPath& path);
    /// Time of last access in seconds since the epoch; 0 when the path does not exist.
    static std::int64_t fileTime(const AVPath& path);
    /// Copies source over destination through a temporary file in the destination's folder,
    /// so the destination is either the old file or a complete copy; an existing destination
    /// keeps its mode, a new one gets that of any new file. False, with the destination
    /// untouched, when the source cannot be read or the copy cannot be written.
    static bool copyFile(const AVPath& source, const AVPath& destination);
    /// Removes the file; false when it could not be removed (a missing file included).
    static bool removeFile(const AVPath& path);
    /// Replaces the file's contents with the bytes of text, atomically (temporary file, then
    /// rename); missing folders are not created. False when the file could not be written.
    static bool createTextFile(const AVPath& path, const std::string& text);
    /// createTextFile of the wide text as UTF-8.
    static bool createU8TextFile(const AVPath& path, const std::wstring& text);
    /// createTextFile of the UTF-8 text after a round trip through wide text.
    static bool createU8TextFile(const AVPath& path, const std::string& text);
    /// The whole file's bytes; "" when it cannot be read.
    static std::string readFile(const AVPath& path);
    /// readFile decoded from UTF-8.
    static std::wstring readU8File(const AVPath& path);

    /// True when the path is an existing folder.
    static bool folderExists(const AVPath& path);
    /// Creates the folder and any missing parents (mode 0755 less the umask); true when the
    /// folder exists afterwards.
    static bool createFolder(const AVPath& path);
    /// Removes the folder when it is empty; false otherwise.
    static bool removeFolder(const AVPath& path);
    /// Folder of the running program; empty when the system does not tell.
    static std::wstring getCurrentExeFolder();

    /// Name of the file in the user-data folder that holds the registry values.
    static const char* const kRegistryFileName;  // "registry.txt"
    /// The value stored under key path and value name (wide); "" when there is none or the
    /// registry file cannot be read. The root is not used.
    static std::wstring getRegistry(AVHKEY root, const std::wstring& keyPath, const std::wstring& valueName);
    /// Stores the value under key path and value name in the registry file of the user-data
    /// folder, rewriting it atomically; false when the file cannot be written.
    static bool setRegistry(AVHKEY root, const std::wstring& keyPath, const std::wstring& valueName,
                            const std::wstring& value);
};
