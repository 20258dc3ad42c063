// Input-method server: connection names served once per process, controllers by client.
#include "platform/InputMethodServer.h"

#include <set>

namespace ZeltoPlatform {

namespace {

std::set<std::string>& servedNames() {
    static std::set<std::string> names;
    return names;
}

}  // namespace

std::unique_ptr<InputMethodServer> InputMethodServer::create(const std::string& connectionName,
                                                             const std::string& bundleIdentifier) {
    if (connectionName.empty() || servedNames().count(connectionName)) return nullptr;
    servedNames().insert(connectionName);
    return std::unique_ptr<InputMethodServer>(new InputMethodServer(connectionName, bundleIdentifier));
}

InputMethodServer::InputMethodServer(std::string name, std::string bundleIdentifier)
    : m_name(std::move(name)), m_bundleIdentifier(std::move(bundleIdentifier)) {}

InputMethodServer::~InputMethodServer() {
    m_controllers.clear();
    servedNames().erase(m_name);
}

InputController* InputMethodServer::connect(Client& client) {
    if (InputController* existing = controllerFor(client)) return existing;
    if (!m_factory) return nullptr;
    std::unique_ptr<InputController> controller = m_factory(*this, client);
    if (!controller) return nullptr;
    InputController* raw = controller.get();
    m_controllers.emplace(&client, std::move(controller));
    return raw;
}

void InputMethodServer::disconnect(Client& client) {
    auto it = m_controllers.find(&client);
    if (it == m_controllers.end()) return;
    if (m_active == &client) m_active = nullptr;
    // Out of the map first: the controller's destructor may call back into the server.
    std::unique_ptr<InputController> controller = std::move(it->second);
    m_controllers.erase(it);
}

InputController* InputMethodServer::controllerFor(Client& client) const {
    auto it = m_controllers.find(&client);
    return it == m_controllers.end() ? nullptr : it->second.get();
}

bool InputMethodServer::activate(Client& client) {
    InputController* controller = controllerFor(client);
    if (!controller) return false;
    if (m_active == &client) return true;
    if (m_active) deactivate(*m_active);
    m_active = &client;
    controller->activateServer(client);
    return true;
}

bool InputMethodServer::deactivate(Client& client) {
    InputController* controller = controllerFor(client);
    if (!controller || m_active != &client) return false;
    m_active = nullptr;
    controller->deactivateServer(client);
    return true;
}

bool InputMethodServer::sendEvent(Client& client, const Event& event) {
    InputController* controller = controllerFor(client);
    if (!controller) return false;
    if ((controller->recognizedEvents(client) & eventMask(event.type)) == 0) return false;
    return controller->handleEvent(event, client);
}

bool InputMethodServer::requestCommit(Client& client) {
    InputController* controller = controllerFor(client);
    if (!controller) return false;
    controller->commitComposition(client);
    return true;
}

Menu InputMethodServer::menuFor(Client& client) {
    InputController* controller = controllerFor(client);
    return controller ? controller->menu() : Menu();
}

bool InputMethodServer::invokeMenuItem(Client& client, const MenuItem& item) {
    if (!controllerFor(client) || !item.action) return false;
    // A copy: the action may rebuild the menu the item came from.
    const MenuAction action = item.action;
    action(MenuActionInfo{{kMenuItemKey, item}});
    return true;
}

bool InputMethodServer::showPreferences(Client& client) {
    InputController* controller = controllerFor(client);
    if (controller == nullptr) return false;
    controller->showPreferences(client);
    return true;
}

}  // namespace ZeltoPlatform
