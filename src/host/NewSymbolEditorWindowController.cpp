// The new-symbol-category sheet: a category name and one table row of 48 symbol cells.
#include "host/NewSymbolEditorWindowController.h"

#include "platform/TextField.h"

using namespace ZeltoPlatform;

// Edits one symbol category held as a map, with the name under "category" and each cell under its
// column key. The controller is the table's data source: once awakeFromNib has added the columns,
// the table reads and writes row 0 through valueFor and setValue. The name is taken from its field
// only on confirm.
const char* const NewSymbolEditorWindowController::kLayoutName = "NewSymbolEditor";

void NewSymbolEditorWindowController::addSymbolColumns(TableView& table) {
    // Cell keys count from 1, so the last column is kSymbolColumns itself.
    for (std::size_t i = 1; i <= kSymbolColumns; ++i)
        table.addTableColumn({symbolCellKey(i), symbolCellKey(i), kSymbolColumnWidth});
}

void NewSymbolEditorWindowController::awakeFromNib() {
    if (m_table == nullptr) return;
    addSymbolColumns(*m_table);
    m_table->setDataSource(this);
}

void NewSymbolEditorWindowController::reload() {
    if (m_categoryField) m_categoryField->setStringValue(m_row["category"]);
    if (m_table) {
        m_table->deselectAll();
        m_table->reloadData();
    }
}

std::string NewSymbolEditorWindowController::valueFor(const TableView&, const std::string& column, int row) {
    // Uses find because operator[] would add an empty entry for each blank cell the table asks
    // about.
    const auto found = m_row.find(column);
    return row == 0 && found != m_row.end() ? found->second : std::string();
}

void NewSymbolEditorWindowController::setValue(TableView&, const std::string& value, const std::string& column, int row) {
    if (row == 0) m_row[column] = value;
}

void NewSymbolEditorWindowController::confirm() {
    // Ends a cell edit still in progress first, so that its text can reach the map before the
    // sheet closes.
    if (m_table) m_table->commitEditing();
    if (m_categoryField) m_row["category"] = m_categoryField->stringValue();
    endSheet(kModalResponseContinue);
}

void NewSymbolEditorWindowController::cancel() {
    if (m_table) m_table->abortEditing();
    endSheet(kModalResponseAbort);
}
