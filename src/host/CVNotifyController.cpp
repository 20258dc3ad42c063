// A notice near the top-right corner of the main screen: shown, waiting, fading, closed; notices
// shown in a row stack downwards.
#include "host/CVNotifyController.h"

#include "host/CVFloatingBackground.h"
#include "platform/AttributedText.h"
#include "platform/Font.h"
#include "platform/RunLoop.h"
#include "platform/Screens.h"
#include "platform/SystemLog.h"
#include "platform/TextField.h"
#include "platform/TextMeasurer.h"

using namespace ZeltoPlatform;

namespace {

// Repeated subtraction of 0.2 from 1.0 leaves a rounding residue at the fifth step; below this
// the window counts as transparent.
constexpr double kTransparent = 1e-9;

}  // namespace

const char* const CVNotifyController::kLayoutName = "NotifyWindow";
// Shared by all notices. It drops when a fade begins, not when the window closes, so once every
// notice is fading the next one starts at the corner again.
int CVNotifyController::s_count = 0;
Point CVNotifyController::s_lastLocation;

void CVNotifyController::notify(const std::string& text) { show(text, false); }

void CVNotifyController::notifyAndStay(const std::string& text) { show(text, true); }

void CVNotifyController::show(const std::string& text, bool stay) {
    auto controller = std::make_unique<CVNotifyController>();
    // The constructor has already logged the failed load; returning here destroys the controller.
    if (controller->window() == nullptr) return;
    controller->setMessage(text);
    // Must precede showNotifyWindow, which reads the flag once, when it schedules the wait.
    controller->setShouldStay(stay);
    controller->showNotifyWindow();
    // Ownership moves to the keep-alive, because the running wait timer holds only a raw pointer
    // to the controller.
    keepAliveUntilWindowCloses(std::move(controller));
}

int CVNotifyController::countNotifyWindows() { return s_count; }

void CVNotifyController::addInstanceCount() { ++s_count; }

void CVNotifyController::removeInstanceCount() {
    // After resetCount, notices still on screen count themselves off later; the floor keeps those
    // calls from taking the count below 0.
    if (s_count > 0) --s_count;
}

void CVNotifyController::resetCount() { s_count = 0; }

Point CVNotifyController::lastLocation() { return s_lastLocation; }

void CVNotifyController::setLastLocation(Point location) { s_lastLocation = location; }

CVNotifyController::CVNotifyController() {
    if (loadWindowLayout(kLayoutName) != LayoutStatus::Loaded) SystemLogClient::shared().log(LogLevel::Error, "NIB did not load");
}

// Both timer callbacks capture this, so neither may fire after destruction.
CVNotifyController::~CVNotifyController() { stopTimers(); }

void CVNotifyController::awakeFromNib() {
    if (window() == nullptr || m_messageField == nullptr) return;
    m_backgroundColor = Color::white();
    m_foregroundColor = Color::white();
    // A content view of another class keeps its own colours.
    if (auto* background = dynamic_cast<CVFloatingBackground*>(window()->contentView())) {
        background->setBackgroundFillColor(m_backgroundColor);
        background->setBorderColor(m_foregroundColor);
    }
    m_messageField->setTextColor(m_foregroundColor);
    if (const Screen* main = Screens::shared().mainScreen()) {
        const Rect visible = main->visibleFrame;
        const Size size = window()->frame().size;
        // Window origins are bottom-left corners and y grows upwards. For a visible frame of 1440
        // by 900 at (0, 0) and a window of 300 by 100, the origin is (1130, 790).
        window()->setFrameOrigin(Point{visible.maxX() - size.width - kMargin, visible.maxY() - size.height - kMargin});
    }
}

std::string CVNotifyController::message() const {
    return m_messageField != nullptr ? m_messageField->stringValue() : std::string();
}

void CVNotifyController::setMessage(const std::string& text) {
    if (m_messageField == nullptr) return;
    TextAttributes attributes;
    attributes.font = FontSystem::shared().systemFont(FontSystem::kSystemFontSize);
    attributes.alignment = TextAlignment::Center;
    // The styled text carries its own black, since awakeFromNib gives the field the same white as
    // the panel.
    attributes.foreground = Color::black();
    const AttributedText styled(text, attributes);
    m_messageField->setAttributedStringValue(styled);
    const Rect field = m_messageField->frame();
    const double height = TextMeasurer::shared().measure(styled, TextMeasurer::wrappingBox(field.width())).height;
    const double windowHeight = window()->frame().height();
    // A text 34 high in a window 100 high gets y = 33. One taller than the window gets a negative
    // y and overflows equally above and below.
    m_messageField->setFrame(Rect(field.minX(), (windowHeight - height) * 0.5, field.width(), height));
}

Color CVNotifyController::textColor() const {
    return m_messageField != nullptr ? m_messageField->textColor() : Color::text();
}

void CVNotifyController::setTextColor(const Color& color) {
    if (m_messageField != nullptr) m_messageField->setTextColor(color);
}

void CVNotifyController::showNotifyWindow() {
    if (window() == nullptr) return;
    window()->contentView()->setNeedsDisplay();
    // Runs before addInstanceCount so that the notice does not count itself, and before moveIn,
    // which overwrites the last location with this window's own.
    setStartLocation();
    moveIn();
    addInstanceCount();
    m_waitTimer = RunLoop::main().scheduleTimer(m_shouldStay ? kStayTime : kWaitTime,
                                                [this](Timer&) { fadeNotifyWindow(); });
}

void CVNotifyController::setStartLocation() {
    // With no notice waiting, the window keeps the corner position from awakeFromNib.
    if (countNotifyWindows() < 1) return;
    const Screen* main = Screens::shared().mainScreen();
    if (main == nullptr) return;
    // Below a notice at y = 790, a window 100 high goes to 790 - 100 - 10 = 680.
    const double y = s_lastLocation.y - window()->frame().height() - kMargin;
    // Without room above the lower edge the window stays at the corner; moveIn records that place,
    // so the next notice stacks from the top again.
    if (y >= main->visibleFrame.minY()) window()->setFrameOrigin(Point{s_lastLocation.x, y});
}

void CVNotifyController::moveIn() {
    const Rect target = window()->frame();
    // The resting place is recorded, not the raised start of the slide, so that the next notice
    // keeps the right gap.
    setLastLocation(target.origin);
    // The window is put 10 points higher before it is ordered in, then the animated change brings
    // it down to the target.
    window()->setFrame(target.offsetBy(0, kMargin), false);
    window()->orderFront();
    window()->setFrame(target, true, true);
}

void CVNotifyController::fadeNotifyWindow() { startFade(); }

void CVNotifyController::fade() { startFade(); }

void CVNotifyController::startFade() {
    // A second click on a fading notice would count it off twice and run two fades.
    if (m_fading || window() == nullptr) return;
    m_fading = true;
    // After a click the wait is still pending and must not fire during the fade.
    if (m_waitTimer) m_waitTimer->invalidate();
    removeInstanceCount();
    m_fadeTimer = RunLoop::main().scheduleRepeatingTimer(kFadeInterval, [this](Timer&) { doFade(); });
}

void CVNotifyController::doFade() {
    // From full opacity the steps set 0.8, 0.6, 0.4 and 0.2; the fifth closes the window, about
    // 0.5 s after the fade began.
    const double alpha = window()->alpha() - kFadeStep;
    if (alpha <= kTransparent) {
        close();
    } else {
        window()->setAlpha(alpha);
    }
}

void CVNotifyController::close() {
    // The controller's life is tied to its window, so the timers stop first and no member is
    // touched after the base close.
    stopTimers();
    WindowController::close();
}

void CVNotifyController::stopTimers() {
    // Either timer may be null: the wait before the notice is shown, the fade before it begins.
    if (m_waitTimer) m_waitTimer->invalidate();
    if (m_fadeTimer) m_fadeTimer->invalidate();
}
