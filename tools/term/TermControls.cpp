// The controls of the host's windows read back and acted on through the controls' own user actions.
#include "term/TermControls.h"

#include <cerrno>
#include <cstdlib>

#include "platform/Button.h"
#include "platform/PopUpButton.h"
#include "platform/RadioGroup.h"
#include "platform/TableView.h"
#include "platform/TextControl.h"
#include "platform/Toolbar.h"
#include "platform/View.h"
#include "platform/Window.h"
#include "platform/WindowServer.h"

namespace ZeltoTerm {

using ZeltoPlatform::Control;
using ZeltoPlatform::View;
using ZeltoPlatform::Window;

namespace {

// Picks the kind by dynamic type, and the first match wins, so the order of the tests counts.
// valuesOf casts by this kind without checking again, so a kind returned here must match the
// control's real type.
ControlEntry::Kind kindOf(Control& control)
{
    using Kind = ControlEntry::Kind;
    // The check box comes before the button because check boxes are also pressed as a Button in
    // the interactive client; tested the other way round, one would be listed as a plain button
    // and its 0 or 1 lost.
    if (dynamic_cast<ZeltoPlatform::CheckBox*>(&control)) return Kind::CheckBox;
    if (dynamic_cast<ZeltoPlatform::Button*>(&control)) return Kind::Button;
    if (dynamic_cast<ZeltoPlatform::RadioGroup*>(&control)) return Kind::RadioGroup;
    if (dynamic_cast<ZeltoPlatform::PopUpButton*>(&control)) return Kind::PopUp;
    if (dynamic_cast<ZeltoPlatform::TextControl*>(&control)) return Kind::Text;
    if (dynamic_cast<ZeltoPlatform::TableView*>(&control)) return Kind::Table;
    return Kind::Other;
}

// The kind must come from kindOf for the same control, since the static casts below rely on it.
// What the user has selected is marked with a leading star in radio groups and tables.
std::vector<std::string> valuesOf(Control& control, ControlEntry::Kind kind)
{
    using Kind = ControlEntry::Kind;
    switch (kind) {
    case Kind::CheckBox:
        return {std::to_string(static_cast<ZeltoPlatform::CheckBox&>(control).state())};
    case Kind::RadioGroup: {
        auto& group = static_cast<ZeltoPlatform::RadioGroup&>(control);
        std::vector<std::string> cells;
        for (int i = 0; i < static_cast<int>(group.cells().size()); ++i) {
            const auto& cell = group.cells()[static_cast<std::size_t>(i)];
            // A selected cell with tag 2 and title Big5 becomes "*2 Big5", an unselected one "2
            // Big5", so both forms that setControlValue accepts, tag and title, can be read off
            // the list.
            cells.push_back((i == group.selectedIndex() ? "*" : "") + std::to_string(cell.tag) + " " + cell.title);
        }
        return cells;
    }
    case Kind::PopUp:
        return {static_cast<ZeltoPlatform::PopUpButton&>(control).titleOfSelectedItem()};
    case Kind::Text:
        return static_cast<ZeltoPlatform::TextControl&>(control).lines();
    case Kind::Table: {
        auto& table = static_cast<ZeltoPlatform::TableView&>(control);
        std::vector<std::string> rows;
        std::string header;
        for (const auto& column : table.columns()) header += (header.empty() ? "" : " | ") + column.title;
        // The column titles are the first value even when the table has no rows, so the value at
        // position n is row n as selectTableRow counts it.
        rows.push_back(header);
        for (int row = 0; row < table.numberOfRows(); ++row) {
            std::string cells;
            for (const auto& column : table.columns())
                cells += (cells.empty() ? "" : " | ") + table.valueAt(column.identifier, row);
            // Rows count from 1 for the reader and from 0 in the table: the selected row 0 with
            // cells a and b reads "*1: a | b".
            rows.push_back((row == table.selectedRow() ? "*" : "") + std::to_string(row + 1) + ": " + cells);
        }
        return rows;
    }
    default:
        return {control.title()};
    }
}

// Labels, notices and tooltips are text fields nobody types into: nothing to act on.
bool actsOn(const View& view)
{
    // Needs only the type and the editable flag, so it says nothing of hidden controls; collect
    // tests those itself.
    const auto* control = dynamic_cast<const Control*>(&view);
    if (control == nullptr) return false;
    const auto* text = dynamic_cast<const ZeltoPlatform::TextControl*>(control);
    return text == nullptr || text->isEditable();
}

// Walks the view tree depth first, a view before its subviews, which gives the list its order. A
// view that is not acted on, such as a label or a plain container, adds no entry but is still
// searched.
void collect(View& view, Window& window, std::vector<ControlEntry>& out)
{
    if (auto* control = dynamic_cast<Control*>(&view); control && actsOn(view)) {
        // Returning here, not just skipping the entry, leaves out everything inside a hidden
        // control as well.
        if (control->isHidden()) return;
        ControlEntry entry;
        entry.kind = kindOf(*control);
        entry.window = &window;
        entry.control = control;
        entry.name = control->outletName().empty() ? control->title() : control->outletName();
        entry.values = valuesOf(*control, entry.kind);
        out.push_back(std::move(entry));
    }
    for (const auto& sub : view.subviews()) collect(*sub, window, out);
}

// Stops at the first view that can be acted on; controlWindows uses it to pass over windows that
// show only labels.
bool holdsControl(const View& view)
{
    if (actsOn(view)) return true;
    for (const auto& sub : view.subviews()) {
        if (holdsControl(*sub)) return true;
    }
    return false;
}

// The first entry by outlet name, then by title, of the top-most window that has one.
Control* findNamed(const std::string& name)
{
    for (Window* window : controlWindows()) {
        if (Control* found = ZeltoPlatform::findControl(*window->contentView(), name)) return found;
    }
    return nullptr;
}

// Takes an optional minus and digits, with no plus sign and no blanks. value is written only on
// success.
bool wholeNumber(const std::string& text, int& value)
{
    // Nine characters give at most 999999999, which fits an int, so the atoi below cannot
    // overflow.
    if (text.empty() || text.size() > 9) return false;
    std::size_t i = text[0] == '-' ? 1 : 0;
    // A lone minus has no digits and is refused.
    if (i == text.size()) return false;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
    }
    value = std::atoi(text.c_str());
    return true;
}

// Depth first, so the table met first in view order wins. A hidden table yields nothing and its
// own subviews are not searched, but the search goes on with its siblings.
ZeltoPlatform::TableView* firstTable(View& view)
{
    if (auto* table = dynamic_cast<ZeltoPlatform::TableView*>(&view)) return table->isHidden() ? nullptr : table;
    for (const auto& sub : view.subviews()) {
        if (auto* found = firstTable(*sub)) return found;
    }
    return nullptr;
}

// A column of a table with a selected row, by identifier or title; edits that cell.
std::string editSelectedCell(const std::string& column, const std::string& text, bool& found)
{
    // An empty answer means either that the cell was changed or that no table has such a column;
    // found tells the two apart, and setControlValue depends on it.
    found = false;
    for (Window* window : controlWindows()) {
        ZeltoPlatform::TableView* table = firstTable(*window->contentView());
        if (table == nullptr) continue;
        for (const auto& c : table->columns()) {
            if (c.identifier != column && c.title != column) continue;
            found = true;
            // From the first matching column on, the answer is final: a table further down with
            // the same column is not tried, even when no row is selected here.
            if (table->selectedRow() < 0) return "no row of the table is selected for " + column;
            if (!table->editColumn(c.identifier, table->selectedRow())) return "the cell " + column + " cannot be edited";
            // The order is fixed: editColumn opens the cell, the new text replaces the one being
            // edited, and commitEditing ends the edit.
            table->setEditingText(text);
            table->commitEditing();
            return "";
        }
    }
    return "";
}

}  // namespace

std::vector<Window*> controlWindows()
{
    std::vector<Window*> out;
    for (Window* window : ZeltoPlatform::WindowServer::shared().visibleWindows()) {
        // A toolbar alone is enough, so a window whose content is nothing but labels still counts
        // when it has one.
        if (window->toolbar() != nullptr || holdsControl(*window->contentView())) out.push_back(window);
    }
    return out;
}

std::vector<ControlEntry> listControls(Window& window)
{
    std::vector<ControlEntry> out;
    // The toolbar entry keeps control null, so whoever uses an entry must look at its kind before
    // touching the control.
    if (ZeltoPlatform::Toolbar* toolbar = window.toolbar()) {
        ControlEntry entry;
        entry.kind = ControlEntry::Kind::Toolbar;
        entry.window = &window;
        entry.name = "toolbar";
        for (const auto& item : toolbar->items())
            entry.values.push_back((item.identifier == toolbar->selectedItemIdentifier() ? "*" : "") + item.identifier);
        out.push_back(std::move(entry));
    }
    collect(*window.contentView(), window, out);
    return out;
}

std::string describeControl(const ControlEntry& entry)
{
    std::string values;
    for (const std::string& value : entry.values) values += (values.empty() ? "" : "; ") + value;
    return entry.name + " = " + values;
}

// Controls are looked up before table columns, so a control hides a column of the same name. After
// that the type of the control decides how value is read.
std::string setControlValue(const std::string& name, const std::string& value)
{
    Control* control = findNamed(name);
    if (control == nullptr) {
        bool column = false;
        const std::string why = editSelectedCell(name, value, column);
        return column ? why : "no control " + name;
    }
    if (!control->acceptsUserInput()) return name + " is disabled";
    int number = 0;
    if (auto* box = dynamic_cast<ZeltoPlatform::CheckBox*>(control)) {
        if (value != "0" && value != "1") return name + " takes 0 or 1, not " + value;
        // A click toggles the box, so it is made only when the state differs: 0 asked to become 1
        // gets one click, 1 asked to become 1 gets none.
        if (box->state() != std::atoi(value.c_str())) box->performClick();
        return "";
    }
    if (auto* group = dynamic_cast<ZeltoPlatform::RadioGroup*>(control)) {
        // The tag goes first: "2" picks the cell tagged 2 even if another is titled "2". When no
        // cell takes the number, the text is still tried as a title.
        if (wholeNumber(value, number) && group->chooseCellWithTag(number)) return "";
        for (std::size_t i = 0; i < group->cells().size(); ++i) {
            if (group->cells()[i].title == value && group->chooseCell(static_cast<int>(i))) return "";
        }
        return name + " has no cell tagged or titled " + value;
    }
    if (auto* popUp = dynamic_cast<ZeltoPlatform::PopUpButton*>(control)) {
        return popUp->chooseItemWithTitle(value) ? "" : name + " has no item " + value;
    }
    if (auto* text = dynamic_cast<ZeltoPlatform::TextControl*>(control)) {
        return text->replaceWithUserText(value) ? "" : name + " cannot be edited";
    }
    // Reached by push buttons and tables, among others, which have no single value to set.
    return name + " takes no value; press it instead";
}

std::string pressControl(const std::string& title)
{
    Control* control = findNamed(title);
    // A null control makes the cast null too, so an unknown name falls through to the toolbars.
    if (auto* button = dynamic_cast<ZeltoPlatform::Button*>(control)) {
        return button->performClick() ? "" : title + " is disabled";
    }
    for (Window* window : controlWindows()) {
        ZeltoPlatform::Toolbar* toolbar = window->toolbar();
        if (toolbar == nullptr) continue;
        for (const auto& item : toolbar->items()) {
            if (item.identifier == title || item.label == title) {
                const std::string identifier = item.identifier;  // the click may change the toolbar
                toolbar->clickItem(identifier);
                return "";
            }
        }
    }
    // A control of another type does not end the search above; it only changes the reason given
    // when no toolbar item matches either.
    return control ? title + " is not a button" : "no button " + title;
}

std::string selectTableRow(int row)
{
    for (Window* window : controlWindows()) {
        ZeltoPlatform::TableView* table = firstTable(*window->contentView());
        if (table == nullptr) continue;
        // The first window with a visible table settles the answer; tables in windows below it are
        // not tried when the row is missing. Row 1 of the caller is row 0 of the table.
        return table->selectRow(row - 1) ? "" : "the table has no row " + std::to_string(row);
    }
    return "no table view";
}

}  // namespace ZeltoTerm
