// Drawing: the recording canvas's operations through transforms and clips, and cairo's pixels in PNG files.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "platform/CairoCanvas.h"
#include "platform/FontTestSupport.h"
#include "platform/PngTestSupport.h"
#include "platform/RecordingCanvas.h"
#include "support/TestSupport.h"

namespace {

using namespace ZeltoPlatform;
using Kind = CanvasOperation::Kind;
using ZeltoPlatformTest::Fonts;

// The same kinds of drawing call are checked on two canvases. RecordingCanvas keeps a list of
// operations, each with the rectangle as given, the rectangle on the device and the clip in force,
// so the tests read results straight from the list. CairoCanvas paints real pixels, which must be
// written to a PNG file and loaded through PngImage before they can be compared. Both flip tests
// use the same flip, translate and flip, so the device positions worked out for one hold for the
// other. The parameterised cairo tests run once for each set of fonts.
const std::string kZhongWen = "\xE4\xB8\xAD\xE6\x96\x87";  // 中文

TEST(RecordingCanvas, RoundedRectangleFilledThenStrokedAndTextWithItsAttributes) {
    RecordingCanvas canvas;
    const Rect frame(0, 0, 220, 80);
    canvas.fillRect(frame, Color::clear());
    Path path = Path::roundedRect(frame, 12, 12);
    path.flatness = 0.1;
    path.lineCap = LineCap::Butt;
    canvas.fillPath(path, Color::white());
    // The width is set between the two calls, so the stroke must take it from the path as it
    // stands at that moment.
    path.lineWidth = 2.0;
    canvas.strokePath(path, Color::black());
    const TextAttributes attrs{Font{"Noto Sans CJK TC", 13, false}, TextAlignment::Center, Color::black()};
    canvas.drawText(AttributedText(kZhongWen, attrs), Rect(10, 30, 200, 20));

    const auto& ops = canvas.operations();
    ASSERT_EQ(ops.size(), 4u);
    EXPECT_EQ(ops[0].kind, Kind::FillRect);
    EXPECT_EQ(ops[0].color, Color::clear());
    EXPECT_EQ(ops[1].kind, Kind::FillPath);
    EXPECT_EQ(ops[1].path.xRadius, 12);
    EXPECT_EQ(ops[1].path.yRadius, 12);
    EXPECT_EQ(ops[1].path.flatness, 0.1);
    EXPECT_EQ(ops[1].color, Color::white());
    EXPECT_EQ(ops[2].kind, Kind::StrokePath);
    // The stroke reports the path's own rectangle, not one widened by the line width of 2.
    EXPECT_EQ(ops[2].rect, frame);
    EXPECT_EQ(ops[2].lineWidth, 2.0);
    EXPECT_EQ(ops[2].path.lineCap, LineCap::Butt);
    EXPECT_EQ(ops[2].color, Color::black());
    EXPECT_EQ(ops[3].kind, Kind::DrawText);
    EXPECT_EQ(ops[3].rect, Rect(10, 30, 200, 20));
    // An assertion, because runs()[0] is read below.
    ASSERT_EQ(ops[3].text.runs().size(), 1u);
    EXPECT_EQ(ops[3].text.string(), kZhongWen);
    EXPECT_EQ(ops[3].text.runs()[0].attributes, attrs);
    // The clear fill is recorded but paints nothing.
    EXPECT_EQ(canvas.visibleOperations().size(), 3u);
    EXPECT_EQ(canvas.operations(Kind::FillPath).size(), 1u);
}

TEST(RecordingCanvas, TransformsFlipsAndClipsReachTheDeviceRectangles) {
    RecordingCanvas canvas;
    // A window 100 high whose coordinates grow upward, holding a flipped view at (10, 20) 50 high.
    canvas.flip(100);
    // With y turned over in a height of 100, the span 0 to 10 becomes 90 to 100 on the device.
    canvas.fillRect(Rect(0, 0, 10, 10), Color::black());
    canvas.save();
    canvas.translate(10, 20);
    // From here a local point (x, y) lands on the device at (x + 10, y + 30): the inner flip gives
    // 50 - y, the translation 70 - y, and the outer flip 100 - (70 - y).
    canvas.flip(50);
    canvas.clip(Rect(0, 0, 30, 50));
    canvas.fillRect(Rect(5, 0, 10, 10), Color::black());
    // Clips intersect rather than replace. This one is (30, 70, 100, 100) on the device, and the
    // earlier clip ends at x 40 and y 80, which leaves (30, 70, 10, 10).
    canvas.clip(Rect(20, 40, 100, 100));
    // The rectangle lies wholly outside the current clip, yet the operation is still recorded; the
    // count of four below depends on that.
    canvas.strokeRect(Rect(0, 0, 1, 1), Color::black(), 1);
    // This drops the translation, the inner flip and both clips together. The outer flip was made
    // before save, so it stays, and the text at y 90 to 100 lands at the device's top.
    canvas.restore();
    canvas.restore();  // nothing saved: no change
    canvas.drawText(AttributedText("a", TextAttributes{}), Rect(0, 90, 10, 10));

    const auto& ops = canvas.operations();
    ASSERT_EQ(ops.size(), 4u);
    EXPECT_EQ(ops[0].deviceRect, Rect(0, 90, 10, 10));
    EXPECT_FALSE(ops[0].clip.has_value());
    // The view's top (local y 0) is the window's y 70, which is 30 from the device top.
    EXPECT_EQ(ops[1].deviceRect, Rect(15, 30, 10, 10));
    EXPECT_EQ(ops[1].rect, Rect(5, 0, 10, 10));
    ASSERT_TRUE(ops[1].clip.has_value());
    EXPECT_EQ(*ops[1].clip, Rect(10, 30, 30, 50));
    EXPECT_EQ(*ops[2].clip, Rect(30, 70, 10, 10));
    EXPECT_EQ(ops[3].deviceRect, Rect(0, 0, 10, 10));
    EXPECT_FALSE(ops[3].clip.has_value());
}

using ZeltoPlatformTest::PngImage;

// Pixels are compared as whole 32-bit words with alpha in the top byte, so an untouched
// transparent pixel reads as 0 and can't be mistaken for white.
constexpr std::uint32_t kOpaqueWhite = 0xFFFFFFFF;
constexpr std::uint32_t kDodgerBlue = 0xFF1E90FF;  // ARGB

// The fixture holds no state; its parameter picks the fonts that each test builds its own font
// system from.
class CairoCanvasTest : public testing::TestWithParam<Fonts> {};

TEST_P(CairoCanvasTest, CellColourReadsBackFromThePngAndClearPaintsNothing) {
    auto fonts = ZeltoPlatformTest::makeFontSystem(GetParam());
    ZeltoTest::TempDir dir;
    CairoCanvas canvas(Size{200, 150}, *fonts);
    ASSERT_EQ(canvas.pixelWidth(), 200);
    ASSERT_EQ(canvas.pixelHeight(), 150);
    // The white ground is what lets the text check below work: any pixel that differs from white
    // counts as ink.
    canvas.fillRect(Rect(0, 0, 200, 150), Color::white());
    const Rect cell(40, 30, 90, 32);
    canvas.fillRect(cell, Color::fromHexRGB("1E90FF"));
    const TextAttributes attrs{fonts->systemFont(18)};
    canvas.drawText(AttributedText(kZhongWen + " ab", attrs), Rect(45, 100, 100, 30));
    Path frame = Path::roundedRect(Rect(1, 1, 198, 148), 12, 12);
    frame.lineWidth = 2;
    canvas.strokePath(frame, Color::lightGray());
    const std::string before = dir.file("before.png");
    ASSERT_TRUE(canvas.writePng(before));
    // Clear paint over everything, in every form: the image stays as it was.
    canvas.fillRect(Rect(0, 0, 200, 150), Color::clear());
    canvas.strokeRect(cell, Color::clear(), 3);
    canvas.fillPath(Path::roundedRect(cell, 5, 5), Color::clear());
    const std::string after = dir.file("after.png");
    ASSERT_TRUE(canvas.writePng(after));

    PngImage image(before);
    ASSERT_TRUE(image.ok());
    EXPECT_EQ(image.width(), 200);
    EXPECT_EQ(image.height(), 150);
    // The middle of the cell is (85, 46), well away from its edges, so smoothing at the border
    // can't alter the colour.
    EXPECT_EQ(image.pixel(static_cast<int>(cell.midX()), static_cast<int>(cell.midY())), kDodgerBlue);
    // This point is inside the rounded frame and clear of its 2-wide stroke, so it shows the bare
    // ground.
    EXPECT_EQ(image.pixel(10, 10), kOpaqueWhite);
    // The files are compared byte for byte, which also relies on equal pixels being encoded to
    // equal files.
    EXPECT_EQ(ZeltoTest::readFile(after), ZeltoTest::readFile(before));
    // Text painted something inside its rectangle when there is any font to paint with.
    bool inked = false;
    // The scan covers the text's rectangle, x 45 to 144 and y 100 to 129, and both loops stop at
    // the first inked pixel.
    for (int y = 100; y < 130 && !inked; ++y)
        for (int x = 45; x < 145 && !inked; ++x) inked = image.pixel(x, y) != kOpaqueWhite;
    // With no fonts nothing is required of the text; drawing it must merely not upset the rest of
    // the picture.
    if (GetParam() != Fonts::None) {
        EXPECT_TRUE(inked);
    }
}

TEST_P(CairoCanvasTest, FlippedViewAndClipLandWhereTheRecordingSays) {
    auto fonts = ZeltoPlatformTest::makeFontSystem(GetParam());
    CairoCanvas canvas(Size{100, 100}, *fonts);
    canvas.flip(100);
    canvas.translate(10, 20);
    canvas.flip(50);
    canvas.clip(Rect(0, 0, 20, 50));
    // On the device the fill spans x 15 to 55 and y 30 to 40, while the clip ends at x 30. No
    // ground is painted first, so pixels outside the visible part stay 0.
    canvas.fillRect(Rect(5, 0, 40, 10), Color::black());  // clipped at the view's x 20
    ZeltoTest::TempDir dir;
    ASSERT_TRUE(canvas.writePng(dir.file("flip.png")));
    PngImage image(dir.file("flip.png"));
    ASSERT_TRUE(image.ok());
    EXPECT_EQ(image.pixel(20, 35), 0xFF000000u);
    EXPECT_EQ(image.pixel(35, 35), 0u);  // beyond the clip: still transparent
    EXPECT_EQ(image.pixel(20, 45), 0u);  // below the cell
}

// The canvas is made without a font system, as no text is drawn. The error text must name the path
// that failed; the pointer is optional, and the other tests leave it out.
TEST(CairoCanvas, UnwritablePathIsReported) {
    CairoCanvas canvas(Size{10, 10});
    std::string error;
    EXPECT_FALSE(canvas.writePng("/nonexistent-folder/x.png", &error));
    EXPECT_NE(error.find("/nonexistent-folder/x.png"), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(Machine, CairoCanvasTest, testing::Values(Fonts::Installed, Fonts::WithoutNotoCjk, Fonts::None),
                         [](const testing::TestParamInfo<Fonts>& info) {
                             // The names become part of the test names, so they have to be unique
                             // and made of letters, digits or underscores.
                             return std::string(ZeltoPlatformTest::fontsName(info.param));
                         });

}  // namespace
