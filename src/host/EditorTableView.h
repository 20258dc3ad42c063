// The editor panes' table: the platform's table view, drawn with its rows under the column titles.
#pragma once

#include <string>

#include "platform/TableView.h"

/// Draws the titles, then one line per row with the cells in column order, so a picture of the
/// window shows what the pane lists.
class EditorTableView : public ZeltoPlatform::TableView {
public:
    using TableView::TableView;

protected:
    std::string displayText() const override;
};
