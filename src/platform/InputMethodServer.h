// The input-method server: one per connection name in the process, one controller per client.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/InputController.h"

namespace ZeltoPlatform {

class InputMethodServer;

/// Makes the controller of a newly connected client.
using ControllerFactory = std::function<std::unique_ptr<InputController>(InputMethodServer& server, Client& client)>;

/// Serves one connection name. The driver side (the terminal client, tests) connects clients and
/// hands them focus, events, commit requests and menu choices; the server passes them to each
/// client's controller. Main thread only.
class InputMethodServer {
public:
    /// A server under the connection name for the bundle identifier; null when the name is empty
    /// or already served in this process.
    static std::unique_ptr<InputMethodServer> create(const std::string& connectionName,
                                                     const std::string& bundleIdentifier);
    /// Frees the connection name; the controllers are destroyed.
    ~InputMethodServer();
    InputMethodServer(const InputMethodServer&) = delete;
    InputMethodServer& operator=(const InputMethodServer&) = delete;

    const std::string& connectionName() const { return m_name; }
    const std::string& bundleIdentifier() const { return m_bundleIdentifier; }
    /// How controllers are made (the input method's controller class).
    void setControllerFactory(ControllerFactory factory) { m_factory = std::move(factory); }

    /// Connects a client and makes its controller; the existing one when already connected; null
    /// when no factory is set or it made none. The client must outlive its connection.
    InputController* connect(Client& client);
    /// Destroys the client's controller; a client that is not connected changes nothing.
    void disconnect(Client& client);
    /// The client's controller; null when not connected.
    InputController* controllerFor(Client& client) const;
    /// The client that has the focus; null when none.
    Client* activeClient() const { return m_active; }

    /// Gives the client the focus, taking it first from the one that had it. False when the client
    /// is not connected.
    bool activate(Client& client);
    /// Takes the focus from the client; false when it is not connected or not the focused one.
    bool deactivate(Client& client);
    /// Delivers the event when its type is in the controller's mask; true when the controller
    /// consumed it. An event outside the mask, or of a client not connected, is not delivered.
    /// A key down that is the key equivalent of an item of the controller's menu (its key, a
    /// Control character read as its letter, and exactly the item's modifiers) runs the item's
    /// action instead and is consumed; an item without action lets the key through.
    bool sendEvent(Client& client, const Event& event);
    /// Asks the client's controller to commit its composition; false when not connected.
    bool requestCommit(Client& client);
    /// The controller's menu; empty when not connected.
    Menu menuFor(Client& client);
    /// Runs the item's action with the item under kMenuItemKey; false for an item without action
    /// (nothing happens) or a client not connected.
    bool invokeMenuItem(Client& client, const MenuItem& item);
    /// Passes the system's preferences command to the client's controller; false when not connected.
    bool showPreferences(Client& client);

private:
    InputMethodServer(std::string name, std::string bundleIdentifier);

    std::string m_name;
    std::string m_bundleIdentifier;
    ControllerFactory m_factory;
    std::map<Client*, std::unique_ptr<InputController>> m_controllers;
    Client* m_active = nullptr;
};

}  // namespace ZeltoPlatform
