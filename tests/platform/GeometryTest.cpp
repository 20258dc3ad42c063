// Rectangles, screens and colours.
#include <gtest/gtest.h>

#include "platform/Color.h"
#include "platform/Geometry.h"
#include "platform/Screens.h"

namespace {

using namespace ZeltoPlatform;

// Plain values are put through the rectangle, screen and colour types and compared with results
// worked out by hand. A rectangle has two containment tests, one that leaves out the far edges and
// one that counts them, and the screen searches follow the second. Points and screens share one
// coordinate space, in which a screen's visible frame may be shorter than its frame. The screen
// list is a single shared object, so the tests that change it go through a fixture that resets it.
TEST(Rect, PointerContainmentLeavesOutTheFarEdgesAndEdgesCountWhenAsked) {
    const Rect r(10, 20, 30, 40);
    EXPECT_TRUE(r.contains({10, 20}));
    EXPECT_FALSE(r.contains({40, 30}));
    EXPECT_FALSE(r.contains({20, 60}));
    EXPECT_TRUE(r.containsWithEdges({40, 60}));
    EXPECT_FALSE(r.containsWithEdges({40.5, 60}));
    EXPECT_FALSE(Rect(5, 5, 0, 10).contains({5, 6}));
    EXPECT_EQ(r.intersection(Rect(30, 50, 100, 100)), Rect(30, 50, 10, 10));
    EXPECT_EQ(r.intersection(Rect(100, 100, 1, 1)), Rect());
    EXPECT_EQ(r.unionWith(Rect(0, 0, 5, 5)), Rect(0, 0, 40, 60));
    // An empty rectangle adds nothing; if it counted as a point at the origin, the result would
    // stretch to (0, 0).
    EXPECT_EQ(r.unionWith(Rect()), r);
}

class ScreensTest : public testing::Test {
protected:
    // Resetting after each test keeps one test's screens from reaching the next, whatever the
    // order.
    void TearDown() override { Screens::shared().reset(); }
};

TEST_F(ScreensTest, DefaultIsOneScreenWithoutItsMenuBar) {
    Screens& screens = Screens::shared();
    ASSERT_EQ(screens.all().size(), 1u);
    ASSERT_NE(screens.mainScreen(), nullptr);
    EXPECT_EQ(screens.mainScreen()->frame, Rect(0, 0, 1440, 900));
    // The 25 missing from the height are the menu bar; the origin stays at 0, so they come off the
    // high end of y.
    EXPECT_EQ(screens.mainScreen()->visibleFrame, Rect(0, 0, 1440, 875));
}

TEST_F(ScreensTest, ScreenContainingCountsEdgesAndFollowsSystemOrder) {
    Screens& screens = Screens::shared();
    const Screen left{Rect(0, 0, 1000, 800), Rect(0, 0, 1000, 800)};
    const Screen right{Rect(1000, 0, 800, 600), Rect(1000, 0, 800, 575)};
    // The second argument is the index of the main screen, here the right one.
    screens.set({left, right}, 1);
    EXPECT_EQ(screens.mainScreen()->frame, right.frame);
    EXPECT_EQ(screens.screenContaining({1000, 500})->frame, left.frame);  // the shared edge: first in order
    EXPECT_EQ(screens.screenContaining({1800, 600})->frame, right.frame);
    EXPECT_EQ(screens.screenContaining({-50, 500}), nullptr);
    // x 1500 is past the left screen, and y 700 is above the right one, which ends at 600: a gap
    // between screens of unequal height belongs to neither.
    EXPECT_EQ(screens.screenContaining({1500, 700}), nullptr);
    // The point is inside the right screen's frame, which reaches 600, but above its visible part,
    // which ends at 575.
    EXPECT_EQ(screens.screenWhoseVisibleFrameContains({1500, 590}), nullptr);
    EXPECT_EQ(screens.screenWhoseVisibleFrameContains({1500, 575})->frame, right.frame);
    // An index past the end of the list gives no main screen rather than the nearest one.
    screens.set({left}, 3);
    EXPECT_EQ(screens.mainScreen(), nullptr);
    screens.set({});
    EXPECT_EQ(screens.screenContaining({0, 0}), nullptr);
}

TEST(Color, HexAndNamedColours) {
    EXPECT_EQ(Color::fromHexRGB("1E90FF"), (Color{30 / 255.0, 144 / 255.0, 1, 1}));
    EXPECT_EQ(Color::fromHexRGB("f5f5f5"), (Color{245 / 255.0, 245 / 255.0, 245 / 255.0, 1}));
    // A null pointer, a wrong length and a non-hex digit each give black. The cast lets the list
    // have one element type, since a bare nullptr would not match the strings.
    for (const char* bad : {static_cast<const char*>(nullptr), "", "12345", "1234567", "GG0000"})
        EXPECT_EQ(Color::fromHexRGB(bad), Color::black()) << (bad ? bad : "null");
    EXPECT_TRUE(Color::clear().isInvisible());
    EXPECT_FALSE(Color::lightGray().isInvisible());
    // Each component is clamped on its own: 2 becomes 1, -1 becomes 0 and the alpha of 3 becomes
    // 1.
    EXPECT_EQ(Color::calibratedRGB(2, -1, 0.5, 3), (Color{1, 0, 0.5, 1}));
    EXPECT_EQ(Color::text(), Color::black());
    EXPECT_EQ(Color::yellow(), (Color{1, 1, 0, 1}));
}

}  // namespace
