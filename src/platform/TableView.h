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

/// A table view. Its coordinates grow downward from the top: a header row of column titles, then
/// rows of kRowHeight points from the first visible row, each cell in its column's width.
class TableView : public Control {
public:
    struct Column {
        std::string identifier;
        std::string title;
        double width = 100;
    };

    /// Heights in points of the header row and of every row.
    static constexpr double kHeaderHeight = 20;
    static constexpr double kRowHeight = 18;
    /// Space in points between a cell's edges and its text.
    static constexpr double kCellPadding = 4;

    explicit TableView(const Rect& frame = Rect()) : Control(frame) {}

    bool isFlipped() const override { return true; }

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

    /// How many whole rows fit under the header (at least 0).
    int numberOfVisibleRows() const;
    /// The row drawn first under the header; 0 unless there are more rows than fit.
    int firstVisibleRow() const;
    /// Scrolls as little as needed for the row to be wholly in view; false for a row outside
    /// the table.
    bool scrollRowToVisible(int row);
    /// The row's rectangle in the table's coordinates at the current scroll (it may lie outside
    /// the bounds); empty for a row outside the table.
    Rect rectOfRow(int row) const;
    /// The cell's rectangle: its row's, narrowed to the column; empty for an unknown column.
    Rect frameOfCell(const std::string& column, int row) const;

    /// -1 when no row is selected.
    int selectedRow() const { return m_selected; }
    /// What a user's click on a row does: selects it, scrolls it into view and calls the
    /// action. False for a row outside the table.
    bool selectRow(int row);
    void deselectAll();
    void setDoubleAction(Action action) { m_doubleAction = std::move(action); }
    /// What a double click does: selects the row, then calls the double action.
    bool doubleClickRow(int row);

    /// Begins editing a cell with its current text, scrolled into view and taking the focus;
    /// false when the cell is outside the table or the delegate refuses. An edit under way is
    /// committed first.
    bool editColumn(const std::string& column, int row);
    bool isEditing() const { return m_editing; }
    /// The text being edited; the user's typing changes it.
    const std::string& editingText() const { return m_editText; }
    void setEditingText(const std::string& text);
    /// Hands the edited text to the data source and ends the edit; false when none is under way.
    bool commitEditing();
    /// Ends the edit dropping the text.
    void abortEditing();
    /// The cell being edited, empty and -1 when none is.
    std::string editedColumn() const { return m_editing ? m_editColumn : std::string(); }
    int editedRow() const { return m_editing ? m_editRow : -1; }

    /// Draws the header, the visible rows' cells (text ellipsised to the cell, as the shared
    /// measurer measures it), the selected row highlighted and the edited cell with its text.
    void draw(Canvas& canvas, const Rect& dirtyRect) override;

protected:
    /// Another control took the focus: the edit under way is kept.
    void resignFocus() override { commitEditing(); }

private:
    bool hasColumn(const std::string& identifier) const;
    void drawCell(Canvas& canvas, const Rect& cell, const std::string& text, const TextAttributes& attributes) const;

    std::vector<Column> m_columns;
    TableDataSource* m_source = nullptr;
    TableDelegate* m_delegate = nullptr;
    int m_rows = 0;
    int m_selected = -1;
    int m_firstVisible = 0;  // as scrolled; firstVisibleRow() keeps it within the rows
    Action m_doubleAction;
    bool m_editing = false;
    std::string m_editColumn;
    int m_editRow = -1;
    std::string m_editText;
};

}  // namespace ZeltoPlatform
