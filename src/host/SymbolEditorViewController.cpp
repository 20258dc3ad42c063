// The dictionary editor's pane of symbol categories, with the new-category sheet and restoring the default.
#include "host/SymbolEditorViewController.h"

#include "host/EditorMessages.h"

using namespace ZeltoPlatform;

SymbolEditorViewController::SymbolEditorViewController()
    : SymbolEditorViewController(std::make_unique<SymbolController>()) {}

SymbolEditorViewController::SymbolEditorViewController(std::unique_ptr<SymbolController> store)
    : m_store(std::move(store)) {}

void SymbolEditorViewController::awakeFromNib() {
    // Without a table there is nothing to add columns to, and the double action would have no
    // target.
    if (tableView() == nullptr) return;
    NewSymbolEditorWindowController::addSymbolColumns(*tableView());
    tableView()->setDoubleAction([this](Control&) { modifyData(); });
}

std::string SymbolEditorViewController::recordValue(const std::string& column, int row) const {
    // The index is not checked, so row must lie between 0 and recordCount() - 1. A record holds
    // keys only for the symbols it has, hence the "" for a missing column.
    const SymbolRow& record = m_records[static_cast<std::size_t>(row)];
    const auto found = record.find(column);
    return found == record.end() ? "" : found->second;
}

void SymbolEditorViewController::reload() {
    m_records = m_store->loadSymbols();
    redisplay();
}

int SymbolEditorViewController::editableSelection() const {
    const int row = requireSelection();
    // Only index 0 is refused here; a negative result of requireSelection() passes through, and
    // callers stop on anything below 0.
    if (row == 0) {
        EditorMessages::showOKMessage("Warning", EditorMessages::localized("Cant Edit Default Punctuation"),
                                      AlertStyle::Critical);
        return -1;
    }
    return row;
}

void SymbolEditorViewController::addData() {
    // One sheet serves adding and changing, so cells left from its previous use must go first.
    m_sheet.symbolData().clear();
    m_sheet.symbolData()["category"] = EditorMessages::localized("New Category");
    beginEditorSheet(m_sheet, EditorSheetController::kAddContext);
}

void SymbolEditorViewController::modifyData() {
    const int row = editableSelection();
    if (row < 0) return;
    // sheetDidEnd() receives only a code and a context, so the row to replace is remembered here.
    m_changing = row;
    // The sheet edits a copy, so aborting leaves m_records untouched.
    m_sheet.symbolData() = m_records[static_cast<std::size_t>(row)];
    beginEditorSheet(m_sheet, EditorSheetController::kModifyContext);
}

void SymbolEditorViewController::deleteData() {
    const int row = editableSelection();
    if (row < 0) return;
    if (!confirmRemove(recordValue("category", row), AlertStyle::Critical)) return;
    // Row 0 is refused above, so at least one row remains; saveSymbols() writes nothing for an
    // empty list.
    m_records.erase(m_records.begin() + row);
    m_store->saveSymbols(m_records);
    // Reading back shows what the file really holds: if the save failed, the removed row
    // reappears.
    reload();
}

void SymbolEditorViewController::restoreData() {
    m_store->restore();
    reload();
}

void SymbolEditorViewController::sheetDidEnd(int code, int context) {
    if (code == kModalResponseAbort) return;
    const SymbolRow& row = m_sheet.symbolData();
    const auto category = row.find("category");
    // A nameless row would not survive the file: symbols A and B would be written as TAB, "A B ",
    // and read back as a category A with the one symbol B.
    if (category == row.end() || category->second.empty()) {
        EditorMessages::showOKMessage("Please Add Category Name");
        return;
    }
    if (context == EditorSheetController::kAddContext) {
        m_records.push_back(row);
    } else if (m_changing >= 0 && m_changing < recordCount()) {
        // The range test before this keeps a stale index from writing outside the list.
        m_records[static_cast<std::size_t>(m_changing)] = row;
    }
    m_store->saveSymbols(m_records);
    reload();
}
