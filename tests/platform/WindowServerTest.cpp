// The window server: order by level and recency, inspection, animated frames on a manual clock, the display pass and PNG output.
#include <cstdint>

#include "platform/FontTestSupport.h"
#include "platform/NotificationCenter.h"
#include "platform/PngTestSupport.h"
#include "platform/TextField.h"
#include "platform/Window.h"
#include "platform/WindowServer.h"
#include "platform/WindowTestSupport.h"
#include "support/TestSupport.h"

namespace {

using namespace ZeltoPlatform;
using ZeltoPlatformTest::ProbeView;

// Checks what the shared WindowServer and its windows do together: stacking, hit testing, key and
// main status, frame animation, drawing and PNG output. Ordering a window in or out changes the
// server's list, which inspection, hit tests and the display pass then read. Animation and display
// run from the main run loop, whose manual clock moves only when a test runs the loop, so times
// can be checked exactly. Windows are locals and leave the server's list when they are destroyed.
class WindowServerTest : public ZeltoPlatformTest::WindowTest {};

// The candidate and notification windows' kind: a borderless window whose resizes take 0.05 s.
class QuickWindow : public Window {
public:
    explicit QuickWindow(const Rect& r) : Window(r, kWindowBorderless) {}
    std::string kind() const override { return "QuickWindow"; }
    // The target frame is ignored, so a resize takes the same time over any distance.
    double animationResizeTime(const Rect&) const override { return 0.05; }
};

TEST_F(WindowServerTest, HigherLevelsStayAboveWhateverTheOrderShown) {
    WindowServer& server = WindowServer::shared();
    Window floating(Rect(0, 0, 100, 100), kWindowBorderless);
    floating.setLevel(WindowLevel::kShielding + 1);
    floating.setTitle("floating");
    Window first(Rect(10, 10, 100, 100));
    Window second(Rect(20, 20, 100, 100));
    // Constructing a window does not show it; it joins the list only when ordered front.
    EXPECT_TRUE(server.visibleWindows().empty());
    EXPECT_EQ(server.topMost(), nullptr);

    floating.orderFront();
    first.orderFront();
    second.orderFront();
    // The list runs from front to back. The floating window was shown first but leads by its
    // level, and within the normal level the latest shown comes first.
    EXPECT_EQ(server.visibleWindows(), (std::vector<Window*>{&floating, &second, &first}));
    first.orderFront();  // recency orders within a level
    EXPECT_EQ(server.visibleWindows(), (std::vector<Window*>{&floating, &first, &second}));
    EXPECT_EQ(server.topMost(), &floating);
    EXPECT_EQ(server.windowAt({50, 50}), &floating);
    // The floating window ends at 100, and both others cover (105, 105), so the more recently
    // fronted one wins. At (115, 115) only the second remains, since the first ends at 110.
    EXPECT_EQ(server.windowAt({105, 105}), &first);
    EXPECT_EQ(server.windowAt({115, 115}), &second);
    EXPECT_EQ(server.windowAt({500, 500}), nullptr);

    floating.setAlpha(0.4);
    const std::vector<WindowInfo> info = server.inspect();
    ASSERT_EQ(info.size(), 3u);
    EXPECT_EQ(info[0].kind, "Window");
    EXPECT_EQ(info[0].title, "floating");
    EXPECT_EQ(info[0].level, WindowLevel::kShielding + 1);
    EXPECT_EQ(info[0].alpha, 0.4);
    EXPECT_EQ(info[1].frame, Rect(10, 10, 100, 100));

    floating.orderOut();
    EXPECT_FALSE(floating.isVisible());
    EXPECT_EQ(server.visibleWindows(), (std::vector<Window*>{&first, &second}));
    {
        Window gone(Rect(0, 0, 5, 5));
        // Its level puts it above all the others, so the block's end shows that destruction alone,
        // without orderOut, gives the top place back.
        gone.setLevel(WindowLevel::kScreenSaver);
        gone.orderFront();
        EXPECT_EQ(server.topMost(), &gone);
    }
    EXPECT_EQ(server.topMost(), &first);  // a destroyed window leaves the screen
}

TEST_F(WindowServerTest, AnimatedFrameReachesItsEndAfterTheResizeTimeAndNotBefore) {
    QuickWindow window(Rect(100, 510, 200, 80));
    window.orderFront();
    const Rect end(100, 500, 200, 80);
    // The last argument asks for animation. The frame keeps its old value right after the call,
    // because the clock has not moved yet.
    window.setFrame(end, true, true);
    EXPECT_TRUE(window.isAnimating());
    EXPECT_EQ(window.frame(), Rect(100, 510, 200, 80));
    RunLoop::main().runFor(0.03);
    EXPECT_NE(window.frame(), end);
    EXPECT_LT(window.frame().minY(), 510);  // under way
    EXPECT_GT(window.frame().minY(), 500);
    // 0.03 + 0.0199 = 0.0499 s, just short of the 0.05 s resize time. The next 0.0001 s completes
    // it.
    RunLoop::main().runFor(0.0199);
    EXPECT_NE(window.frame(), end);
    EXPECT_TRUE(window.isAnimating());
    RunLoop::main().runFor(0.0001);
    EXPECT_EQ(window.frame(), end);
    EXPECT_FALSE(window.isAnimating());
    // Running on shows that no leftover animation step moves the frame after its end.
    RunLoop::main().runFor(1);
    EXPECT_EQ(window.frame(), end);

    // A plain window takes 0.2 s; an unanimated change stops an animation under way.
    Window plain(Rect(0, 0, 10, 10));
    plain.setFrame(Rect(0, 100, 10, 10), false, true);
    RunLoop::main().runFor(0.1);
    EXPECT_NE(plain.frame(), Rect(0, 100, 10, 10));
    // Stopped at 0.1 of 0.2 s. The loop then runs well past the old end time, so a surviving
    // animation would overwrite this frame.
    plain.setFrame(Rect(5, 5, 20, 20), false);
    EXPECT_FALSE(plain.isAnimating());
    RunLoop::main().runFor(0.5);
    EXPECT_EQ(plain.frame(), Rect(5, 5, 20, 20));
    // The content view follows the window's size but keeps its origin at zero, since its frame is
    // in window coordinates.
    EXPECT_EQ(plain.contentView()->frame(), Rect(0, 0, 20, 20));
}

TEST_F(WindowServerTest, PlacementHelpers) {
    Window window(Rect(0, 0, 200, 150));
    window.setFrameTopLeftPoint({100, 500});
    // The point names the top edge while frames start at the bottom: 500 - 150 = 350.
    EXPECT_EQ(window.frame(), Rect(100, 350, 200, 150));
    window.center();
    // The window's middle lands at (720, 437.5), from which half of 200 by 150 is subtracted.
    EXPECT_EQ(window.frame(), Rect(620, 362.5, 200, 150));
    // With no screen there is nothing to centre on, so the frame must stay as it was. The
    // fixture's SetUp resets the screens for the next test.
    Screens::shared().set({});
    window.center();
    EXPECT_EQ(window.frame(), Rect(620, 362.5, 200, 150));
}

TEST_F(WindowServerTest, KeyAndMainFollowWhatEachWindowCanBecome) {
    WindowServer& server = WindowServer::shared();
    int becameMain = 0;
    int token = 0;
    Window titled(Rect(0, 0, 50, 50));
    // The address of token identifies this observer, and naming the window limits it to that
    // window's notifications. The callback refers to a local counter, so the observer has to be
    // removed before the test returns.
    NotificationCenter::defaultCenter().addObserver(&token, Window::kDidBecomeMainNotification, &titled,
                                                    [&](const Notification&) { ++becameMain; });
    Panel panel(Rect(0, 0, 50, 50));
    Window borderless(Rect(0, 0, 50, 50), kWindowBorderless);
    Panel nonactivating(Rect(0, 0, 50, 50), kWindowNonactivatingPanel);
    EXPECT_TRUE(titled.canBecomeMainWindow());
    EXPECT_FALSE(panel.canBecomeMainWindow());
    EXPECT_TRUE(panel.canBecomeKeyWindow());
    EXPECT_FALSE(borderless.canBecomeKeyWindow());
    EXPECT_FALSE(nonactivating.canBecomeKeyWindow());
    EXPECT_EQ(panel.kind(), "Panel");

    titled.makeKeyAndOrderFront();
    // The window is already main, so asking again posts no second notification.
    titled.makeKeyAndOrderFront();
    EXPECT_EQ(becameMain, 1);
    EXPECT_TRUE(titled.isMainWindow());
    panel.makeKeyAndOrderFront();
    EXPECT_EQ(server.keyWindow(), &panel);
    EXPECT_EQ(server.mainWindow(), &titled);  // a panel never takes main
    // It cannot become key, so the earlier panel keeps that status, but the window is still
    // brought on screen.
    nonactivating.makeKeyAndOrderFront();
    EXPECT_EQ(server.keyWindow(), &panel);
    EXPECT_TRUE(nonactivating.isVisible());
    titled.orderOut();
    // The visible panel is not promoted, because it cannot become main, so there is no main window
    // left.
    EXPECT_EQ(server.mainWindow(), nullptr);
    NotificationCenter::defaultCenter().removeObserver(&token);
}

TEST_F(WindowServerTest, DisplayPassDrawsWindowsOnScreenAfterEachEventTheLoopHandles) {
    Window shown(Rect(0, 0, 100, 60));
    auto* view = static_cast<ProbeView*>(shown.contentView()->addSubview(
        std::make_unique<ProbeView>(Rect(10, 10, 30, 20), true, Color::black())));
    Window hidden(Rect(0, 0, 100, 60));
    auto* hiddenView = static_cast<ProbeView*>(hidden.contentView()->addSubview(
        std::make_unique<ProbeView>(Rect(0, 0, 10, 10), false)));
    shown.orderFront();
    EXPECT_EQ(view->draws, 0);  // nothing until the loop handles an event
    // An empty event is enough, since the display pass follows any event the loop handles.
    RunLoop::main().performAfterDelay(0, [] {});
    RunLoop::main().runUntilIdle();
    EXPECT_EQ(view->draws, 1);
    EXPECT_EQ(shown.displayCount(), 1);
    EXPECT_EQ(hiddenView->draws, 0);

    // Nothing is redrawn until a view asks.
    RunLoop::main().performAfterDelay(0, [] {});
    RunLoop::main().runUntilIdle();
    EXPECT_EQ(view->draws, 1);
    // The request is made inside an event, and the pass that follows picks it up.
    RunLoop::main().performAfterDelay(0, [view] { view->setNeedsDisplay(); });
    RunLoop::main().runUntilIdle();
    EXPECT_EQ(view->draws, 2);

    // The background, then the view's fill at its place in the window (device: from the top).
    const std::vector<CanvasOperation> ops = shown.lastDisplay().operations(CanvasOperation::Kind::FillRect);
    // Only the latest display's operations are kept, so there are two fills and not one pair for
    // each draw so far.
    ASSERT_EQ(ops.size(), 2u);
    EXPECT_EQ(ops[0].deviceRect, Rect(0, 0, 100, 60));
    EXPECT_EQ(ops[1].rect, Rect(0, 0, 30, 20));
    // The view covers window y 10 to 30 from the bottom of a 60 high window, so its top is at
    // device row 60 - 30 = 30. The clip below equals that area and keeps the view's drawing within
    // its bounds.
    EXPECT_EQ(ops[1].deviceRect, Rect(10, 30, 30, 20));
    EXPECT_EQ(*ops[1].clip, Rect(10, 30, 30, 20));

    shown.display();  // on demand
    EXPECT_EQ(view->draws, 3);
    // Off screen, neither the direct display call nor the loop's pass draws the view, even though
    // it has asked for it.
    shown.orderOut();
    view->setNeedsDisplay();
    shown.display();
    RunLoop::main().performAfterDelay(0, [] {});
    RunLoop::main().runUntilIdle();
    EXPECT_EQ(view->draws, 3);
}

// Runs the window fixture once for each font setup.
class WindowPngTest : public ZeltoPlatformTest::WindowTest, public testing::WithParamInterface<ZeltoPlatformTest::Fonts> {};

TEST_P(WindowPngTest, WindowRendersItsCellIntoAPngOfItsSize) {
    auto fonts = ZeltoPlatformTest::makeFontSystem(GetParam());
    ZeltoTest::TempDir dir;
    Window window(Rect(300, 300, 200, 150), kWindowBorderless);
    window.setBackgroundColor(Color::white());
    // A flipped view holding a 1E90FF cell, a text field with a notice, then a clear fill over all of it.
    window.contentView()->addSubview(std::make_unique<ProbeView>(Rect(20, 30, 90, 32), true, Color::fromHexRGB("1E90FF")));
    auto* field = static_cast<TextField*>(window.contentView()->addSubview(std::make_unique<TextField>(Rect(10, 100, 180, 30))));
    field->setFont(fonts->systemFont(16));
    field->setStringValue("\xE6\xB2\x92\xE6\x9C\x89\xE5\x80\x99\xE9\x81\xB8\xE5\xAD\x97 ok");  // 沒有候選字
    // This view comes last and covers the whole window, so the pixel checks below also show that a
    // clear fill leaves what is beneath it unchanged.
    window.contentView()->addSubview(std::make_unique<ProbeView>(Rect(0, 0, 200, 150), false, Color::clear()));
    std::string error;
    EXPECT_FALSE(window.renderToPng(dir.file("off.png"), *fonts, &error));  // drawn only while on screen
    EXPECT_FALSE(error.empty());
    window.orderFront();
    ASSERT_TRUE(window.renderToPng(dir.file("window.png"), *fonts, &error)) << error;
    ZeltoPlatformTest::PngImage image(dir.file("window.png"));
    ASSERT_TRUE(image.ok());
    EXPECT_EQ(image.width(), 200);
    EXPECT_EQ(image.height(), 150);
    // The cell spans window y 30..62 from the bottom: device rows 88..120.
    EXPECT_EQ(image.pixel(65, 104), 0xFF1E90FFu);
    // Row 80 is above the cell and below the text field, which takes rows 20 to 50, so the white
    // background shows. Column 150 in the next check is right of the cell, which ends at 110.
    EXPECT_EQ(image.pixel(65, 80), 0xFFFFFFFFu);
    EXPECT_EQ(image.pixel(150, 104), 0xFFFFFFFFu);
}

// The second setup leaves out the Noto CJK fonts, so the window must also render when the Chinese
// text has to do without them.
INSTANTIATE_TEST_SUITE_P(Machine, WindowPngTest,
                         testing::Values(ZeltoPlatformTest::Fonts::Installed, ZeltoPlatformTest::Fonts::WithoutNotoCjk),
                         [](const testing::TestParamInfo<ZeltoPlatformTest::Fonts>& info) {
                             // The result becomes part of the test's name, so it has to differ for
                             // each value.
                             return std::string(ZeltoPlatformTest::fontsName(info.param));
                         });

}  // namespace
