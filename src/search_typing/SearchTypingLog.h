// The diagnostic sink of the search typing: one per process, standard error until pointed elsewhere.
#pragma once

#include <ostream>
#include <string>

/// Where the search typing's diagnostic lines go. Writing through stream() never redirects the
/// process's own standard error, so other components' diagnostics keep their place.
class SearchTypingLog {
public:
    /// The sink's stream (main thread only).
    static std::ostream& stream();
    /// Lines go to standard error (the state before any configuration).
    static void toStandardError();
    /// Lines go to the file at path, created or truncated with mode 0600 (it holds what the user
    /// typed). False, and lines discarded, when the file cannot be opened.
    static bool toFile(const std::string& path);
    /// Lines are discarded.
    static void toNothing();
};
