// A rectangle of a view over which pointer movements, entries and exits are reported to it.
#pragma once

#include "platform/Geometry.h"

namespace ZeltoPlatform {

class View;

/// What a tracking area reports and when.
enum TrackingOptions : unsigned {
    kTrackMouseEnteredAndExited = 1u << 0,
    kTrackMouseMoved = 1u << 1,
    kTrackActiveInActiveApp = 1u << 6,  ///< only while this application is active
    kTrackActiveAlways = 1u << 7,       ///< also while another application is active
};

/// Owned by its view; the rectangle is in the view's coordinates.
class TrackingArea {
public:
    TrackingArea(View* owner, const Rect& rect, unsigned options) : m_owner(owner), m_rect(rect), m_options(options) {}

    View* owner() const { return m_owner; }
    const Rect& rect() const { return m_rect; }
    unsigned options() const { return m_options; }
    /// Whether the area reports now, given whether this application is active.
    bool isActive(bool applicationActive) const {
        return (m_options & kTrackActiveAlways) != 0 || (applicationActive && (m_options & kTrackActiveInActiveApp) != 0);
    }
    /// Whether the pointer was inside at the last movement (for entries and exits).
    bool pointerInside() const { return m_inside; }
    void setPointerInside(bool inside) { m_inside = inside; }

private:
    View* m_owner;
    Rect m_rect;
    unsigned m_options;
    bool m_inside = false;
};

}  // namespace ZeltoPlatform
