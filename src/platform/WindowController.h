// Owner of one window: builds or loads it, shows it, orders it out and hears its notifications.
#pragma once

#include <memory>
#include <string>

#include "platform/LayoutRegistry.h"
#include "platform/Window.h"

namespace ZeltoPlatform {

/// A window controller. Its window comes from code (setWindow with ownership) or from a layout
/// of the registry (loadWindowLayout), whose factory sets the window outlet with setWindowOutlet;
/// the controller owns what the layout made. It hears its window's did-become-main and will-close
/// notifications and forwards them to windowDidBecomeMain and windowWillClose.
class WindowController : public LayoutObject {
public:
    WindowController() = default;
    explicit WindowController(std::unique_ptr<Window> window);
    ~WindowController() override;
    WindowController(const WindowController&) = delete;
    WindowController& operator=(const WindowController&) = delete;

    Window* window() const { return m_window; }
    /// Takes the window and owns it (a previous window is ordered out and dropped).
    void setWindow(std::unique_ptr<Window> window);
    /// The outlet a layout sets: a window the layout made, owned with the layout's objects.
    void setWindowOutlet(Window* window);

    /// Loads the named layout with this controller as owner; its objects become the
    /// controller's. Loaded on success; otherwise the registry's status and nothing is kept.
    LayoutStatus loadWindowLayout(const std::string& name);

    /// Brings the window to the front, making it key when it can be.
    void showWindow();
    /// Closes the window (its will-close notification, then off screen).
    void close();

    /// Hands the controller to itself: it stays alive until its window closes, then is deleted
    /// on the main run loop's next turn (never inside the close call that ends it).
    static void keepAliveUntilWindowCloses(std::unique_ptr<WindowController> controller);
    /// How many controllers are kept alive that way.
    static std::size_t keptAliveCount();

protected:
    virtual void windowDidBecomeMain() {}
    virtual void windowWillClose() {}

private:
    void observe(Window* window);
    void stopObserving();

    Window* m_window = nullptr;
    std::unique_ptr<Window> m_ownedWindow;
    LayoutObjects m_layoutObjects;
    bool m_keptAlive = false;
};

}  // namespace ZeltoPlatform
