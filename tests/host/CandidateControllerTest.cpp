// The candidate window controller: its panel, placement at the caret within the screen, and layout that keeps the top edge.
#include <gtest/gtest.h>

#include "host/ZTCandidateController.h"
#include "platform/Screens.h"
#include "platform/WindowServer.h"

namespace {

using namespace ZeltoPlatform;

// A view that always measures the size it is given.
class FixedView : public ZTBaseCandidateView {
public:
    Size sizeForView() const override { return size; }
    Size size{300, 120};
};

// The count is kept apart from the page, so a test can report three candidates while the page
// itself stays empty. The view still gets the address of that page, and clicks are kept in the
// order they arrive.
class CountDelegate : public ZTCandidateControllerDelegate {
public:
    std::size_t candidateCountForController(ZTCandidateController*) override { return count; }
    Candidates* getCandidates() override { return &page; }
    void candidateControllerDidSelectCandidateAtPoint(ZTCandidateController*, Point p) override { clicks.push_back(p); }
    std::size_t count = 1;
    Candidates page;
    std::vector<Point> clicks;
};

class CandidateController : public testing::Test {
protected:
    void SetUp() override {
        // Both rectangles of the only screen are equal, so the placement cases work with x from 0
        // to 1000 and y from 0 to 800, y growing upwards.
        Screens::shared().set({Screen{Rect(0, 0, 1000, 800), Rect(0, 0, 1000, 800)}});
        controller.setDelegate(&delegate);
    }
    void TearDown() override { Screens::shared().reset(); }
    ZTCandidateController controller{[] { return std::make_unique<FixedView>(); }};
    CountDelegate delegate;
};

TEST_F(CandidateController, FloatingPanelThatNeverTakesTheKeyboard) {
    Window* w = controller.window();
    EXPECT_EQ(w->frame(), Rect(128, 128, 0, 0));
    EXPECT_EQ(w->level(), WindowLevel::kShielding + 1);
    EXPECT_FALSE(w->hasShadow());
    EXPECT_FALSE(w->canBecomeKeyWindow());
    EXPECT_FALSE(w->canBecomeMainWindow());
    EXPECT_EQ(controller.keyLabelFont().size, 14);
    EXPECT_EQ(controller.candidateFont().size, 18);
    ASSERT_EQ(w->contentView()->subviews().size(), 1u);
    EXPECT_EQ(w->contentView()->subviews()[0].get(), controller.candidateView());
    EXPECT_FALSE(controller.visible());
    controller.setVisible(true);
    EXPECT_TRUE(controller.visible());
    // Showing the panel must not make it the key window, or typing would leave the client's text
    // field.
    EXPECT_EQ(WindowServer::shared().keyWindow(), nullptr);
    controller.setVisible(false);
    EXPECT_TRUE(WindowServer::shared().visibleWindows().empty());
}

TEST_F(CandidateController, PlacementAtTheCaretWithinTheVisibleArea) {
    struct Case {
        const char* name;
        Point p;
        double a;
        Point topLeft;
    };
    // The window is 200 by 150 and its top left corner is asked for. At y 100 it would reach down
    // to -50, so it goes above the line: 100 + 20 + 150 = 270. An adjustment of 500 counts as 0,
    // which gives 250. At x 900 the right edge would be 1100, so x becomes 1000 - 200 = 800. A top
    // at 800 is lowered to 799, one below the screen's edge.
    const Case cases[] = {
        {"fits below", {100, 500}, 20, {100, 500}},
        {"moved above the line", {100, 100}, 20, {100, 270}},
        {"adjustment over half the height", {100, 100}, 500, {100, 250}},
        {"right edge passed", {900, 500}, 0, {800, 500}},
        {"on the right edge", {1000, 500}, 0, {800, 500}},
        {"at the top edge", {100, 800}, 0, {100, 799}},
        {"on no screen", {-50, 500}, 0, {0, 500}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from the same frame, so a corner moved by the case before can't
        // influence the result.
        controller.window()->setFrame(Rect(0, 0, 200, 150), false);
        controller.setWindowTopLeftPoint(c.p, c.a);
        EXPECT_EQ(controller.windowTopLeftPoint(), c.topLeft);
        EXPECT_EQ(controller.window()->frame().size, (Size{200, 150}));
    }
    controller.window()->setFrame(Rect(0, 0, 200, 150), false);
    controller.setWindowTopLeftPoint({100, 500});
    EXPECT_EQ(controller.windowTopLeftPoint(), (Point{100, 500}));
    // Without a main screen the area is empty at 0,0.
    Screens::shared().set({}, 0);
    // With an empty area the left limit wins for x, giving 0, and the top is put one below the
    // area's upper edge: 0 - 1 = -1.
    controller.setWindowTopLeftPoint({100, 500}, 0);
    EXPECT_EQ(controller.windowTopLeftPoint(), (Point{0, -1}));
}

TEST_F(CandidateController, LayoutKeepsTheTopEdgeAndAnEmptyPageChangesNothing) {
    controller.window()->setFrame(Rect(50, 400, 80, 200), false);
    delegate.count = 0;
    controller.reloadData();
    EXPECT_EQ(controller.window()->frame(), Rect(50, 400, 80, 200));
    delegate.count = 3;
    controller.reloadData();
    // The top edge was at 400 + 200 = 600. With the new height of 120 the origin has to rise to
    // 600 - 120 = 480 to keep it there.
    EXPECT_EQ(controller.window()->frame(), Rect(50, 480, 300, 120));
    EXPECT_EQ(controller.candidateView()->frame(), Rect(0, 0, 300, 120));
    EXPECT_EQ(controller.candidateView()->candidates(), &delegate.page);
    // Key labels are drawn in the candidate font.
    EXPECT_EQ(controller.candidateView()->keyLabelAttributes().font, controller.candidateFont());
    ASSERT_EQ(controller.candidateView()->trackingAreas().size(), 1u);
    EXPECT_EQ(controller.candidateView()->trackingAreas()[0]->rect(), Rect(0, 0, 300, 120));
    controller.candidateView()->setHighlightedPoint({4, 1});
    // The controller passes on the view's highlighted point as it stands, so the point is set
    // before the call.
    controller.candidateViewMouseDidClick(controller.candidateView());
    EXPECT_EQ(delegate.clicks, (std::vector<Point>{{4, 1}}));
}

}  // namespace
