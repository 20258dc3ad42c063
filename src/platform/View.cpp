// A rectangle of a window that draws itself through a canvas and receives pointer events.
#include "platform/View.h"

#include <algorithm>

#include "platform/Window.h"

namespace ZeltoPlatform {

// Keeps a tree of owned views and passes drawing, points and hits through it. Drawing goes from a
// view down to its subviews, while a window point is converted by recursing up to the root and
// then coming back down, one frame at a time. Each step compares the view's own orientation with
// its superview's, and point conversion takes the root to sit in a y-upward window.
Point MouseEvent::locationIn(const View& view) const { return view.convertFromWindow(locationInWindow); }

View::View(const Rect& frame) : m_frame(frame) {}

View::~View() = default;

void View::setFrame(const Rect& frame) {
    m_frame = frame;
    setNeedsDisplay();
}

View* View::addSubview(std::unique_ptr<View> view) {
    if (!view) return nullptr;
    View* raw = view.get();
    if (raw->m_superview != nullptr) return nullptr;  // unique_ptr ownership makes this unreachable
    raw->m_superview = this;
    m_subviews.push_back(std::move(view));
    setNeedsDisplay();
    return raw;
}

std::unique_ptr<View> View::removeFromSuperview() {
    if (m_superview == nullptr) return nullptr;
    View* parent = m_superview;
    auto it = std::find_if(parent->m_subviews.begin(), parent->m_subviews.end(),
                           [this](const std::unique_ptr<View>& v) { return v.get() == this; });
    // Moved out before the erase, which would otherwise delete this view while its own method
    // runs.
    std::unique_ptr<View> self = std::move(*it);
    parent->m_subviews.erase(it);
    m_superview = nullptr;
    parent->setNeedsDisplay();
    return self;
}

Window* View::window() const {
    const View* v = this;
    while (v->m_superview != nullptr) v = v->m_superview;
    return v->m_window;
}

void View::setNeedsDisplay(bool needed) { m_needsDisplay = needed; }

void View::drawTree(Canvas& canvas, bool superviewFlipped) {
    canvas.save();
    canvas.translate(m_frame.minX(), m_frame.minY());
    // Origin first, then the flip within the view's height, then the clip, since bounds() is in
    // the view's own coordinates.
    if (isFlipped() != superviewFlipped) canvas.flip(m_frame.height());
    canvas.clip(bounds());
    // Cleared before draw(), so a view that marks itself while drawing stays marked.
    m_needsDisplay = false;
    draw(canvas, bounds());
    for (const std::unique_ptr<View>& sub : m_subviews) sub->drawTree(canvas, isFlipped());
    canvas.restore();
}

TrackingArea* View::addTrackingArea(const Rect& rect, unsigned options) {
    m_trackingAreas.push_back(std::make_unique<TrackingArea>(this, rect, options));
    return m_trackingAreas.back().get();
}

void View::removeTrackingArea(TrackingArea* area) {
    // Erasing deletes the area, so a pointer to it from addTrackingArea is no longer valid
    // afterwards.
    m_trackingAreas.erase(std::remove_if(m_trackingAreas.begin(), m_trackingAreas.end(),
                                         [area](const std::unique_ptr<TrackingArea>& a) { return a.get() == area; }),
                          m_trackingAreas.end());
}

Point View::fromSuperview(Point p, bool superviewFlipped) const {
    const double dy = p.y - m_frame.minY();
    // For example, with a flipped view at y 10, 20 high, in an unflipped superview, p.y 15 gives
    // dy 5, and 20 - 5 = 15 from its top.
    return Point{p.x - m_frame.minX(), isFlipped() == superviewFlipped ? dy : m_frame.height() - dy};
}

Point View::toSuperview(Point p, bool superviewFlipped) const {
    const double dy = isFlipped() == superviewFlipped ? p.y : m_frame.height() - p.y;
    return Point{m_frame.minX() + p.x, m_frame.minY() + dy};
}

Point View::convertFromWindow(Point windowPoint) const {
    if (m_superview == nullptr) return fromSuperview(windowPoint, false);
    return fromSuperview(m_superview->convertFromWindow(windowPoint), m_superview->isFlipped());
}

Point View::convertToWindow(Point localPoint) const {
    const Point inSuperview = toSuperview(localPoint, superviewIsFlipped());
    return m_superview == nullptr ? inSuperview : m_superview->convertToWindow(inSuperview);
}

View* View::hitTest(Point pointInSuperview, bool superviewFlipped) {
    if (!m_frame.contains(pointInSuperview)) return nullptr;
    const Point local = fromSuperview(pointInSuperview, superviewFlipped);
    // Last to first, the reverse of the drawing order, so the topmost subview wins where several
    // overlap.
    for (auto it = m_subviews.rbegin(); it != m_subviews.rend(); ++it)
        if (View* hit = (*it)->hitTest(local, isFlipped())) return hit;
    return this;
}

}  // namespace ZeltoPlatform
