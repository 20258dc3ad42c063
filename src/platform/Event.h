// Pointer events as windows and views receive them.
#pragma once

#include "platform/Geometry.h"

namespace ZeltoPlatform {

class TrackingArea;
class View;
class Window;

enum class MouseEventType { LeftMouseDown, LeftMouseUp, MouseMoved, MouseEntered, MouseExited };

/// One pointer event, delivered to a window's view.
struct MouseEvent {
    MouseEventType type = MouseEventType::MouseMoved;
    Point screenLocation;             ///< screen coordinates
    Point locationInWindow;           ///< from the window's bottom-left corner, y upward
    Window* window = nullptr;         ///< the window it was delivered to
    TrackingArea* trackingArea = nullptr;  ///< the area that reported it (movements, entries, exits)

    /// The location in the view's own coordinates (measured from its top when it is flipped).
    Point locationIn(const View& view) const;
};

}  // namespace ZeltoPlatform
