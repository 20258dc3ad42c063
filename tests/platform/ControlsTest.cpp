// Buttons, check boxes, radio groups and pop-ups: state, user choices and their actions.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/Button.h"
#include "platform/PopUpButton.h"
#include "platform/RadioGroup.h"
#include "platform/RecordingCanvas.h"
#include "platform/TextField.h"
#include "platform/TextView.h"
#include "platform/View.h"

using namespace ZeltoPlatform;

namespace {

// The tests drive controls in two ways: through setters, as code does, and through perform, choose
// and replace calls, as a user does. An ActionCount is attached to a control to tell the two
// apart, since just the user's way is expected to run the action. Its action keeps a pointer to
// the counter, so the counter must be alive whenever the control can still call it. Other tests
// look controls up in a view tree and read what a control draws from a RecordingCanvas.
struct ActionCount {
    int calls = 0;
    Control* sender = nullptr;
    Control::Action action() {
        return [this](Control& c) {
            ++calls;
            sender = &c;
        };
    }
};

TEST(ControlsTest, CheckBoxFlipsOnClickAndSettersCallNoAction) {
    CheckBox box(Rect(0, 0, 100, 20), "Beep");
    ActionCount count;
    box.setAction(count.action());
    // The box stores 5 as 1, so the click that follows takes it from 1 to 0.
    box.setState(5);
    EXPECT_EQ(box.state(), 1);
    EXPECT_EQ(count.calls, 0);
    EXPECT_TRUE(box.performClick());
    EXPECT_EQ(box.state(), 0);
    EXPECT_EQ(count.calls, 1);
    EXPECT_EQ(count.sender, &box);
}

TEST(ControlsTest, DisabledOrHiddenControlsIgnoreTheUser) {
    CheckBox box;
    RadioGroup group;
    // The first cell added becomes the selected one, so the group starts at tag 3 and a wrongly
    // accepted choice of 7 would show.
    group.addCell("A", 3);
    group.addCell("B", 7);
    PopUpButton popUp;
    popUp.addItemsWithTitles({"12", "13"});
    ActionCount count;
    box.setAction(count.action());
    group.setAction(count.action());
    popUp.setAction(count.action());

    box.setEnabled(false);
    // The group is hidden while the other two are disabled, so both ways of shutting the user out
    // are covered.
    group.setHidden(true);
    popUp.setEnabled(false);
    EXPECT_FALSE(box.performClick());
    EXPECT_FALSE(group.chooseCellWithTag(7));
    EXPECT_FALSE(popUp.chooseItemWithTitle("13"));
    EXPECT_EQ(count.calls, 0);
    EXPECT_EQ(box.state(), 0);
    EXPECT_EQ(group.selectedTag(), 3);
    EXPECT_EQ(popUp.titleOfSelectedItem(), "12");
}

// Fields and text views take the user's text through one path: the action runs, and only when
// the control is editable, enabled and shown; setting the text from code runs nothing.
TEST(ControlsTest, TextControlsTakeTheUsersTextWhenTheyCanBeTypedInto) {
    View window(Rect(0, 0, 300, 200));
    // The window owns the controls; addSubview hands back a plain pointer, valid as long as the
    // window lives.
    auto* field = static_cast<TextField*>(window.addSubview(std::make_unique<TextField>(Rect(0, 0, 100, 22))));
    auto* view = static_cast<TextView*>(window.addSubview(std::make_unique<TextView>(Rect(0, 30, 100, 60))));
    field->setOutletName("Word");
    view->setOutletName("Text");
    EXPECT_EQ(findControl(window, "Word"), field);
    EXPECT_EQ(findControl(window, "Text"), view);
    EXPECT_FALSE(field->isMultiline());
    EXPECT_TRUE(view->isMultiline());
    for (TextControl* text : {static_cast<TextControl*>(field), static_cast<TextControl*>(view)}) {
        ActionCount count;
        text->setAction(count.action());
        EXPECT_TRUE(text->usesInputMethod());
        // The line break is kept even by the single-line field.
        EXPECT_TRUE(text->replaceWithUserText("中文\n字"));
        EXPECT_EQ(text->text(), "中文\n字");
        EXPECT_EQ(count.calls, 1);
        EXPECT_EQ(count.sender, text);
        // Each entry spoils one of the three conditions for typing. The loop restores all three
        // after every try, so each refusal has a single cause.
        const std::function<void()> refusals[] = {
            [text] { text->setEditable(false); },
            [text] { text->setEnabled(false); },
            [text] { text->setHidden(true); },
        };
        for (const auto& refuse : refusals) {
            refuse();
            EXPECT_FALSE(text->acceptsTyping());
            EXPECT_FALSE(text->replaceWithUserText("x"));
            EXPECT_EQ(text->text(), "中文\n字");
            text->setEditable(true);
            text->setEnabled(true);
            text->setHidden(false);
        }
        // The count is still 1 from the accepted text: neither the refused texts nor the switching
        // of states ran the action.
        EXPECT_EQ(count.calls, 1);
    }
    // Both controls still hold actions whose counters ended with the loop, so only setters, which
    // run no action, may be called from here on.
    field->setStringValue("set");
    view->setString("set");
    EXPECT_EQ(field->text(), "set");
    EXPECT_EQ(view->text(), "set");
}

TEST(ControlsTest, RadioGroupSelectsByTag) {
    RadioGroup group;
    // An empty group has no selection and answers -1.
    EXPECT_EQ(group.selectedTag(), -1);
    group.addCell("Off", 0);
    group.addCell("Cangjie", 1);
    group.addCell("Pinyin", 2);
    EXPECT_EQ(group.selectedTag(), 0);
    EXPECT_TRUE(group.selectCellWithTag(2));
    EXPECT_EQ(group.selectedIndex(), 2);
    EXPECT_FALSE(group.selectCellWithTag(9));
    EXPECT_EQ(group.selectedTag(), 2) << "a missing tag leaves the selection";

    ActionCount count;
    group.setAction(count.action());
    EXPECT_TRUE(group.chooseCellWithTag(1));
    EXPECT_EQ(group.selectedTag(), 1);
    // chooseCell takes an index, not a tag, and three cells end at index 2.
    EXPECT_FALSE(group.chooseCell(3));
    EXPECT_EQ(count.calls, 1);
}

TEST(ControlsTest, PopUpSelectsByTitle) {
    PopUpButton popUp;
    EXPECT_EQ(popUp.titleOfSelectedItem(), "");
    popUp.addItemsWithTitles({"123456789", "asdfghjkl", "12345678"});
    EXPECT_EQ(popUp.titleOfSelectedItem(), "123456789");
    EXPECT_TRUE(popUp.selectItemWithTitle("12345678"));
    EXPECT_EQ(popUp.indexOfSelectedItem(), 2);
    popUp.addItemWithTitle("asdfghjkl");  // titles name items: moved, not doubled
    EXPECT_EQ(popUp.itemTitles(), (std::vector<std::string>{"123456789", "12345678", "asdfghjkl"}));
    // The selection follows the item, not its position: moving the other title to the end shifts
    // this one from index 2 to 1.
    EXPECT_EQ(popUp.titleOfSelectedItem(), "12345678");
    // Unlike the radio group, selecting a missing title from code clears the selection.
    EXPECT_FALSE(popUp.selectItemWithTitle("qwerty"));
    EXPECT_EQ(popUp.indexOfSelectedItem(), -1);

    ActionCount count;
    popUp.setAction(count.action());
    EXPECT_TRUE(popUp.chooseItemWithTitle("asdfghjkl"));
    // The user's way differs from the setter: a missing title leaves the selection alone and runs
    // no action.
    EXPECT_FALSE(popUp.chooseItemWithTitle("qwerty"));
    EXPECT_EQ(count.calls, 1);
    EXPECT_EQ(popUp.titleOfSelectedItem(), "asdfghjkl");
}

TEST(ControlsTest, FindsControlsByOutletNameBeforeTitle) {
    View root(Rect(0, 0, 200, 200));
    // The button's title equals the outlet name given to the check box, and the button comes first
    // in the tree, so a search that mixed titles with outlet names would return the wrong control.
    auto* titled = static_cast<Button*>(root.addSubview(std::make_unique<Button>(Rect(), "_fieldSpeech")));
    auto* named = static_cast<CheckBox*>(root.addSubview(std::make_unique<CheckBox>(Rect(), "Speech")));
    named->setOutletName("_fieldSpeech");
    EXPECT_EQ(findControl(root, "_fieldSpeech"), named);
    EXPECT_EQ(findControl(root, "Speech"), named);
    titled->setTitle("Test");
    EXPECT_EQ(findControl(root, "Test"), titled);
    EXPECT_EQ(findControl(root, "Missing"), nullptr);
    // An empty name finds nothing, although the button was never given an outlet name.
    EXPECT_EQ(findControl(root, ""), nullptr);
}

TEST(ControlsTest, DrawsFrameAndTitleUnlessHidden) {
    CheckBox box(Rect(0, 0, 100, 20), "Beep");
    box.setState(1);
    RecordingCanvas canvas;
    box.draw(canvas, box.bounds());
    ASSERT_FALSE(canvas.operations().empty());
    bool sawTitle = false;
    // The check mark is part of the drawn text. Operations without text are compared too and
    // simply don't match.
    for (const auto& op : canvas.operations()) sawTitle |= op.text.string() == "[x] Beep";
    EXPECT_TRUE(sawTitle);

    // A second canvas is needed because the first already holds the operations of the visible box.
    RecordingCanvas hiddenCanvas;
    box.setHidden(true);
    box.draw(hiddenCanvas, box.bounds());
    EXPECT_TRUE(hiddenCanvas.operations().empty());
}

// Values outside 0 to 1 are pulled to the nearer end, not refused.
TEST(ControlsTest, AlphaIsClamped) {
    Button button;
    button.setAlphaValue(1.5);
    EXPECT_EQ(button.alphaValue(), 1);
    button.setAlphaValue(-1);
    EXPECT_EQ(button.alphaValue(), 0);
}

}  // namespace
