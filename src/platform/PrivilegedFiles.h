// Replacing files the user must consent to (the installed tables), all of them or none.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace ZeltoPlatform {

/// Replaces targets with the bytes of sources after the user agreed in an alert. No shell and no
/// external program: each new file is written and synced beside its target, the old target is
/// kept as a backup, and the new files are renamed over the targets. When any step fails every
/// target already replaced is put back, so a set of files is never half replaced.
class PrivilegedFiles {
public:
    struct Pair {
        std::string source;
        std::string target;
    };
    struct Result {
        bool ok = false;
        bool refused = false;             ///< the user did not consent; nothing was touched
        std::vector<std::string> errors;  ///< one line for each failure, naming the file
    };
    /// Renames from over to, as ::rename does (0 or -1 with errno); replaceable by tests.
    using RenameFunction = std::function<int(const std::string& from, const std::string& to)>;

    /// The alert's buttons.
    static constexpr const char* kReplaceButton = "Replace";
    static constexpr const char* kCancelButton = "Cancel";

    /// Asks consent, then replaces every target. An empty list does nothing and succeeds.
    static Result replace(const std::vector<Pair>& pairs);
    /// Sets the rename used by replace; an empty function restores ::rename.
    static void setRenameFunction(RenameFunction rename);
};

}  // namespace ZeltoPlatform
