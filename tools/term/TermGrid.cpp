// The mapping between screen points and terminal cells, shared by the fields, the screen and the mouse.
#include "term/TermGrid.h"

#include <cmath>

namespace ZeltoTerm {

ZeltoPlatform::Point fieldOrigin(int index)
{
    return ZeltoPlatform::Point{kScreenLeft + (kTextColumn - 1) * kCellWidth,
                                kScreenTop - (kFirstFieldRow - 1 + index * kFieldRows) * kCellHeight};
}

void cellAt(ZeltoPlatform::Point p, int& row, int& column)
{
    // A small tolerance keeps frames that end a hair above a cell edge on that edge.
    column = 1 + static_cast<int>(std::floor((p.x - kScreenLeft) / kCellWidth + 1e-6));
    row = 1 + static_cast<int>(std::floor((kScreenTop - p.y) / kCellHeight + 1e-6));
}

ZeltoPlatform::Point cellCentre(int row, int column)
{
    return ZeltoPlatform::Point{kScreenLeft + (column - 0.5) * kCellWidth, kScreenTop - (row - 0.5) * kCellHeight};
}

}  // namespace ZeltoTerm
