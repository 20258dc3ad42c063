// Finding a file or folder the way the platform's case-blind volume does, on a case-sensitive one.
#pragma once

#include <string>

namespace ZeltoPlatform {

/// What resolving a name gave.
enum class CaseBlindResult {
    Found,      ///< path holds the entry found
    Missing,    ///< no entry of that name in any letter case (path holds folder + "/" + name)
    Ambiguous,  ///< two or more entries differ from the name only in ASCII case; path holds folder + "/" + name
};

/// Resolves name (one path component, UTF-8) inside folder: the exact name when it exists, else the
/// one entry of the folder equal to it without regard to ASCII case. path receives the result.
CaseBlindResult resolveCaseBlindEntry(const std::string& folder, const std::string& name, std::string& path);

/// Resolves every component of relative (separated by "/") below folder in turn, so that
/// "Phtab/CAMN.TAB" finds "PhTab/camn.tab". Components that do not exist are kept as written.
/// error (optional) receives a message naming the entry when a component is ambiguous.
CaseBlindResult resolveCaseBlindPath(const std::string& folder, const std::string& relative, std::string& path,
                                     std::string* error = nullptr);

/// Resolves every component of a path (absolute, or relative to the current folder) case-blind.
CaseBlindResult resolveCaseBlindFile(const std::string& fullPath, std::string& path, std::string* error = nullptr);

}  // namespace ZeltoPlatform
