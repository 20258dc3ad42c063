// The headless window server: which windows are on screen in what order, and where pointer events go.
#include "platform/WindowServer.h"

#include <algorithm>
#include <limits>

#include "platform/NotificationCenter.h"
#include "platform/RunLoop.h"
#include "platform/Window.h"

namespace ZeltoPlatform {

// Tracks the windows on screen and answers stacking, drawing and pointer requests from that one
// list. Windows report here when they are ordered or destroyed; the entries are plain pointers, so
// a window has to be removed before it is gone. visibleWindows sorts a copy of the list by level
// and order stamp, and inspection, hit-testing and redrawing build on its result. Creating the
// server also hooks redrawing to the main run loop.
WindowServer& WindowServer::shared() {
    static WindowServer server;
    return server;
}

WindowServer::WindowServer() {
    RunLoop::main().addEventObserver([this] { displayIfNeeded(); });
}

void WindowServer::orderFront(Window* window) {
    auto it = std::find_if(m_onScreen.begin(), m_onScreen.end(), [window](const Entry& e) { return e.window == window; });
    // Removing the old entry keeps at most one per window. With A stamped 1 and B stamped 2,
    // ordering A again stamps it 3, above B on the same level.
    if (it != m_onScreen.end()) m_onScreen.erase(it);
    m_onScreen.push_back(Entry{window, ++m_order});
}

void WindowServer::orderOut(Window* window) {
    m_onScreen.erase(std::remove_if(m_onScreen.begin(), m_onScreen.end(), [window](const Entry& e) { return e.window == window; }),
                     m_onScreen.end());
    // No other window is promoted: key and main stay null until makeKey or makeMain is called.
    if (m_key == window) m_key = nullptr;
    if (m_main == window) m_main = nullptr;
    if (m_lastPointerWindow == window) m_lastPointerWindow = nullptr;
}

// Called from the window's destructor, so it may only compare the pointer, which is all orderOut
// does.
void WindowServer::windowDestroyed(Window* window) { orderOut(window); }

void WindowServer::makeKey(Window* window) { m_key = window; }

void WindowServer::makeMain(Window* window) {
    if (m_main == window) return;
    // Set before posting, so an observer that asks isMainWindow already gets true.
    m_main = window;
    NotificationCenter::defaultCenter().post(Window::kDidBecomeMainNotification, window);
}

std::vector<Window*> WindowServer::visibleWindows() const {
    std::vector<Entry> sorted = m_onScreen;
    std::sort(sorted.begin(), sorted.end(), [](const Entry& a, const Entry& b) {
        // Level outranks recency: level 3 with stamp 1 comes before level 0 with stamp 9. Stamps
        // are unique, so no two entries tie.
        if (a.window->level() != b.window->level()) return a.window->level() > b.window->level();
        return a.orderedAt > b.orderedAt;
    });
    std::vector<Window*> out;
    for (const Entry& e : sorted) out.push_back(e.window);
    return out;
}

std::vector<WindowInfo> WindowServer::inspect() const {
    std::vector<WindowInfo> out;
    for (Window* w : visibleWindows()) out.push_back(WindowInfo{w, w->kind(), w->frame(), w->level(), w->alpha(), w->title()});
    return out;
}

Window* WindowServer::topMost() const {
    const std::vector<Window*> windows = visibleWindows();
    return windows.empty() ? nullptr : windows.front();
}

Window* WindowServer::windowAt(Point screenPoint) const {
    // Only the frame decides; a fully transparent window still takes the point.
    for (Window* w : visibleWindows())
        if (w->frame().contains(screenPoint)) return w;
    return nullptr;
}

bool WindowServer::routeMouse(MouseEventType type, Point screenPoint) {
    Window* window = windowAt(screenPoint);
    // Only movements update the remembered window. The old window gets its exits before the new
    // one sees the movement, and a move onto empty screen records null.
    if (type == MouseEventType::MouseMoved && m_lastPointerWindow != window) {
        // The window the pointer left (or that now lies under another) sees its areas exited:
        // a point at infinity is inside none of them.
        if (m_lastPointerWindow != nullptr) {
            const double far = std::numeric_limits<double>::infinity();
            m_lastPointerWindow->sendMouseEvent(type, Point{far, far}, screenPoint, m_applicationActive);
        }
        m_lastPointerWindow = window;
    }
    if (window == nullptr) return false;
    // Shifts to the window's bottom-left origin: screen (150, 220) over a frame at (100, 200)
    // becomes (50, 20).
    const Point inWindow{screenPoint.x - window->frame().minX(), screenPoint.y - window->frame().minY()};
    return window->sendMouseEvent(type, inWindow, screenPoint, m_applicationActive);
}

bool WindowServer::mouseDown(Point screenPoint) { return routeMouse(MouseEventType::LeftMouseDown, screenPoint); }

bool WindowServer::mouseUp(Point screenPoint) { return routeMouse(MouseEventType::LeftMouseUp, screenPoint); }

bool WindowServer::mouseMoved(Point screenPoint) { return routeMouse(MouseEventType::MouseMoved, screenPoint); }

bool WindowServer::click(Point screenPoint) {
    const bool down = mouseDown(screenPoint);
    // Run as its own statement so the release is sent even when the press was taken. It looks the
    // window up again, so if the press closed the first one, the window beneath can receive it.
    const bool up = mouseUp(screenPoint);
    return down || up;
}

void WindowServer::displayIfNeeded() {
    // Walks a separate sorted list, so reordering during drawing does not disturb the loop.
    for (Window* w : visibleWindows()) w->displayIfNeeded();
}

}  // namespace ZeltoPlatform
