// The base of an input method's per-client controller, as the input-method server calls it.
#pragma once

#include <cstdint>

#include "platform/InputEvent.h"
#include "platform/InputMethodClient.h"
#include "platform/Menu.h"

namespace ZeltoPlatform {

/// One controller per client connection, made by the server's controller factory. The defaults do
/// nothing and consume nothing. The base has no preferences of its own: showPreferences is only
/// the system's request for them, which a subclass answers.
class InputController {
public:
    virtual ~InputController() = default;

    /// The event types to deliver (eventMask bits); key downs and modifier changes by default.
    virtual std::uint64_t recognizedEvents(Client& client)
    {
        return eventMask(EventType::KeyDown) | eventMask(EventType::FlagsChanged);
    }
    /// The client became the focused one.
    virtual void activateServer(Client& client) {}
    /// The client lost the focus.
    virtual void deactivateServer(Client& client) {}
    /// The system asks for the composition to be committed.
    virtual void commitComposition(Client& client) {}
    /// One event of the mask; true when consumed (it then never reaches the client application).
    virtual bool handleEvent(const Event& event, Client& client) { return false; }
    /// The input menu, built anew at each call.
    virtual Menu menu() { return Menu(); }
    /// The system's preferences command for the input method (the input menu's own item).
    virtual void showPreferences(Client& client) {}
};

}  // namespace ZeltoPlatform
