// A group of radio cells, each with a title and a tag; one cell is selected at a time.
#pragma once

#include <vector>

#include "platform/Control.h"

namespace ZeltoPlatform {

/// A radio group (a matrix of radio cells in one column).
class RadioGroup : public Control {
public:
    struct Cell {
        std::string title;
        int tag = 0;
    };

    explicit RadioGroup(const Rect& frame = Rect()) : Control(frame) {}

    /// Appends a cell; the first cell added becomes the selected one.
    void addCell(const std::string& title, int tag);
    const std::vector<Cell>& cells() const { return m_cells; }

    /// Selects the first cell with the tag; false, leaving the selection, when none has it.
    bool selectCellWithTag(int tag);
    /// The selected cell's index, -1 when the group has no cells.
    int selectedIndex() const { return m_selected; }
    /// The selected cell's tag; -1 when the group has no cells.
    int selectedTag() const;

    /// What a user's choice does: selects the cell by index and calls the action. False, changing
    /// nothing, for an index out of range or a disabled or hidden group.
    bool chooseCell(int index);
    /// The same for the cell with the tag.
    bool chooseCellWithTag(int tag);

protected:
    std::string displayText() const override;

private:
    std::vector<Cell> m_cells;
    int m_selected = -1;
};

}  // namespace ZeltoPlatform
