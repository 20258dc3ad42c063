// What the dictionary editor's four panes share: a table of records read from a store, and the window's five actions.
#pragma once

#include <string>

#include "platform/ModalResponder.h"
#include "platform/TableView.h"
#include "platform/ViewController.h"

class EditorSheetController;

namespace ZeltoPlatform {
class Window;
}

/// A pane: the data source of its table (one row per record, a cell the record's property named
/// by the column's identifier, no cell editable). The window calls the five actions; by default
/// they do nothing.
class BaseEditorViewController : public ZeltoPlatform::ViewController,
                                 public ZeltoPlatform::TableDataSource,
                                 public ZeltoPlatform::TableDelegate {
public:
    BaseEditorViewController() = default;

    virtual void addData() {}
    virtual void modifyData() {}
    virtual void deleteData() {}
    /// Deselects, re-reads the store and redraws the table.
    virtual void reload() {}
    virtual void restoreData() {}

    /// The pane's table (an outlet the layout sets); becomes the table's data source and delegate.
    void setTableView(ZeltoPlatform::TableView* table);
    ZeltoPlatform::TableView* tableView() const { return m_table; }
    /// The number of records the last reload read.
    virtual int recordCount() const = 0;

    int numberOfRows(const ZeltoPlatform::TableView&) override { return recordCount(); }
    std::string valueFor(const ZeltoPlatform::TableView&, const std::string& column, int row) override;
    bool shouldEdit(const ZeltoPlatform::TableView&, const std::string&, int) override { return false; }

protected:
    /// The property named column of record row (0 <= row < recordCount()).
    virtual std::string recordValue(const std::string& column, int row) const = 0;
    /// The selected record's row; -1, after "Please Select First", when none is selected.
    int requireSelection() const;
    /// "Confirm Remove Title" naming the entry; true when "Confirmed" was pressed.
    bool confirmRemove(const std::string& entry, ZeltoPlatform::AlertStyle style) const;
    /// The window the pane is shown in; null while it is not shown.
    ZeltoPlatform::Window* parentWindow();
    /// Deselects and redraws the table after the records changed.
    void redisplay();
    /// Begins the pane's sheet over its window; its end comes to sheetDidEnd.
    void beginEditorSheet(EditorSheetController& sheet, int context);
    /// What the end of the pane's sheet does with its record.
    virtual void sheetDidEnd(int code, int context) {}

private:
    ZeltoPlatform::TableView* m_table = nullptr;
};
