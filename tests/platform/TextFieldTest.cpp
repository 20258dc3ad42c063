// The text field: plain and attributed values, measured size, flags and how it draws.
#include <gtest/gtest.h>

#include <memory>

#include "platform/Font.h"
#include "platform/RecordingCanvas.h"
#include "platform/TableMetrics.h"
#include "platform/TextField.h"

namespace {

using namespace ZeltoPlatform;
using Kind = CanvasOperation::Kind;

// A TextField's value is followed through styling, measuring and drawing. A plain value takes on
// the field's font and colour, even when these change later, while an attributed value keeps its
// own. sizeToFit asks the shared TextMeasurer, so the tests install a table with known sizes, and
// draw places the text in the same inset that sizeToFit added. A bezel widens that inset by one on
// each side.
const std::string kNotice = "\xE6\xB2\x92\xE6\x9C\x89\xE5\x80\x99\xE9\x81\xB8\xE5\xAD\x97";  // 沒有候選字

class TextFieldTest : public testing::Test {
protected:
    // The measurer is shared by the whole process; without this reset, a table installed by one
    // test would give its sizes to the tests that follow.
    void TearDown() override { TextMeasurer::setShared(nullptr); }
};

TEST_F(TextFieldTest, PlainValueFollowsTheFieldsStyleAndAttributedKeepsItsOwn) {
    TextField field;
    EXPECT_EQ(field.font(), FontSystem::shared().systemFont(FontSystem::kSystemFontSize));
    field.setStringValue("plain");
    field.setTextColor(Color::white());
    field.setFont(Font{"Family", 14, false});
    ASSERT_EQ(field.attributedStringValue().runs().size(), 1u);
    EXPECT_EQ(field.attributedStringValue().runs()[0].attributes.foreground, Color::white());
    EXPECT_EQ(field.attributedStringValue().runs()[0].attributes.font.size, 14);

    const TextAttributes black{Font{"Family", 13, false}, TextAlignment::Center, Color::black()};
    field.setAttributedStringValue(AttributedText("notice", black));
    // The field accepts the new colour and reports it, but the runs of the attributed value stay
    // black.
    field.setTextColor(Color::yellow());
    EXPECT_EQ(field.stringValue(), "notice");
    EXPECT_EQ(field.attributedStringValue().runs()[0].attributes, black);
    EXPECT_EQ(field.textColor(), Color::yellow());
}

TEST_F(TextFieldTest, SizeToFitMeasuresTheTextWithTheSharedMeasurer) {
    auto table = std::make_shared<TableMetrics>();
    table->setSize(kNotice, Size{70, 20});
    TextMeasurer::setShared(table);
    TextField field(Rect(100, 500, 0, 0));
    field.setBezeled(false);
    field.setStringValue(kNotice);
    field.sizeToFit();
    // Only the size changes; the origin stays at 100, 500.
    EXPECT_EQ(field.frame(), Rect(100, 500, 70 + 2 * TextField::kTextInset, 20));
    field.setBezeled(true);
    field.sizeToFit();
    // The bezel adds one unit on each side, which makes the height 20 + 2 = 22.
    EXPECT_EQ(field.frame().size, (Size{70 + 2 * (TextField::kTextInset + 1), 22}));
    // By rule without a set size: five wide characters at 14 points.
    table->clear();
    field.setBezeled(false);
    field.setFont(Font{"Any", 14, false});
    field.sizeToFit();
    // Clearing the table drops the 70 by 20 set above. The width is 70 again, now from 5 * 14, and
    // only the height of 16.8 tells the two apart.
    EXPECT_EQ(field.frame().size, (Size{70 + 2 * TextField::kTextInset, 14 * 1.2}));
}

TEST_F(TextFieldTest, DrawsBackgroundBezelAndTextInItsInset) {
    TextField field(Rect(0, 0, 80, 20));
    field.setEditable(false);
    field.setSelectable(false);
    EXPECT_FALSE(field.isEditable());
    EXPECT_FALSE(field.isSelectable());
    EXPECT_TRUE(field.isFlipped());
    field.setBezeled(false);
    field.setBackgroundColor(Color::yellow());
    field.setStringValue(kNotice);
    RecordingCanvas canvas;
    field.draw(canvas, field.bounds());
    const auto& ops = canvas.operations();
    ASSERT_EQ(ops.size(), 2u);
    EXPECT_EQ(ops[0].kind, Kind::FillRect);
    EXPECT_EQ(ops[0].color, Color::yellow());
    EXPECT_EQ(ops[0].rect, Rect(0, 0, 80, 20));
    EXPECT_EQ(ops[1].kind, Kind::DrawText);
    // An inset of 2 on the left and right leaves 80 - 4 = 76 for the text; the height is not inset
    // without a bezel.
    EXPECT_EQ(ops[1].rect, Rect(2, 0, 76, 20));
    EXPECT_EQ(ops[1].text.string(), kNotice);

    canvas.clear();
    field.setBezeled(true);
    field.setBackgroundColor(Color::clear());
    field.setStringValue("");
    field.draw(canvas, field.bounds());
    ASSERT_EQ(canvas.visibleOperations().size(), 1u);  // the bezel only
    EXPECT_EQ(canvas.visibleOperations()[0].kind, Kind::StrokeRect);
    EXPECT_EQ(canvas.visibleOperations()[0].color, Color::lightGray());
    // With the bezel the inset is 3 across and 1 down, so 80 - 6 = 74 and 20 - 2 = 18.
    EXPECT_EQ(field.textRect(), Rect(3, 1, 74, 18));
}

}  // namespace
