// The new-symbol-category sheet: a category name and one table row of 48 symbol cells.
#pragma once

#include "host/EditorSheetController.h"
#include "host/SymbolController.h"
#include "platform/TableView.h"

namespace ZeltoPlatform {
class TextField;
}

/// Layout "NewSymbolEditor". The table always has one row: the row being edited.
class NewSymbolEditorWindowController : public EditorSheetController, public ZeltoPlatform::TableDataSource {
public:
    static const char* const kLayoutName;  // "NewSymbolEditor"
    /// Symbol cells shown, and their width in points.
    static constexpr std::size_t kSymbolColumns = 48;
    static constexpr double kSymbolColumnWidth = 25;

    NewSymbolEditorWindowController() : EditorSheetController(kLayoutName) {}

    SymbolRow& symbolData() { return m_row; }
    void awakeFromNib() override;
    /// The name field shows the row's "category"; the table is deselected and redrawn.
    void reload() override;
    /// Stores a cell edit under way and the name field's text, then ends with -1002.
    void confirm() override;
    /// Drops a cell edit under way, then ends with -1001.
    void cancel() override;

    int numberOfRows(const ZeltoPlatform::TableView&) override { return 1; }
    std::string valueFor(const ZeltoPlatform::TableView&, const std::string& column, int row) override;
    void setValue(ZeltoPlatform::TableView&, const std::string& value, const std::string& column, int row) override;

    void setOutlets(ZeltoPlatform::TextField* category, ZeltoPlatform::TableView* table) {
        m_categoryField = category;
        m_table = table;
    }
    ZeltoPlatform::TextField* categoryField() const { return m_categoryField; }
    ZeltoPlatform::TableView* table() const { return m_table; }

    /// Adds the columns "01" … "48", 25 points wide, to a symbol table.
    static void addSymbolColumns(ZeltoPlatform::TableView& table);

private:
    SymbolRow m_row;
    ZeltoPlatform::TextField* m_categoryField = nullptr;
    ZeltoPlatform::TableView* m_table = nullptr;
};
