// Owner of one window: builds or loads it, shows it, orders it out and hears its notifications.
#include "platform/WindowController.h"

#include <algorithm>
#include <vector>

#include "platform/NotificationCenter.h"
#include "platform/RunLoop.h"

namespace ZeltoPlatform {

namespace {

// Holds one window and follows its notifications, registered under the address of m_window. The
// window is either owned through m_ownedWindow or merely pointed to when a layout made it; both
// setters order the previous one out, switch the pointer and observe again. A controller given to
// keepAliveUntilWindowCloses moves into this list, and its will-close handler queues its removal
// on the main run loop.
std::vector<std::unique_ptr<WindowController>>& keptAlive() {
    static std::vector<std::unique_ptr<WindowController>> controllers;
    return controllers;
}

}  // namespace

WindowController::WindowController(std::unique_ptr<Window> window) { setWindow(std::move(window)); }

WindowController::~WindowController() {
    // The handlers capture this controller, so they are removed before anything is torn down.
    stopObserving();
    if (m_window != nullptr) m_window->orderOut();
}

// Observed under the window slot's address, so a subclass's own observations under this stay.
void WindowController::stopObserving() { NotificationCenter::defaultCenter().removeObserver(&m_window); }

void WindowController::observe(Window* window) {
    // Dropping the earlier registrations first keeps one pair of handlers, for the current window
    // alone.
    stopObserving();
    if (window == nullptr) return;
    NotificationCenter& center = NotificationCenter::defaultCenter();
    center.addObserver(&m_window, Window::kDidBecomeMainNotification, window, [this](const Notification&) { windowDidBecomeMain(); });
    center.addObserver(&m_window, Window::kWillCloseNotification, window, [this](const Notification&) {
        windowWillClose();
        if (!m_keptAlive) return;
        // Cleared so that a second close before the deletion queues no second removal.
        m_keptAlive = false;
        // Deleted once the close that got here has returned.
        RunLoop::main().performAfterDelay(0, [self = this] {
            auto& list = keptAlive();
            // Looks the controller up by address without dereferencing it, so one that has already
            // left the list is simply not found.
            auto it = std::find_if(list.begin(), list.end(), [self](const std::unique_ptr<WindowController>& c) { return c.get() == self; });
            if (it != list.end()) list.erase(it);
        });
    });
}

void WindowController::setWindow(std::unique_ptr<Window> window) {
    // Must come before the assignment below, which destroys the previously owned window.
    if (m_window != nullptr) m_window->orderOut();
    m_ownedWindow = std::move(window);
    m_window = m_ownedWindow.get();
    observe(m_window);
}

void WindowController::setWindowOutlet(Window* window) {
    // Setting the same window again leaves it on screen.
    if (m_window != nullptr && m_window != window) m_window->orderOut();
    m_ownedWindow.reset();
    m_window = window;
    observe(m_window);
}

LayoutStatus WindowController::loadWindowLayout(const std::string& name) {
    LayoutObjects objects;
    const LayoutStatus status = LayoutRegistry::shared().load(name, this, objects);
    // Objects are appended, so those of earlier loads live on with the controller. On any other
    // status the local list is dropped on return.
    if (status == LayoutStatus::Loaded)
        for (auto& object : objects) m_layoutObjects.push_back(std::move(object));
    return status;
}

void WindowController::showWindow() {
    if (m_window == nullptr) return;
    if (m_window->canBecomeKeyWindow()) {
        m_window->makeKeyAndOrderFront();
    } else {
        m_window->orderFront();
    }
}

void WindowController::close() {
    if (m_window != nullptr) m_window->close();
}

void WindowController::keepAliveUntilWindowCloses(std::unique_ptr<WindowController> controller) {
    if (!controller) return;
    // Only the will-close handler removes the controller, so hand it over before its window
    // closes.
    controller->m_keptAlive = true;
    keptAlive().push_back(std::move(controller));
}

// Still counts a controller whose window has closed until its queued removal runs.
std::size_t WindowController::keptAliveCount() { return keptAlive().size(); }

}  // namespace ZeltoPlatform
