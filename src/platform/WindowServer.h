// The headless window server: which windows are on screen in what order, and where pointer events go.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Event.h"
#include "platform/Geometry.h"

namespace ZeltoPlatform {

class Window;

/// What a test or driver sees of a window on screen.
struct WindowInfo {
    Window* window = nullptr;
    std::string kind;
    Rect frame;
    int level = 0;
    double alpha = 1;
    std::string title;
};

/// The windows on screen, ordered by level, then by how recently each was ordered front; the
/// key and main windows; and the routing of pointer events. Redraws the windows that need it
/// after every event the main run loop handles. Main thread only.
class WindowServer {
public:
    static WindowServer& shared();

    /// The windows on screen, top-most first.
    std::vector<Window*> visibleWindows() const;
    /// The same, as inspection records.
    std::vector<WindowInfo> inspect() const;
    /// The top-most window on screen; null when none.
    Window* topMost() const;
    /// The top-most window on screen whose frame holds the screen point; null when none.
    Window* windowAt(Point screenPoint) const;
    Window* keyWindow() const { return m_key; }
    Window* mainWindow() const { return m_main; }

    /// Whether this application is the active one; an input method's is usually not. Tracking
    /// areas that are not active always report only while it is.
    bool isApplicationActive() const { return m_applicationActive; }
    void setApplicationActive(bool active) { m_applicationActive = active; }

    /// A press, a release or a movement at a screen point, sent to the top-most window under it
    /// (movements also update entries and exits of the windows the pointer left). True when a
    /// view received it.
    bool mouseDown(Point screenPoint);
    bool mouseUp(Point screenPoint);
    bool mouseMoved(Point screenPoint);
    /// A press and a release at the point.
    bool click(Point screenPoint);

    /// Draws every window on screen that needs it.
    void displayIfNeeded();

private:
    friend class Window;
    WindowServer();
    void orderFront(Window* window);
    void orderOut(Window* window);
    void makeKey(Window* window);
    void makeMain(Window* window);
    void windowDestroyed(Window* window);
    bool routeMouse(MouseEventType type, Point screenPoint);

    struct Entry {
        Window* window;
        std::uint64_t orderedAt;
    };
    std::vector<Entry> m_onScreen;
    std::uint64_t m_order = 0;
    Window* m_key = nullptr;
    Window* m_main = nullptr;
    Window* m_lastPointerWindow = nullptr;
    bool m_applicationActive = false;
};

}  // namespace ZeltoPlatform
