// A notice near the top-right corner of the main screen: shown, waiting, fading, closed; notices
// shown in a row stack downwards.
#pragma once

#include <memory>
#include <string>

#include "platform/Color.h"
#include "platform/Geometry.h"
#include "platform/WindowController.h"

namespace ZeltoPlatform {
class TextField;
class Timer;
}  // namespace ZeltoPlatform

class CVNotifyController : public ZeltoPlatform::WindowController {
public:
    /// The layout the controller loads its window from.
    static const char* const kLayoutName;  // "NotifyWindow"
    /// Points between a notice and the visible frame's edge, and between stacked notices.
    static constexpr double kMargin = 10;
    /// Seconds a notice waits before it fades: normally, and when it should stay.
    static constexpr double kWaitTime = 1.0;
    static constexpr double kStayTime = 5.0;
    /// Seconds between fade steps, and the alpha each step takes away.
    static constexpr double kFadeInterval = 0.1;
    static constexpr double kFadeStep = 0.2;

    /// Shows the text (UTF-8) as a notice that waits 1 s, then fades and closes; the controller
    /// lives until then. When the layout does not load nothing is shown.
    static void notify(const std::string& text);
    /// The same, waiting 5 s.
    static void notifyAndStay(const std::string& text);

    /// The number of notices on screen that have not begun to fade; never below 0.
    static int countNotifyWindows();
    static void addInstanceCount();
    static void removeInstanceCount();
    static void resetCount();
    /// The bottom-left corner, in screen points, of the notice shown last.
    static ZeltoPlatform::Point lastLocation();
    static void setLastLocation(ZeltoPlatform::Point location);

    /// Loads the layout with this controller as owner; when it does not load, "NIB did not load"
    /// goes to the system log and the controller has no window.
    CVNotifyController();
    ~CVNotifyController() override;

    /// Once the layout is built: white panel and border, the window at the top-right corner.
    void awakeFromNib() override;

    /// The message text (UTF-8).
    std::string message() const;
    /// Shows the text centred, black, in the system font, measured at the field's width and
    /// centred vertically in the window.
    void setMessage(const std::string& text);
    ZeltoPlatform::Color textColor() const;
    void setTextColor(const ZeltoPlatform::Color& color);
    bool shouldStay() const { return m_shouldStay; }
    void setShouldStay(bool stay) { m_shouldStay = stay; }

    /// Places the window (below the last notice while one is on screen and there is room), slides
    /// it in, counts it and starts the wait.
    void showNotifyWindow();
    void setStartLocation();
    void moveIn();
    /// The wait is over: the notice is counted off and fades.
    void fadeNotifyWindow();
    /// One fade step; the step that reaches 0 closes the window.
    void doFade();
    /// A click: the wait ends at once and the notice fades. Nothing when it already fades.
    void fade();
    /// Stops the fade and takes the window off the screen.
    void close();
    bool isFading() const { return m_fading; }

    /// The outlet the layout sets: the message field (owned by the window's views).
    ZeltoPlatform::TextField* messageField() const { return m_messageField; }
    void setMessageField(ZeltoPlatform::TextField* field) { m_messageField = field; }

private:
    static void show(const std::string& text, bool stay);
    void startFade();
    void stopTimers();

    ZeltoPlatform::TextField* m_messageField = nullptr;
    ZeltoPlatform::Color m_backgroundColor = ZeltoPlatform::Color::white();
    ZeltoPlatform::Color m_foregroundColor = ZeltoPlatform::Color::white();
    bool m_shouldStay = false;
    bool m_fading = false;
    std::shared_ptr<ZeltoPlatform::Timer> m_waitTimer;
    std::shared_ptr<ZeltoPlatform::Timer> m_fadeTimer;

    static int s_count;
    static ZeltoPlatform::Point s_lastLocation;
};
