// The controls of the windows the host opens (preferences, editors), listed and acted on as a user would.
#pragma once

#include <string>
#include <vector>

namespace ZeltoPlatform {
class Control;
class Window;
}  // namespace ZeltoPlatform

namespace ZeltoTerm {

/// One thing of a window the user can act on: a control, or the window's toolbar.
struct ControlEntry {
    enum class Kind { Toolbar, Button, CheckBox, RadioGroup, PopUp, Text, Table, Other };
    Kind kind = Kind::Other;
    ZeltoPlatform::Window* window = nullptr;
    ZeltoPlatform::Control* control = nullptr;  ///< null for the toolbar
    std::string name;                           ///< the outlet name, else the title; "toolbar"
    /// What it shows: "1" for a checked box, the selected cell's tag and title, the pop-up's
    /// title, the text, the table's rows ("row 1: a | b"); the toolbar's items, the selected one starred.
    std::vector<std::string> values;
};

/// The windows on screen that hold controls or a toolbar, top-most first.
std::vector<ZeltoPlatform::Window*> controlWindows();
/// The controls of the window in the order of its view tree, its toolbar first. Hidden controls
/// and text fields that cannot be edited (labels) are left out.
std::vector<ControlEntry> listControls(ZeltoPlatform::Window& window);
/// "name = value" (values joined with "; ").
std::string describeControl(const ControlEntry& entry);

/// What the tokens do, over the top-most window that has what they name. Each answers "" when
/// done, else why not ("no control _fieldX", "_fieldX takes 0 or 1", ...).
/// ui:NAME=VALUE: a check box takes 0 or 1, a radio group a cell's tag or title, a pop-up an
/// item's title, an editable text field or text view the text as if typed; a column of a table view with a selected row (its
/// identifier or title) takes the cell's new text.
std::string setControlValue(const std::string& name, const std::string& value);
/// ui:press:TITLE: a button (outlet name or title), else a toolbar item (identifier or label).
std::string pressControl(const std::string& title);
/// ui:row:N: selects row N (from 1) of the top-most table view.
std::string selectTableRow(int row);

}  // namespace ZeltoTerm
