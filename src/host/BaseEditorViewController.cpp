// What the dictionary editor's four panes share: a table of records read from a store, and the window's five actions.
#include "host/BaseEditorViewController.h"

#include "host/EditorMessages.h"
#include "host/EditorSheetController.h"
#include "platform/View.h"

using namespace ZeltoPlatform;

void BaseEditorViewController::setTableView(TableView* table) {
    m_table = table;
    // With a null table requireSelection finds no row and redisplay does nothing.
    if (m_table == nullptr) return;
    m_table->setDelegate(this);
    m_table->setDataSource(this);
}

std::string BaseEditorViewController::valueFor(const TableView&, const std::string& column, int row) {
    // recordValue relies on this check for its range, so a row outside the current records gives
    // an empty cell.
    if (row < 0 || row >= recordCount()) return "";
    return recordValue(column, row);
}

int BaseEditorViewController::requireSelection() const {
    // No table counts as no selection; the upper bound below also rejects a selected row beyond
    // the records now held.
    const int row = m_table ? m_table->selectedRow() : -1;
    if (row < 0 || row >= recordCount()) {
        EditorMessages::showOKMessage("Please Select First");
        return -1;
    }
    return row;
}

bool BaseEditorViewController::confirmRemove(const std::string& entry, AlertStyle style) const {
    return EditorMessages::showAlertMessage("Confirm Remove Title", EditorMessages::removeConfirmation(entry), style);
}

Window* BaseEditorViewController::parentWindow() {
    View* shown = isViewLoaded() ? view() : nullptr;
    return shown ? shown->window() : nullptr;
}

void BaseEditorViewController::redisplay() {
    if (m_table == nullptr) return;
    // After the records change a row number may name another record, so the next action needs a
    // fresh selection.
    m_table->deselectAll();
    m_table->reloadData();
}

void BaseEditorViewController::beginEditorSheet(EditorSheetController& sheet, int context) {
    // The callback holds this, so the pane must outlive the sheet; the virtual call reaches the
    // derived pane's sheetDidEnd.
    sheet.beginSheet(parentWindow(), context, [this](int code, int sheetContext) { sheetDidEnd(code, sheetContext); });
}
