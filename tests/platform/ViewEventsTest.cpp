// Pointer events: clicks reach the top-most window's deepest view in its own coordinates; tracking areas see movements.
#include "platform/TextField.h"
#include "platform/Window.h"
#include "platform/WindowServer.h"
#include "platform/WindowTestSupport.h"

namespace {

using namespace ZeltoPlatform;
using ZeltoPlatformTest::ProbeView;

// Sends pointer events to the shared WindowServer at screen points and checks which view hears
// them, and where in that view's own coordinates. The path runs from screen point to the top-most
// window there, then to the deepest view or to the tracking areas under the pointer. ProbeView
// records the local points, and TrackingView adds a tracking area over its whole bounds. The
// server outlives each test, so the fixture must put its application-active flag back, and a
// window hears events only while it is ordered in.
class ViewEventsTest : public ZeltoPlatformTest::WindowTest {
protected:
    // The active flag lives in the shared server, and one test turns it on. Clearing it here lets
    // the tracking test rely on starting inactive, whatever ran before it.
    void TearDown() override {
        WindowServer::shared().setApplicationActive(false);
        WindowTest::TearDown();
    }
};

// The parent takes ownership, so the returned pointer is borrowed and lasts only as long as the
// view stays in the hierarchy. The cast relies on addSubview returning the very view it was given.
template <class T>
T* add(View* parent, std::unique_ptr<T> view) {
    return static_cast<T*>(parent->addSubview(std::move(view)));
}

TEST_F(ViewEventsTest, ClickArrivesInTheViewsOwnCoordinates) {
    Window window(Rect(100, 100, 200, 150), kWindowBorderless);
    window.orderFront();
    // Window y 80 is the flipped view's top edge; screen y = 100 + 80 - 5 is 5 below it.
    auto* flipped = add(window.contentView(), std::make_unique<ProbeView>(Rect(20, 30, 100, 50), true));
    auto* plain = add(window.contentView(), std::make_unique<ProbeView>(Rect(130, 30, 50, 50), false));
    // A flipped view inside the flipped one: its frame is measured from the outer view's top.
    auto* inner = add<ProbeView>(flipped, std::make_unique<ProbeView>(Rect(60, 10, 30, 20), true));
    WindowServer& server = WindowServer::shared();
    // Screen (130, 175) is (30, 75) in the window. The view starts at x 20 and its top edge is at
    // 80, which gives (10, 5).
    EXPECT_TRUE(server.click({130, 175}));
    ASSERT_EQ(flipped->downs.size(), 1u);
    EXPECT_EQ(flipped->downs[0], (Point{10, 5}));
    EXPECT_EQ(flipped->ups[0], (Point{10, 5}));
    // Here the window point is (140, 75). This view is not flipped, so y counts from its bottom
    // edge: (140 - 130, 75 - 30) = (10, 45).
    EXPECT_TRUE(server.click({240, 175}));
    ASSERT_EQ(plain->downs.size(), 1u);
    EXPECT_EQ(plain->downs[0], (Point{10, 45}));
    // The inner view's top is 10 below the outer's: screen y = 180 - 10 - 4.
    EXPECT_TRUE(server.mouseDown({100 + 20 + 60 + 7, 166}));
    ASSERT_EQ(inner->downs.size(), 1u);
    EXPECT_EQ(inner->downs[0], (Point{7, 4}));
    // The outer view also lies under that point, but only the deepest view is called, so its count
    // stays at one.
    EXPECT_EQ(flipped->downs.size(), 1u);
    // Conversions go both ways.
    EXPECT_EQ(inner->convertToWindow({7, 4}), (Point{87, 66}));
    EXPECT_EQ(flipped->convertFromWindow({30, 80}), (Point{10, 0}));
    // Outside every subview the content view takes it; outside the window nothing does.
    EXPECT_TRUE(server.mouseDown({105, 105}));
    // x 99 is one unit left of the window's edge at 100, so no window is found.
    EXPECT_FALSE(server.mouseDown({99, 105}));
}

TEST_F(ViewEventsTest, TopMostWindowUnderThePointTakesTheClick) {
    Window low(Rect(0, 0, 100, 100), kWindowBorderless);
    Window high(Rect(50, 50, 100, 100), kWindowBorderless);
    // The higher level is what keeps this window on top, because the other one is ordered front
    // after it.
    high.setLevel(WindowLevel::kShielding + 1);
    high.orderFront();
    low.orderFront();
    auto* lowView = add(low.contentView(), std::make_unique<ProbeView>(Rect(0, 0, 100, 100), false));
    auto* highView = add(high.contentView(), std::make_unique<ProbeView>(Rect(0, 0, 100, 100), false));
    // The windows overlap between 50 and 100 on both axes. Point (60, 60) lies in both, while (40,
    // 40) below lies only in the lower one.
    WindowServer::shared().click({60, 60});
    EXPECT_EQ(highView->downs.size(), 1u);
    EXPECT_TRUE(lowView->downs.empty());
    WindowServer::shared().click({40, 40});
    EXPECT_EQ(lowView->downs.size(), 1u);
}

// Keeps a single tracking area over the view's bounds and replaces it on each update. With
// renewOnMove set, the replacement happens while the movement that used the old area is still
// being handled.
class TrackingView : public ProbeView {
public:
    // During construction the call reaches this class's own override. Both members are already
    // initialized by then, so the first update finds no old area to remove.
    TrackingView(const Rect& frame, unsigned options) : ProbeView(frame, true), m_options(options) { updateTrackingAreas(); }
    void updateTrackingAreas() override {
        // The old area goes first, so repeated updates do not pile up areas over the same bounds.
        if (m_area != nullptr) removeTrackingArea(m_area);
        m_area = addTrackingArea(bounds(), m_options);
    }
    void mouseMoved(const MouseEvent& e) override {
        ProbeView::mouseMoved(e);
        if (renewOnMove) updateTrackingAreas();
    }
    bool renewOnMove = false;

private:
    unsigned m_options;
    TrackingArea* m_area = nullptr;
};

TEST_F(ViewEventsTest, TrackingAreasSeeEveryMovementAlsoWhileAnotherApplicationIsActive) {
    Window window(Rect(0, 0, 200, 100), kWindowNonactivatingPanel);
    window.orderFront();
    auto* always = add(window.contentView(), std::make_unique<TrackingView>(
        Rect(0, 0, 100, 100), kTrackMouseEnteredAndExited | kTrackMouseMoved | kTrackActiveAlways));
    auto* whenActive = add(window.contentView(), std::make_unique<TrackingView>(
        Rect(100, 0, 100, 100), kTrackMouseMoved | kTrackActiveInActiveApp));
    whenActive->renewOnMove = true;  // renewing areas inside the handler is safe
    WindowServer& server = WindowServer::shared();
    ASSERT_FALSE(server.isApplicationActive());
    // Screen y 90 is 10 below the top of the 100 high flipped view. All four points stay inside
    // it, so there are four moves but one entry.
    for (double x : {10.0, 20.0, 30.0, 99.0}) EXPECT_TRUE(server.mouseMoved({x, 90}));
    EXPECT_EQ(always->moves, (std::vector<Point>{{10, 10}, {20, 10}, {30, 10}, {99, 10}}));
    EXPECT_EQ(always->entries, 1);
    EXPECT_TRUE(server.mouseMoved({150, 50}));  // only the exit from the first view
    EXPECT_EQ(always->exits, 1);
    EXPECT_TRUE(whenActive->moves.empty());
    // The pointer is now only over the area that needs an active application, and the exit was
    // already delivered, so nobody hears this movement.
    EXPECT_FALSE(server.mouseMoved({151, 50}));
    server.setApplicationActive(true);
    EXPECT_TRUE(server.mouseMoved({150, 50}));
    EXPECT_TRUE(server.mouseMoved({160, 40}));
    // x 150 and 160 lose the view's offset of 100, and y is measured down from 100, giving (50,
    // 50) and (60, 60).
    EXPECT_EQ(whenActive->moves, (std::vector<Point>{{50, 50}, {60, 60}}));
    EXPECT_EQ(always->moves.size(), 4u);
    // Leaving the window exits the area it was in.
    server.mouseMoved({50, 50});
    server.mouseMoved({500, 500});
    EXPECT_EQ(always->entries, 2);
    EXPECT_EQ(always->exits, 2);
    // Removed areas report nothing.
    for (const auto& area : always->trackingAreas()) always->removeTrackingArea(area.get());
    // The other view's area begins at x 100, so it does not cover this point either.
    EXPECT_FALSE(server.mouseMoved({50, 50}));
}

TEST_F(ViewEventsTest, ViewsOfAWindowOrderedOutReceiveNothing) {
    Window window(Rect(0, 0, 100, 100), kWindowBorderless);
    auto* view = add(window.contentView(), std::make_unique<TrackingView>(
        Rect(0, 0, 100, 100), kTrackMouseMoved | kTrackActiveAlways | kTrackMouseEnteredAndExited));
    window.orderFront();
    // The window has been on screen before, so this covers the state after leaving it and not just
    // a window never shown.
    window.orderOut();
    WindowServer& server = WindowServer::shared();
    EXPECT_FALSE(server.click({50, 50}));
    EXPECT_FALSE(server.mouseMoved({50, 50}));
    // Calling the window directly skips the server's search by position and shows that the window
    // itself refuses events while ordered out.
    EXPECT_FALSE(window.sendMouseEvent(MouseEventType::LeftMouseDown, {50, 50}, {50, 50}, true));
    EXPECT_TRUE(view->downs.empty());
    EXPECT_TRUE(view->moves.empty());
    EXPECT_EQ(view->entries, 0);
    // Back on screen it hears again.
    window.orderFront();
    EXPECT_TRUE(server.mouseMoved({50, 50}));
    EXPECT_EQ(view->moves.size(), 1u);
}

TEST_F(ViewEventsTest, ViewHierarchyOwnsAndHandsBackItsSubviews) {
    Window window(Rect(0, 0, 100, 100));
    View* a = window.contentView()->addSubview(std::make_unique<View>(Rect(0, 0, 10, 10)));
    View* b = a->addSubview(std::make_unique<View>(Rect(1, 1, 5, 5)));
    EXPECT_EQ(b->window(), &window);
    EXPECT_EQ(b->superview(), a);
    // Ownership comes back to the caller with the whole subtree. The child stays alive inside it
    // but no longer belongs to a window.
    std::unique_ptr<View> taken = a->removeFromSuperview();
    ASSERT_EQ(taken.get(), a);
    EXPECT_EQ(b->window(), nullptr);
    EXPECT_TRUE(window.contentView()->subviews().empty());
    // A null view is not added, and null comes back.
    EXPECT_EQ(window.contentView()->addSubview(nullptr), nullptr);
    // A view without a superview has no owner that could hand it back, so the result is null.
    EXPECT_EQ(std::make_unique<View>()->removeFromSuperview(), nullptr);
}

}  // namespace
