// Toolbar items: selectable ones stay selected; every click calls the item's action.
#include <gtest/gtest.h>

#include <memory>

#include "platform/RecordingCanvas.h"
#include "platform/Toolbar.h"
#include "platform/Window.h"

using namespace ZeltoPlatform;

// A Toolbar keeps its items, the selection and each item's action, and a Window draws the items in
// a band at its top. Clicking an item calls its action and selects it if it is selectable;
// selecting it from code only moves the selection. The tests record clicks by identifier for the
// first part and read the drawing back from a recording canvas for the second.
TEST(ToolbarTest, SelectableItemsAndActions) {
    Toolbar toolbar;
    std::vector<std::string> clicked;
    auto record = [&](const std::string& id) { clicked.push_back(id); };
    ASSERT_TRUE(toolbar.addItem("General", "General", record));
    ASSERT_TRUE(toolbar.addItem("Window", "Window", record));
    ASSERT_TRUE(toolbar.addItem("Help", "Help", record));
    // An identifier must be new and not empty; a refused item leaves the toolbar as it was.
    EXPECT_FALSE(toolbar.addItem("Window", "again", record));
    EXPECT_FALSE(toolbar.addItem("", "none", record));
    // "Missing" names no item, so it is left out of the list that is read back.
    toolbar.setSelectableItemIdentifiers({"General", "Window", "Missing"});
    EXPECT_EQ(toolbar.selectableItemIdentifiers(), (std::vector<std::string>{"General", "Window"}));

    EXPECT_TRUE(toolbar.setSelectedItemIdentifier("General"));
    EXPECT_TRUE(clicked.empty()) << "selecting in code calls no action";
    EXPECT_FALSE(toolbar.setSelectedItemIdentifier("Help"));
    EXPECT_EQ(toolbar.selectedItemIdentifier(), "General");

    EXPECT_TRUE(toolbar.clickItem("Window"));
    EXPECT_TRUE(toolbar.clickItem("Help"));
    EXPECT_FALSE(toolbar.clickItem("Other"));
    // Two entries only: neither the selections made in code nor the click on an unknown item
    // reached the action.
    EXPECT_EQ(clicked, (std::vector<std::string>{"Window", "Help"}));
    EXPECT_EQ(toolbar.selectedItemIdentifier(), "Window") << "an item that is not selectable leaves the selection";
}

TEST(ToolbarTest, AWindowDrawsItsTitleAndItemsInTheBandAboveItsViews) {
    Window window(Rect(0, 0, 300, 200));
    window.setTitle("General Settings");
    RecordingCanvas plain;
    window.drawInto(plain);
    EXPECT_TRUE(plain.operations(CanvasOperation::Kind::DrawText).empty()) << "no toolbar, no band";

    auto toolbar = std::make_unique<Toolbar>();
    toolbar->addItem("General", "General", nullptr);
    toolbar->addItem("Other", "Other", nullptr);
    toolbar->setSelectableItemIdentifiers({"General", "Other"});
    toolbar->setSelectedItemIdentifier("Other");
    window.setToolbar(std::move(toolbar));
    ASSERT_NE(window.toolbar(), nullptr);
    RecordingCanvas canvas;
    window.drawInto(canvas);
    std::vector<std::string> texts;
    for (const auto& op : canvas.operations(CanvasOperation::Kind::DrawText)) {
        texts.push_back(op.text.string());
        // Device coordinates run down from the window's top, so a bottom edge within the band
        // height keeps the text clear of the views below.
        EXPECT_LE(op.deviceRect.maxY(), Window::kToolbarBandHeight) << op.text.string();
    }
    // The title is drawn first and the items follow in the order they were added, which puts the
    // selected "Other" at index 2 for the checks below.
    EXPECT_EQ(texts, (std::vector<std::string>{"General Settings", "General", "Other"}));
    // The selected item is boxed: one stroke, around the second label.
    const auto strokes = canvas.operations(CanvasOperation::Kind::StrokeRect);
    ASSERT_EQ(strokes.size(), 1u);
    const auto labels = canvas.operations(CanvasOperation::Kind::DrawText);
    // The label has to start inside the box; the 1 leaves room for a label that begins right on
    // the box's edge.
    EXPECT_GT(labels[2].deviceRect.minX(), strokes[0].deviceRect.minX() - 1);
    EXPECT_LT(labels[2].deviceRect.minX(), strokes[0].deviceRect.maxX());
}
