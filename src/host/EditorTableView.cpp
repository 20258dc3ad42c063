// The editor panes' table: the platform's table view, drawn with its rows under the column titles.
#include "host/EditorTableView.h"

std::string EditorTableView::displayText() const {
    std::string text = TableView::displayText();
    for (int row = 0; row < numberOfRows(); ++row) {
        std::string line;
        for (const Column& column : columns()) {
            const std::string cell = valueAt(column.identifier, row);
            if (cell.empty()) continue;
            line += (line.empty() ? "" : " | ") + cell;
        }
        text += "\n" + std::string(row == selectedRow() ? "> " : "  ") + line;
    }
    return text;
}
