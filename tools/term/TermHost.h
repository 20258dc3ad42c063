// What the terminal client needs of the host it runs in its own process.
#pragma once

#include <string>

namespace ZeltoPlatform {
class InputMethodServer;
}

namespace ZeltoTerm {

/// The host side: the input-method server with its input methods loaded, and the facts the
/// status line shows.
class TermHost {
public:
    virtual ~TermHost() = default;
    /// Starts the server and loads the input methods. False when start-up failed: status is then
    /// what the program exits with, and the reason is already on standard error.
    virtual bool start(int& status) = 0;
    /// The server; only after a successful start.
    virtual ZeltoPlatform::InputMethodServer& server() = 0;
    /// The status line's description of the host: the active input method, its modes and filter.
    virtual std::string statusText() = 0;
};

}  // namespace ZeltoTerm
