// A rectangle of a window that draws itself through a canvas and receives pointer events.
#pragma once

#include <memory>
#include <vector>

#include "platform/Canvas.h"
#include "platform/Event.h"
#include "platform/Geometry.h"
#include "platform/LayoutRegistry.h"
#include "platform/TrackingArea.h"

namespace ZeltoPlatform {

class Window;

/// A view: a frame in its superview's coordinates, bounds from (0, 0), owned subviews drawn over
/// it in order, pointer handlers and tracking areas. Its coordinates grow upward from its
/// bottom-left corner unless isFlipped() says they grow downward from its top-left.
class View : public LayoutObject {
public:
    explicit View(const Rect& frame = Rect());
    ~View() override;
    View(const View&) = delete;
    View& operator=(const View&) = delete;

    const Rect& frame() const { return m_frame; }
    /// Moves and resizes the view (superview coordinates) and marks it for display.
    void setFrame(const Rect& frame);
    void setFrameSize(Size size) { setFrame(Rect(m_frame.origin, size)); }
    void setFrameOrigin(Point origin) { setFrame(Rect(origin, m_frame.size)); }
    /// (0, 0) and the frame's size.
    Rect bounds() const { return Rect(Point{}, m_frame.size); }
    virtual bool isFlipped() const { return false; }

    /// Adds the view on top of the other subviews; returns it. A null view adds nothing.
    View* addSubview(std::unique_ptr<View> view);
    /// Takes the view out of its superview and hands it back (null when it has none).
    std::unique_ptr<View> removeFromSuperview();
    View* superview() const { return m_superview; }
    const std::vector<std::unique_ptr<View>>& subviews() const { return m_subviews; }
    /// The window the view is in, through its superviews; null when none.
    Window* window() const;

    /// Marks the view for the next display pass (which draws the whole window).
    void setNeedsDisplay(bool needed = true);
    bool needsDisplay() const { return m_needsDisplay; }
    /// Draws the view's own content in its coordinates; dirtyRect is the part to draw. Draws
    /// nothing by default.
    virtual void draw(Canvas& canvas, const Rect& dirtyRect) {}
    /// Draws the view and its subviews, each clipped to its frame, into canvas, whose user space
    /// is this view's superview's (or, for a content view, the window's: y upward).
    void drawTree(Canvas& canvas, bool superviewFlipped);

    virtual void mouseDown(const MouseEvent& event) {}
    virtual void mouseUp(const MouseEvent& event) {}
    virtual void mouseMoved(const MouseEvent& event) {}
    virtual void mouseEntered(const MouseEvent& event) {}
    virtual void mouseExited(const MouseEvent& event) {}

    /// Adds a tracking area (rectangle in view coordinates) reporting to this view.
    TrackingArea* addTrackingArea(const Rect& rect, unsigned options);
    /// Removes the area; an area of another view changes nothing.
    void removeTrackingArea(TrackingArea* area);
    const std::vector<std::unique_ptr<TrackingArea>>& trackingAreas() const { return m_trackingAreas; }
    /// Called when the view's geometry changed the areas it needs; a view that tracks removes
    /// its areas and makes them anew over its current bounds. Does nothing by default.
    virtual void updateTrackingAreas() {}

    /// A point from the window's coordinates (bottom-left, y upward) into the view's.
    Point convertFromWindow(Point windowPoint) const;
    /// A point of the view into the window's coordinates.
    Point convertToWindow(Point localPoint) const;
    /// The deepest view at a point of the superview's coordinates (for a content view, the
    /// window's); null when the point is outside this view.
    View* hitTest(Point pointInSuperview, bool superviewFlipped);

private:
    friend class Window;
    Point fromSuperview(Point p, bool superviewFlipped) const;
    Point toSuperview(Point p, bool superviewFlipped) const;
    bool superviewIsFlipped() const { return m_superview != nullptr && m_superview->isFlipped(); }

    Rect m_frame;
    View* m_superview = nullptr;
    Window* m_window = nullptr;  // set on a content view only
    std::vector<std::unique_ptr<View>> m_subviews;
    std::vector<std::unique_ptr<TrackingArea>> m_trackingAreas;
    bool m_needsDisplay = true;
};

}  // namespace ZeltoPlatform
