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

namespace {

constexpr std::uint64_t kEquivalentModifiers = kShiftModifier | kControlModifier | kOptionModifier | kCommandModifier;

// The key of a key down as a key equivalent names it: a Control character as its letter, in lower case.
char16_t equivalentKey(const Event& event) {
    if (event.characters.size() != 1) return 0;
    char16_t c = event.characters[0];
    if (c >= 1 && c <= 26 && (event.modifierFlags & kControlModifier)) c = static_cast<char16_t>(c + 'a' - 1);
    if (c >= 'A' && c <= 'Z') c = static_cast<char16_t>(c - 'A' + 'a');
    return c;
}

// Only keys with Command or Control, and Shift with Space, can be the menu's key equivalents: the
// menu is not built for every key typed.
bool mayBeKeyEquivalent(const Event& event) {
    if (event.type != EventType::KeyDown) return false;
    const std::uint64_t held = event.modifierFlags & kEquivalentModifiers;
    return (held & (kCommandModifier | kControlModifier)) != 0 || (held == kShiftModifier && equivalentKey(event) == u' ');
}

}  // namespace

bool InputMethodServer::sendEvent(Client& client, const Event& event) {
    InputController* controller = controllerFor(client);
    if (!controller) return false;
    // The input menu takes its key equivalents before the controller sees the key.
    if (mayBeKeyEquivalent(event)) {
        const Menu menu = controller->menu();
        for (const MenuItem& item : menu.items()) {
            if (item.separator || !item.action || item.keyEquivalent.size() != 1) continue;
            if (item.modifierMask == (event.modifierFlags & kEquivalentModifiers) &&
                static_cast<char16_t>(static_cast<unsigned char>(item.keyEquivalent[0])) == equivalentKey(event))
                return invokeMenuItem(client, item);
        }
    }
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
