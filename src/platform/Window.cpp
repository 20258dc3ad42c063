// A window on the headless window server: style, level, frame (animated or not), content view, ordering.
#include "platform/Window.h"

#include <algorithm>
#include <functional>

#include "platform/CairoCanvas.h"
#include "platform/Font.h"
#include "platform/NotificationCenter.h"
#include "platform/RunLoop.h"
#include "platform/Screens.h"
#include "platform/Sheets.h"
#include "platform/Toolbar.h"
#include "platform/WindowServer.h"

namespace ZeltoPlatform {

// Keeps one window's state and turns changes to it into drawing and calls on the shared
// WindowServer. Frame changes end in applyFrame, reached at once or from two run loop timers that
// share m_animation. The ordering calls set m_visible before they tell the server, and that flag
// gates display passes, PNG output and pointer events. Screen and PNG output both go through
// drawInto, so they show the same content.
const char* const Window::kDidBecomeMainNotification = "WindowDidBecomeMainNotification";
const char* const Window::kWillCloseNotification = "WindowWillCloseNotification";

namespace {

constexpr double kAnimationStep = 1.0 / 60;

// Counts are taken as nanoseconds: 1,500,000,000 gives 1.5.
double seconds(ClockTime t) { return static_cast<double>(t.count()) / 1e9; }

// Mixes origin and size separately and linearly: a minX going from 100 to 300 is 150 at f = 0.25.
// f is not clamped here; the animation step passes only values below 1.
Rect interpolate(const Rect& from, const Rect& to, double f) {
    auto mix = [f](double a, double b) { return a + (b - a) * f; };
    return Rect(mix(from.minX(), to.minX()), mix(from.minY(), to.minY()), mix(from.width(), to.width()),
                mix(from.height(), to.height()));
}

// Every view of the tree, superviews before their subviews.
void collectViews(View* view, std::vector<View*>& out) {
    out.push_back(view);
    for (const std::unique_ptr<View>& sub : view->subviews()) collectViews(sub.get(), out);
}

// Compares addresses and never dereferences area, so it can be asked about an area that a handler
// has already destroyed. The view's own list is read, so the view must still exist.
bool stillTracks(View* view, TrackingArea* area) {
    for (const std::unique_ptr<TrackingArea>& a : view->trackingAreas())
        if (a.get() == area) return true;
    return false;
}

}  // namespace

// Exists only while an animated frame change is under way. The timer handlers reach it through
// m_animation, so both timers must be invalidated before it is destroyed.
struct Window::Animation {
    Rect from;
    Rect to;
    ClockTime start;
    double duration;
    bool display;
    std::shared_ptr<Timer> step;
    std::shared_ptr<Timer> finish;
};

Window::Window(const Rect& contentRect, unsigned styleMask)
    : m_style(styleMask), m_frame(contentRect), m_contentView(std::make_unique<View>(Rect(Point{}, contentRect.size))) {
    m_contentView->m_window = this;
    WindowServer::shared();  // the display pass follows the run loop from the first window on
}

Window::~Window() {
    // The timer handlers capture this window, so they must be stopped before its members go.
    stopAnimation();
    Sheets::forget(this);
    // The server holds plain pointers to windows; this clears the ones that point here.
    WindowServer::shared().windowDestroyed(this);
}

// Ordering front again gives a visible window a fresh stamp, so it lands on top of its new level,
// even when the level is unchanged. Off screen the value is just stored and counts at the next
// ordering.
void Window::setLevel(int level) {
    m_level = level;
    if (m_visible) WindowServer::shared().orderFront(this);
}

// 1.5 becomes 1 and -0.2 becomes 0. The argument order also turns NaN into 0, because max keeps
// its first argument when the comparison is false.
void Window::setAlpha(double alpha) { m_alpha = std::min(1.0, std::max(0.0, alpha)); }

void Window::setBackgroundColor(const Color& color) {
    m_background = color;
    // The background is painted by drawInto, not by a view, so a view has to be marked for the
    // display pass to notice the change.
    m_contentView->setNeedsDisplay();
}

bool Window::canBecomeKeyWindow() const {
    return (m_style & kWindowTitled) != 0 && (m_style & kWindowNonactivatingPanel) == 0;
}

bool Window::canBecomeMainWindow() const {
    return (m_style & kWindowTitled) != 0 && (m_style & kWindowNonactivatingPanel) == 0;
}

bool Window::isKeyWindow() const { return WindowServer::shared().keyWindow() == this; }

bool Window::isMainWindow() const { return WindowServer::shared().mainWindow() == this; }

// Does nothing without an animation, so callers need not check. The frame stays where the last
// step left it.
void Window::stopAnimation() {
    if (!m_animation) return;
    if (m_animation->step) m_animation->step->invalidate();
    if (m_animation->finish) m_animation->finish->invalidate();
    m_animation.reset();
}

bool Window::isAnimating() const { return m_animation != nullptr; }

void Window::applyFrame(const Rect& frame, bool display) {
    // Compared before m_frame is overwritten. A plain move leaves the content view alone, since
    // its frame is relative to the window.
    const bool resized = frame.size != m_frame.size;
    m_frame = frame;
    if (resized) m_contentView->setFrame(Rect(Point{}, frame.size));
    if (display) this->display();
}

void Window::setFrame(const Rect& frame, bool display) {
    // Without this, the next timer step would replace the new frame with an interpolated one.
    stopAnimation();
    applyFrame(frame, display);
}

void Window::setFrame(const Rect& frame, bool display, bool animate) {
    const double duration = animate ? animationResizeTime(frame) : 0;
    // A subclass can return zero or less from animationResizeTime to have the change made at once.
    if (duration <= 0) {
        setFrame(frame, display);
        return;
    }
    stopAnimation();
    RunLoop& loop = RunLoop::main();
    // Starts from the frame reached so far, so a new target given mid-animation continues without
    // a jump. The timers are filled in afterwards because their handlers read m_animation.
    m_animation = std::make_unique<Animation>(Animation{m_frame, frame, loop.clock().now(), duration, display, nullptr, nullptr});
    m_animation->step = loop.scheduleRepeatingTimer(kAnimationStep, [this](Timer&) {
        // Progress comes from elapsed time, not from a count of steps, so a late step catches up:
        // 0.05 s into a 0.2 s change gives f = 0.25.
        const double f = seconds(RunLoop::main().clock().now() - m_animation->start) / m_animation->duration;
        if (f < 1) applyFrame(interpolate(m_animation->from, m_animation->to, f), m_animation->display);
    });
    // The end comes from its own timer, so the frame is exact at the resize time, not a step later.
    m_animation->finish = loop.scheduleTimer(duration, [this](Timer&) {
        // Both values are copied out first, because stopAnimation destroys the struct that holds
        // them.
        const Rect end = m_animation->to;
        const bool show = m_animation->display;
        stopAnimation();
        applyFrame(end, show);
    });
}

void Window::setFrameTopLeftPoint(Point topLeft) {
    // The frame's origin is its bottom-left corner and y grows upward: a top-left of (100, 500)
    // with height 200 gives the origin (100, 300).
    setFrame(Rect(topLeft.x, topLeft.y - m_frame.height(), m_frame.width(), m_frame.height()), false);
}

void Window::center() {
    const Screen* screen = Screens::shared().mainScreen();
    if (screen == nullptr) return;
    const Rect& area = screen->visibleFrame;
    // For an area from x = 0 to 1000 and a window 400 wide, x is 500 - 200 = 300.
    setFrameOrigin(Point{area.midX() - m_frame.width() / 2, area.midY() - m_frame.height() / 2});
}

void Window::setContentView(std::unique_ptr<View> view) {
    // The old view's link is cleared before the assignment below destroys that view.
    if (m_contentView) m_contentView->m_window = nullptr;
    m_contentView = view ? std::move(view) : std::make_unique<View>();
    m_contentView->m_window = this;
    m_contentView->setFrame(Rect(Point{}, m_frame.size));
}

void Window::orderFront() {
    const bool wasVisible = m_visible;
    m_visible = true;
    WindowServer::shared().orderFront(this);
    // Only a window coming on screen is marked for drawing; raising one already visible changes
    // its order, not its content.
    if (!wasVisible) m_contentView->setNeedsDisplay();
}

void Window::makeKeyAndOrderFront() {
    orderFront();
    WindowServer& server = WindowServer::shared();
    // Key and main are decided separately: a titled Panel can become key while another window
    // stays main.
    if (canBecomeKeyWindow()) server.makeKey(this);
    if (canBecomeMainWindow()) server.makeMain(this);
}

void Window::orderOut() {
    m_visible = false;
    WindowServer::shared().orderOut(this);
}

void Window::close() {
    // Posted before ordering out, so observers still find the window visible and, if it was, key
    // or main. The window must outlive the post, since orderOut runs on it next.
    NotificationCenter::defaultCenter().post(kWillCloseNotification, this);
    orderOut();
}

bool Window::needsDisplay() const {
    // One marked view anywhere in the tree is enough, and the whole window is then redrawn.
    std::vector<View*> views;
    collectViews(m_contentView.get(), views);
    return std::any_of(views.begin(), views.end(), [](View* v) { return v->needsDisplay(); });
}

void Window::displayIfNeeded() {
    if (m_visible && needsDisplay()) display();
}

void Window::display() {
    if (!m_visible) return;
    // Cleared on each pass, so the recording holds the latest drawing and does not grow.
    m_lastDisplay.clear();
    drawInto(m_lastDisplay);
    ++m_displayCount;
}

void Window::drawInto(Canvas& canvas) {
    canvas.save();
    canvas.flip(m_frame.height());  // the window's coordinates grow upward
    canvas.fillRect(Rect(Point{}, m_frame.size), m_background);
    m_contentView->drawTree(canvas, false);
    canvas.restore();
    // Drawn after the restore, so the band uses top-left coordinates and covers any views beneath
    // it.
    if (m_toolbar) drawToolbarBand(canvas);
}

void Window::setTitle(const std::string& title) {
    m_title = title;
    // The title is painted only in the toolbar band, so without a toolbar there is nothing to
    // redraw.
    if (m_toolbar) m_contentView->setNeedsDisplay();
}

void Window::setToolbar(std::unique_ptr<Toolbar> toolbar) {
    m_toolbar = std::move(toolbar);
    m_contentView->setNeedsDisplay();
}

// The title on the first line, then the items' labels side by side, the selected one boxed.
void Window::drawToolbarBand(Canvas& canvas) {
    const double width = m_frame.width(), titleHeight = 22;
    canvas.fillRect(Rect(0, 0, width, kToolbarBandHeight), Color{0.86, 0.86, 0.86, 1});
    canvas.fillRect(Rect(0, kToolbarBandHeight - 1, width, 1), Color::lightGray());
    TextAttributes attributes;
    attributes.font = FontSystem::shared().systemFont(FontSystem::kSystemFontSize);
    attributes.alignment = TextAlignment::Center;
    canvas.drawText(AttributedText(m_title, attributes), Rect(0, 3, width, titleHeight));
    // top is 28, so item boxes end at 68, inside the band's 75 points. Their left edges run 8, 84,
    // 160 and so on, without wrapping at the window's width.
    const double itemWidth = 72, itemHeight = 40, top = titleHeight + 6;
    double x = 8;
    for (const Toolbar::Item& item : m_toolbar->items()) {
        const Rect box(x, top, itemWidth, itemHeight);
        if (item.identifier == m_toolbar->selectedItemIdentifier()) {
            canvas.fillRect(box, Color{0.74, 0.74, 0.74, 1});
            canvas.strokeRect(box, Color{0.55, 0.55, 0.55, 1}, 1);
        }
        canvas.drawText(AttributedText(item.label, attributes), Rect(x, top + 12, itemWidth, itemHeight - 12));
        x += itemWidth + 4;
    }
}

bool Window::renderToPng(const std::string& path, std::string* error) {
    return renderToPng(path, FontSystem::shared(), error);
}

bool Window::renderToPng(const std::string& path, const FontSystem& fonts, std::string* error) {
    if (!m_visible) {
        if (error != nullptr) *error = "the window is not on screen";
        return false;
    }
    // Draws afresh into its own canvas, so lastDisplay and displayCount stay as they were.
    CairoCanvas canvas(m_frame.size, fonts);
    drawInto(canvas);
    return canvas.writePng(path, error);
}

bool Window::sendMouseEvent(MouseEventType type, Point windowPoint, Point screenPoint, bool applicationActive) {
    if (!m_visible) return false;
    MouseEvent event;
    event.type = type;
    event.screenLocation = screenPoint;
    event.locationInWindow = windowPoint;
    event.window = this;
    if (type == MouseEventType::LeftMouseDown || type == MouseEventType::LeftMouseUp) {
        // Presses and releases are hit-tested independently, so a release can reach a different
        // view from its press.
        View* hit = m_contentView->hitTest(windowPoint, false);
        if (hit == nullptr) return false;
        if (type == MouseEventType::LeftMouseDown) {
            hit->mouseDown(event);
        } else {
            hit->mouseUp(event);
        }
        return true;
    }
    // Movements: every active tracking area under the point, entries and exits as the pointer crosses.
    std::vector<View*> views;
    // Views and areas are gathered before any handler runs, because handlers may change the area
    // lists being walked.
    collectViews(m_contentView.get(), views);
    std::vector<std::pair<View*, TrackingArea*>> areas;
    for (View* view : views)
        for (const std::unique_ptr<TrackingArea>& area : view->trackingAreas())
            if (area->isActive(applicationActive)) areas.emplace_back(view, area.get());
    bool delivered = false;
    for (const auto& [view, area] : areas) {
        if (!stillTracks(view, area)) continue;  // an earlier handler renewed its areas
        const bool inside = area->rect().contains(event.locationIn(*view));
        MouseEvent tracked = event;
        tracked.trackingArea = area;
        const unsigned options = area->options();
        if ((options & kTrackMouseEnteredAndExited) != 0 && inside != area->pointerInside()) {
            // Recorded before the handler runs, as the handler may destroy the area. Entries and
            // exits fire only when this flag changes, so a pointer resting inside is not reported
            // as entering again.
            area->setPointerInside(inside);
            tracked.type = inside ? MouseEventType::MouseEntered : MouseEventType::MouseExited;
            if (inside) {
                view->mouseEntered(tracked);
            } else {
                view->mouseExited(tracked);
            }
            delivered = true;
            // The handler just called may have dropped this area, and the code below still uses
            // it.
            if (!stillTracks(view, area)) continue;
        }
        area->setPointerInside(inside);
        // Not an alternative to the entry above: a movement that crosses into an area can deliver
        // both an entry and a move.
        if (inside && (options & kTrackMouseMoved) != 0) {
            tracked.type = MouseEventType::MouseMoved;
            view->mouseMoved(tracked);
            delivered = true;
        }
    }
    return delivered;
}

}  // namespace ZeltoPlatform
