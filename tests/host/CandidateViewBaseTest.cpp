// The candidate view base: colours from hex, text placement in a cell, nothing drawn without a category, clicks outside every cell.
#include "CandidateViewSupport.h"

#include "host/ZT1DHorizontalCandidateView.h"
#include "host/ZT1DVerticalCandidateView.h"
#include "host/ZT2DCandidateView.h"

namespace {

using namespace ZeltoPlatform;
using HostTest::CandidateViewTest;

TEST(CandidateViewBase, ColoursFromHex) {
    // Each pair of hex digits is one channel divided by 255: 1E is 30, 90 is 144 and FF is 255,
    // which gives 1. Alpha is 1, and a null string gives black.
    EXPECT_EQ(ZTBaseCandidateView::colorFromHexRGB("1E90FF"), (Color{30 / 255.0, 144 / 255.0, 1, 1}));
    EXPECT_EQ(ZTBaseCandidateView::colorFromHexRGB("F5F5F5"), (Color{245 / 255.0, 245 / 255.0, 245 / 255.0, 1}));
    EXPECT_EQ(ZTBaseCandidateView::colorFromHexRGB(nullptr), Color::black());
}

TEST(CandidateViewBase, TextGoesFiveRightAndHalfTheSpareHeightDown) {
    RecordingCanvas canvas;
    const TextAttributes attrs{Font{"Any", 18, false}};
    ZTBaseCandidateView::drawText(canvas, "x", Rect(10, 20, 60, 30), attrs);
    ASSERT_EQ(canvas.operations().size(), 1u);
    // x is 10 + 5 = 15 and y is 20 + (30 - 18) / 2 = 26. The width and height of the cell are
    // passed on unchanged.
    EXPECT_EQ(canvas.operations()[0].rect, Rect(15, 26, 60, 30));
    EXPECT_EQ(canvas.operations()[0].text.runs()[0].attributes, attrs);
}

TEST_F(CandidateViewTest, WithoutACategoryNothingIsDrawnWhateverTheLayoutHolds) {
    Candidates page = HostTest::listPage({"a", "b"});
    Candidates empty;
    ZT1DVerticalCandidateView vertical;
    ZT1DHorizontalCandidateView horizontal;
    ZT2DCandidateView grid;
    // The list type is spelled out because the three pointers have different types and none could
    // be deduced.
    for (ZTBaseCandidateView* view : std::initializer_list<ZTBaseCandidateView*>{&vertical, &horizontal, &grid}) {
        view->setCandidates(&page);
        view->setKeyLabelFont(Font{"Any", 18, false}, Font{"Any", 18, false});
        view->measureMaxSize();
        view->addPadding(5);
        // The layout measured for two candidates stays in the view while the page is swapped for
        // an empty one, so drawing must check the page and not rely on the cells.
        view->setCandidates(&empty);
        RecordingCanvas canvas;
        view->draw(canvas, view->bounds());
        EXPECT_TRUE(canvas.operations().empty());
        EXPECT_TRUE(view->isFlipped());
    }
}

TEST_F(CandidateViewTest, ClickOutsideEveryCellOfAListStoresMinusOneAndSendsNothing) {
    Candidates page = HostTest::listPage({"a", "b"});
    ZT1DVerticalCandidateView view;
    HostTest::ClickTarget target;
    view.setTarget(&target);
    view.setAction(&ZTCandidateViewTarget::candidateViewMouseDidClick);
    view.setCandidates(&page);
    view.setKeyLabelFont(Font{"Any", 18, false}, Font{"Any", 18, false});
    view.measureMaxSize();
    view.addPadding(5);
    // eventAt converts through the view's frame, so the frame must be set before any event is
    // made.
    view.setFrame(Rect(Point{}, view.sizeForView()));
    // Starting from another point makes the change to -1 visible.
    view.setHighlightedPoint({1, 0});
    view.mouseUp(HostTest::eventAt(view, {-3, 4}));
    EXPECT_EQ(view.highlightedPoint(), (Point{-1, 0}));
    EXPECT_TRUE(target.clicks.empty());
    // In a vertical list the candidate's index is in x and y stays 0, so the first cell gives 0,0.
    view.mouseUp(HostTest::eventAt(view, {4, 4}));
    EXPECT_EQ(target.clicks, (std::vector<Point>{{0, 0}}));
    // Without an action nothing is sent.
    view.setAction(nullptr);
    view.mouseUp(HostTest::eventAt(view, {4, 4}));
    EXPECT_EQ(target.clicks.size(), 1u);
}

}  // namespace
