// Toolbar items: selectable ones stay selected; every click calls the item's action.
#include <gtest/gtest.h>

#include "platform/Toolbar.h"

using namespace ZeltoPlatform;

TEST(ToolbarTest, SelectableItemsAndActions) {
    Toolbar toolbar;
    std::vector<std::string> clicked;
    auto record = [&](const std::string& id) { clicked.push_back(id); };
    ASSERT_TRUE(toolbar.addItem("General", "General", record));
    ASSERT_TRUE(toolbar.addItem("Window", "Window", record));
    ASSERT_TRUE(toolbar.addItem("Help", "Help", record));
    EXPECT_FALSE(toolbar.addItem("Window", "again", record));
    EXPECT_FALSE(toolbar.addItem("", "none", record));
    toolbar.setSelectableItemIdentifiers({"General", "Window", "Missing"});
    EXPECT_EQ(toolbar.selectableItemIdentifiers(), (std::vector<std::string>{"General", "Window"}));

    EXPECT_TRUE(toolbar.setSelectedItemIdentifier("General"));
    EXPECT_TRUE(clicked.empty()) << "selecting in code calls no action";
    EXPECT_FALSE(toolbar.setSelectedItemIdentifier("Help"));
    EXPECT_EQ(toolbar.selectedItemIdentifier(), "General");

    EXPECT_TRUE(toolbar.clickItem("Window"));
    EXPECT_TRUE(toolbar.clickItem("Help"));
    EXPECT_FALSE(toolbar.clickItem("Other"));
    EXPECT_EQ(clicked, (std::vector<std::string>{"Window", "Help"}));
    EXPECT_EQ(toolbar.selectedItemIdentifier(), "Window") << "an item that is not selectable leaves the selection";
}
