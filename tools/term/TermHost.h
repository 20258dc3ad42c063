// What the terminal client needs of the host it runs in its own process.
#pragma once

#include <functional>
#include <string>

namespace ZeltoPlatform {
class InputMethodServer;
}

namespace ZeltoTerm {

/// The host side: the input-method server, its run (which loads the input methods first) and
/// the facts the status line shows.
class TermHost {
public:
    virtual ~TermHost() = default;
    /// Starts the server. 0, or the status to exit with (the reason is already on standard error).
    virtual int startUp() = 0;
    /// The server; only after a successful start-up.
    virtual ZeltoPlatform::InputMethodServer& server() = 0;
    /// Loads the input methods, calls loaded from the main run loop, and runs the loop until
    /// stop(). The status to exit with.
    virtual int run(std::function<void()> loaded) = 0;
    /// Ends run() after the handler under way.
    virtual void stop() = 0;
    /// Makes the loaded output filter of that identifier the active one (kept when it already is).
    /// False for an identifier no loaded filter has.
    virtual bool selectOutputFilter(const std::string& identifier) = 0;
    /// The status line's description of the host: the active input method, its modes and filter,
    /// and whether the input source is installed.
    virtual std::string statusText() = 0;
};

}  // namespace ZeltoTerm
