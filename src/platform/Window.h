// A window on the headless window server: style, level, frame (animated or not), content view, ordering.
#pragma once

#include <memory>
#include <string>

#include "platform/Color.h"
#include "platform/Geometry.h"
#include "platform/LayoutRegistry.h"
#include "platform/RecordingCanvas.h"
#include "platform/View.h"

namespace ZeltoPlatform {

class FontSystem;
class Timer;
class Toolbar;

/// Style bits of a window.
enum WindowStyle : unsigned {
    kWindowBorderless = 0,
    kWindowTitled = 1u << 0,
    kWindowClosable = 1u << 1,
    kWindowNonactivatingPanel = 1u << 7,  ///< a panel that never activates this application
};

/// Window levels: higher levels float above lower ones.
struct WindowLevel {
    static constexpr int kNormal = 0;
    static constexpr int kFloating = 3;
    static constexpr int kModalPanel = 8;
    static constexpr int kPopUpMenu = 101;
    static constexpr int kScreenSaver = 1000;
    /// The level of the system's screen shield, above every application window; the candidate,
    /// notification and tooltip windows sit one above it.
    static constexpr int kShielding = 2147483630;
};

/// A window. Its frame is in screen coordinates and headless windows have no decoration, so the
/// content view covers the whole frame. Made off screen; orderFront() shows it. Posts
/// kDidBecomeMainNotification and kWillCloseNotification with itself as sender.
class Window : public LayoutObject {
public:
    static const char* const kDidBecomeMainNotification;  // "WindowDidBecomeMainNotification"
    static const char* const kWillCloseNotification;      // "WindowWillCloseNotification"

    /// A window whose frame is the content rectangle, with an empty content view of its size.
    /// Deferred or not makes no difference here: there is no backing to defer.
    explicit Window(const Rect& contentRect, unsigned styleMask = kWindowTitled);
    ~Window() override;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// The class of window, as inspection shows it ("Window", "Panel", or a subclass's name).
    virtual std::string kind() const { return "Window"; }
    unsigned styleMask() const { return m_style; }

    int level() const { return m_level; }
    void setLevel(int level);
    /// 0 (transparent) to 1 (opaque); values outside are clamped.
    double alpha() const { return m_alpha; }
    void setAlpha(double alpha);
    bool hasShadow() const { return m_hasShadow; }
    void setHasShadow(bool shadow) { m_hasShadow = shadow; }
    bool isOpaque() const { return m_opaque; }
    void setOpaque(bool opaque) { m_opaque = opaque; }
    /// Painted under the content view; the clear colour paints nothing.
    const Color& backgroundColor() const { return m_background; }
    void setBackgroundColor(const Color& color);
    const std::string& title() const { return m_title; }
    void setTitle(const std::string& title);

    /// Height in points of the band a window with a toolbar draws its title and toolbar in.
    static constexpr double kToolbarBandHeight = 75;
    /// The window's toolbar, owned; null when it has none. Headless windows have no frame, so the
    /// band is drawn over the top kToolbarBandHeight points of the content: a window with a
    /// toolbar keeps that much room above its views.
    Toolbar* toolbar() const { return m_toolbar.get(); }
    void setToolbar(std::unique_ptr<Toolbar> toolbar);

    /// Titled windows can; borderless ones and panels that never activate cannot.
    virtual bool canBecomeKeyWindow() const;
    /// Titled windows that are not panels can.
    virtual bool canBecomeMainWindow() const;
    bool isKeyWindow() const;
    bool isMainWindow() const;

    /// The frame now (during an animation, the frame reached so far).
    const Rect& frame() const { return m_frame; }
    /// Sets the frame at once (any animation under way stops); the content view takes its size.
    /// display redraws the window at once when it is on screen.
    void setFrame(const Rect& frame, bool display);
    /// With animate, the frame moves there in animationResizeTime seconds on the main run loop
    /// and is exactly frame at the end; without, as setFrame(frame, display).
    void setFrame(const Rect& frame, bool display, bool animate);
    /// Seconds an animated change to frame takes: 0.2 unless a subclass says otherwise.
    virtual double animationResizeTime(const Rect& frame) const { return 0.2; }
    bool isAnimating() const;
    void setFrameOrigin(Point origin) { setFrame(Rect(origin, m_frame.size), false); }
    /// Places the window's top-left corner at the screen point, keeping its size.
    void setFrameTopLeftPoint(Point topLeft);
    /// Centres the window in the main screen's visible frame (no change without a main screen).
    void center();

    View* contentView() const { return m_contentView.get(); }
    /// Replaces the content view; it takes the window's size at (0, 0). Null gives an empty view.
    void setContentView(std::unique_ptr<View> view);

    /// On screen, at the top of its level.
    void orderFront();
    /// The same whether or not this application is active (headless: the same as orderFront).
    void orderFrontRegardless() { orderFront(); }
    /// On screen at the top of its level, and the key (and, when it can be, main) window.
    void makeKeyAndOrderFront();
    /// Off screen; it stops being key and main.
    void orderOut();
    /// Posts kWillCloseNotification, then orders the window out.
    void close();
    bool isVisible() const { return m_visible; }

    /// Whether a view of the window waits for the display pass.
    bool needsDisplay() const;
    /// Draws the window when it is on screen and a view needs it (the server calls it after
    /// every event the run loop handles).
    void displayIfNeeded();
    /// Draws the window now when it is on screen.
    void display();
    /// Draws the background and the views into the canvas, whose device space is the window's
    /// content (origin top-left, one unit a point).
    void drawInto(Canvas& canvas);
    /// What the last display pass drew, and how many passes there were.
    const RecordingCanvas& lastDisplay() const { return m_lastDisplay; }
    int displayCount() const { return m_displayCount; }
    /// Draws the window with cairo into a PNG file of the window's size, its text in the shared
    /// fonts; false, with the reason in error, when it is off screen or the file cannot be written.
    bool renderToPng(const std::string& path, std::string* error = nullptr);
    /// The same with the given fonts.
    bool renderToPng(const std::string& path, const FontSystem& fonts, std::string* error = nullptr);

    /// Delivers a pointer event at a point of the window (bottom-left origin): a press or release
    /// to the deepest view under it; a movement to the active tracking areas under it, with
    /// entries and exits. Nothing while the window is off screen. True when a view received it.
    /// A window that takes clicks itself, wherever they land, overrides it.
    virtual bool sendMouseEvent(MouseEventType type, Point windowPoint, Point screenPoint, bool applicationActive);

private:
    friend class WindowServer;
    struct Animation;
    void stopAnimation();
    void applyFrame(const Rect& frame, bool display);
    void becomeMain();
    void drawToolbarBand(Canvas& canvas);

    unsigned m_style;
    Rect m_frame;
    int m_level = WindowLevel::kNormal;
    double m_alpha = 1;
    bool m_hasShadow = true;
    bool m_opaque = true;
    Color m_background = Color{0.93, 0.93, 0.93, 1};
    std::string m_title;
    std::unique_ptr<View> m_contentView;
    std::unique_ptr<Toolbar> m_toolbar;
    bool m_visible = false;
    std::unique_ptr<Animation> m_animation;
    RecordingCanvas m_lastDisplay;
    int m_displayCount = 0;
};

/// A panel: a window meant to float over others; it never becomes the main window.
class Panel : public Window {
public:
    explicit Panel(const Rect& contentRect, unsigned styleMask = kWindowTitled) : Window(contentRect, styleMask) {}
    std::string kind() const override { return "Panel"; }
    bool canBecomeMainWindow() const override { return false; }
};

}  // namespace ZeltoPlatform
