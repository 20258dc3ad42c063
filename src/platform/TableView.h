// A table view: columns, rows from a data source, a selected row, and cell editing.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/Control.h"

namespace ZeltoPlatform {

class TableView;

/// Where a table's rows come from.
class TableDataSource {
public:
    virtual ~TableDataSource() = default;
    virtual int numberOfRows(const TableView& table) = 0;
    /// The text of the cell in the column with the identifier and the row.
    virtual std::string valueFor(const TableView& table, const std::string& column, int row) = 0;
    /// Stores an edited cell; does nothing by default (a table that is not edited).
    virtual void setValue(TableView& table, const std::string& value, const std::string& column, int row) {}
};

/// What a table asks before editing.
class TableDelegate {
public:
    virtual ~TableDelegate() = default;
    /// Whether the cell may be edited; every cell may by default.
    virtual bool shouldEdit(const TableView& table, const std::string& column, int row) { return true; }
};

/// A table view.
class TableView : public Control {
public:
    struct Column {
        std::string identifier;
        std::string title;
        double width = 100;
    };

    explicit TableView(const Rect& frame = Rect()) : Control(frame) {}

    /// Appends a column (also while the table is shown); false for an empty or repeated identifier.
    bool addTableColumn(const Column& column);
    const std::vector<Column>& columns() const { return m_columns; }

    /// Neither is owned; both must outlive their use. Setting a data source reloads.
    void setDataSource(TableDataSource* source);
    void setDelegate(TableDelegate* delegate) { m_delegate = delegate; }

    /// Asks the data source for its rows again; a selection past the end is dropped and an edit
    /// under way is aborted.
    void reloadData();
    /// The row count as of the last reload.
    int numberOfRows() const { return m_rows; }
    /// The cell's text from the data source; empty outside the table.
    std::string valueAt(const std::string& column, int row) const;

    /// -1 when no row is selected.
    int selectedRow() const { return m_selected; }
    /// What a user's click on a row does: selects it and calls the action. False for a row
    /// outside the table.
    bool selectRow(int row);
    void deselectAll();
    void setDoubleAction(Action action) { m_doubleAction = std::move(action); }
    /// What a double click does: selects the row, then calls the double action.
    bool doubleClickRow(int row);

    /// Begins editing a cell with its current text, taking the focus; false when the cell is
    /// outside the table or the delegate refuses. An edit under way is committed first.
    bool editColumn(const std::string& column, int row);
    bool isEditing() const { return m_editing; }
    /// The text being edited; the user's typing changes it.
    const std::string& editingText() const { return m_editText; }
    void setEditingText(const std::string& text);
    /// Hands the edited text to the data source and ends the edit; false when none is under way.
    bool commitEditing();
    /// Ends the edit dropping the text.
    void abortEditing();

protected:
    /// Another control took the focus: the edit under way is kept.
    void resignFocus() override { commitEditing(); }
    std::string displayText() const override;

private:
    bool hasColumn(const std::string& identifier) const;

    std::vector<Column> m_columns;
    TableDataSource* m_source = nullptr;
    TableDelegate* m_delegate = nullptr;
    int m_rows = 0;
    int m_selected = -1;
    Action m_doubleAction;
    bool m_editing = false;
    std::string m_editColumn;
    int m_editRow = -1;
    std::string m_editText;
};

}  // namespace ZeltoPlatform
