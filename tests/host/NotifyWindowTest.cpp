// Notices: placement and stacking, the wait, the fade, clicks, the message layout and the drawing;
// the tooltip panel's placement.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <memory>
#include <string>
#include <vector>

#include "host/CVFloatingBackground.h"
#include "host/CVNotifyController.h"
#include "host/CVNotifyWindow.h"
#include "host/HostLayouts.h"
#include "host/OVToolTipWindowController.h"
#include "platform/Clock.h"
#include "platform/Font.h"
#include "platform/LayoutRegistry.h"
#include "platform/RecordingCanvas.h"
#include "platform/RunLoop.h"
#include "platform/Screens.h"
#include "platform/TableMetrics.h"
#include "platform/TextField.h"
#include "platform/WindowServer.h"

namespace {

using namespace ZeltoPlatform;

// 280 x 64 notices on a screen whose visible frame is (0, 0, 1440, 875).
const Rect kVisible(0, 0, 1440, 875);
// With the 10-point margins and y growing upwards, the origin comes to (1150, 801).
const Rect kTopRight(1440 - 280 - 10, 875 - 64 - 10, 280, 64);

// A manual clock on the main loop, one screen, table metrics and the host's layouts.
class NotifyWindowTest : public testing::Test {
protected:
    // Everything set here is shared by the whole process (the main loop's clock, the screens, the
    // text measurer, the notice count), so each change has its undoing in TearDown.
    void SetUp() override {
        HostLayouts::registerHostLayouts();
        // Kept before the swap, because the fixture's own clock dies with the fixture and the main
        // loop must not go on pointing at it.
        m_previousClock = &RunLoop::main().clock();
        RunLoop::main().setClock(clock);
        Screens::shared().set({Screen{Rect(0, 0, 1440, 900), kVisible}});
        metrics = std::make_shared<TableMetrics>();
        TextMeasurer::setShared(metrics);
        // Placement depends on how many notices are waiting, so each test starts from a count of
        // zero.
        CVNotifyController::resetCount();
    }
    void TearDown() override {
        // This must run while the manual clock is still installed, since the notices' timers
        // follow it. Ten seconds cover the longest life, a staying notice: 5 s of waiting and 0.5
        // s of fading.
        run(10);  // every notice fades and closes
        RunLoop::main().setClock(*m_previousClock);
        TextMeasurer::setShared(nullptr);
        Screens::shared().reset();
        CVNotifyController::resetCount();
    }

    void run(double seconds) { RunLoop::main().runFor(seconds); }
    // The notices on screen, top-most first.
    static std::vector<WindowInfo> notices() {
        // The order of inspect() is kept, which is what lets newest() take the front entry.
        std::vector<WindowInfo> found;
        for (const WindowInfo& info : WindowServer::shared().inspect())
            if (info.kind == "CVNotifyWindow") found.push_back(info);
        return found;
    }
    // The notice shown last (the top-most one).
    static CVNotifyWindow* newest() {
        // The cast below is valid because notices() keeps only windows of the kind CVNotifyWindow.
        // The result is null when no notice is shown, so tests check it before use where that
        // could happen.
        const std::vector<WindowInfo> shown = notices();
        return shown.empty() ? nullptr : static_cast<CVNotifyWindow*>(shown.front().window);
    }
    // The frame is in screen coordinates, which is also what WindowServer's click() is given.
    static Point centre(const Window* w) { return Point{w->frame().midX(), w->frame().midY()}; }

    ManualClock clock;
    // Held by the fixture as well as by TextMeasurer, so that a test can set the size of a
    // particular string.
    std::shared_ptr<TableMetrics> metrics;

private:
    Clock* m_previousClock = nullptr;
};

// The notice is created at y 811 and comes to rest at y 801 once the resize time has passed.
TEST_F(NotifyWindowTest, TheFirstNoticeSlidesIntoTheTopRightCorner) {
    CVNotifyController::notify("\xE6\xB3\xA8\xE9\x9F\xB3");  // 注音
    CVNotifyWindow* w = newest();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->frame(), kTopRight.offsetBy(0, 10));  // starts 10 points higher
    EXPECT_EQ(w->level(), WindowLevel::kShielding + 1);
    EXPECT_FALSE(w->canBecomeMainWindow());
    EXPECT_EQ(WindowServer::shared().keyWindow(), nullptr);  // the client keeps the keyboard
    EXPECT_EQ(CVNotifyController::countNotifyWindows(), 1);
    run(CVFloatingWindow::kResizeTime);
    EXPECT_EQ(w->frame(), kTopRight);
    // The resting origin is what is remembered, not the raised one the slide starts from.
    EXPECT_EQ(CVNotifyController::lastLocation(), kTopRight.origin);
    ASSERT_NE(w->controller(), nullptr);
    EXPECT_EQ(w->controller()->message(), "\xE6\xB3\xA8\xE9\x9F\xB3");
}

TEST_F(NotifyWindowTest, NoticesInARowStackDownwardsWhileThereIsRoom) {
    // A visible frame with room for two notices: 76 and 2 are their bottoms; a third would pass 0.
    Screens::shared().set({Screen{Rect(0, 0, 1000, 175), Rect(0, 0, 1000, 150)}});
    // A notice takes 74 points, its height of 64 and a gap of 10. The bottoms are therefore 76 and
    // 2; the next would be -72, below the visible frame, so the third starts again at the corner.
    const double first = 150 - 64 - 10;
    const struct {
        const char* name;
        double bottom;
    } expected[] = {{"first at the corner", first}, {"second below it", first - 74}, {"third back at the corner", first}};
    for (const auto& e : expected) {
        SCOPED_TRACE(e.name);
        CVNotifyController::notify(e.name);
        // Long enough for the slide to finish, yet all three rounds take only 0.3 s, so no notice
        // reaches the end of its 1 s wait and the count keeps growing.
        run(0.1);
        ASSERT_NE(newest(), nullptr);
        EXPECT_EQ(newest()->frame(), Rect(1000 - 280 - 10, e.bottom, 280, 64));
    }
    // The third covers the first without replacing it, so both are still listed.
    EXPECT_EQ(notices().size(), 3u);
    EXPECT_EQ(CVNotifyController::countNotifyWindows(), 3);
}

// The second is shown at 0.5 s and stacks below the first. By 1.6 s both waits, ending at 1.0 s
// and 1.5 s, are over and the count is zero. The second is still partly visible, but the third
// takes the corner: placement goes by waiting notices, not by windows on screen.
TEST_F(NotifyWindowTest, ANoticeAfterTheFirstBeganFadingGoesToTheCorner) {
    CVNotifyController::notify("first");
    run(0.5);
    CVNotifyController::notify("second");
    run(0.1);
    EXPECT_EQ(newest()->frame(), kTopRight.offsetBy(0, -74));
    run(1.0);  // both now fade
    EXPECT_EQ(CVNotifyController::countNotifyWindows(), 0);
    CVNotifyController::notify("third");
    run(0.1);
    EXPECT_EQ(newest()->frame(), kTopRight);
}

TEST_F(NotifyWindowTest, WaitThenFadeStepByStepThenClose) {
    const struct {
        const char* name;
        bool stay;
        double wait;
    } cases[] = {{"notice", false, 1.0}, {"notice that stays", true, 5.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Taken before the notice exists, so the later checks compare against this base and do not
        // depend on controllers kept by anything else.
        const std::size_t kept = WindowController::keptAliveCount();
        if (c.stay) {
            CVNotifyController::notifyAndStay(c.name);
        } else {
            CVNotifyController::notify(c.name);
        }
        CVNotifyWindow* w = newest();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->controller()->shouldStay(), c.stay);
        // While its notice lives, the controller is held by the kept-alive list; the test itself
        // owns nothing.
        EXPECT_EQ(WindowController::keptAliveCount(), kept + 1);
        // Stops just short of the end of the wait, at 0.99 s or 4.99 s, so that the next 0.01 s
        // pins the moment at which the fade begins.
        run(c.wait - 0.01);
        EXPECT_EQ(CVNotifyController::countNotifyWindows(), 1);
        EXPECT_EQ(w->alpha(), 1);
        run(0.01);
        EXPECT_EQ(CVNotifyController::countNotifyWindows(), 0);  // counted off as the fade begins
        EXPECT_TRUE(w->controller()->isFading());
        // Each 0.1 s takes 0.2 off the opacity. The values are compared with a tolerance because
        // repeated subtraction in floating point is not exact.
        for (double alpha : {0.8, 0.6, 0.4, 0.2}) {
            run(0.1);
            ASSERT_EQ(notices().size(), 1u);
            EXPECT_NEAR(notices()[0].alpha, alpha, 1e-9);
        }
        run(0.1);  // the fifth step closes the window
        EXPECT_TRUE(notices().empty());
        // Lets work still queued on the loop finish before the kept-alive count is read. The
        // window pointer is not used from here on, as the window has closed.
        RunLoop::main().runUntilIdle();
        EXPECT_EQ(WindowController::keptAliveCount(), kept);  // the controller is released
    }
}

// Times from the start: the first is shown at 0 s, the second at 0.1 s, the clicks come at 0.2 s
// and 0.25 s, and the second's wait ends at 1.1 s.
TEST_F(NotifyWindowTest, AClickFadesAWaitingNoticeOnceAndOnlyOnce) {
    CVNotifyController::notify("first");
    CVNotifyWindow* first = newest();
    run(0.1);
    CVNotifyController::notify("second");
    EXPECT_EQ(CVNotifyController::countNotifyWindows(), 2);
    run(0.1);

    // The second notice lies below the first, not over it, so the centre of the first is free to
    // be clicked.
    EXPECT_TRUE(WindowServer::shared().click(centre(first)));
    EXPECT_TRUE(first->controller()->isFading());
    EXPECT_EQ(CVNotifyController::countNotifyWindows(), 1);
    run(0.05);
    WindowServer::shared().click(centre(first));  // a second click on the fading notice
    EXPECT_EQ(CVNotifyController::countNotifyWindows(), 1);
    run(0.05);
    // One step has run 0.1 s after the first click. A second fade started by the second click
    // would show as a lower opacity or a lower count.
    EXPECT_NEAR(first->alpha(), 0.8, 1e-9);  // one fade, not two
    // This reaches 1.0 s, when the first's wait would have ended. Had its timer fired, the notice
    // would have been counted off twice and the count would be 0 instead of 1.
    run(0.7);  // past the first notice's own wait: its wait timer never fires
    EXPECT_EQ(CVNotifyController::countNotifyWindows(), 1);
    EXPECT_EQ(notices().size(), 1u);  // the first closed
    run(0.1);  // the second's wait ends
    EXPECT_EQ(CVNotifyController::countNotifyWindows(), 0);
}

TEST_F(NotifyWindowTest, TheMessageIsMeasuredAtTheFieldsWidthAndCentred) {
    // Thirty wide characters at 13 points wrap into two lines in the 260-point field.
    std::string text;
    // Three UTF-8 bytes make one character, so the text is 90 bytes long but 30 characters wide:
    // 390 points against a field of 260.
    for (int i = 0; i < 30; ++i) text += "\xE4\xB8\xAD";
    CVNotifyController::notify(text);
    CVNotifyController* controller = newest()->controller();
    const TextField* field = controller->messageField();
    // Two lines at 1.2 times the font size: 31.2 points at size 13, which leaves 16.4 points above
    // and below in the 64-point notice.
    const double height = 2 * 1.2 * FontSystem::kSystemFontSize;
    EXPECT_DOUBLE_EQ(field->frame().width(), 260);
    EXPECT_DOUBLE_EQ(field->frame().height(), height);
    EXPECT_DOUBLE_EQ(field->frame().minX(), 10);
    EXPECT_DOUBLE_EQ(field->frame().minY(), (64 - height) / 2);
    const AttributedText& shown = field->attributedStringValue();
    ASSERT_EQ(shown.runs().size(), 1u);
    EXPECT_EQ(shown.runs()[0].attributes.alignment, TextAlignment::Center);
    EXPECT_EQ(shown.runs()[0].attributes.foreground, Color::black());
    EXPECT_EQ(shown.runs()[0].attributes.font.size, FontSystem::kSystemFontSize);
}

TEST_F(NotifyWindowTest, TheBackgroundIsAWhiteRoundedPanelWithAWhiteBorder) {
    CVNotifyController::notify("\xE4\xB8\xAD\xE6\x96\x87\xE6\xA8\xA1\xE5\xBC\x8F");  // 中文模式
    run(0.1);
    CVNotifyWindow* w = newest();
    auto* background = dynamic_cast<CVFloatingBackground*>(w->contentView());
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->backgroundFillColor(), Color::white());
    EXPECT_EQ(background->borderColor(), Color::white());
    RecordingCanvas canvas;
    background->draw(canvas, background->bounds());
    const std::vector<CanvasOperation>& ops = canvas.operations();
    // The order matters: the whole rectangle is cleared first, so the corners outside the rounded
    // panel stay transparent; then the panel is filled, and its border is stroked on top.
    ASSERT_EQ(ops.size(), 3u);
    EXPECT_EQ(ops[0].kind, CanvasOperation::Kind::FillRect);
    EXPECT_EQ(ops[0].rect, Rect(0, 0, 280, 64));
    EXPECT_EQ(ops[0].color, Color::clear());
    // The expected path carries the drawing settings as well as the outline, because the recorded
    // path is compared with them set.
    Path panel = Path::roundedRect(Rect(0, 0, 280, 64), 12, 12);
    panel.flatness = 0.1;
    panel.lineWidth = 2;
    panel.lineCap = LineCap::Butt;
    EXPECT_EQ(ops[1].kind, CanvasOperation::Kind::FillPath);
    EXPECT_EQ(ops[1].path, panel);
    EXPECT_EQ(ops[1].color, Color::white());
    EXPECT_EQ(ops[2].kind, CanvasOperation::Kind::StrokePath);
    EXPECT_EQ(ops[2].path, panel);
    EXPECT_EQ(ops[2].color, Color::white());

    // Drops the table metrics before the picture is rendered. TearDown makes the same call, so
    // nothing needs putting back here.
    TextMeasurer::setShared(nullptr);
    ::mkdir("notify-window", 0755);
    // The picture goes into a folder relative to the working directory. The result of mkdir is
    // ignored, so a folder left by an earlier run does no harm.
    std::string error;
    EXPECT_TRUE(w->renderToPng("notify-window/notice.png", &error)) << error;
}

TEST_F(NotifyWindowTest, WithoutTheLayoutNothingIsShown) {
    // The registry is shared, so the layouts are registered again below, before the checks. Only
    // notify() runs with the layout absent and with stderr captured.
    LayoutRegistry::shared().remove(CVNotifyController::kLayoutName);
    testing::internal::CaptureStderr();
    CVNotifyController::notify("lost");
    const std::string log = testing::internal::GetCapturedStderr();
    HostLayouts::registerHostLayouts();
    EXPECT_NE(log.find("NIB did not load"), std::string::npos) << log;
    EXPECT_TRUE(notices().empty());
    // A notice that failed to load must not be counted, or the next one would be placed below an
    // empty slot.
    EXPECT_EQ(CVNotifyController::countNotifyWindows(), 0);
}

TEST_F(NotifyWindowTest, RegisteringTheLayoutsTwiceChangesNothing) {
    // SetUp has already registered them once, so this call is the repeat.
    HostLayouts::registerHostLayouts();
    EXPECT_TRUE(LayoutRegistry::shared().contains("NotifyWindow"));
    CVNotifyController::notify("once");
    EXPECT_EQ(notices().size(), 1u);
}

TEST_F(NotifyWindowTest, TheToolTipIsAYellowPanelPlacedAtThePoint) {
    OVToolTipWindowController tooltip;
    Window* panel = tooltip.window();
    EXPECT_EQ(panel->level(), WindowLevel::kShielding + 1);
    EXPECT_TRUE(panel->hasShadow());
    EXPECT_FALSE(panel->canBecomeKeyWindow());
    EXPECT_FALSE(panel->canBecomeMainWindow());
    TextField* field = tooltip.textField();
    // Fatal on failure, because the next line indexes the first subview.
    ASSERT_EQ(panel->contentView()->subviews().size(), 1u);
    EXPECT_EQ(panel->contentView()->subviews()[0].get(), field);
    EXPECT_FALSE(field->isEditable());
    EXPECT_FALSE(field->isSelectable());
    EXPECT_FALSE(field->isBezeled());
    EXPECT_EQ(field->backgroundColor(), Color::yellow());
    EXPECT_EQ(field->font().size, 14);

    const std::string notice = "\xE6\xB2\x92\xE6\x9C\x89\xE5\x80\x99\xE9\x81\xB8\xE5\xAD\x97";  // 沒有候選字
    // Fixes the measured size, so the expected frames do not depend on the fonts installed.
    metrics->setSize(notice, Size{70, 20});
    const struct {
        const char* name;
        bool fromTopLeft;
        // The origin is the panel's bottom-left corner. With a height of 20, a top-left point at y
        // 500 gives an origin at y 480, while a bottom-left point is the origin itself.
        Point origin;
    } cases[] = {{"point is the top-left corner", true, {100, 480}}, {"point is the bottom-left corner", false, {100, 500}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        tooltip.setToolTipText(notice, Point{100, 500}, c.fromTopLeft);
        EXPECT_EQ(field->stringValue(), notice);
        EXPECT_EQ(panel->frame().origin, c.origin);
        EXPECT_EQ(panel->frame().size, field->frame().size);
        EXPECT_EQ(field->frame().height(), 20);
        // The inset is added on both the left and the right of the measured 70 points; the height
        // gets no such addition.
        EXPECT_EQ(field->frame().width(), 70 + 2 * TextField::kTextInset);
    }
}

}  // namespace
